// A check box. Its Action event is raised when the user clicks it and also when code changes its
// value, as on the framework's platform.
#pragma once

#include <functional>
#include <string>

#include "platform/framework/Control.h"

namespace framework {

class CheckBox : public Control {
 public:
  using Control::Control;

  std::string Caption;  // lines separated by CR

  bool Value() const { return value_; }
  // Changes the value; a change raises Action.
  void SetValue(bool value);

  std::function<void(CheckBox&)> Action;

  bool AcceptsFocus() const override { return true; }
  // Space toggles the focused check box.
  bool KeyDown(const std::string& key) override;
  desk::ControlLook Look() const override;

 protected:
  void Clicked() override { SetValue(!value_); }
  appkit::Id MakeNativeView() const override;
  std::string Kind() const override { return "CheckBox"; }

 private:
  bool value_ = false;
};

}  // namespace framework
