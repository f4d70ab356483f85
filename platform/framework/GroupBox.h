// A group box: a titled frame around other controls. Controls inside it follow its Enabled and
// Visible as the user sees them.
#pragma once

#include <string>

#include "platform/framework/Control.h"

namespace framework {

class GroupBox : public Control {
 public:
  using Control::Control;

  std::string Caption;

  desk::ControlLook Look() const override;

 protected:
  appkit::Id MakeNativeView() const override;
  std::string Kind() const override { return "GroupBox"; }
};

}  // namespace framework
