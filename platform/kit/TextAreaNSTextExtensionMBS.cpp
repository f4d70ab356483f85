/*
 * Wraps the area's text view in a new shared kit object on each call.
 */
#include "platform/kit/TextAreaNSTextExtensionMBS.h"

namespace kit::TextAreaNSTextExtensionMBS {

std::shared_ptr<kit::NSTextViewMBS> NSTextViewMBS(const framework::TextArea& area) {
  return std::make_shared<kit::NSTextViewMBS>(area.TextView());
}

}  // namespace kit::TextAreaNSTextExtensionMBS
