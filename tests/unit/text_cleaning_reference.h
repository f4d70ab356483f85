// The paste's cleaning done the slow, literal way, one whole-text step after another, to check
// the fast cleaning against.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/UnicodeNormalization.h"
#include "platform/framework/EncodedString.h"
#include "platform/text/Utf8.h"

namespace text_cleaning_reference {

inline void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
}

// Protection one distinct code point per pass: search the first protected character, replace
// it everywhere by a placeholder, repeat; normalise; put the characters back, last pair first.
// The placeholder is a UUID with a closing brace, which nothing composes with.
inline std::string OneCodePointPerPass(std::string text) {
  namespace un = UnicodeNormalization;
  if (text.empty()) return {};
  if (un::Mach_TreatAsOneLIne(text, un::kPreCheckPattern, 0, true)) return text;
  std::vector<std::pair<std::string, std::string>> pairs;
  for (;;) {
    const std::string found = un::MachStr(text, un::kProtectedPattern, 0, true);
    if (found.empty()) break;
    const std::string placeholder = un::GetUUID() + "}";
    ReplaceAll(text, found, placeholder);
    pairs.emplace_back(found, placeholder);
  }
  text = un::NFC(text);
  for (auto pair = pairs.rbegin(); pair != pairs.rend(); ++pair)
    ReplaceAll(text, pair->second, pair->first);
  return text;
}

// Every line end (CR LF, CR, LF) replaced by `lineEnd`, into a new text.
inline std::string LineEndsReplaced(const std::string& text, const std::string& lineEnd) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' || text[i] == '\n') {
      out += lineEnd;
      if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

inline std::string Trimmed(const std::string& text) {
  const char* const kWhiteSpace = " \t\n\v\f\r";
  const size_t first = text.find_first_not_of(kWhiteSpace);
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(kWhiteSpace) - first + 1);
}

// Clipboard text to UTF-8 (checked byte by byte, converted by ICU when it is not well-formed
// UTF-8), LF line ends, protected NFC one code point per pass, CR line ends, trim.
inline std::string StepByStep(const framework::EncodedString& clipboardText, bool trim) {
  std::string text = clipboardText.Encoding() == framework::Encodings::UTF8 &&
                             text::IsWellFormedUTF8Portable(clipboardText.Bytes())
                         ? clipboardText.Bytes()
                         : clipboardText.ConvertEncoding(framework::Encodings::UTF8).Bytes();
  text = LineEndsReplaced(text, "\n");
  text = OneCodePointPerPass(text);
  text = LineEndsReplaced(text, "\r");
  return trim ? Trimmed(text) : text;
}

}  // namespace text_cleaning_reference
