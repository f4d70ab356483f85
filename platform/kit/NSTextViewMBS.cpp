/*
 * Implements the text-view wrappers over a shared appkit::NSTextView. The layout manager and text
 * storage objects each hold the same view pointer and forward to it. Each range-taking call
 * converts its range through one Native overload and runs the native call inside the other, which
 * rethrows appkit::NSException as NSExceptionMBS with the same name and reason.
 */
#include "platform/kit/NSTextViewMBS.h"

#include "platform/appkit/Utf16.h"

namespace kit {

namespace {

// Negative parts are refused before the cast, since casting -1 to uint64_t would give a huge
// position instead of an error.
appkit::NSRange Native(NSRangeMBS r) {
  if (r.Location < 0 || r.Length < 0)
    throw NSExceptionMBS("NSRangeException", "negative range location or length");
  return appkit::NSRange{static_cast<uint64_t>(r.Location), static_cast<uint64_t>(r.Length)};
}

// Runs a native call, raising a native exception again as the kit's.
template <class F>
auto Native(F&& call) {
  try {
    // The return type follows the callable, so the same wrapper serves calls that return a value
    // and calls that return void.
    return call();
  } catch (const appkit::NSException& e) {
    throw NSExceptionMBS(e.name(), e.what());
  }
}

}  // namespace

namespace NSBaseGlobalsMBS {
NSRangeMBS NSMakeRangeMBS(uint32_t location, uint32_t length) {
  return NSRangeMBS{location, length};
}
NSSizeMBS NSMakeSizeMBS(double width, double height) {
  return NSSizeMBS{width, height};
}
}  // namespace NSBaseGlobalsMBS

std::string NSAttributedStringMBS::Text() const {
  return appkit::ToUTF8(units_);
}

bool NSLayoutManagerMBS::allowsNonContiguousLayout() const {
  return view_->layoutManager().allowsNonContiguousLayout();
}
void NSLayoutManagerMBS::setAllowsNonContiguousLayout(bool value) {
  view_->layoutManager().setAllowsNonContiguousLayout(value);
}
bool NSLayoutManagerMBS::usesFontLeading() const {
  return view_->layoutManager().usesFontLeading();
}
void NSLayoutManagerMBS::setUsesFontLeading(bool value) {
  view_->layoutManager().setUsesFontLeading(value);
}

std::shared_ptr<NSAttributedStringMBS> NSTextStorageMBS::attributedSubstringFromRange(
    NSRangeMBS range) const {
  // The range conversion runs inside the wrapper too; its NSExceptionMBS is not an
  // appkit::NSException, so it passes through unchanged.
  return Native([&] {
    return std::make_shared<NSAttributedStringMBS>(
        view_->textStorage().attributedSubstringFromRange(Native(range)));
  });
}

NSTextViewMBS::NSTextViewMBS(std::shared_ptr<appkit::NSTextView> view) : view_(std::move(view)) {
  // Rejected here so every method may dereference view_ without a check.
  if (!view_) throw std::invalid_argument("NSTextViewMBS without a native view");
}

// Each call builds a new wrapper; wrappers made from one view all act on that view's state.
std::shared_ptr<NSLayoutManagerMBS> NSTextViewMBS::layoutManager() const {
  return std::make_shared<NSLayoutManagerMBS>(view_);
}

std::shared_ptr<NSTextStorageMBS> NSTextViewMBS::textStorage() const {
  return std::make_shared<NSTextStorageMBS>(view_);
}

NSSizeMBS NSTextViewMBS::textContainerInset() const {
  const appkit::NSSize s = view_->textContainerInset();
  return NSSizeMBS{s.width, s.height};
}

void NSTextViewMBS::setTextContainerInset(NSSizeMBS inset) {
  view_->setTextContainerInset(appkit::NSSize{inset.Width, inset.Height});
}

const std::string& NSTextViewMBS::text() const {
  return view_->text();
}

int64_t NSTextViewMBS::textLength() const {
  return static_cast<int64_t>(view_->textLength());
}

NSRangeMBS NSTextViewMBS::selectedRange() const {
  const appkit::NSRange r = view_->selectedRange();
  return NSRangeMBS{static_cast<int64_t>(r.location), static_cast<int64_t>(r.length)};
}

void NSTextViewMBS::setSelectedRange(NSRangeMBS range) {
  Native([&] { view_->setSelectedRange(Native(range)); });
}

void NSTextViewMBS::scrollRangeToVisible(int64_t start, int64_t length) {
  // The start and length are checked as one range, so a negative value in either raises
  // NSRangeException.
  Native([&] { view_->scrollRangeToVisible(Native(NSRangeMBS{start, length})); });
}

void NSTextViewMBS::showFindIndicatorForRange(NSRangeMBS range) {
  Native([&] { view_->showFindIndicatorForRange(Native(range)); });
}

}  // namespace kit
