/*
 * Answers whether a pattern occurs in a text. Each query rebuilds the shared engine object `r`:
 * multiline, greedy, any newline convention, and case folding as asked. `r` keeps the last query's
 * object afterwards.
 */
#include "engine/forRegExMBSGeneral.h"

#include "platform/desk/ModuleState.h"
#include "platform/framework/MsgBox.h"

namespace forRegExMBSGeneral {

std::shared_ptr<kit::RegExMBS> r;
const desk::ModuleState state("forRegExMBSGeneral", r);

void makeRegExMBS(bool caseless) {
  // Clearing `r` first drops the previous object before the new one is built.
  r = nullptr;
  r = std::make_shared<kit::RegExMBS>(0);
  r->CompileOptionCaseLess = caseless;
  r->CompileOptionMultiline = true;
  r->CompileOptionUngreedy = false;
  r->CompileOptionNewLineAny = true;
}

bool RegExMBS_Match(const std::string& text, const std::string& pattern, bool caseless) {
  if (text.empty() || pattern.empty()) return false;
  makeRegExMBS(caseless);
  if (!r->Compile(pattern)) {
    framework::MsgBox("RegEx Error: " + std::string(framework::kEndOfLine) + r->ErrorMessage());
    return false;
  }
  // A result of 0 or less counts as no match.
  return r->Execute(text, 0) > 0;
}

}  // namespace forRegExMBSGeneral
