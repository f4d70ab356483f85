// The framework's comparison of strings, which ignores letter case.
#pragma once

#include <string>

namespace framework {
// True when the two UTF-8 texts are equal under Unicode case folding.
bool EqualsIgnoringCase(const std::string& a, const std::string& b);
}  // namespace framework
