// The framework's clipboard: a new object gives access to the desktop's clipboard until it is
// closed.
#pragma once

#include "platform/framework/EncodedString.h"

namespace framework {

class Clipboard {
 public:
  Clipboard() = default;
  ~Clipboard() = default;
  Clipboard(const Clipboard&) = delete;
  Clipboard& operator=(const Clipboard&) = delete;

  // The clipboard holds text (possibly of zero bytes).
  bool TextAvailable() const;
  // The clipboard's text as stored, with its encoding; empty when it holds no text.
  EncodedString Text() const;
  // Releases the clipboard; afterwards the object answers as if the clipboard were empty.
  void Close() { closed_ = true; }

 private:
  bool closed_ = false;
};

}  // namespace framework
