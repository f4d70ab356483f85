// The plug-in kit's extension of the framework's text area: its native text view as a kit object.
#pragma once

#include <memory>

#include "platform/framework/TextArea.h"
#include "platform/kit/NSTextViewMBS.h"

namespace kit::TextAreaNSTextExtensionMBS {
// The document view of the area's scroll view, brought up to the area's size and font.
std::shared_ptr<kit::NSTextViewMBS> NSTextViewMBS(const framework::TextArea& area);
}  // namespace kit::TextAreaNSTextExtensionMBS
