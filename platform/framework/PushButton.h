// A push button. The default button is pressed by Return, the cancel button by Escape, when its
// window is the key window.
#pragma once

#include <functional>
#include <string>

#include "platform/framework/Control.h"

namespace framework {

class PushButton : public Control {
 public:
  using Control::Control;

  std::string Caption;
  bool Default = false;
  bool Cancel = false;

  std::function<void(PushButton&)> Action;
  // Presses the button: raises Action.
  void Press();

  bool AcceptsFocus() const override { return true; }
  // Space presses the focused button.
  bool KeyDown(const std::string& key) override;
  desk::ControlLook Look() const override;

 protected:
  void Clicked() override { Press(); }
  appkit::Id MakeNativeView() const override;
  std::string Kind() const override { return "PushButton"; }
};

}  // namespace framework
