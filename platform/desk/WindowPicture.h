// Pictures of windows: the desktop draws a window as it stands, as an SVG document.
//
// The picture shows the title bar with its title and buttons, then each visible control at its
// place, back to front as the controls stack (ViewOrder.h): check boxes with their ticks and
// caption lines, push buttons (the default one filled), labels with their alignment and colour,
// group boxes as frames, pop-ups with their chosen row, rectangles with their two border colours,
// text areas. The focused control has a focus ring unless its record turns the ring off. A control
// that is disabled as the user sees it is greyed. Every control is drawn in a group whose id is its
// name ("CheckBox4", "ShowHide-3" for a member of a control set) and whose data-frame attribute
// gives its frame in the picture's coordinates ("x y width height").
//
// Texts are drawn with their spaces as they are. Whatever they hold, the picture is valid XML:
// bytes that are not UTF-8 and characters XML forbids are drawn as U+FFFD. A title too long for
// the bar between the buttons ends with an ellipsis after the last composed character that fits.
#pragma once

#include <string>

#include "platform/desk/Windows.h"

namespace desk {

// The height of the title bar above a window's content in pictures.
inline constexpr int64_t kPictureTitleBarHeight = 22;

std::string DrawWindow(const WindowLook& window);
// Writes the picture to a file; raises DeskError when it cannot be written.
void WriteWindowPicture(const WindowLook& window, const std::string& path);

}  // namespace desk
