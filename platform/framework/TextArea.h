// The framework's multi-line text area.
#pragma once

#include <cstdint>
#include <string>

#include "platform/framework/Control.h"

namespace framework {

// A multi-line text area. Positions and lengths count characters (code points).
class TextArea : public Control {
 public:
  using Control::Control;

  const std::string& Text() const { return text_; }
  // Replaces the text; the caret moves to its end.
  void SetText(const std::string& text);
  int64_t SelStart() const { return selStart_; }
  // Moves the selection's start, keeping it inside the text; the selection length is kept as far
  // as the text allows.
  void SetSelStart(int64_t start);
  int64_t SelLength() const { return selLength_; }
  void SetSelLength(int64_t length);

  bool AcceptsFocus() const override { return true; }

 protected:
  std::string Kind() const override { return "TextArea"; }

 private:
  int64_t Length() const;

  std::string text_;
  int64_t selStart_ = 0;
  int64_t selLength_ = 0;
};

}  // namespace framework
