/*
 * Drives the layout application with AppleScript built from fixed templates. frontmostAppPath
 * finds the front layout application's bundle, and SpliceAppPath writes that path into each
 * placeholder. IsSetCursor then runs the result for a Boolean, while the SetText pair goes through
 * RunPropertyScript, which hands the text over as a property value so the text never becomes
 * script source. An empty path means the layout application is not in front, and it stops each of
 * them before any script is built.
 */
#include "engine/InDesign.h"

#include "platform/framework/StringCompare.h"
#include "platform/kit/NSAppleEventDescriptorMBS.h"
#include "platform/kit/NSAppleScriptMBS.h"
#include "platform/kit/ProcessMBS.h"

namespace InDesign {

// Answers true only when document 1 exists and the selection's class is one of the listed text
// classes; no document, no selection or another class answers false.
const char* const kSelectionTestScript =
    "tell application \"XXX\"\n"
    "\ttry\n"
    "\t\tif (exists document 1) then\n"
    "\t\t\tif (not (exists selection)) or class of selection is not in {text, insertion point, "
    "character, word, line, paragraph, text style range, text column} then\n"
    "\t\t\t\treturn false\n"
    "\t\t\telse\n"
    "\t\t\t\treturn true\n"
    "\t\t\tend if\n"
    "\t\telse\n"
    "\t\t\treturn false\n"
    "\t\tend if\n"
    "\tend try\n"
    "end tell";

// The inner script is a string inside the outer one, so its quotes are backslash-quoted and its
// placeholder takes the twice-escaped path; the outer script runs it through do script with the
// text as its single argument.
const char* const kSetTextScript =
    "property myText : \"ZZZ\"\n"
    "\n"
    "set SetText to \"\n"
    "\t\n"
    "\tset myText to item 1 of arguments\n"
    "\t\n"
    "\ttell application \\\"XXX\\\"\n"
    "\t\ttry\n"
    "\t\t\tset contents of selection to \\\"\\\"\n"
    "\t\t\tset contents of selection to myText\n"
    "\t\tend try\n"
    "\tend tell\"\n"
    "\n"
    "tell application \"XXX\"\n"
    "\tset myParameters to {myText}\n"
    "\tdo script SetText language applescript language with arguments myParameters undo mode "
    "fast entire script\n"
    "end tell\n";

const char* const kSetTextOldScript =
    "property myText : \"ZZZ\"\n"
    "tell application \"XXX\"\n"
    "\ttry\n"
    "\t\tset contents of selection to \"\"\n"
    "\t\tset contents of selection to myText\n"
    "\tend try\n"
    "end tell";

namespace {

constexpr const char* kPathPlaceholder = "XXX";
constexpr const char* kBundleSeparator = "/Contents/MacOS/";

}  // namespace

// Backslashes are doubled before quotes are escaped, so the backslash put in front of a quote is
// not doubled again. Example: a"b\c becomes a"b\\c, then a\"b\\c.
std::string EscapeForScript(const std::string& text) {
  std::string doubled;
  for (char c : text) {
    if (c == '\\') doubled += '\\';
    doubled += c;
  }
  std::string out;
  for (char c : doubled) {
    if (c == '"') out += '\\';
    out += c;
  }
  return out;
}

std::string SpliceAppPath(const std::string& scriptTemplate, const std::string& path) {
  const std::string once = EscapeForScript(path);
  const std::string twice = EscapeForScript(once);
  std::string out;
  size_t from = 0;
  for (size_t at; (at = scriptTemplate.find(kPathPlaceholder, from)) != std::string::npos;) {
    // at >= 2 keeps the look-back inside the template; a placeholder preceded by backslash and
    // quote sits inside the inner script's string.
    const bool inInnerScript = at >= 2 && scriptTemplate.compare(at - 2, 2, "\\\"") == 0;
    out.append(scriptTemplate, from, at - from);
    out += inInnerScript ? twice : once;
    // Skips the three placeholder characters; the search resumes in the template, never in the
    // spliced path.
    from = at + 3;
  }
  out.append(scriptTemplate, from, std::string::npos);
  return out;
}

bool IsFrontmost() {
  kit::ProcessMBS process;
  process.GetFrontProcess();
  const std::string id = process.BundleID();
  return !id.empty() && framework::EqualsIgnoringCase(id, kBundleID);
}

std::string frontmostAppPath() {
  kit::ProcessMBS process;
  process.GetFrontProcess();
  if (!framework::EqualsIgnoringCase(process.BundleID(), kBundleID)) return "";
  const std::string executable = process.Path().NativePath();
  const size_t at = executable.find(kBundleSeparator);
  // Example: /Applications/L.app/Contents/MacOS/L gives /Applications/L.app; a path without that
  // separator is returned whole.
  return at == std::string::npos ? executable : executable.substr(0, at);
}

void RunPropertyScript(const std::string& scriptTemplate, const std::string& propertyName,
                       const std::string& value, ExecuteForm form) {
  const std::string path = frontmostAppPath();
  if (path.empty()) return;
  kit::NSAppleScriptMBS script(SpliceAppPath(scriptTemplate, path));
  if (!script.compile()) return;
  // A script whose property cannot take the value would run with the placeholder "ZZZ" and put
  // that into the user's document: it is not run.
  if (!script.setValueDescriptorForProperty(
          propertyName, kit::NSAppleEventDescriptorMBS::descriptorWithString(value)))
    return;
  if (form == ExecuteForm::Plain) {
    script.execute();
  } else {
    kit::ErrorDictionary error;
    script.execute(error);
  }
}

bool IsSetCursor() {
  const std::string path = frontmostAppPath();
  if (path.empty()) return false;
  return AppleScript::makeRunResultBoolean(SpliceAppPath(kSelectionTestScript, path));
}

void SetText(const std::string& text) {
  // Empty text runs no script, so the selection is not cleared.
  if (text.empty()) return;
  RunPropertyScript(kSetTextScript, "myText", text, ExecuteForm::WithErrorInfo);
}

void SetText_OLD(const std::string& text) {
  if (text.empty()) return;
  RunPropertyScript(kSetTextOldScript, "myText", text, ExecuteForm::WithErrorInfo);
}

}  // namespace InDesign
