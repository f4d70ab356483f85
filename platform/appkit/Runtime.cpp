#include "platform/appkit/Runtime.h"

#include "platform/appkit/NSUUID.h"
#include "platform/desk/desk.h"

namespace appkit {

namespace {

// The shared application: the running process's application object.
class NSApplicationObject : public Object {
 public:
  std::string ClassName() const override { return "NSApplication"; }
  Id Perform(const std::string& selector, const std::vector<Arg>& args) override {
    if (selector == "activateIgnoringOtherApps:" && args.size() == 1) {
      desk::Desk& d = desk::desk();
      // Either way the application becomes active; the flag only matters on a real desktop
      // where another application is being used at that moment.
      if (d.OwnPid() != 0) d.Activate(d.OwnPid());
      return nullptr;
    }
    return Object::Perform(selector, args);
  }
};

class NSApplicationClass : public Object {
 public:
  std::string ClassName() const override { return "NSApplication class"; }
  Id Perform(const std::string& selector, const std::vector<Arg>& args) override {
    if (selector == "sharedApplication" && args.empty()) {
      static Id shared = std::make_shared<NSApplicationObject>();
      return shared;
    }
    return Object::Perform(selector, args);
  }
};

class NSStringObject : public Object {
 public:
  explicit NSStringObject(std::string value) : value(std::move(value)) {}
  std::string ClassName() const override { return "NSString"; }
  const std::string value;
};

class NSUUIDObject : public Object {
 public:
  std::string ClassName() const override { return "NSUUID"; }
  Id Perform(const std::string& selector, const std::vector<Arg>& args) override {
    if (selector == "UUIDString" && args.empty())
      return std::make_shared<NSStringObject>(uuid_.UUIDString());
    return Object::Perform(selector, args);
  }

 private:
  NSUUID uuid_;
};

class NSUUIDClass : public Object {
 public:
  std::string ClassName() const override { return "NSUUID class"; }
  Id Perform(const std::string& selector, const std::vector<Arg>& args) override {
    if (selector == "UUID" && args.empty()) return std::make_shared<NSUUIDObject>();
    return Object::Perform(selector, args);
  }
};

}  // namespace

Id Object::Perform(const std::string& selector, const std::vector<Arg>&) {
  throw UnrecognizedSelector(ClassName() + " does not respond to " + selector);
}

Id NSClassFromString(const std::string& name) {
  if (name == "NSApplication") {
    static Id cls = std::make_shared<NSApplicationClass>();
    return cls;
  }
  if (name == "NSUUID") {
    static Id cls = std::make_shared<NSUUIDClass>();
    return cls;
  }
  return nullptr;
}

Id Send(const Id& receiver, const std::string& selector, const std::vector<Arg>& args) {
  if (!receiver) return nullptr;
  return receiver->Perform(selector, args);
}

std::string StringValue(const Id& object) {
  const auto* string = dynamic_cast<const NSStringObject*>(object.get());
  return string ? string->value : std::string();
}

}  // namespace appkit
