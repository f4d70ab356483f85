// Does a pattern occur in a text? Asked with the plug-in kit's regular-expression engine.
#pragma once

#include <memory>
#include <string>

#include "platform/kit/RegExMBS.h"

namespace forRegExMBSGeneral {
// The engine object of the last query, or none; replaced by every query.
extern std::shared_ptr<kit::RegExMBS> r;
// Replaces `r` with a freshly configured engine object.
void makeRegExMBS(bool caseless);
// True when the pattern occurs in the text; false on empty input, no match, or a pattern that
// does not compile (after a message box).
bool RegExMBS_Match(const std::string& text, const std::string& pattern, bool caseless);
}  // namespace forRegExMBSGeneral
