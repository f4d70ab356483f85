/*
 * Records display gamma fades on the desktop and applies each level at once; only display index 0
 * exists.
 */
#include "platform/kit/DisplayMBS.h"

#include <string>

#include "platform/desk/desk.h"

namespace kit {

void DisplayMBS::FadeGammaTo(int64_t intensity, int64_t red, int64_t green, int64_t blue,
                             int64_t ticks) {
  desk::Desk& d = desk::desk();
  // Each call is appended, so every fade is kept, while gammaIntensity keeps only the latest
  // level.
  d.gammaFades.push_back(desk::GammaFade{intensity, red, green, blue, ticks});
  d.gammaIntensity = intensity;
  d.Log("display", "gamma to " + std::to_string(intensity) + " toward (" + std::to_string(red) +
                       ", " + std::to_string(green) + ", " + std::to_string(blue) + ") over " +
                       std::to_string(ticks) + " ticks");
}

namespace ResolutionPluginGlobalsMBS {
std::shared_ptr<DisplayMBS> GetDisplayMBS(int64_t index) {
  // Each call for index 0 makes a fresh object.
  if (index != 0) return nullptr;
  return std::make_shared<DisplayMBS>(index);
}
}  // namespace ResolutionPluginGlobalsMBS

}  // namespace kit
