// The keyboard's current state, read directly (not from queued events).
#pragma once

namespace framework::Keyboard {
bool AsyncOptionKey();
bool AsyncCommandKey();
bool AsyncShiftKey();
}  // namespace framework::Keyboard
