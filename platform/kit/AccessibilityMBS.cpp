/*
 * Reports accessibility trust from the desktop's flag, and records and logs a prompt when one is
 * asked for while trust is missing.
 */
#include "platform/kit/AccessibilityMBS.h"

#include "platform/desk/desk.h"

namespace kit::AccessibilityMBS {
bool IsProcessTrusted(bool prompt) {
  desk::Desk& d = desk::desk();
  if (!d.accessibilityTrusted && prompt) {
    d.accessibilityPromptShown = true;
    d.Log("desk", "accessibility prompt shown");
  }
  return d.accessibilityTrusted;
}
}  // namespace kit::AccessibilityMBS
