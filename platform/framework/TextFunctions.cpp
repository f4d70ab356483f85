#include "platform/framework/TextFunctions.h"

#include <algorithm>
#include <cstring>

namespace framework {

namespace {

std::string ReplaceLineEndingsByCopy(const std::string& text, const std::string& lineEnd) {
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

// The offset of the next `byte` at or after `from`, or `size` when there is none.
size_t Next(const std::string& text, char byte, size_t from) {
  if (from >= text.size()) return text.size();
  const void* found = std::memchr(text.data() + from, byte, text.size() - from);
  return found ? static_cast<size_t>(static_cast<const char*>(found) - text.data()) : text.size();
}

}  // namespace

std::string ReplaceLineEndings(std::string text, const std::string& lineEnd) {
  if (lineEnd.size() != 1) return ReplaceLineEndingsByCopy(text, lineEnd);
  // Every line end becomes one byte, so the text never grows: the bytes move toward the start of
  // the same buffer. The next CR and the next LF are each found by a library search.
  const char to = lineEnd[0];
  char* const d = text.data();
  const size_t n = text.size();
  size_t nextCR = Next(text, '\r', 0);
  size_t nextLF = Next(text, '\n', 0);
  // A text whose line ends are all LF already, or all CR without CR LF, stays as it is.
  if ((to == '\n' && nextCR == n) || (to == '\r' && nextLF == n)) return text;
  size_t read = 0;
  size_t write = 0;
  for (;;) {
    const size_t at = std::min(nextCR, nextLF);
    if (at == n) break;
    const size_t length = d[at] == '\r' && at + 1 < n && d[at + 1] == '\n' ? 2 : 1;
    if (write != read) std::memmove(d + write, d + read, at - read);
    write += at - read;
    d[write++] = to;
    read = at + length;
    if (nextCR < read) nextCR = Next(text, '\r', read);
    if (nextLF < read) nextLF = Next(text, '\n', read);
  }
  if (write != read) std::memmove(d + write, d + read, n - read);
  text.resize(write + (n - read));
  return text;
}

namespace {
bool IsWhiteSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}
}  // namespace

std::string Trim(std::string text) {
  size_t first = 0;
  size_t last = text.size();
  while (first < last && IsWhiteSpace(text[first])) ++first;
  while (last > first && IsWhiteSpace(text[last - 1])) --last;
  text.resize(last);
  text.erase(0, first);
  return text;
}

}  // namespace framework
