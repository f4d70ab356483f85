// The bridge to the layout application: whether it is in front, where its bundle lives, and the
// scripts that act in it. Every script is a fixed template; the bundle path is spliced into it
// and any changing value is handed over as the value of a script property after compilation.
#pragma once

#include <string>

namespace InDesign {

inline constexpr const char* kBundleID = "com.adobe.InDesign";

// The script templates. "XXX" stands where the application is addressed; "ZZZ" is the initial
// value of the property that receives the value handed over.
extern const char* const kSelectionTestScript;
extern const char* const kSetTextScript;
extern const char* const kSetTextOldScript;

// Escapes a text for a script's string literal: every backslash doubled, then a backslash put
// in front of every double quote.
std::string EscapeForScript(const std::string& text);
// Replaces each "XXX" of a template with the escaped bundle path. A placeholder written as
// \"XXX\" stands in the quoted text of an inner script, which is unquoted twice, so it takes the
// path escaped twice.
std::string SpliceAppPath(const std::string& scriptTemplate, const std::string& path);

// The front process is the layout application (bundle identifier compared ignoring case).
bool IsFrontmost();
// The bundle path of the front layout application, or empty.
std::string frontmostAppPath();
// A document is open and its selection can take text.
bool IsSetCursor();
// Replaces the selection's text: as one undo step (default), or directly (older method).
void SetText(const std::string& text);
void SetText_OLD(const std::string& text);

// How a property script is executed: plain `execute`, or `execute` with an error out-parameter.
enum class ExecuteForm { Plain, WithErrorInfo };
// The property-script run: splices the front layout application's path into `scriptTemplate`,
// compiles it, sets `propertyName` to `value` and executes it; results and errors are ignored.
// Runs nothing when the layout application is not in front, the script does not compile, or
// the value cannot be handed over (the script would otherwise run with its placeholder value).
void RunPropertyScript(const std::string& scriptTemplate, const std::string& propertyName,
                       const std::string& value, ExecuteForm form);

// View commands (fit, zoom, and the show/hide script run through the command template).
void ZoomFitPage();
void ZoomFitSpread();
void ZoomIn_SelectNothing();
void ZoomOut_SelectNothing();
void ZoomIn();
void ZoomOut();
void GlidShowHide(const std::string& javaScript);

}  // namespace InDesign

namespace AppleScript {
// Runs the script and answers its Boolean result; false on an empty script, when the layout
// application is not in front, on an execution error, or when there is no result.
bool makeRunResultBoolean(const std::string& source);
}  // namespace AppleScript
