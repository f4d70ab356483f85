/*
 * Sets a control's Cocoa control size by message: a progress bar directly, every other control
 * through its cell.
 */
#include "menus/ControlSize.h"

#include "platform/appkit/Runtime.h"
#include "platform/framework/ProgressBar.h"

namespace ControlSize {

void setControlSize(framework::RectControl& control, NSControlSize size) {
  const int64_t value = size;
  if (dynamic_cast<framework::ProgressBar*>(&control)) {
    appkit::Send(control.Handle(), "setControlSize:", {value});
    return;
  }
  appkit::Send(appkit::Send(control.Handle(), "cell"), "setControlSize:", {value});
}

}  // namespace ControlSize
