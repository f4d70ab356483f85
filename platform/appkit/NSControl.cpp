#include "platform/appkit/NSControl.h"

#include <memory>

namespace appkit {

namespace {

// The integer argument of a one-argument message.
bool IntegerArg(const std::vector<Arg>& args, int64_t& out) {
  if (args.size() != 1) return false;
  if (const auto* v = std::get_if<int64_t>(&args[0])) {
    out = *v;
    return true;
  }
  return false;
}

// Answers a number as an object: the runtime hands integers back boxed.
class NSNumberObject : public Object {
 public:
  explicit NSNumberObject(int64_t v) : value(v) {}
  std::string ClassName() const override { return "NSNumber"; }
  const int64_t value;
};

}  // namespace

Id NSCell::Perform(const std::string& selector, const std::vector<Arg>& args) {
  int64_t size = 0;
  if (selector == "setControlSize:" && IntegerArg(args, size)) {
    controlSize = size;
    return nullptr;
  }
  if (selector == "controlSize" && args.empty())
    return std::make_shared<NSNumberObject>(controlSize);
  return Object::Perform(selector, args);
}

NSControl::NSControl(std::string className, std::string cellClassName)
    : className_(std::move(className)), cell_(std::make_shared<NSCell>(std::move(cellClassName))) {}

Id NSControl::Perform(const std::string& selector, const std::vector<Arg>& args) {
  if (selector == "cell" && args.empty()) return cell_;
  if (selector == "setControlSize:" || selector == "controlSize")
    return cell_->Perform(selector, args);
  return Object::Perform(selector, args);
}

Id NSProgressIndicator::Perform(const std::string& selector, const std::vector<Arg>& args) {
  int64_t size = 0;
  if (selector == "setControlSize:" && IntegerArg(args, size)) {
    controlSize = size;
    return nullptr;
  }
  if (selector == "controlSize" && args.empty())
    return std::make_shared<NSNumberObject>(controlSize);
  return Object::Perform(selector, args);
}

int64_t ControlSizeOf(const Id& view) {
  if (auto* control = dynamic_cast<NSControl*>(view.get())) return control->Cell()->controlSize;
  if (auto* progress = dynamic_cast<NSProgressIndicator*>(view.get())) return progress->controlSize;
  return -1;
}

}  // namespace appkit
