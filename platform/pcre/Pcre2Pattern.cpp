#include "platform/pcre/Pcre2Pattern.h"

#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <cstdint>
#include <list>
#include <mutex>
#include <new>
#include <string_view>
#include <utility>

#include "platform/text/Utf8.h"

namespace pcre {

namespace {

std::string LibraryMessage(int code) {
  PCRE2_UCHAR buffer[256];
  int n = pcre2_get_error_message(code, buffer, sizeof buffer);
  if (n < 0) return "regular-expression error " + std::to_string(code);
  return std::string(reinterpret_cast<const char*>(buffer), static_cast<size_t>(n));
}

}  // namespace

struct Pattern::Code {
  explicit Code(pcre2_code* compiled) : code(compiled) {}
  ~Code() { pcre2_code_free(code); }
  Code(const Code&) = delete;
  Code& operator=(const Code&) = delete;

  pcre2_code* const code;
  std::once_flag jit;
};

namespace {

// The number of times a search may backtrack unless told otherwise, as the library was built.
uint64_t DefaultMatchLimit() {
  static const uint64_t limit = [] {
    uint32_t value = 10000000;
    pcre2_config(PCRE2_CONFIG_MATCHLIMIT, &value);
    return uint64_t{value};
  }();
  return limit;
}

// Compiling to machine code costs more than a search of a short text saves; it pays from about
// this many bytes to search on. A machine without JIT matches the same way, only slower.
constexpr size_t kJitFrom = 16 * 1024;

// The same few patterns are compiled again and again (the paste's checks at each paste, a
// search at each press): the last ones compiled are kept, most recent first. A compiled pattern
// is never changed after its machine code, so objects share it.
class CompiledPatterns {
 public:
  static constexpr size_t kKept = 16;

  std::shared_ptr<Pattern::Code> Find(const std::string& key) {
    std::lock_guard<std::mutex> lock(mutex_);
    for (auto it = kept_.begin(); it != kept_.end(); ++it) {
      if (it->first != key) continue;
      kept_.splice(kept_.begin(), kept_, it);
      return kept_.front().second;
    }
    return nullptr;
  }

  void Keep(const std::string& key, std::shared_ptr<Pattern::Code> code) {
    std::lock_guard<std::mutex> lock(mutex_);
    kept_.emplace_front(key, std::move(code));
    if (kept_.size() > kKept) kept_.pop_back();
  }

 private:
  std::mutex mutex_;
  std::list<std::pair<std::string, std::shared_ptr<Pattern::Code>>> kept_;
};

CompiledPatterns& KeptPatterns() {
  // Never destroyed: patterns may still be searched while the process ends.
  static CompiledPatterns* const compiled = new CompiledPatterns;
  return *compiled;
}

}  // namespace

Pattern::Pattern(const std::string& pattern, const Options& options) {
  // Text that is not well-formed UTF-8 is searched as it stands: a malformed sequence matches
  // nothing and no match runs across it, and the text needs no check of its own first.
  uint32_t flags = PCRE2_UTF | PCRE2_MATCH_INVALID_UTF | PCRE2_UCP;
  if (options.caseless) flags |= PCRE2_CASELESS;
  if (options.multiline) flags |= PCRE2_MULTILINE;
  if (options.ungreedy) flags |= PCRE2_UNGREEDY;
  const std::string key =
      std::to_string(flags) + (options.newlineAny ? " any " : " crlf ") + pattern;
  code_ = KeptPatterns().Find(key);
  if (code_) return;

  pcre2_compile_context* context = pcre2_compile_context_create(nullptr);
  if (context == nullptr) throw std::bad_alloc();
  pcre2_set_newline(context, options.newlineAny ? PCRE2_NEWLINE_ANY : PCRE2_NEWLINE_ANYCRLF);
  int errorCode = 0;
  PCRE2_SIZE errorOffset = 0;
  pcre2_code* code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.data()), pattern.size(),
                                   flags, &errorCode, &errorOffset, context);
  pcre2_compile_context_free(context);
  if (code == nullptr) {
    error_ = LibraryMessage(errorCode) + " at offset " + std::to_string(errorOffset);
    return;
  }
  code_ = std::make_shared<Code>(code);
  KeptPatterns().Keep(key, code_);
}

Pattern::~Pattern() = default;

Match Pattern::Search(const std::string& text, int64_t start, std::string* message,
                      uint64_t stepsPerByte) const {
  Match match;
  if (code_ == nullptr) return match;
  if (start < 0 || static_cast<uint64_t>(start) > text.size()) {
    match.count = PCRE2_ERROR_BADOFFSET;
    if (message != nullptr) *message = LibraryMessage(PCRE2_ERROR_BADOFFSET);
    return match;
  }
  if (text.size() - static_cast<size_t>(start) >= kJitFrom)
    std::call_once(code_->jit, [this] { pcre2_jit_compile(code_->code, PCRE2_JIT_COMPLETE); });
  // The library's default limit, raised in proportion to the text when asked; the library
  // takes at most 2^32 - 1.
  std::unique_ptr<pcre2_match_context, void (*)(pcre2_match_context*)> context(
      nullptr, pcre2_match_context_free);
  if (stepsPerByte > 0) {
    const uint64_t bytes = text.size() - static_cast<size_t>(start);
    const uint64_t limit = bytes > (UINT32_MAX - DefaultMatchLimit()) / stepsPerByte
                               ? UINT32_MAX
                               : DefaultMatchLimit() + bytes * stepsPerByte;
    context.reset(pcre2_match_context_create(nullptr));
    if (context == nullptr) throw std::bad_alloc();
    pcre2_set_match_limit(context.get(), static_cast<uint32_t>(limit));
  }
  pcre2_match_data* data = pcre2_match_data_create_from_pattern(code_->code, nullptr);
  if (data == nullptr) throw std::bad_alloc();
  int rc = pcre2_match(code_->code, reinterpret_cast<PCRE2_SPTR>(text.data()), text.size(),
                       static_cast<PCRE2_SIZE>(start), 0, data, context.get());
  match.count = rc;
  if (rc > 0) {
    uint32_t pairs = pcre2_get_ovector_count(data);
    const PCRE2_SIZE* vector = pcre2_get_ovector_pointer(data);
    match.offsets.assign(vector, vector + 2 * pairs);
    // Sub-expressions beyond the highest one that took part hold no offsets.
    for (size_t i = 2 * static_cast<size_t>(rc); i < match.offsets.size(); ++i)
      match.offsets[i] = Match::kUnset;
    for (size_t& offset : match.offsets)
      if (offset == PCRE2_UNSET) offset = Match::kUnset;
  } else if (rc < 0 && rc != PCRE2_ERROR_NOMATCH && message != nullptr) {
    *message = LibraryMessage(rc);
  }
  pcre2_match_data_free(data);
  return match;
}

int64_t CountCharacters(const std::string& text, size_t bytes) {
  return text::CountCharacters(std::string_view(text).substr(0, bytes));
}

}  // namespace pcre
