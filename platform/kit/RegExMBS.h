// The plug-in kit's regular-expression engine: Perl-style patterns on UTF-8 text, matched by code
// point, with Unicode property classes (\p{M}, \p{Co}) and code-point escapes (\x{1F1E6}).
//
// Set the compile options, Compile a pattern, then Execute it on a text from a byte offset. After
// a match, index 2k and 2k+1 of the offset accessors give the start and end of sub-expression k
// (index 0 and 1: the whole match), in bytes or in characters (code points).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/pcre/Pcre2Pattern.h"

namespace kit {

class RegExMBS {
 public:
  // `vectorSize` is the kit's size hint for the offset table; 0, the default, sizes it from the
  // pattern, and so does every other value here.
  explicit RegExMBS(int64_t vectorSize = 0);
  RegExMBS(const RegExMBS&) = delete;
  RegExMBS& operator=(const RegExMBS&) = delete;

  // Compile options, read by the next Compile.
  bool CompileOptionCaseLess = false;
  bool CompileOptionMultiline = false;   // ^ and $ at every line start and end
  bool CompileOptionUngreedy = false;    // quantifiers lazy unless marked greedy
  bool CompileOptionNewLineAny = false;  // every Unicode line-end sequence ends a line

  // True when the pattern compiled; otherwise ErrorMessage describes why.
  bool Compile(const std::string& pattern);
  const std::string& ErrorMessage() const { return errorMessage_; }

  // Searches `text` from the byte offset `start`. Above 0 on a match (one more than the number
  // of the highest sub-expression that took part); 0 or below when nothing matched, nothing was
  // compiled or the offset lies outside the text. Malformed UTF-8 in the text matches nothing,
  // and a start inside a character goes on at the next one.
  int64_t Execute(const std::string& text, int64_t start);

  // Offsets of the last match; -1 for an index out of range or a sub-expression that did not
  // take part, and for every index when the last Execute found nothing.
  int64_t Offset(int64_t index) const;
  int64_t OffsetCharacters(int64_t index) const;
  // The text of sub-expression `index` of the last match, empty when it did not take part.
  std::string Substring(int64_t index) const;

 private:
  std::unique_ptr<pcre::Pattern> pattern_;
  pcre::Match match_;
  std::string subject_;  // the text of the last match, for character offsets and substrings
  std::string errorMessage_;
};

}  // namespace kit
