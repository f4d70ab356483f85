/*
 * Keeps a control's place in its window's tree: parent links checked for loops and window
 * mismatch, enabled and visible flags inherited down the parent chain, focus handled by the
 * window, and a native view made on first use. Click simulates the user and logs its outcome
 * before Clicked runs.
 */
#include "platform/framework/Control.h"

#include "platform/appkit/NSControl.h"
#include "platform/desk/desk.h"
#include "platform/framework/Window.h"

namespace framework {

void Control::SetParent(Control* parent) {
  // Walks up from the new parent; meeting this control means the link would close a loop, as when
  // a control is made the child of its own child.
  for (Control* p = parent; p; p = p->parent_)
    if (p == this) throw desk::DeskError(DisplayName() + " cannot lie inside itself");
  if (parent && parent->window_ != window_)
    throw desk::DeskError(DisplayName() + " and its parent are in different windows");
  parent_ = parent;
  // Only once the window has attached its views is this control attached again.
  if (window_ && window_->viewsAttached_) window_->AttachView(*this);
}

void Control::SetEnabled(bool enabled) {
  // An unchanged value returns early, so the window hears only of real changes.
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  if (window_) window_->ControlStateChanged();
}

void Control::SetVisible(bool visible) {
  if (visible_ == visible) return;
  visible_ = visible;
  if (window_) window_->ControlStateChanged();
}

bool Control::EffectivelyEnabled() const {
  // A control counts as enabled only if it and every ancestor are.
  for (const Control* c = this; c; c = c->parent_)
    if (!c->enabled_) return false;
  return true;
}

bool Control::EffectivelyVisible() const {
  for (const Control* c = this; c; c = c->parent_)
    if (!c->visible_) return false;
  return true;
}

bool Control::HasFocus() const {
  return window_ && window_->Focus() == this;
}

void Control::SetFocus() {
  if (window_) window_->SetFocusTo(this);
}

appkit::Id Control::Handle() const {
  // The view is made on the first request and kept for later ones.
  if (!view_) view_ = MakeNativeView();
  return view_;
}

appkit::Id Control::MakeNativeView() const {
  return std::make_shared<appkit::NSPlainView>("NSView");
}

void Control::RaiseOpen() {
  if (Open) Open(*this);
}

void Control::Click() {
  if (!window_) throw desk::DeskError(DisplayName() + " is in no window");
  // A blocked window is checked first, so a click on a hidden control behind a modal window is
  // ignored rather than raising.
  if (!window_->TakesUserInput()) {
    desk::desk().Log("window", "click on " + DisplayName() + " ignored: " + window_->Name() +
                                   " is blocked by a modal window");
    return;
  }
  if (!EffectivelyVisible()) throw desk::DeskError(DisplayName() + " cannot be seen");
  if (!EffectivelyEnabled()) {
    desk::desk().Log("window", "click on " + DisplayName() + " (disabled): nothing happens");
    return;
  }
  desk::desk().Log("window", "click on " + DisplayName());
  Clicked();
}

desk::ControlLook Control::Look() const {
  desk::ControlLook look;
  look.kind = Kind();
  look.name = DisplayName();
  look.frame = desk::Rect{Left, Top, Width, Height};
  // Adds one per ancestor: a control whose parent has no parent adds 1.
  for (const Control* p = parent_; p; p = p->parent_) ++look.depth;
  if (parent_) look.parent = parent_->DisplayName();
  look.enabled = EffectivelyEnabled();
  look.visible = EffectivelyVisible();
  look.focused = HasFocus();
  look.font = TextFont;
  look.fontSize = TextSize;
  look.bold = Bold;
  look.italic = Italic;
  look.underline = Underline;
  look.small = appkit::ControlSizeOf(Handle()) == appkit::NSControlSizeSmall;
  return look;
}

std::string Control::DisplayName() const {
  // An index of zero or more marks a control array member, shown as name(2).
  return index_ < 0 ? name_ : name_ + "(" + std::to_string(index_) + ")";
}

}  // namespace framework
