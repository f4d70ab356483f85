// Small helpers around the layout application's work: which application is in front, and
// whether the clipboard holds text.
#pragma once

namespace Gloval {
// The system's own application becomes active, even over another active application.
void SetMyFront();
// The first process with the layout application's bundle identifier comes to the front; when
// there is none, the Finder does.
void SetInDesignFront();
// The first process named "Finder" comes to the front; nothing happens when there is none.
void SetFinderFront();
// The clipboard holds text (its contents are not read).
bool IsTextInClipboard();
}  // namespace Gloval
