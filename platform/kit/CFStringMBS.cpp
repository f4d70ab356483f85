#include "platform/kit/CFStringMBS.h"

#include "platform/appkit/Utf16.h"

namespace kit::CFGlobalsMBS {

std::shared_ptr<CFStringMBS> NewCFStringMBS(const std::string& text) {
  return std::make_shared<CFStringMBS>(appkit::ToUTF16(text));
}

}  // namespace kit::CFGlobalsMBS
