// The plug-in kit's application delegate. From its construction on, the application's requests
// for its dock menu go to the newest delegate, which answers them in applicationDockMenu; when it
// is destroyed, the application has no dock menu of its own any more.
#pragma once

#include <memory>

#include "platform/kit/NSMenuMBS.h"

namespace kit {

class NSApplicationDelegateMBS {
 public:
  NSApplicationDelegateMBS();
  virtual ~NSApplicationDelegateMBS();
  NSApplicationDelegateMBS(const NSApplicationDelegateMBS&) = delete;
  NSApplicationDelegateMBS& operator=(const NSApplicationDelegateMBS&) = delete;

  // Raised each time the platform asks for the dock menu; the menu answered is shown (none when
  // nullptr).
  virtual std::shared_ptr<NSMenuMBS> Event_applicationDockMenu() { return nullptr; }

 private:
  int64_t pid_ = 0;
};

}  // namespace kit
