// A progress bar. Its native view is a progress indicator, which has no cell.
#pragma once

#include <cstdint>

#include "platform/framework/Control.h"

namespace framework {

class ProgressBar : public Control {
 public:
  using Control::Control;

  int64_t Value = 0;
  int64_t Maximum = 100;

 protected:
  appkit::Id MakeNativeView() const override;
  std::string Kind() const override { return "ProgressBar"; }
};

}  // namespace framework
