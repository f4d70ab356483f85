// Responders, views and windows: the objects of the platform's responder chain.
//
// The chain that an action without a receiver travels (NSApplication's targetForAction:to:from:
// and sendAction:to:from:, see Application.h) is, as on macOS:
//   the key window's first responder, then each next responder after it (a view's next responder
//   is its superview, and a top-level view's is its window) up to the key window itself,
//   the key window's delegate; then the same for the main window when it is another window;
//   the application object, the application's delegate.
// The first object on it that responds to the action is the target.
//
// Making a responder of one's own (a test's, or a control's native view):
//
//   class Field : public appkit::NSView {
//    public:
//     Field() {
//       AnswerAction("selectAll:", [this](const appkit::Id& sender) { ... });
//       ValidateMenuItemsWith([](const appkit::Id& item) { return true; });
//     }
//   };
//   auto field = std::make_shared<Field>();
//
// AnswerAction makes the object respond to the action; ValidateMenuItemsWith and
// ValidateUserInterfaceItemsWith make it respond to validateMenuItem: and
// validateUserInterfaceItem:. An object that does not call them does not respond to those
// messages, which is what the menus ask first. Other messages go through Object::Answer.
//
// Links between objects follow AppKit's ownership: a superview holds its subviews and a window
// its content view; the next responder, the superview, a view's window, the first responder and
// every delegate are held weakly, so whoever creates them keeps them alive.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/appkit/Runtime.h"

namespace appkit {

class NSWindow;

class NSResponder : public Object {
 public:
  NSResponder();
  std::string ClassName() const override { return "NSResponder"; }

  // nextResponder: the one set with SetNextResponder (none at first); views and windows
  // override it.
  virtual Id NextResponder() const;
  // setNextResponder:
  void SetNextResponder(const Id& next);

 protected:
  // The object carries out `action` (a selector such as "selectAll:"), which receives the sender.
  void AnswerAction(const SEL& action, std::function<void(const Id& sender)> perform);
  // The object validates menu items / interface items with this function (argument the item).
  void ValidateMenuItemsWith(std::function<bool(const Id& item)> validate);
  void ValidateUserInterfaceItemsWith(std::function<bool(const Id& item)> validate);

 private:
  std::weak_ptr<Object> next_;
};

class NSView : public NSResponder {
 public:
  NSView();
  std::string ClassName() const override { return "NSView"; }

  // The superview; for a view without one, its window; else the next responder set on it.
  Id NextResponder() const override;

  std::shared_ptr<NSView> Superview() const { return superview_.lock(); }
  // The window the view stands in: its own for a window's content view, else its superview's.
  std::shared_ptr<NSWindow> Window() const;
  const std::vector<std::shared_ptr<NSView>>& Subviews() const { return subviews_; }
  // addSubview: (a view that stood elsewhere leaves its old superview first).
  void AddSubview(const std::shared_ptr<NSView>& view);
  // removeFromSuperview
  void RemoveFromSuperview();

 private:
  friend class NSWindow;
  std::weak_ptr<NSView> superview_;
  std::weak_ptr<NSWindow> window_;
  std::vector<std::shared_ptr<NSView>> subviews_;
};

class NSWindow : public NSResponder {
 public:
  NSWindow();
  std::string ClassName() const override { return "NSWindow"; }

  // firstResponder: the responder made first, or the window itself when there is none (or the
  // one made first is gone).
  Id FirstResponder() const;
  // makeFirstResponder: nil makes the window itself first responder. Answers YES.
  bool MakeFirstResponder(const Id& responder);
  // delegate / setDelegate:
  Id Delegate() const { return delegate_.lock(); }
  void SetDelegate(const Id& delegate) { delegate_ = delegate; }
  // contentView / setContentView:
  std::shared_ptr<NSView> ContentView() const { return contentView_; }
  void SetContentView(const std::shared_ptr<NSView>& view);

  // styleMask / setStyleMask: which title-bar buttons the window has. A new window is a
  // titled, closable, miniaturizable and resizable one, as a standard document window is.
  int64_t StyleMask() const { return styleMask_; }
  void SetStyleMask(int64_t mask) { styleMask_ = mask; }
  // isMiniaturizable / isZoomable: whether the window has a minimise button, and a zoom button
  // (a resizable window has one). A subclass may answer from its own record.
  virtual bool IsMiniaturizable() const { return (styleMask_ & kMiniaturizable) != 0; }
  virtual bool IsZoomable() const { return (styleMask_ & kResizable) != 0; }

  // The window's standard commands, performMiniaturize: and performZoom:, which every window
  // responds to, as on macOS; its validateMenuItem: enables them only when the window has the
  // button (and answers YES for anything else). What they do to the window on the desktop is the
  // window layer's: a subclass overrides these; the base does nothing more than take the action.
  virtual void PerformMiniaturize() {}
  virtual void PerformZoom() {}

  // Style mask bits, as AppKit numbers them.
  static constexpr int64_t kTitled = 1 << 0;
  static constexpr int64_t kClosable = 1 << 1;
  static constexpr int64_t kMiniaturizable = 1 << 2;
  static constexpr int64_t kResizable = 1 << 3;

 private:
  std::weak_ptr<Object> firstResponder_;
  std::weak_ptr<Object> delegate_;
  std::shared_ptr<NSView> contentView_;
  int64_t styleMask_ = kTitled | kClosable | kMiniaturizable | kResizable;
};

}  // namespace appkit
