/*
 * Cuts substrings by character count; text::AdvanceCharacters turns character counts into byte
 * offsets for substr.
 */
#include "platform/framework/Substrings.h"

#include "platform/text/Utf8.h"

namespace framework {

using text::AdvanceCharacters;

std::string Left(const std::string& text, int64_t count) {
  if (count <= 0) return {};
  return text.substr(0, AdvanceCharacters(text, 0, count));
}

std::string Mid(const std::string& text, int64_t start, int64_t count) {
  if (start < 1 || count <= 0) return {};
  // start is 1-based, so start 1 skips no characters and the cut begins at byte 0.
  const size_t from = AdvanceCharacters(text, 0, start - 1);
  return text.substr(from, AdvanceCharacters(text, from, count) - from);
}

}  // namespace framework
