/*
 * Wires NSResponder, NSView and NSWindow into the message runtime: each constructor registers
 * handlers with Answer that forward to the C++ methods, so a Send by selector name reaches the
 * same code as a direct call. Views hold their subviews strongly and their superview and window
 * weakly, and AddSubview, RemoveFromSuperview and SetContentView keep both ends of those links in
 * step. NextResponder and Window climb the superview chain. A window answers its standard commands
 * and validates their menu items from its style mask.
 */
#include "platform/appkit/Responder.h"

#include <algorithm>

namespace appkit {

// ---- NSResponder -----------------------------------------------------------------------------

NSResponder::NSResponder() {
  // The lambda captures this and calls the virtual NextResponder when the message arrives, so a
  // view or window answers nextResponder with its own override.
  Answer("nextResponder", [this](const std::vector<Arg>&) { return NextResponder(); });
  Answer("setNextResponder:", [this](const std::vector<Arg>& args) -> Id {
    SetNextResponder(ObjectArg(args, 0));
    return nullptr;
  });
}

Id NSResponder::NextResponder() const {
  return next_.lock();
}

void NSResponder::SetNextResponder(const Id& next) {
  next_ = next;
}

void NSResponder::AnswerAction(const SEL& action, std::function<void(const Id& sender)> perform) {
  Answer(action, [perform = std::move(perform)](const std::vector<Arg>& args) -> Id {
    // An action sent with no arguments hands the handler a nil sender instead of raising, as
    // ObjectArg would on an empty list.
    perform(args.empty() ? nullptr : ObjectArg(args, 0));
    return nullptr;
  });
}

void NSResponder::ValidateMenuItemsWith(std::function<bool(const Id& item)> validate) {
  Answer("validateMenuItem:", [validate = std::move(validate)](const std::vector<Arg>& args) {
    return NumberWithBool(validate(ObjectArg(args, 0)));
  });
}

void NSResponder::ValidateUserInterfaceItemsWith(std::function<bool(const Id& item)> validate) {
  Answer("validateUserInterfaceItem:",
         [validate = std::move(validate)](const std::vector<Arg>& args) {
           return NumberWithBool(validate(ObjectArg(args, 0)));
         });
}

// ---- NSView ----------------------------------------------------------------------------------

NSView::NSView() {
  Answer("superview", [this](const std::vector<Arg>&) -> Id { return Superview(); });
  Answer("window", [this](const std::vector<Arg>&) -> Id { return Window(); });
  Answer("addSubview:", [this](const std::vector<Arg>& args) -> Id {
    // An argument that is not a view casts to null, which AddSubview ignores.
    AddSubview(std::dynamic_pointer_cast<NSView>(ObjectArg(args, 0)));
    return nullptr;
  });
  Answer("removeFromSuperview", [this](const std::vector<Arg>&) -> Id {
    RemoveFromSuperview();
    return nullptr;
  });
}

Id NSView::NextResponder() const {
  // A superview comes first; only a view without one falls back to its window, and only then to a
  // next responder set explicitly.
  if (auto superview = superview_.lock()) return superview;
  if (auto window = window_.lock()) return window;
  return NSResponder::NextResponder();
}

std::shared_ptr<NSWindow> NSView::Window() const {
  // A nested view has no window_ of its own; the query climbs to the top-level view, which
  // SetContentView linked to the window.
  if (auto superview = superview_.lock()) return superview->Window();
  return window_.lock();
}

void NSView::AddSubview(const std::shared_ptr<NSView>& view) {
  // Adding nil, or a view to itself, does nothing. shared_from_this below needs this view to be
  // held by a shared_ptr.
  if (!view || view.get() == this) return;
  // Detaching first keeps a view out of two subview lists; re-adding to the same superview moves
  // it to the end of the list.
  view->RemoveFromSuperview();
  view->superview_ = std::static_pointer_cast<NSView>(shared_from_this());
  subviews_.push_back(view);
}

void NSView::RemoveFromSuperview() {
  auto superview = superview_.lock();
  // The link is cleared before the erase, so the view counts as detached even when its superview
  // is already gone.
  superview_.reset();
  if (!superview) return;
  auto& siblings = superview->subviews_;
  siblings.erase(
      std::remove_if(siblings.begin(), siblings.end(),
                     [this](const std::shared_ptr<NSView>& v) { return v.get() == this; }),
      siblings.end());
}

// ---- NSWindow --------------------------------------------------------------------------------

NSWindow::NSWindow() {
  Answer("firstResponder", [this](const std::vector<Arg>&) { return FirstResponder(); });
  Answer("makeFirstResponder:", [this](const std::vector<Arg>& args) {
    return NumberWithBool(MakeFirstResponder(ObjectArg(args, 0)));
  });
  Answer("delegate", [this](const std::vector<Arg>&) { return Delegate(); });
  Answer("setDelegate:", [this](const std::vector<Arg>& args) -> Id {
    SetDelegate(ObjectArg(args, 0));
    return nullptr;
  });
  AnswerAction("performMiniaturize:", [this](const Id&) { PerformMiniaturize(); });
  AnswerAction("performZoom:", [this](const Id&) { PerformZoom(); });
  Answer("styleMask", [this](const std::vector<Arg>&) { return NumberWithInteger(styleMask_); });
  Answer("isMiniaturizable",
         [this](const std::vector<Arg>&) { return NumberWithBool(IsMiniaturizable()); });
  Answer("isZoomable", [this](const std::vector<Arg>&) { return NumberWithBool(IsZoomable()); });
  // As NSWindow validates: Minimize and Zoom only for a window that has those buttons.
  ValidateMenuItemsWith([this](const Id& item) {
    // An item without an action answers the null selector, which matches neither command and gets
    // YES.
    const SEL action =
        item && item->RespondsTo("action") ? StringValue(Send(item, "action")) : SEL();
    if (action == "performMiniaturize:") return IsMiniaturizable();
    if (action == "performZoom:") return IsZoomable();
    return true;
  });
  Answer("contentView", [this](const std::vector<Arg>&) -> Id { return ContentView(); });
  Answer("setContentView:", [this](const std::vector<Arg>& args) -> Id {
    SetContentView(std::dynamic_pointer_cast<NSView>(ObjectArg(args, 0)));
    return nullptr;
  });
}

Id NSWindow::FirstResponder() const {
  if (Id responder = firstResponder_.lock()) return responder;
  // shared_from_this in a const method yields a pointer to const, which Id cannot hold without the
  // cast.
  return std::const_pointer_cast<Object>(shared_from_this());
}

bool NSWindow::MakeFirstResponder(const Id& responder) {
  firstResponder_ = responder;
  return true;
}

void NSWindow::SetContentView(const std::shared_ptr<NSView>& view) {
  // The old content view loses its window link, so its Window() answers null unless a superview
  // later supplies one.
  if (contentView_) contentView_->window_.reset();
  contentView_ = view;
  if (!view) return;
  // A view taken from a superview leaves it, so its NextResponder becomes this window rather than
  // the old superview.
  view->RemoveFromSuperview();
  view->window_ = std::static_pointer_cast<NSWindow>(shared_from_this());
}

}  // namespace appkit
