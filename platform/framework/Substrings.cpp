#include "platform/framework/Substrings.h"

namespace framework {

namespace {
// The byte offset of the character `characters` characters after byte `from`.
size_t Advance(const std::string& text, size_t from, int64_t characters) {
  size_t i = from;
  const size_t n = text.size();
  while (characters > 0 && i < n) {
    ++i;
    while (i < n && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) ++i;
    --characters;
  }
  return i;
}
}  // namespace

std::string Left(const std::string& text, int64_t count) {
  if (count <= 0) return {};
  return text.substr(0, Advance(text, 0, count));
}

std::string Mid(const std::string& text, int64_t start, int64_t count) {
  if (start < 1 || count <= 0) return {};
  const size_t from = Advance(text, 0, start - 1);
  return text.substr(from, Advance(text, from, count) - from);
}

}  // namespace framework
