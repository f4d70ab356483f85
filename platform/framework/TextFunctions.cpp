#include "platform/framework/TextFunctions.h"

namespace framework {

std::string ReplaceLineEndings(const std::string& text, const std::string& lineEnd) {
  std::string out;
  out.reserve(text.size());
  const char* p = text.data();
  const char* const end = p + text.size();
  const char* run = p;  // start of the text not yet copied
  while (p < end) {
    const char c = *p;
    if (c != '\r' && c != '\n') {
      ++p;
      continue;
    }
    out.append(run, p);
    out += lineEnd;
    ++p;
    if (c == '\r' && p < end && *p == '\n') ++p;
    run = p;
  }
  out.append(run, end);
  return out;
}

namespace {
bool IsWhiteSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}
}  // namespace

std::string Trim(const std::string& text) {
  size_t first = 0;
  size_t last = text.size();
  while (first < last && IsWhiteSpace(text[first])) ++first;
  while (last > first && IsWhiteSpace(text[last - 1])) --last;
  return text.substr(first, last - first);
}

}  // namespace framework
