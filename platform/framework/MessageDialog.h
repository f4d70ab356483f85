// The framework's modal message dialog: an icon, a message and an explanation, and up to three
// buttons (action, cancel, alternate action). ShowModal returns the button the user chose.
#pragma once

#include <cstdint>
#include <string>

namespace framework {

class MessageDialogButton {
 public:
  std::string Caption;
  bool Visible = false;
};

class MessageDialog {
 public:
  // Icon values.
  static constexpr int64_t kIconNote = 0;
  static constexpr int64_t kIconCaution = 1;
  static constexpr int64_t kIconStop = 2;
  static constexpr int64_t kIconQuestion = 3;

  MessageDialog();
  MessageDialog(const MessageDialog&) = delete;
  MessageDialog& operator=(const MessageDialog&) = delete;

  int64_t Icon = kIconNote;
  // The default button; always shown.
  MessageDialogButton ActionButton;
  // Shown only when made visible.
  MessageDialogButton CancelButton;
  MessageDialogButton AlternateActionButton;
  std::string Message;
  std::string Explanation;
  std::string Title;

  // Shows the dialog and returns one of the three buttons above, the one the user pressed. On
  // the simulated desktop the user's answer was queued beforehand (a button's role, "action",
  // "cancel" or "alternate", or its caption); with no answer queued, or one that names no shown
  // button, desk::DeskError is raised.
  MessageDialogButton& ShowModal();
};

}  // namespace framework
