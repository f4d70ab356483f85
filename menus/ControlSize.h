// The Cocoa control size of the native view behind a control.
#pragma once

#include <cstdint>

#include "platform/framework/Control.h"

namespace ControlSize {

// Cocoa's control sizes.
enum NSControlSize : int64_t {
  Regular = 0,
  Small = 1,
  Mini = 2,
  Large = 3,
};

// Gives the control's native view the control size: a progress bar's view takes it itself, any
// other control's through its cell. The value is handed on unchanged.
void setControlSize(framework::RectControl& control, NSControlSize size);

}  // namespace ControlSize
