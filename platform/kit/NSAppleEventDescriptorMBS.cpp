/*
 * Builds descriptors around an applescript::Value and reads them back. The two factories wrap a
 * text or a Boolean value. booleanValue and stringValue coerce whichever kind the value holds, and
 * every other kind gives false or an empty string.
 */
#include "platform/kit/NSAppleEventDescriptorMBS.h"

#include <cctype>

namespace kit {

using applescript::Value;

std::shared_ptr<NSAppleEventDescriptorMBS> NSAppleEventDescriptorMBS::descriptorWithString(
    const std::string& text) {
  return std::make_shared<NSAppleEventDescriptorMBS>(Value::MakeText(text));
}

std::shared_ptr<NSAppleEventDescriptorMBS> NSAppleEventDescriptorMBS::descriptorWithBoolean(
    bool value) {
  return std::make_shared<NSAppleEventDescriptorMBS>(Value::MakeBoolean(value));
}

bool NSAppleEventDescriptorMBS::booleanValue() const {
  switch (value_.kind) {
    case Value::Kind::Boolean:
      return value_.boolean;
    case Value::Kind::Integer:
      return value_.integer != 0;
    // Lower-cases byte by byte, so "TRUE" and "Yes" match; any other text, including "1", reads as
    // false.
    case Value::Kind::Text: {
      std::string t;
      for (char c : value_.text)
        t += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      return t == "true" || t == "yes";
    }
    default:
      return false;
  }
}

std::string NSAppleEventDescriptorMBS::stringValue() const {
  switch (value_.kind) {
    case Value::Kind::Text:
      return value_.text;
    case Value::Kind::Integer:
      return std::to_string(value_.integer);
    case Value::Kind::Boolean:
      return value_.boolean ? "true" : "false";
    default:
      return "";
  }
}

}  // namespace kit
