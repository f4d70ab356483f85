// Accessibility trust of the running application.
#pragma once

namespace kit::AccessibilityMBS {
// Answers whether the application is trusted; with `prompt`, the system asks the user to grant
// trust when it is missing (and returns without waiting for the answer).
bool IsProcessTrusted(bool prompt);
}  // namespace kit::AccessibilityMBS
