// The framework's standard controls.
#include <memory>

#include "platform/appkit/NSControl.h"
#include "platform/desk/desk.h"
#include "platform/framework/CheckBox.h"
#include "platform/framework/GroupBox.h"
#include "platform/framework/Label.h"
#include "platform/framework/PopupMenu.h"
#include "platform/framework/ProgressBar.h"
#include "platform/framework/PushButton.h"
#include "platform/framework/Rectangle.h"
#include "platform/framework/Window.h"

namespace framework {

// ---- CheckBox -----------------------------------------------------------------------------------

void CheckBox::SetValue(bool value) {
  // Setting the value the box already has does nothing, so Action fires only on a real change,
  // whether it comes from code or from the Space key.
  if (value_ == value) return;
  value_ = value;
  if (Action) Action(*this);
}

bool CheckBox::KeyDown(const std::string& key) {
  // Space toggles the box only while the user sees it enabled. Any other key, or a disabled box,
  // answers false so that the window can use the key itself.
  if (key != "Space" || !EffectivelyEnabled()) return false;
  SetValue(!value_);
  return true;
}

desk::ControlLook CheckBox::Look() const {
  // The look starts from the base control's look, then adds the caption and the tick state so that
  // a picture shows the box as it is set.
  desk::ControlLook look = Control::Look();
  look.caption = Caption;
  look.ticked = value_;
  return look;
}

appkit::Id CheckBox::MakeNativeView() const {
  // A check box and a push button both get an NSButton with an NSButtonCell; only their looks tell
  // them apart.
  return std::make_shared<appkit::NSControl>("NSButton", "NSButtonCell");
}

// ---- PushButton ---------------------------------------------------------------------------------

void PushButton::Press() {
  // Press itself checks nothing about Enabled; KeyDown makes that check before it calls Press.
  if (Action) Action(*this);
}

bool PushButton::KeyDown(const std::string& key) {
  if (key != "Space" || !EffectivelyEnabled()) return false;
  Press();
  return true;
}

desk::ControlLook PushButton::Look() const {
  desk::ControlLook look = Control::Look();
  look.caption = Caption;
  look.isDefault = Default;
  look.isCancel = Cancel;
  return look;
}

appkit::Id PushButton::MakeNativeView() const {
  return std::make_shared<appkit::NSControl>("NSButton", "NSButtonCell");
}

// ---- Label --------------------------------------------------------------------------------------

desk::ControlLook Label::Look() const {
  desk::ControlLook look = Control::Look();
  look.caption = Text;
  look.alignment = TextAlign;
  look.textColor = TextColor;
  return look;
}

appkit::Id Label::MakeNativeView() const {
  return std::make_shared<appkit::NSControl>("NSTextField", "NSTextFieldCell");
}

// ---- GroupBox -----------------------------------------------------------------------------------

desk::ControlLook GroupBox::Look() const {
  desk::ControlLook look = Control::Look();
  look.caption = Caption;
  return look;
}

appkit::Id GroupBox::MakeNativeView() const {
  return std::make_shared<appkit::NSPlainView>("NSBox");
}

// ---- PopupMenu ----------------------------------------------------------------------------------

void PopupMenu::SetInitialValue(const std::string& rows) {
  // Rows are split at CR: "a\rb" gives "a" and "b", and a trailing CR adds an empty row, so "a\r"
  // gives "a" and "".
  rows_.clear();
  size_t start = 0;
  while (true) {
    const size_t cr = rows.find('\r', start);
    rows_.push_back(rows.substr(start, cr == std::string::npos ? std::string::npos : cr - start));
    if (cr == std::string::npos) break;
    start = cr + 1;
  }
  // The loop always pushes at least one row, so an empty string would leave one empty row;
  // clearing here makes it zero rows.
  if (rows.empty()) rows_.clear();
  // A selection past the new last row becomes -1 through SetListIndex, which raises Change. A
  // selection still in range is kept, even if its row's text changed.
  if (listIndex_ >= ListCount()) SetListIndex(-1);
}

std::string PopupMenu::List(int64_t row) const {
  if (row < 0 || row >= ListCount()) return std::string();
  return rows_[static_cast<size_t>(row)];
}

void PopupMenu::SetListIndex(int64_t row) {
  // Any row out of range, and any row on an empty list, means no selection (-1). Setting the row
  // that is already selected raises no Change.
  if (row < 0 || row >= ListCount()) row = -1;
  if (listIndex_ == row) return;
  listIndex_ = row;
  if (Change) Change(*this);
}

void PopupMenu::Pick(int64_t row) {
  // A missing window or a nonexistent row is the caller's error and throws. A control the user
  // cannot reach (blocked window, or disabled or hidden here or in a container) only logs and
  // keeps its selection.
  if (!TrueWindow()) throw desk::DeskError(DisplayName() + " is in no window");
  if (row < 0 || row >= ListCount())
    throw desk::DeskError(DisplayName() + " has no row " + std::to_string(row));
  if (!TrueWindow()->TakesUserInput() || !EffectivelyEnabled() || !EffectivelyVisible()) {
    desk::desk().Log("window", "pick in " + DisplayName() + " (disabled): nothing happens");
    return;
  }
  desk::desk().Log("window", "pick " + List(row) + " in " + DisplayName());
  // Picking the row that is already selected still logs, but raises no Change because SetListIndex
  // returns early.
  SetListIndex(row);
}

desk::ControlLook PopupMenu::Look() const {
  desk::ControlLook look = Control::Look();
  look.rows = rows_;
  look.selectedRow = listIndex_;
  look.caption = Text();
  return look;
}

appkit::Id PopupMenu::MakeNativeView() const {
  return std::make_shared<appkit::NSControl>("NSPopUpButton", "NSPopUpButtonCell");
}

// ---- Rectangle ----------------------------------------------------------------------------------

desk::ControlLook Rectangle::Look() const {
  desk::ControlLook look = Control::Look();
  look.fillColor = FillColor;
  look.topLeftColor = TopLeftColor;
  look.bottomRightColor = BottomRightColor;
  look.borderWidth = BorderWidth;
  return look;
}

appkit::Id Rectangle::MakeNativeView() const {
  return std::make_shared<appkit::NSPlainView>("NSView");
}

// ---- ProgressBar --------------------------------------------------------------------------------

appkit::Id ProgressBar::MakeNativeView() const {
  return std::make_shared<appkit::NSProgressIndicator>();
}

}  // namespace framework
