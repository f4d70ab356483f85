// Working with a native text view in its own unit, UTF-16 code units: select and reveal a range,
// read the plain text of a range, and measure a text.
#pragma once

#include <cstdint>
#include <string>

#include "platform/kit/NSTextViewMBS.h"

namespace forNSTextView {
// Scrolls the range into sight, selects it, and shows the find indicator on the selection as the
// view reads it back. No checks of its own.
void selection(kit::NSTextViewMBS& view, int64_t start, int64_t length);
// The plain text of the range, or an empty text for a negative start, a length of 0 or less, a
// length beyond the text, or a range the view refuses.
std::string getTextWithPosition(kit::NSTextViewMBS& view, int64_t start, int64_t length);
// The text's length in UTF-16 code units; 0 for an empty text.
int64_t LenUTF16(const std::string& text);
}  // namespace forNSTextView
