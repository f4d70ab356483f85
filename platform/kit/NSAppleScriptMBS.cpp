/*
 * Wraps applescript::Script in the kit's interface. compile and execute each come in a plain form
 * and in one that reports failures as an ErrorDictionary, which MakeError builds from the
 * ScriptError. Property values are handed on from descriptors.
 */
#include "platform/kit/NSAppleScriptMBS.h"

namespace kit {

namespace {

// The message and the brief message both hold the same what() text.
ErrorDictionary MakeError(const applescript::ScriptError& e) {
  auto dict = std::make_shared<std::map<std::string, std::string>>();
  (*dict)["NSAppleScriptErrorNumber"] = std::to_string(e.Number());
  (*dict)["NSAppleScriptErrorMessage"] = e.what();
  (*dict)["NSAppleScriptErrorBriefMessage"] = e.what();
  return dict;
}

}  // namespace

NSAppleScriptMBS::NSAppleScriptMBS(const std::string& source) : script_(source) {}

bool NSAppleScriptMBS::compile() {
  return script_.Compile();
}

bool NSAppleScriptMBS::compile(ErrorDictionary& error) {
  // Cleared first, so a dictionary left from an earlier call never survives a success.
  error.reset();
  if (script_.Compile()) return true;
  error = MakeError(*script_.CompileError());
  return false;
}

bool NSAppleScriptMBS::setValueDescriptorForProperty(
    const std::string& name, const std::shared_ptr<NSAppleEventDescriptorMBS>& value) {
  if (!value) return false;
  return script_.SetProperty(name, value->value());
}

std::shared_ptr<NSAppleEventDescriptorMBS> NSAppleScriptMBS::execute() {
  ErrorDictionary ignored;
  return execute(ignored);
}

std::shared_ptr<NSAppleEventDescriptorMBS> NSAppleScriptMBS::execute(ErrorDictionary& error) {
  error.reset();
  try {
    applescript::Value result = script_.Execute();
    // A run that yields nothing gives null without an error, so callers tell failure from "no
    // result" by the error, not by the return value.
    if (result.IsNothing()) return nullptr;
    return std::make_shared<NSAppleEventDescriptorMBS>(std::move(result));
  } catch (const applescript::ScriptError& e) {
    error = MakeError(e);
    return nullptr;
  }
}

}  // namespace kit
