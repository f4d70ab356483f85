/*
 * Runs an AppleScript source for a Boolean answer, and only while the layout application is in
 * front.
 */
#include "engine/InDesign.h"
#include "platform/kit/NSAppleEventDescriptorMBS.h"
#include "platform/kit/NSAppleScriptMBS.h"

namespace AppleScript {

bool makeRunResultBoolean(const std::string& source) {
  if (source.empty()) return false;
  // Checked before the script is even built, so nothing runs for another front application.
  if (!InDesign::IsFrontmost()) return false;
  kit::NSAppleScriptMBS script(source);
  kit::ErrorDictionary error;
  const std::shared_ptr<kit::NSAppleEventDescriptorMBS> result = script.execute(error);
  if (error || !result) return false;
  return result->booleanValue();
}

}  // namespace AppleScript
