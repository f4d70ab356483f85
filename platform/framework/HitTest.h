// Clicks at a position in a window: which control a click at a point lands on, found as AppKit's
// hitTest: finds a view, and the click that follows.
//
// Points are in the window's content coordinates, as the controls' Left and Top: from the content
// area's top-left corner, x to the right and y downwards (AppKit's own window coordinates start
// at the bottom left; the framework turns them round, and so does this). A click lands on the
// front-most control under the point: a control whose frame holds the point, inside the frames
// of every container around it (a container clips what lies in it) and inside the content area,
// and that is visible, as are its containers. Among the controls that hold the point, the one in
// front wins, which is the deepest one: a container's contents lie over the container. A disabled
// control is still hit; it ignores the click, as a disabled control does on macOS.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/framework/Control.h"
#include "platform/framework/Window.h"

namespace framework {

// How the window's controls stack, from the front to the back, as indexes into Controls() (the
// creation order): the desk's rule (platform/desk/ViewOrder.h), by which pictures draw too.
std::vector<size_t> ControlsFrontToBack(const Window& window);

// The control a click at (x, y) lands on, or nullptr when it lands on the window's background.
Control* ControlAt(const Window& window, int64_t x, int64_t y);

// The user clicks at (x, y): logs which control the click hits (or that it hits nothing), then
// clicks that control as Control::Click does. Returns the control hit, or nullptr.
Control* ClickAt(Window& window, int64_t x, int64_t y);

}  // namespace framework
