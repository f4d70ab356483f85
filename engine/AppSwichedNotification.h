// Watches application switches and keeps the hot keys registered exactly while the layout
// application is in front.
#pragma once

#include <memory>

#include "platform/kit/NSWorkspaceMBS.h"

namespace AppSwichedNotification {

class NSWorkSpaceNotifications : public kit::NSNotificationObserverMBS {
 public:
  void Event_GotNotification(const kit::NSNotificationMBS& notification) override;
};

extern std::shared_ptr<kit::NSNotificationCenterMBS> c;
extern std::shared_ptr<NSWorkSpaceNotifications> n;
// Whether the layout application was in front at the last notification (keys registered).
extern bool IsFrontInDesign;

void start();
void runAppSwiched();

}  // namespace AppSwichedNotification
