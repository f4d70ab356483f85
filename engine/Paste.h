// The paste command: cleans the clipboard's text, warns about characters the layout application
// cannot compose, and replaces the selection with the text while the screen dims briefly.
#pragma once

#include <string>

#include "platform/framework/EncodedString.h"

namespace Paste {

// One uncompositable character: a combining mark, a private-use character, a regional
// indicator symbol or an emoji skin-tone modifier.
inline constexpr const char* kUncompositablePattern =
    "[\\p{M}\\p{Co}\\x{1F1E6}-\\x{1F1FF}\\x{1F3FB}-\\x{1F3FF}]";

// Whether the current paste goes on after the warning.
extern bool GoNext;

void RunPaste(bool trim);
// The paste's cleaning of the clipboard's text: UTF-8, LF line ends, protected NFC, CR line ends
// (the layout application's paragraph break), and with `trim` no white space at either end.
std::string CleanText(framework::EncodedString clipboardText, bool trim);
void SetTextToInDesign(const std::string& text);
bool HasBadCharacter(const std::string& text);
void ShowAlertHasCombining(const std::string& text);
void FadeGammaDown();
void FadeGammaUP();

}  // namespace Paste
