// What a scriptable application offers to scripts that address it with `tell application`.
//
// An application's process model on the desk implements this interface to be scriptable; the
// service finds it through the process whose executable lies in the addressed bundle.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/applescript/Value.h"

namespace applescript {

class Target {
 public:
  virtual ~Target() = default;

  // `exists document N`
  virtual bool ExistsDocument(int64_t index) = 0;
  // `exists selection`
  virtual bool ExistsSelection() = 0;
  // `class of selection`: the class name; raises ScriptError when there is no selection.
  virtual std::string SelectionClass() = 0;
  // `set contents of selection to TEXT`; raises ScriptError when the selection cannot take it.
  virtual void SetSelectionContents(const std::string& text) = 0;

  // `do script SCRIPT language javascript|applescript language [with arguments LIST]
  //  [undo mode fast entire script]`; answers the script's result (or nothing) and raises
  // ScriptError when the script fails.
  enum class Language { JavaScript, AppleScript };
  struct DoScriptRequest {
    std::string script;
    Language language = Language::JavaScript;
    std::optional<Value> arguments;
    bool undoFastEntireScript = false;
  };
  virtual Value DoScript(const DoScriptRequest& request) = 0;
};

}  // namespace applescript
