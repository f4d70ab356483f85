/*
 * Thin helpers over a native text view that work in its UTF-16 units: they select and reveal a
 * range, read back the plain text of a range, and measure a UTF-8 string in those units so that
 * string offsets can be turned into view ranges.
 */
#include "inspector/forNSTextView.h"

#include "platform/kit/CFStringMBS.h"

namespace forNSTextView {

void selection(kit::NSTextViewMBS& view, int64_t start, int64_t length) {
  // Scrolling comes first so the range is on screen when it is selected and the indicator is
  // shown.
  view.scrollRangeToVisible(start, length);
  view.setSelectedRange(kit::NSBaseGlobalsMBS::NSMakeRangeMBS(static_cast<uint32_t>(start),
                                                              static_cast<uint32_t>(length)));
  // The indicator uses the range as the view holds it after selecting.
  view.showFindIndicatorForRange(view.selectedRange());
}

std::string getTextWithPosition(kit::NSTextViewMBS& view, int64_t start, int64_t length) {
  if (start < 0) return "";
  if (length <= 0) return "";
  try {
    // Only the length is compared with the text's length; the view's exception covers a start that
    // runs past the end.
    if (length > view.textLength()) return "";
    const auto range = kit::NSBaseGlobalsMBS::NSMakeRangeMBS(static_cast<uint32_t>(start),
                                                             static_cast<uint32_t>(length));
    return view.textStorage()->attributedSubstringFromRange(range)->Text();
  } catch (const kit::NSExceptionMBS&) {
    return "";  // the native text refused the range
  }
}

int64_t LenUTF16(const std::string& text) {
  if (text.empty()) return 0;
  // The native string's length counts UTF-16 code units, so "😀" gives 2.
  return kit::CFGlobalsMBS::NewCFStringMBS(text)->Len();
}

}  // namespace forNSTextView
