// A rectangle drawn with a fill and a border; other controls may lie inside it.
#pragma once

#include <cstdint>

#include "platform/framework/Control.h"

namespace framework {

class Rectangle : public Control {
 public:
  using Control::Control;

  // The border is BorderWidth thick inside the frame: its top and left sides are drawn in
  // TopLeftColor, its bottom and right sides in BottomRightColor. BorderColor belongs to the
  // record but is not drawn: the sides' colours are.
  int64_t FillColor = 0xFFFFFF;  // 0xRRGGBB
  int64_t BorderColor = 0x000000;
  double BorderWidth = 1.0;
  int64_t TopLeftColor = 0x000000;
  int64_t BottomRightColor = 0x000000;

  desk::ControlLook Look() const override;

 protected:
  appkit::Id MakeNativeView() const override;
  std::string Kind() const override { return "Rectangle"; }
};

}  // namespace framework
