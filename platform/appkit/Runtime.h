// A small object runtime reached by class and selector name, as the system calls parts of the
// platform's application services: NSClassFromString("NSApplication"), then messages by selector.
//
// Objects live in shared pointers (make them with std::make_shared); an Id is a reference to one,
// and a null Id is nil. A message to nil does nothing and answers nil, NO or 0, as the real
// runtime does. Results are objects: a BOOL or an integer comes back boxed in an NSNumber, and
// BoolValue / IntegerValue read it (nil reads as NO and 0), so SendBool(nil, ...) is NO.
//
// An object answers a message either from a method registered with Answer (the usual way: one
// place says both that the object responds and what it does) or from an override of Perform
// together with RespondsTo. respondsToSelector: is answered by every object from RespondsTo.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace appkit {

class Object;
using Id = std::shared_ptr<Object>;
// A message argument: a BOOL, an integer, a text (an NSString, or a selector's name) or an object.
using Arg = std::variant<bool, int64_t, std::string, Id>;
// A selector is its name; the empty name is the null selector.
using SEL = std::string;

inline constexpr bool YES = true;
inline constexpr bool NO = false;

// Raised for a message the receiver does not understand.
class UnrecognizedSelector : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Object : public std::enable_shared_from_this<Object> {
 public:
  Object() = default;
  virtual ~Object() = default;
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  virtual std::string ClassName() const = 0;
  // Whether the object answers the message (respondsToSelector:): the messages registered with
  // Answer and respondsToSelector: itself. A class that answers messages in an override of Perform
  // names them in an override of this.
  virtual bool RespondsTo(const SEL& selector) const;
  // Answers a message: a registered method runs; respondsToSelector: asks RespondsTo; anything
  // else raises UnrecognizedSelector.
  virtual Id Perform(const SEL& selector, const std::vector<Arg>& args);

 protected:
  using Method = std::function<Id(const std::vector<Arg>& args)>;
  // Registers (or replaces) the method that answers `selector`.
  void Answer(const SEL& selector, Method method);

 private:
  std::map<SEL, Method> methods_;
};

// The class object of that name, or nullptr when there is no such class.
Id NSClassFromString(const std::string& name);
// The selector of that name (the empty name gives the null selector).
SEL NSSelectorFromString(const std::string& name);

// Sends a message; sending to nil answers nil, as the runtime does.
Id Send(const Id& receiver, const SEL& selector, const std::vector<Arg>& args = {});
// Sends a message whose answer is a BOOL or an integer; nil answers NO or 0.
bool SendBool(const Id& receiver, const SEL& selector, const std::vector<Arg>& args = {});
int64_t SendInteger(const Id& receiver, const SEL& selector, const std::vector<Arg>& args = {});

// Boxed BOOLs and integers, as methods answer them.
class NSNumber : public Object {
 public:
  explicit NSNumber(int64_t value) : value(value) {}
  std::string ClassName() const override { return "NSNumber"; }
  const int64_t value;
};
Id NumberWithBool(bool value);
Id NumberWithInteger(int64_t value);
// NO / 0 for nil and for an object that is not a number.
bool BoolValue(const Id& object);
int64_t IntegerValue(const Id& object);

// A new string object, and the text of one (empty for nil or an object that is not a string).
Id StringWithUTF8String(const std::string& text);
std::string StringValue(const Id& object);

// Reading a method's arguments. A missing argument or one of another kind raises
// std::invalid_argument (a caller that sent the message wrongly). An object argument may be nil.
Id ObjectArg(const std::vector<Arg>& args, size_t index);
bool BoolArg(const std::vector<Arg>& args, size_t index);
int64_t IntegerArg(const std::vector<Arg>& args, size_t index);
// A text argument: a selector's name or a plain text; an NSString object is read as its text.
std::string StringArg(const std::vector<Arg>& args, size_t index);

}  // namespace appkit
