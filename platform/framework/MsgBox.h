// The framework's plain modal message box with a single OK button.
#pragma once

#include <string>

namespace framework {
// The platform's line end, as the framework's EndOfLine gives it.
inline constexpr const char* kEndOfLine = "\n";
// Shows the message and returns when the user has dismissed it.
void MsgBox(const std::string& message);
}  // namespace framework
