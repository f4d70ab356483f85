#include "platform/framework/TextArea.h"

#include <algorithm>

namespace framework {

namespace {

int64_t CountCharacters(const std::string& text) {
  int64_t n = 0;
  for (const char c : text)
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
  return n;
}

}  // namespace

int64_t TextArea::Length() const {
  return CountCharacters(text_);
}

void TextArea::SetText(const std::string& text) {
  text_ = text;
  selStart_ = Length();
  selLength_ = 0;
}

void TextArea::SetSelStart(int64_t start) {
  selStart_ = std::clamp<int64_t>(start, 0, Length());
  selLength_ = std::min(selLength_, Length() - selStart_);
}

void TextArea::SetSelLength(int64_t length) {
  selLength_ = std::clamp<int64_t>(length, 0, Length() - selStart_);
}

}  // namespace framework
