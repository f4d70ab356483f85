// Workspace notifications: the shared workspace's notification center, observers and the
// notifications the desktop posts when an application is activated, launched or terminated.
//
// An observer hears a notification in its own event on the main loop. The center holds its
// observers weakly: an observer that is destroyed stops hearing anything, and so does every
// observer of a process once that process has ended.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace kit {

class NSNotificationMBS {
 public:
  NSNotificationMBS(std::string name, const void* object, int64_t processIdentifier);
  const std::string& name() const { return name_; }
  // The sender (the shared workspace for workspace notifications).
  const void* object() const { return object_; }
  // The process id of the application the notification is about (which may have ended).
  int64_t processIdentifier() const { return processIdentifier_; }

 private:
  std::string name_;
  const void* object_;
  int64_t processIdentifier_;
};

class NSNotificationObserverMBS {
 public:
  NSNotificationObserverMBS();
  virtual ~NSNotificationObserverMBS();
  NSNotificationObserverMBS(const NSNotificationObserverMBS&) = delete;
  NSNotificationObserverMBS& operator=(const NSNotificationObserverMBS&) = delete;

  // Raised on the main loop for every notification the observer was added for.
  virtual void Event_GotNotification(const NSNotificationMBS& notification) { (void)notification; }

 private:
  friend class NSNotificationCenterMBS;
  std::vector<int64_t> subscriptions_;  // the desktop's observer ids
};

class NSNotificationCenterMBS {
 public:
  // Has `observer` hear every notification called `name`; with an object, only those that
  // object sends. Adding the same observer for a name twice makes it hear each one twice, as on
  // the real center.
  void addObserver(const std::shared_ptr<NSNotificationObserverMBS>& observer,
                   const std::string& name, const void* object = nullptr);
  // Stops `observer` hearing anything from this center.
  void removeObserver(const std::shared_ptr<NSNotificationObserverMBS>& observer);
};

class NSWorkspaceMBS {
 public:
  // The shared workspace's notification center.
  static std::shared_ptr<NSNotificationCenterMBS> notificationCenter();
  // The sender of every workspace notification.
  static const void* sharedWorkspace();

  static std::string NSWorkspaceDidActivateApplicationNotification();
  static std::string NSWorkspaceDidLaunchApplicationNotification();
  static std::string NSWorkspaceDidTerminateApplicationNotification();
};

}  // namespace kit
