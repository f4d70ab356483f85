/*
 * The control size lives in the cell for controls and in the view itself for the progress
 * indicator. The controlSize and setControlSize: messages on a control are forwarded to its cell,
 * and ControlSizeOf reads the stored field directly instead of sending a message.
 */
#include "platform/appkit/NSControl.h"

namespace appkit {

NSCell::NSCell(std::string className) : className_(std::move(className)) {
  Answer("setControlSize:", [this](const std::vector<Arg>& args) -> Id {
    controlSize = IntegerArg(args, 0);
    return nullptr;
  });
  Answer("controlSize", [this](const std::vector<Arg>&) { return NumberWithInteger(controlSize); });
}

NSControl::NSControl(std::string className, std::string cellClassName)
    : className_(std::move(className)), cell_(std::make_shared<NSCell>(std::move(cellClassName))) {
  Answer("cell", [this](const std::vector<Arg>&) -> Id { return cell_; });
  // The arguments go to the cell's own handler unchanged, so the cell's field is the only copy of
  // the size.
  Answer("setControlSize:",
         [this](const std::vector<Arg>& args) { return cell_->Perform("setControlSize:", args); });
  Answer("controlSize",
         [this](const std::vector<Arg>& args) { return cell_->Perform("controlSize", args); });
}

NSProgressIndicator::NSProgressIndicator() {
  Answer("setControlSize:", [this](const std::vector<Arg>& args) -> Id {
    controlSize = IntegerArg(args, 0);
    return nullptr;
  });
  Answer("controlSize", [this](const std::vector<Arg>&) { return NumberWithInteger(controlSize); });
}

int64_t ControlSizeOf(const Id& view) {
  // A null view or a view of any other class fails both casts and gets -1; an NSPlainView, for
  // example, answers -1.
  if (auto* control = dynamic_cast<NSControl*>(view.get())) return control->Cell()->controlSize;
  if (auto* progress = dynamic_cast<NSProgressIndicator*>(view.get())) return progress->controlSize;
  return -1;
}

}  // namespace appkit
