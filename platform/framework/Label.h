// A static text.
#pragma once

#include <cstdint>
#include <string>

#include "platform/framework/Control.h"

namespace framework {

class Label : public Control {
 public:
  using Control::Control;

  std::string Text;  // lines separated by CR
  // 0 default, 1 left, 2 centred, 3 right.
  int64_t TextAlign = 0;
  int64_t TextColor = 0;  // 0xRRGGBB
  bool Multiline = false;
  bool Selectable = false;

  desk::ControlLook Look() const override;

 protected:
  appkit::Id MakeNativeView() const override;
  std::string Kind() const override { return "Label"; }
};

}  // namespace framework
