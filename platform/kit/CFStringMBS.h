// The plug-in kit's Core Foundation strings, as far as they measure texts in UTF-16 code units.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace kit {

// The string keeps the text it was made from; its length is measured once, when it is made.
class CFStringMBS {
 public:
  explicit CFStringMBS(std::string text);
  // The length in UTF-16 code units.
  int64_t Len() const { return length_; }

 private:
  std::string text_;
  int64_t length_;
};

namespace CFGlobalsMBS {
// A String made into a Core Foundation string (ill-formed bytes become U+FFFD).
std::shared_ptr<CFStringMBS> NewCFStringMBS(const std::string& text);
}  // namespace CFGlobalsMBS

}  // namespace kit
