// The framework's multi-line text area, built on the native text view.
//
// The control's native handle is a scroll view whose document view is the text view that holds
// the text (in UTF-16, as the native view does). The framework's own positions and lengths count
// characters (code points) and are converted at every call. The text view follows the control's
// size and font whenever it is asked for.
//
// The user reaches the area through the desktop: keys that reach its window while it has the
// focus are typed into the text view (Return and Tab too, when the area takes them), and a click
// at a character raises MouseDown first; unless a handler answers true, the click then puts the
// caret there and gives the area the focus.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/appkit/NSTextView.h"
#include "platform/framework/Control.h"

namespace framework {

class TextArea : public Control {
 public:
  explicit TextArea(std::string name);

  // ---- The record's settings --------------------------------------------------------------
  bool Multiline = true;
  bool ReadOnly = false;
  bool Styled = true;
  bool ScrollbarVertical = true;
  bool ScrollbarHorizontal = false;
  bool HasBorder = true;
  bool UseFocusRing = true;
  bool AllowTabs = false;  // Tab types a tab instead of moving the focus
  bool AllowSpellChecking = true;
  int64_t LimitText = 0;  // 0: no limit
  bool HideSelection = true;
  int64_t TextColor = 0x000000;
  int64_t BackColor = 0xFFFFFF;

  // ---- Text and selection (characters) ----------------------------------------------------
  std::string Text() const;
  // Replaces the text; the caret moves to its end.
  void SetText(const std::string& text);
  int64_t SelStart() const;
  // Moves the selection's start, keeping it inside the text; the selection length is kept as far
  // as the text allows.
  void SetSelStart(int64_t start);
  int64_t SelLength() const;
  void SetSelLength(int64_t length);
  // The selected text; setting it replaces the selection.
  std::string SelText() const;
  void SetSelText(const std::string& text);
  virtual void SelectAll();

  // The native text view (the scroll view's document view), brought up to the control's size
  // and font.
  std::shared_ptr<appkit::NSTextView> TextView() const;
  // The text view is first responder while the area has the focus.
  appkit::Id FocusView() const override { return TextView(); }

  // Raised by a click in the text, with the point in the control's coordinates; a handler that
  // answers true keeps the click from the text view.
  std::function<bool(TextArea&, int64_t x, int64_t y)> MouseDown;

  // ---- The user ---------------------------------------------------------------------------
  bool AcceptsFocus() const override { return true; }
  bool WantsKey(const std::string& key) const override;
  bool KeyDown(const std::string& key) override;
  // A click at a character position of the text (UTF-16 units, as the view shows the text).
  void ClickAtPosition(int64_t position);
  desk::ControlLook Look() const override;

 protected:
  appkit::Id MakeNativeView() const override;
  std::string Kind() const override { return "TextArea"; }
  // A click without a position: at the end of the text.
  void Clicked() override;
};

}  // namespace framework
