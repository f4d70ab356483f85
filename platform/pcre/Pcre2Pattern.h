// The one regular-expression library under both engine stand-ins: a compiled PCRE2 pattern in
// UTF mode with Unicode properties (so \w, \d, \s and case folding follow Unicode too), JIT
// compiled where the machine allows. The last few patterns compiled are kept, machine code and
// all, for the next object made with the same pattern and options. Malformed UTF-8 in a searched
// text is never matched and never crossed by a match; it is not an error.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace pcre {

struct Options {
  bool caseless = false;
  bool multiline = false;
  bool ungreedy = false;
  bool newlineAny = false;  // otherwise CR, LF and CRLF end a line
};

// The offsets of one match: start and end of each sub-expression, in bytes; a sub-expression
// that did not take part has both set to kUnset.
struct Match {
  static constexpr size_t kUnset = static_cast<size_t>(-1);
  std::vector<size_t> offsets;  // 2 per sub-expression, the whole match first
  int64_t count = 0;            // what the search answered: > 0 on a match
  bool Found() const { return count > 0; }
};

class Pattern {
 public:
  // Compiles `pattern`; on failure Compiled() is false and Error() holds the library's message
  // with the offset in the pattern where it stopped.
  Pattern(const std::string& pattern, const Options& options);
  ~Pattern();
  Pattern(const Pattern&) = delete;
  Pattern& operator=(const Pattern&) = delete;

  bool Compiled() const { return code_ != nullptr; }
  const std::string& Error() const { return error_; }

  // Searches `text` from the byte offset `start` (a start inside a character goes on at the next
  // one). On a start outside the text or a failure of the search itself the answer is a negative
  // count and `message` (when given) holds the library's description. The search backtracks at
  // most the library's default number of times (ten million), and `stepsPerByte` more for each
  // byte from `start` to the end of the text (up to 2^32 - 1 in all): past that it fails with
  // "match limit exceeded".
  Match Search(const std::string& text, int64_t start, std::string* message = nullptr,
               uint64_t stepsPerByte = 0) const;

  // The compiled form, which objects made with the same pattern and options share.
  struct Code;

 private:
  std::shared_ptr<Code> code_;
  std::string error_;
};

// The number of code points in the first `bytes` bytes of a well-formed UTF-8 text.
int64_t CountCharacters(const std::string& text, size_t bytes);

}  // namespace pcre
