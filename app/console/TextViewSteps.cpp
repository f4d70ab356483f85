// Steps in a text view and in the inspection window: typing into the focused text area, named
// keys, clicking at a character, selecting a range, pressing Next, and the inspection window as
// the user sees it. Positions and lengths in a text view are UTF-16 code units, as the view
// counts them.
#include <unicode/uchar.h>
#include <unicode/utf16.h>

#include <cstdio>
#include <string>

#include "app/console/Host.h"
#include "app/console/Keys.h"
#include "app/console/Scenario.h"
#include "inspector/ViewTextWindow.h"
#include "platform/appkit/Utf16.h"
#include "platform/desk/desk.h"
#include "platform/framework/TextArea.h"
#include "platform/framework/Window.h"

namespace console {
namespace {

framework::TextArea& FocusedTextArea() {
  auto* area = dynamic_cast<framework::TextArea*>(ApplicationKeyWindow().Focus());
  if (!area) throw StepError("the key window's focus is not in a text area");
  return *area;
}

framework::TextArea& NamedTextArea(const std::string& name) {
  auto* area = dynamic_cast<framework::TextArea*>(ApplicationKeyWindow().FindControl(name));
  if (!area) throw StepError("the key window has no text area " + name);
  return *area;
}

ViewTextWindow& Inspector() {
  RequireApplicationRunning();
  auto* w = dynamic_cast<ViewTextWindow*>(framework::FindWindow("ViewTextWindow"));
  if (!w) throw StepError("there is no inspection window");
  return *w;
}

// One character as the user can read it: line ends, tabs and characters that do not show on
// their own (marks, private use, format characters, flags' letters, skin tones) as escapes.
std::string Visible(char32_t c) {
  char hex[16];
  switch (c) {
    case '\n':
      return "\\n";
    case '\r':
      return "\\r";
    case '\t':
      return "\\t";
    default:
      break;
  }
  const int8_t type = u_charType(static_cast<UChar32>(c));
  const bool invisible = type == U_NON_SPACING_MARK || type == U_ENCLOSING_MARK ||
                         type == U_COMBINING_SPACING_MARK || type == U_PRIVATE_USE_CHAR ||
                         type == U_FORMAT_CHAR || type == U_CONTROL_CHAR || type == U_SURROGATE ||
                         type == U_UNASSIGNED || (c >= 0x1F1E6 && c <= 0x1F1FF) ||
                         (c >= 0x1F3FB && c <= 0x1F3FF);
  if (invisible) {
    std::snprintf(hex, sizeof hex, "\\u{%X}", static_cast<unsigned>(c));
    return hex;
  }
  std::u16string unit;
  if (c > 0xFFFF) {
    unit += static_cast<char16_t>(U16_LEAD(c));
    unit += static_cast<char16_t>(U16_TRAIL(c));
  } else {
    unit += static_cast<char16_t>(c);
  }
  return appkit::ToUTF8(unit);
}

// The units [from, to) of the text, readable, with the selection between [ and ] (a caret as |);
// marks at `to` only for the text's last line.
std::string Marked(const std::u16string& s, uint64_t from, uint64_t to, appkit::NSRange sel,
                   bool last = true) {
  std::string out;
  auto marks = [&](uint64_t at) {
    if (sel.length == 0 && at == sel.location) out += "|";
    if (sel.length > 0 && at == sel.location) out += "[";
    if (sel.length > 0 && at == sel.max()) out += "]";
  };
  for (uint64_t i = from; i < to;) {
    marks(i);
    char32_t c = s[i];
    uint64_t n = 1;
    if (U16_IS_LEAD(c) && i + 1 < s.size() && U16_IS_TRAIL(s[i + 1])) {
      c = U16_GET_SUPPLEMENTARY(s[i], s[i + 1]);
      n = 2;
    }
    // Half of a pair in the selection's end shows where the selection cuts it.
    if (n == 2 && sel.length > 0 && (sel.location == i + 1 || sel.max() == i + 1)) n = 1, c = s[i];
    out += Visible(c);
    i += n;
  }
  if (last) marks(to);
  return out;
}

// text-type "TEXT": each character is a key to the key window; \n is Return, \t is Tab and a
// capital letter Shift with its letter's key.
const Steps type("text-type",
                 "text-type \"TEXT\"  (types into the key window's focused text area; \\n is "
                 "Return, \\t is Tab, a capital letter Shift with its letter's key)",
                 [](const Step& step, Output&) {
                   RequireArgs(step, 1, 1);
                   (void)FocusedTextArea();
                   const std::u16string text = appkit::ToUTF16(step.args[0]);
                   for (size_t i = 0; i < text.size();) {
                     size_t n = U16_IS_LEAD(text[i]) && i + 1 < text.size() ? 2 : 1;
                     std::string key = appkit::ToUTF8(text.substr(i, n));
                     if (key == "\n" || key == "\r") key = "Return";
                     if (key == "\t") key = "Tab";
                     // A capital letter is Shift with the letter's key (the key alone types the
                     // small letter).
                     if (key.size() == 1 && key[0] >= 'A' && key[0] <= 'Z') key = "Shift+" + key;
                     framework::DeliverKeyToKeyWindow(key);
                     desk::desk().RunUntilIdle();
                     i += n;
                   }
                 });

const Steps key("text-key",
                "text-key NAME...  (Return, Tab, Delete, Shift+Delete, ForwardDelete, Left, Right, "
                "Up, Down, and Shift+ with an arrow, to the key window)",
                [](const Step& step, Output&) {
                  RequireArgs(step, 1, 64);
                  // Only keys the keyboard has, and only to a window that takes them.
                  for (const std::string& name : step.args) ParseKeyCombination(name);
                  (void)ApplicationKeyWindow();
                  for (const std::string& name : step.args) {
                    framework::DeliverKeyToKeyWindow(name);
                    desk::desk().RunUntilIdle();
                  }
                });

const Steps click("text-click", "text-click NAME POSITION  (clicks in a text area at a character)",
                  [](const Step& step, Output&) {
                    RequireArgs(step, 2, 2);
                    framework::TextArea& area = NamedTextArea(step.args[0]);
                    const int64_t at = ParseInteger(step.args[1], 0, kMaxTextPosition, "POSITION");
                    desk::desk().Post("click in text", [&area, at] { area.ClickAtPosition(at); });
                    desk::desk().RunUntilIdle();
                  });

const Steps select("text-select",
                   "text-select START LENGTH  (the user selects a range of the focused text area)",
                   [](const Step& step, Output&) {
                     RequireArgs(step, 2, 2);
                     auto view = FocusedTextArea().TextView();
                     const int64_t start = ParseInteger(step.args[0], 0, kMaxTextPosition, "START");
                     const int64_t length =
                         ParseInteger(step.args[1], 0, kMaxTextPosition, "LENGTH");
                     if (start < 0 || length < 0 ||
                         static_cast<uint64_t>(start + length) > view->textLength())
                       throw StepError("the range is not inside the text");
                     // A user's selection: whole composed characters, as the view makes it.
                     view->setSelectedRange(view->selectionRangeForProposedRange(appkit::NSRange{
                         static_cast<uint64_t>(start), static_cast<uint64_t>(length)}));
                   });

const Steps next("next", "next  (the user clicks the inspection window's Next button)",
                 [](const Step& step, Output&) {
                   RequireArgs(step, 0, 0);
                   ViewTextWindow& w = Inspector();
                   // The user clicks only a window in sight; a modal session of another window
                   // leaves it in sight, and the click is ignored.
                   RequireWithinReach(w);
                   desk::desk().Post("click Next", [&w] { w.PushButton3().Click(); });
                   desk::desk().RunUntilIdle();
                 });

// The inspection window as the user sees it.
const Steps look(
    "inspector-look",
    "inspector-look  (the inspection window as the user sees it: title, large "
    "character, code point, status line, and the text's lines in sight)",
    [](const Step& step, Output& out) {
      RequireArgs(step, 0, 0);
      ViewTextWindow& w = Inspector();
      out.Line("\"" + w.Title + "\" " + std::to_string(w.Width) + " x " + std::to_string(w.Height) +
               (w.Visible() ? ", shown" : ", hidden"));
      const std::u16string largeText = appkit::ToUTF16(w.StaticText3().Text);
      const std::string large = Marked(largeText, 0, largeText.size(), appkit::NSRange{~0ull, 0});
      out.Line("large \"" + large + "\", code point \"" + w.Label1().Text + "\", status \"" +
               w.StaticText1().Text + "\"");
      auto view = w.EditField1().TextView();
      const std::u16string& s = view->string();
      const uint64_t lines = view->lineCount();
      const uint64_t first = view->firstLineInSight();
      const uint64_t last = std::min(lines, first + view->linesInSight());
      const appkit::NSRange sel = view->selectedRange();
      out.Line("selection " + std::to_string(sel.location) + "+" + std::to_string(sel.length) +
               ", lines " + std::to_string(first + 1) + "-" + std::to_string(last) + " of " +
               std::to_string(lines) + " in sight");
      for (uint64_t i = first; i < last; ++i) {
        const appkit::NSRange r = view->lineRange(i);
        out.Line(std::to_string(i + 1) + "| " +
                 Marked(s, r.location, r.max(), sel, i + 1 == lines));
      }
    });

}  // namespace
}  // namespace console
