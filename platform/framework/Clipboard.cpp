#include "platform/framework/Clipboard.h"

#include "platform/desk/desk.h"

namespace framework {

bool Clipboard::TextAvailable() const {
  return !closed_ && desk::desk().clipboard.kind == desk::Clipboard::Kind::Text;
}

EncodedString Clipboard::Text() const {
  if (!TextAvailable()) return EncodedString();
  const desk::Clipboard& c = desk::desk().clipboard;
  return EncodedString(c.bytes, c.encoding);
}

}  // namespace framework
