/*
 * Passes the message straight to the desktop's message box and does nothing else.
 */
#include "platform/framework/MsgBox.h"

#include "platform/desk/desk.h"

namespace framework {
void MsgBox(const std::string& message) {
  desk::desk().ShowMessageBox(message);
}
}  // namespace framework
