/*
 * Makes CFStringMBS values with their UTF-16 length measured once.
 */
#include "platform/kit/CFStringMBS.h"

#include "platform/appkit/Utf16.h"

namespace kit {

// text_ is declared first, so it already holds the moved text when length_ measures it.
CFStringMBS::CFStringMBS(std::string text)
    : text_(std::move(text)), length_(appkit::UTF16Length(text_)) {}

namespace CFGlobalsMBS {
std::shared_ptr<CFStringMBS> NewCFStringMBS(const std::string& text) {
  return std::make_shared<CFStringMBS>(text);
}
}  // namespace CFGlobalsMBS

}  // namespace kit
