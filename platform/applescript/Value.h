// Values and errors of the AppleScript service.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace applescript {

// A script value: nothing (no result), a Boolean, an integer, a text, a list or a class name
// (`text`, `insertion point`, `text frame`...).
struct Value {
  enum class Kind { Nothing, Boolean, Integer, Text, List, Class };
  Kind kind = Kind::Nothing;
  bool boolean = false;
  int64_t integer = 0;
  std::string text;  // the text, or the class name
  std::vector<Value> items;

  static Value MakeBoolean(bool b);
  static Value MakeInteger(int64_t i);
  static Value MakeText(std::string t);
  static Value MakeList(std::vector<Value> items);
  static Value MakeClass(std::string name);

  bool IsNothing() const { return kind == Kind::Nothing; }
  // The value as a script would write it: "a \"quoted\" text", {1, true}, insertion point.
  std::string Describe() const;
  bool operator==(const Value& other) const;
};

// Writes a text as a script's string literal (quotes, backslashes, tabs and line ends escaped).
std::string QuoteText(const std::string& text);

// An error raised while compiling or running a script, with the service's error number.
class ScriptError : public std::runtime_error {
 public:
  ScriptError(int64_t number, const std::string& message)
      : std::runtime_error(message), number_(number) {}
  int64_t Number() const { return number_; }

 private:
  int64_t number_;
};

// Error numbers the service uses.
inline constexpr int64_t kErrSyntax = -2741;         // the script does not compile
inline constexpr int64_t kErrCantGet = -1728;        // a term names nothing
inline constexpr int64_t kErrCantMakeType = -1700;   // a value of the wrong kind
inline constexpr int64_t kErrNotUnderstood = -1708;  // the target cannot handle the command
inline constexpr int64_t kErrNotRunning = -600;      // the application is not running
inline constexpr int64_t kErrUndefinedVariable = -2753;
inline constexpr int64_t kErrCantSet = -10006;
inline constexpr int64_t kErrGeneral = -2700;

}  // namespace applescript
