/*
 * Changes which application is in front, and checks the clipboard for text. Both front switches go
 * through one process-list walk that stops at the first match. When no layout application is
 * found, the Finder is asked for instead, so the focus does not stay on this application.
 */
#include "engine/Gloval.h"

#include "engine/InDesign.h"
#include "platform/appkit/Runtime.h"
#include "platform/framework/Clipboard.h"
#include "platform/framework/StringCompare.h"
#include "platform/kit/ProcessMBS.h"

namespace Gloval {

namespace {

// Walks the process list in order and brings the first process that `matches` to the front.
// Answers whether one was found.
template <typename Match>
bool BringFirstToFront(Match matches) {
  kit::ProcessMBS p;
  bool loaded = p.GetFirstProcess();
  while (loaded) {
    if (matches(p)) {
      p.SetFrontProcessWithOptions(0);
      return true;
    }
    // A false answer ends the list, and the walk reports that nothing matched.
    loaded = p.GetNextProcess();
  }
  return false;
}

}  // namespace

void SetMyFront() {
  appkit::Id shared = appkit::Send(appkit::NSClassFromString("NSApplication"), "sharedApplication");
  appkit::Send(shared, "activateIgnoringOtherApps:", {appkit::YES});
}

void SetInDesignFront() {
  const bool found = BringFirstToFront([](kit::ProcessMBS& p) {
    return framework::EqualsIgnoringCase(p.BundleID(), InDesign::kBundleID);
  });
  if (!found) SetFinderFront();
}

void SetFinderFront() {
  BringFirstToFront(
      [](kit::ProcessMBS& p) { return framework::EqualsIgnoringCase(p.Name(), "Finder"); });
}

bool IsTextInClipboard() {
  framework::Clipboard c;
  const bool available = c.TextAvailable();
  // Closed before answering, so the clipboard is not left open after the check.
  c.Close();
  return available;
}

}  // namespace Gloval
