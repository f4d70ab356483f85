// The shared application object (NSApplication), as the system reaches it by name:
// Send(NSClassFromString("NSApplication"), "sharedApplication").
//
// Messages it answers: activateIgnoringOtherApps:, orderFrontStandardAboutPanel: (the platform's
// About panel, built from the bundle's values), hide:, hideOtherApplications:,
// unhideAllApplications:, arrangeInFront:, keyWindow, mainWindow, mainMenu, setMainMenu:, delegate,
// setDelegate:, targetForAction:to:from:, sendAction:to:from:, and those of NSResponder.
//
// Action dispatch, as on macOS:
// - targetForAction:to:from: with a receiver answers that receiver when it responds to the
//   action, else nil; without one it walks the responder chain in AppKit's documented order:
//   the key window's first responder ... the key window, its delegate; then, when the main
//   window is another window, the main window's first responder ... the main window, its
//   delegate; then the application and its delegate. It answers the first object that responds
//   to the action, or nil. The null selector has no target.
// - The main window is the frontmost window of the active application that can become main; a
//   panel (the About panel) can be key without being main, so while it is key over a document
//   window the actions it does not take still reach that window's views.
// - sendAction:to:from: sends the action, with the sender as its argument, to that target and
//   answers YES, or answers NO when there is none. Each send is logged on the desk ("appkit").
//
// The key and main windows are the framework's to set (SetKeyWindow, SetMainWindow); there is
// none at first. The platform's own panels (the About panel) are windows too: while one is key,
// the key window is the application's StandardPanel, a titled window with a close button only. The
// main menu and the delegate start empty too. The application belongs to the running process: a new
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
  Id MainWindow() const { return mainWindow_.lock(); }
  // The native window of the platform's own panels.
  const std::shared_ptr<NSWindow>& StandardPanel() const { return standardPanel_; }
  Id MainMenu() const { return mainMenu_; }
  void SetMainMenu(const Id& menu) { mainMenu_ = menu; }
  Id Delegate() const { return delegate_.lock(); }
  void SetDelegate(const Id& delegate) { delegate_ = delegate; }

  Id TargetForAction(const SEL& action, const Id& receiver, const Id& sender) const;
  bool SendAction(const SEL& action, const Id& receiver, const Id& sender);

 private:
  friend void SetKeyWindow(const Id& window);
  friend void SetMainWindow(const Id& window);
  std::weak_ptr<Object> keyWindow_;
  std::weak_ptr<Object> mainWindow_;
  std::shared_ptr<NSWindow> standardPanel_;
  Id mainMenu_;
  std::weak_ptr<Object> delegate_;
};

// The shared application object of the running process (created on first use).
std::shared_ptr<NSApplication> NSApp();
// The framework sets the key window and the main window (held weakly; nil for none).
void SetKeyWindow(const Id& window);
void SetMainWindow(const Id& window);
// Whether an action whose target is `target` may be carried out while `modalWindow` runs a
// modal session, as AppKit decides for menu items then: the target is the modal window, lies in
// its responder chain (its first responder ... the window, its delegate), or answers
// worksWhenModal with YES. Without a modal window, anything may.
bool WorksInModalSession(const Id& target, const Id& modalWindow);
// A new process: the shared application starts over with no key window, menu or delegate.
void ResetSharedApplication();

}  // namespace appkit
