// The plug-in kit's classes for a native text view: the view itself (NSTextViewMBS, with what it
// inherits from NSTextMBS), its layout manager and text storage, attributed strings, ranges and
// sizes. Each kit object wraps the native object; the kit turns a native exception into an
// NSExceptionMBS.
//
// Positions and lengths are UTF-16 code units, as the native view counts them.
#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>

#include "platform/appkit/NSTextView.h"

namespace kit {

struct NSRangeMBS {
  int64_t Location = 0;
  int64_t Length = 0;
  // The end of the range (location plus length), as an unsigned 32-bit number.
  uint32_t MaxRange() const { return static_cast<uint32_t>(Location + Length); }
};

struct NSSizeMBS {
  double Width = 0;
  double Height = 0;
};

namespace NSBaseGlobalsMBS {
NSRangeMBS NSMakeRangeMBS(uint32_t location, uint32_t length);
NSSizeMBS NSMakeSizeMBS(double width, double height);
}  // namespace NSBaseGlobalsMBS

// A native exception raised through a kit call.
class NSExceptionMBS : public std::runtime_error {
 public:
  NSExceptionMBS(std::string name, const std::string& reason)
      : std::runtime_error(reason), name_(std::move(name)) {}
  const std::string& Name() const { return name_; }

 private:
  std::string name_;
};

class NSAttributedStringMBS {
 public:
  explicit NSAttributedStringMBS(std::u16string units) : units_(std::move(units)) {}
  // The plain text as a String (UTF-8).
  std::string Text() const;

 private:
  std::u16string units_;
};

class NSLayoutManagerMBS {
 public:
  explicit NSLayoutManagerMBS(std::shared_ptr<appkit::NSTextView> view) : view_(std::move(view)) {}
  bool allowsNonContiguousLayout() const;
  void setAllowsNonContiguousLayout(bool value);
  bool usesFontLeading() const;
  void setUsesFontLeading(bool value);

 private:
  std::shared_ptr<appkit::NSTextView> view_;
};

class NSTextStorageMBS {
 public:
  explicit NSTextStorageMBS(std::shared_ptr<appkit::NSTextView> view) : view_(std::move(view)) {}
  // Raises NSExceptionMBS when the range reaches past the text.
  std::shared_ptr<NSAttributedStringMBS> attributedSubstringFromRange(NSRangeMBS range) const;

 private:
  std::shared_ptr<appkit::NSTextView> view_;
};

class NSTextViewMBS {
 public:
  explicit NSTextViewMBS(std::shared_ptr<appkit::NSTextView> view);
  // The native view, for messages sent by selector.
  const std::shared_ptr<appkit::NSTextView>& Handle() const { return view_; }

  std::shared_ptr<NSLayoutManagerMBS> layoutManager() const;
  std::shared_ptr<NSTextStorageMBS> textStorage() const;
  NSSizeMBS textContainerInset() const;
  void setTextContainerInset(NSSizeMBS inset);

  // From NSTextMBS.
  // The whole text as UTF-8; valid until the text changes.
  const std::string& text() const;
  int64_t textLength() const;
  NSRangeMBS selectedRange() const;
  // Raises NSExceptionMBS when the range reaches past the text.
  void setSelectedRange(NSRangeMBS range);
  void scrollRangeToVisible(int64_t start, int64_t length);
  void showFindIndicatorForRange(NSRangeMBS range);

 private:
  std::shared_ptr<appkit::NSTextView> view_;
};

}  // namespace kit
