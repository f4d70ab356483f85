// The plug-in kit's displays and their gamma.
#pragma once

#include <cstdint>
#include <memory>

namespace kit {

class DisplayMBS {
 public:
  explicit DisplayMBS(int64_t index) : index_(index) {}
  int64_t Index() const { return index_; }
  // Fades the display's gamma to `intensity` (1000 is normal brightness, lower dims toward the
  // colour given by red, green and blue, each 0 to 1000) over `ticks` sixtieths of a second.
  // The simulated display takes the new level at once.
  void FadeGammaTo(int64_t intensity, int64_t red, int64_t green, int64_t blue, int64_t ticks);

 private:
  int64_t index_;
};

namespace ResolutionPluginGlobalsMBS {
// The display with the given index in the display list, or none. The desktop has one display,
// index 0.
std::shared_ptr<DisplayMBS> GetDisplayMBS(int64_t index);
}  // namespace ResolutionPluginGlobalsMBS

}  // namespace kit
