// How a window's controls stack: which is drawn over which, and so which one a click at a point
// finds first. Pictures draw in this order and clicks at a position look in the reverse order.
//
// As AppKit stacks subviews, siblings stack in the order of their creation and each control's
// contents lie just above it, below its later siblings. One exception: a group box lies beneath
// all its siblings. A group box is a background frame, and a control that lies over it without
// being inside it (created before the box or after it) stays visible and clickable, as a window
// built for macOS expects.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/desk/Windows.h"

namespace desk {

// Indexes into `controls` (a window's controls in creation order, each naming the control it lies
// in) from the back to the front. Every index appears once; a control whose container is not in
// the list stacks as if it lay in the window itself.
std::vector<size_t> BackToFront(const std::vector<ControlLook>& controls);
// The same, from the front to the back: the order in which a click looks for its control.
std::vector<size_t> FrontToBack(const std::vector<ControlLook>& controls);

}  // namespace desk
