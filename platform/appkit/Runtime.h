// A small object runtime reached by class and selector name, as the system calls parts of the
// platform's application services: NSClassFromString("NSApplication"), then messages by selector.
#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace appkit {

class Object;
using Id = std::shared_ptr<Object>;
using Arg = std::variant<bool, int64_t, std::string, Id>;

inline constexpr bool YES = true;
inline constexpr bool NO = false;

// Raised for a message the receiver does not understand.
class UnrecognizedSelector : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Object {
 public:
  virtual ~Object() = default;
  virtual std::string ClassName() const = 0;
  // Answers a message; the base answers none and raises UnrecognizedSelector.
  virtual Id Perform(const std::string& selector, const std::vector<Arg>& args);
};

// The class object of that name, or nullptr when there is no such class.
Id NSClassFromString(const std::string& name);

// Sends a message; sending to nil answers nil, as the runtime does.
Id Send(const Id& receiver, const std::string& selector, const std::vector<Arg>& args = {});

// The text of a string object; empty for nil or an object that is not a string.
std::string StringValue(const Id& object);

}  // namespace appkit
