// An Apple event descriptor: a value handed to or answered by a script.
#pragma once

#include <memory>
#include <string>

#include "platform/applescript/Value.h"

namespace kit {

class NSAppleEventDescriptorMBS {
 public:
  explicit NSAppleEventDescriptorMBS(applescript::Value value) : value_(std::move(value)) {}

  // A text descriptor.
  static std::shared_ptr<NSAppleEventDescriptorMBS> descriptorWithString(const std::string& text);
  static std::shared_ptr<NSAppleEventDescriptorMBS> descriptorWithBoolean(bool value);

  // The descriptor as a Boolean: a Boolean as it is, an integer when non-zero, the texts "true"
  // and "yes" (ignoring case); anything else is false.
  bool booleanValue() const;
  // The descriptor as text: a text as it is, a number or Boolean written out; empty for
  // anything else.
  std::string stringValue() const;

  const applescript::Value& value() const { return value_; }

 private:
  applescript::Value value_;
};

}  // namespace kit
