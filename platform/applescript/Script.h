// The AppleScript service: compiles and runs scripts.
//
// It understands the small part of the language that the system's scripts are written in and
// refuses to compile anything else:
//   property NAME : "text"
//   set NAME to EXPR            set contents of selection to EXPR
//   tell application "BUNDLE PATH" ... end tell
//   try ... end try             if EXPR then ... [else ...] end if
//   return [EXPR]
//   do script EXPR language javascript|applescript language [with arguments EXPR]
//                 [undo mode fast entire script]
// Expressions: string literals (escapes \" and \\; tabs and line feeds may stand inside),
// integers, true/false, variables, lists {...}, (EXPR), not, or (short-circuit),
// item N of EXPR, exists document N, exists selection, class of selection, class names, and
// EXPR is not in EXPR.
//
// The application of a `tell` block is the process whose executable is
// "<bundle path>/Contents/MacOS/<name>"; it is looked up on the desk when the block runs.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/applescript/Value.h"

namespace applescript {

struct Program;  // the compiled form

class Script {
 public:
  explicit Script(std::string source);
  ~Script();
  Script(const Script&) = delete;
  Script& operator=(const Script&) = delete;

  const std::string& Source() const { return source_; }

  // Parses the source. False when it does not compile; CompileError() then tells why.
  bool Compile();
  bool IsCompiled() const { return program_ != nullptr; }
  const std::optional<ScriptError>& CompileError() const { return compileError_; }

  // Replaces the value of a declared property (compiles first when needed). False when the
  // script does not compile or declares no property of that name.
  bool SetProperty(const std::string& name, const Value& value);
  std::optional<Value> Property(const std::string& name) const;

  // Runs the script (compiling it first when needed) with the given variables bound, and
  // answers its result: the returned value, else the value of the last statement run.
  // Raises ScriptError when it does not compile or fails while running.
  Value Execute(const std::map<std::string, Value>& bindings = {});

 private:
  std::string source_;
  std::unique_ptr<Program> program_;
  std::optional<ScriptError> compileError_;
};

}  // namespace applescript
