/*
 * Bridges kit observers to the desktop's observer registry. addObserver registers a callback with
 * desk::desk() and records the returned id in the observer. removeObserver, or the observer's
 * destructor, unregisters every recorded id. The callback holds the observer weakly and builds
 * each notification with the shared workspace as its sender.
 */
#include "platform/kit/NSWorkspaceMBS.h"

#include "platform/desk/desk.h"

namespace kit {

NSNotificationMBS::NSNotificationMBS(std::string name, const void* object,
                                     int64_t processIdentifier)
    : name_(std::move(name)), object_(object), processIdentifier_(processIdentifier) {}

NSNotificationObserverMBS::NSNotificationObserverMBS() = default;

NSNotificationObserverMBS::~NSNotificationObserverMBS() {
  // Only ids added through addObserver are here; an observer that was never added unregisters
  // nothing.
  for (const int64_t id : subscriptions_) desk::desk().RemoveObserver(id);
}

void NSNotificationCenterMBS::addObserver(
    const std::shared_ptr<NSNotificationObserverMBS>& observer, const std::string& name,
    const void* object) {
  if (!observer) return;
  // Every desktop notification comes from the shared workspace; another sender never posts.
  if (object != nullptr && object != NSWorkspaceMBS::sharedWorkspace()) return;
  std::weak_ptr<NSNotificationObserverMBS> weak = observer;
  const int64_t id = desk::desk().AddObserver(name, [weak](const std::string& posted, int64_t pid) {
    // An observer that has been destroyed is skipped instead of called.
    const std::shared_ptr<NSNotificationObserverMBS> o = weak.lock();
    if (!o) return;
    o->Event_GotNotification(NSNotificationMBS(posted, NSWorkspaceMBS::sharedWorkspace(), pid));
  });
  observer->subscriptions_.push_back(id);
}

void NSNotificationCenterMBS::removeObserver(
    const std::shared_ptr<NSNotificationObserverMBS>& observer) {
  if (!observer) return;
  for (const int64_t id : observer->subscriptions_) desk::desk().RemoveObserver(id);
  observer->subscriptions_.clear();
}

std::shared_ptr<NSNotificationCenterMBS> NSWorkspaceMBS::notificationCenter() {
  static const std::shared_ptr<NSNotificationCenterMBS> center =
      std::make_shared<NSNotificationCenterMBS>();
  return center;
}

const void* NSWorkspaceMBS::sharedWorkspace() {
  // Only the address matters: a static byte gives a fixed, unique pointer for object comparisons.
  static const char workspace = 0;
  return &workspace;
}

std::string NSWorkspaceMBS::NSWorkspaceDidActivateApplicationNotification() {
  return desk::Desk::kDidActivate;
}

std::string NSWorkspaceMBS::NSWorkspaceDidLaunchApplicationNotification() {
  return desk::Desk::kDidLaunch;
}

std::string NSWorkspaceMBS::NSWorkspaceDidTerminateApplicationNotification() {
  return desk::Desk::kDidTerminate;
}

}  // namespace kit
