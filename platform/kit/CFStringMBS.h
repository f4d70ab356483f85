// The plug-in kit's Core Foundation strings, as far as they measure texts in UTF-16 code units.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace kit {

class CFStringMBS {
 public:
  explicit CFStringMBS(std::u16string units) : units_(std::move(units)) {}
  // The length in UTF-16 code units.
  int64_t Len() const { return static_cast<int64_t>(units_.size()); }

 private:
  std::u16string units_;
};

namespace CFGlobalsMBS {
// A String made into a Core Foundation string (ill-formed bytes become U+FFFD).
std::shared_ptr<CFStringMBS> NewCFStringMBS(const std::string& text);
}  // namespace CFGlobalsMBS

}  // namespace kit
