// A script for the AppleScript service: built from its source text, compiled, given property
// values and executed.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/applescript/Script.h"
#include "platform/kit/NSAppleEventDescriptorMBS.h"

namespace kit {

// The error information of a failed run, by the service's keys ("NSAppleScriptErrorNumber",
// "NSAppleScriptErrorMessage", "NSAppleScriptErrorBriefMessage").
using ErrorDictionary = std::shared_ptr<std::map<std::string, std::string>>;

class NSAppleScriptMBS {
 public:
  explicit NSAppleScriptMBS(const std::string& source);

  bool compile();
  // Compiles; on failure `error` holds why (else it is null).
  bool compile(ErrorDictionary& error);
  // Sets the value of a property the script declares; false when the script does not compile,
  // declares no such property, or no descriptor is given.
  bool setValueDescriptorForProperty(const std::string& name,
                                     const std::shared_ptr<NSAppleEventDescriptorMBS>& value);
  // Runs the script (compiling it first when needed); answers its result, or null when it
  // fails or gives no result.
  std::shared_ptr<NSAppleEventDescriptorMBS> execute();
  // The same; `error` is null after a run without error and describes the error otherwise.
  std::shared_ptr<NSAppleEventDescriptorMBS> execute(ErrorDictionary& error);

  const std::string& source() const { return script_.Source(); }

 private:
  applescript::Script script_;
};

}  // namespace kit
