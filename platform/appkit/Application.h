// The shared application object (NSApplication), as the system reaches it by name:
// Send(NSClassFromString("NSApplication"), "sharedApplication").
//
// Messages it answers: activateIgnoringOtherApps:, orderFrontStandardAboutPanel: (the platform's
// About panel, built from the bundle's values), hide:, hideOtherApplications:,
// unhideAllApplications:, arrangeInFront:, keyWindow, mainMenu, setMainMenu:, delegate,
// setDelegate:, targetForAction:to:from:, sendAction:to:from:, and those of NSResponder.
//
// Action dispatch, as on macOS:
// - targetForAction:to:from: with a receiver answers that receiver when it responds to the
//   action, else nil; without one it walks the responder chain (see Responder.h: key window's
//   first responder ... key window, the window's delegate, the application, its delegate) and
//   answers the first object that responds to the action, or nil. The null selector has no
//   target.
// - sendAction:to:from: sends the action, with the sender as its argument, to that target and
//   answers YES, or answers NO when there is none. Each send is logged on the desk ("appkit").
//
// The key window is the framework's to set (SetKeyWindow); there is none at first. The main
// menu and the delegate start empty too. The application belongs to the running process: a new
// process of the hosted application, or a fresh desktop, starts with a new one.
#pragma once

#include <memory>
#include <string>

#include "platform/appkit/Responder.h"

namespace appkit {

class NSApplication : public NSResponder {
 public:
  NSApplication();
  std::string ClassName() const override { return "NSApplication"; }

  Id KeyWindow() const { return keyWindow_.lock(); }
  Id MainMenu() const { return mainMenu_; }
  void SetMainMenu(const Id& menu) { mainMenu_ = menu; }
  Id Delegate() const { return delegate_.lock(); }
  void SetDelegate(const Id& delegate) { delegate_ = delegate; }

  Id TargetForAction(const SEL& action, const Id& receiver, const Id& sender) const;
  bool SendAction(const SEL& action, const Id& receiver, const Id& sender);

 private:
  friend void SetKeyWindow(const Id& window);
  std::weak_ptr<Object> keyWindow_;
  Id mainMenu_;
  std::weak_ptr<Object> delegate_;
};

// The shared application object of the running process (created on first use).
std::shared_ptr<NSApplication> NSApp();
// The framework sets the key window (held weakly; nil for none).
void SetKeyWindow(const Id& window);
// A new process: the shared application starts over with no key window, menu or delegate.
void ResetSharedApplication();

}  // namespace appkit
