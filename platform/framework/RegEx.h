// The application framework's regular-expression engine: Perl-style patterns on UTF-8 text with
// Unicode classes (\w takes in letters and digits of every script, \s every white space).
//
// Set Options and SearchPattern, then Search a text from SearchStartPosition (in bytes). A
// pattern that does not compile and a start position outside the text raise RegExException.
// Malformed UTF-8 in the text matches nothing and no match runs across it.
//
// A search may backtrack ten million times and four more for each byte it searches; past that it
// raises RegExException ("match limit exceeded"). A fixed limit would make a pattern that
// backtracks once a character, as "^[\w\s]+$" does on word characters followed by anything else,
// fail on a long enough text; this one keeps every search linear in the text's length. (The
// framework does not document a limit of its own.)
#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/pcre/Pcre2Pattern.h"

namespace framework {

class RegExException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
  std::string Message() const { return what(); }
};

struct RegExOptions {
  bool CaseSensitive = false;
  bool Greedy = true;
  // ^ and $ only at the start and end of the whole text; otherwise at every line start and end.
  bool TreatTargetAsOneLine = false;
};

// One match: sub-expression 0 is the whole match.
class RegExMatch {
 public:
  RegExMatch(const std::string& subject, const pcre::Match& match);
  int64_t SubExpressionCount() const;
  // The text of sub-expression n, empty when it did not take part.
  std::string SubExpressionString(int64_t n) const;
  // Its byte offset in the searched text, -1 when it did not take part.
  int64_t SubExpressionStartB(int64_t n) const;

 private:
  std::vector<std::string> strings_;
  std::vector<int64_t> starts_;
};

class RegEx {
 public:
  RegExOptions Options;
  std::string SearchPattern;
  int64_t SearchStartPosition = 0;

  // The first match at or after SearchStartPosition, or null.
  std::shared_ptr<RegExMatch> Search(const std::string& text);
};

}  // namespace framework
