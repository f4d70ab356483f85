/*
 * Wraps a compiled pcre pattern. Compile builds it from the public option flags and keeps the
 * error text. Execute stores the match and a copy of the searched text, and the offset and
 * substring accessors read both.
 */
#include "platform/kit/RegExMBS.h"

namespace kit {

RegExMBS::RegExMBS(int64_t vectorSize) {
  (void)vectorSize;
}

bool RegExMBS::Compile(const std::string& pattern) {
  pcre::Options options;
  options.caseless = CompileOptionCaseLess;
  options.multiline = CompileOptionMultiline;
  options.ungreedy = CompileOptionUngreedy;
  options.newlineAny = CompileOptionNewLineAny;
  // Each Compile drops the previous pattern and the last match, so offsets from an earlier Execute
  // are gone.
  pattern_ = std::make_unique<pcre::Pattern>(pattern, options);
  match_ = pcre::Match{};
  subject_.clear();
  errorMessage_ = pattern_->Error();
  if (!pattern_->Compiled()) pattern_.reset();
  return pattern_ != nullptr;
}

int64_t RegExMBS::Execute(const std::string& text, int64_t start) {
  match_ = pcre::Match{};
  subject_.clear();
  if (pattern_ == nullptr) return 0;
  match_ = pattern_->Search(text, start);
  if (!match_.Found()) return match_.count;
  subject_ = text;
  return match_.count;
}

int64_t RegExMBS::Offset(int64_t index) const {
  if (!match_.Found() || index < 0 || static_cast<uint64_t>(index) >= match_.offsets.size())
    return -1;
  size_t offset = match_.offsets[static_cast<size_t>(index)];
  return offset == pcre::Match::kUnset ? -1 : static_cast<int64_t>(offset);
}

int64_t RegExMBS::OffsetCharacters(int64_t index) const {
  int64_t bytes = Offset(index);
  if (bytes < 0) return -1;
  return pcre::CountCharacters(subject_, static_cast<size_t>(bytes));
}

// Sub-expression k spans offsets 2k and 2k+1, so k = 1 reads Offset(2) to Offset(3), in bytes of
// the stored text.
std::string RegExMBS::Substring(int64_t index) const {
  int64_t start = Offset(2 * index);
  int64_t end = Offset(2 * index + 1);
  if (start < 0 || end < start) return {};
  return subject_.substr(static_cast<size_t>(start), static_cast<size_t>(end - start));
}

}  // namespace kit
