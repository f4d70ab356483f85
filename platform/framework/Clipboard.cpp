/*
 * Answers the framework clipboard's questions from the desktop's clipboard, adding each question
 * to the desk's examination tally even when this object is closed.
 */
#include "platform/framework/Clipboard.h"

#include "platform/desk/desk.h"

namespace framework {

namespace {

// A closed object reports no text, whatever the desktop holds.
bool HoldsText(bool closed) {
  return !closed && desk::desk().clipboard.kind == desk::Clipboard::Kind::Text;
}

}  // namespace

bool Clipboard::TextAvailable() const {
  ++desk::desk().clipboardExaminations;
  return HoldsText(closed_);
}

EncodedString Clipboard::Text() const {
  ++desk::desk().clipboardExaminations;
  if (!HoldsText(closed_)) return EncodedString();
  const desk::Clipboard& c = desk::desk().clipboard;
  return EncodedString(c.bytes, c.encoding);
}

}  // namespace framework
