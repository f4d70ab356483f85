/*
 * Implements the message runtime: Object keeps a selector-to-method map that Answer fills and
 * Perform looks up, with respondsToSelector: built into every object. NSClassFromString hands out
 * class objects for NSApplication and NSUUID, each built once on first request. Results travel
 * boxed: NSNumber for BOOLs and integers and a file-private string object for text, while the
 * readers turn nil or another kind into 0, NO or empty text. Argument readers check the count and
 * the variant kind and raise std::invalid_argument otherwise.
 */
#include "platform/appkit/Runtime.h"

#include "platform/appkit/Application.h"
#include "platform/appkit/NSUUID.h"

namespace appkit {

namespace {

// Private to this file, so StringValue and StringArg recognise only strings made by
// StringWithUTF8String.
class NSStringObject : public Object {
 public:
  explicit NSStringObject(std::string value) : value(std::move(value)) {}
  std::string ClassName() const override { return "NSString"; }
  const std::string value;
};

class NSUUIDObject : public Object {
 public:
  NSUUIDObject() {
    Answer("UUIDString",
           [this](const std::vector<Arg>&) { return StringWithUTF8String(uuid_.UUIDString()); });
  }
  std::string ClassName() const override { return "NSUUID"; }

 private:
  // Made once with the object, so every UUIDString message answers the same text.
  NSUUID uuid_;
};

// A class object: answers its class messages.
class ClassObject : public Object {
 public:
  explicit ClassObject(std::string name) : name_(std::move(name)) {}
  // The suffix makes an unrecognised-selector error name the class object rather than an instance.
  std::string ClassName() const override { return name_ + " class"; }
  using Object::Answer;

 private:
  std::string name_;
};

const Arg& ArgAt(const std::vector<Arg>& args, size_t index) {
  // Indexes count from zero but messages from one: a missing index 0 is reported as argument 1.
  if (index >= args.size())
    throw std::invalid_argument("message has no argument " + std::to_string(index + 1));
  return args[index];
}

template <class T>
const T& ArgOf(const std::vector<Arg>& args, size_t index, const char* kind) {
  const T* value = std::get_if<T>(&ArgAt(args, index));
  if (!value)
    throw std::invalid_argument("argument " + std::to_string(index + 1) + " is not " + kind);
  return *value;
}

}  // namespace

bool Object::RespondsTo(const SEL& selector) const {
  // Not kept in the map, so every object answers YES to it even with no methods registered.
  return selector == "respondsToSelector:" || methods_.count(selector) > 0;
}

Id Object::Perform(const SEL& selector, const std::vector<Arg>& args) {
  // A registered method wins over the built-in, so an object can answer respondsToSelector:
  // itself.
  if (auto it = methods_.find(selector); it != methods_.end()) return it->second(args);
  if (selector == "respondsToSelector:") return NumberWithBool(RespondsTo(StringArg(args, 0)));
  throw UnrecognizedSelector(ClassName() + " does not respond to " + selector);
}

void Object::Answer(const SEL& selector, Method method) {
  methods_[selector] = std::move(method);
}

Id NSClassFromString(const std::string& name) {
  if (name == "NSApplication") {
    static const Id cls = [] {
      auto c = std::make_shared<ClassObject>("NSApplication");
      c->Answer("sharedApplication", [](const std::vector<Arg>&) -> Id { return NSApp(); });
      return c;
    }();
    return cls;
  }
  if (name == "NSUUID") {
    static const Id cls = [] {
      auto c = std::make_shared<ClassObject>("NSUUID");
      c->Answer("UUID",
                [](const std::vector<Arg>&) -> Id { return std::make_shared<NSUUIDObject>(); });
      return c;
    }();
    return cls;
  }
  return nullptr;
}

SEL NSSelectorFromString(const std::string& name) {
  return name;
}

Id Send(const Id& receiver, const SEL& selector, const std::vector<Arg>& args) {
  // A null receiver answers nil, which the value readers turn into NO and 0 for SendBool and
  // SendInteger.
  if (!receiver) return nullptr;
  return receiver->Perform(selector, args);
}

bool SendBool(const Id& receiver, const SEL& selector, const std::vector<Arg>& args) {
  return BoolValue(Send(receiver, selector, args));
}

int64_t SendInteger(const Id& receiver, const SEL& selector, const std::vector<Arg>& args) {
  return IntegerValue(Send(receiver, selector, args));
}

Id NumberWithBool(bool value) {
  // BOOLs share NSNumber with integers as 1 or 0; BoolValue counts any nonzero value as YES, so
  // NumberWithInteger(5) reads as YES.
  return std::make_shared<NSNumber>(value ? 1 : 0);
}

Id NumberWithInteger(int64_t value) {
  return std::make_shared<NSNumber>(value);
}

bool BoolValue(const Id& object) {
  return IntegerValue(object) != 0;
}

int64_t IntegerValue(const Id& object) {
  const auto* number = dynamic_cast<const NSNumber*>(object.get());
  return number ? number->value : 0;
}

Id StringWithUTF8String(const std::string& text) {
  return std::make_shared<NSStringObject>(text);
}

std::string StringValue(const Id& object) {
  const auto* string = dynamic_cast<const NSStringObject*>(object.get());
  return string ? string->value : std::string();
}

Id ObjectArg(const std::vector<Arg>& args, size_t index) {
  return ArgOf<Id>(args, index, "an object");
}

bool BoolArg(const std::vector<Arg>& args, size_t index) {
  return ArgOf<bool>(args, index, "a BOOL");
}

int64_t IntegerArg(const std::vector<Arg>& args, size_t index) {
  return ArgOf<int64_t>(args, index, "an integer");
}

std::string StringArg(const std::vector<Arg>& args, size_t index) {
  const Arg& arg = ArgAt(args, index);
  // A string object yields its text; any other object, nil included, falls to ArgOf and raises as
  // not a text.
  if (const Id* object = std::get_if<Id>(&arg);
      object && dynamic_cast<NSStringObject*>(object->get()))
    return StringValue(*object);
  return ArgOf<std::string>(args, index, "a text");
}

}  // namespace appkit
