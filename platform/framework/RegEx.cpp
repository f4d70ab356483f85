/*
 * Runs searches through the pcre wrapper and wraps a hit as a RegExMatch. Search builds the
 * library options from Options, compiles SearchPattern anew on each call and searches from
 * SearchStartPosition. The match constructor turns the library's offset pairs into one string and
 * one byte start per sub-expression.
 */
#include "platform/framework/RegEx.h"

namespace framework {

RegExMatch::RegExMatch(const std::string& subject, const pcre::Match& match) {
  // Offsets come in start/end pairs, one per group, and the i + 1 bound drops an unpaired last
  // entry. For example, offsets {2,5,kUnset,kUnset} on "abcdefg" give the strings "cde" and ""
  // with starts 2 and -1.
  for (size_t i = 0; i + 1 < match.offsets.size(); i += 2) {
    size_t start = match.offsets[i];
    size_t end = match.offsets[i + 1];
    if (start == pcre::Match::kUnset || end == pcre::Match::kUnset || end < start) {
      strings_.emplace_back();
      starts_.push_back(-1);
    } else {
      strings_.push_back(subject.substr(start, end - start));
      starts_.push_back(static_cast<int64_t>(start));
    }
  }
}

int64_t RegExMatch::SubExpressionCount() const {
  return static_cast<int64_t>(strings_.size());
}

std::string RegExMatch::SubExpressionString(int64_t n) const {
  if (n < 0 || static_cast<uint64_t>(n) >= strings_.size()) return {};
  return strings_[static_cast<size_t>(n)];
}

int64_t RegExMatch::SubExpressionStartB(int64_t n) const {
  if (n < 0 || static_cast<uint64_t>(n) >= starts_.size()) return -1;
  return starts_[static_cast<size_t>(n)];
}

namespace {

// What a search may backtrack for each byte of the text, beyond the library's fixed allowance.
constexpr uint64_t kStepsPerByte = 4;

}  // namespace

std::shared_ptr<RegExMatch> RegEx::Search(const std::string& text) {
  pcre::Options options;
  // Each framework flag is the inverse of its library option: CaseSensitive false turns caseless
  // on, and TreatTargetAsOneLine false turns multiline on.
  options.caseless = !Options.CaseSensitive;
  options.ungreedy = !Options.Greedy;
  options.multiline = !Options.TreatTargetAsOneLine;
  pcre::Pattern pattern(SearchPattern, options);
  if (!pattern.Compiled()) throw RegExException(pattern.Error());
  std::string message;
  pcre::Match match = pattern.Search(text, SearchStartPosition, &message, kStepsPerByte);
  if (match.Found()) return std::make_shared<RegExMatch>(text, match);
  // No match but a message means the search itself failed, for instance past the step limit, and
  // this is raised rather than returned as null.
  if (!message.empty()) throw RegExException(message);
  return nullptr;
}

}  // namespace framework
