// Steps on the desktop's windows: what the user sees of them, and clicks (on a control by name or
// at a point), ticks, pop-up rows, resizing, closing and pictures. Controls are named as in the
// window ("CheckBox1"), members of a control set with their index ("ShowHide 3"). Steps act on the
// key window; keys (Tab, Return, Escape, Space) are pressed with `press`.
#include <algorithm>
#include <string>

#include "app/console/Host.h"
#include "app/console/Scenario.h"
#include "platform/desk/WindowPicture.h"
#include "platform/desk/Windows.h"
#include "platform/desk/desk.h"
#include "platform/framework/CheckBox.h"
#include "platform/framework/HitTest.h"
#include "platform/framework/PopupMenu.h"
#include "platform/framework/Window.h"

namespace console {
namespace {

// Escapes only CR, LF, quote and backslash; other characters pass unchanged, so a caption Say "hi"
// followed by a line feed prints as "Say \"hi\"\n".
std::string Quoted(const std::string& text) {
  std::string out = "\"";
  for (const char c : text) {
    if (c == '\r')
      out += "\\r";
    else if (c == '\n')
      out += "\\n";
    else if (c == '"' || c == '\\')
      out += std::string("\\") + c;
    else
      out += c;
  }
  return out + "\"";
}

// The control named by the step's words from `first` on: NAME [INDEX].
framework::Control& NamedControl(const Step& step, size_t first) {
  framework::Window& w = ApplicationKeyWindow();
  const std::string& name = step.args.at(first);
  // A word after the name is read as the set member's index, from 0 to kMaxIndex; with no such
  // word the lookup goes by name alone.
  framework::Control* c =
      step.args.size() > first + 1
          ? w.FindControl(name, ParseInteger(step.args[first + 1], 0, kMaxIndex, "INDEX"))
          : w.FindControl(name);
  if (!c) throw StepError(w.Name() + " has no control " + name);
  // A control with Index() >= 0 is a set member, and naming it without an index is refused even
  // when the lookup by name found one.
  if (c->Index() >= 0 && step.args.size() <= first + 1)
    throw StepError(name + " is a control set: give the index");
  return *c;
}

// Formats a frame as "left,top widthxheight", so a rect at 10,20 sized 300 by 200 reads "10,20
// 300x200".
std::string Frame(const desk::Rect& r) {
  return std::to_string(r.left) + "," + std::to_string(r.top) + " " + std::to_string(r.width) +
         "x" + std::to_string(r.height);
}

std::string Describe(const desk::ControlLook& c) {
  // Indents two spaces per depth level, so a depth-1 control reads "  Name: Kind". Captions are
  // added only for the kinds tested below; flags follow the frame in the fixed order small,
  // hidden, disabled, focus.
  std::string line = std::string(static_cast<size_t>(c.depth) * 2, ' ') + c.name + ": " + c.kind;
  if (c.kind == "CheckBox") line += std::string(c.ticked ? " [x] " : " [ ] ") + Quoted(c.caption);
  if (c.kind == "PushButton") {
    line += " " + Quoted(c.caption);
    if (c.isDefault) line += " (default)";
    if (c.isCancel) line += " (cancel)";
  }
  if (c.kind == "Label" || c.kind == "GroupBox") line += " " + Quoted(c.caption);
  // selectedRow is printed as the control reports it, beside the row count, as in "(row 2 of 5)".
  if (c.kind == "PopupMenu")
    line += " " + Quoted(c.caption) + " (row " + std::to_string(c.selectedRow) + " of " +
            std::to_string(c.rows.size()) + ")";
  line += " at " + Frame(c.frame);
  if (c.small) line += ", small";
  if (!c.visible) line += ", hidden";
  if (!c.enabled) line += ", disabled";
  if (c.focused) line += ", focus";
  return line;
}

const Steps controls("controls",
                     "controls  (the key window's controls as the user sees them: caption, state, "
                     "position, disabled, focus)",
                     [](const Step& step, Output& out) {
                       RequireArgs(step, 0, 0);
                       // The look is held by value, so the title line and every control line come
                       // from the same WindowLook.
                       const desk::WindowLook look = ApplicationKeyWindow().Look();
                       out.Line(look.name + " " + Quoted(look.title));
                       for (const desk::ControlLook& c : look.controls) out.Line(Describe(c));
                     });

const Steps windowsStep("windows", "windows  (the windows on the desktop, front to back)",
                        [](const Step& step, Output& out) {
                          RequireArgs(step, 0, 0);
                          desk::Windows& ws = desk::windows();
                          int shown = 0;
                          for (desk::DeskWindow* w : ws.Ordered()) {
                            const desk::Process* owner = desk::desk().Find(w->OwnerPid());
                            // Windows whose owner pid matches no process are skipped and not
                            // counted, so a desktop holding only such windows still prints "(no
                            // windows)".
                            if (!owner) continue;
                            const desk::WindowLook look = w->Look();
                            std::string line = look.name + " " + Quoted(look.title) + " of " +
                                               owner->name + ", " + look.kind + ", " +
                                               WindowSeen(*w);
                            if (w == ws.KeyWindow()) line += ", key";
                            if (look.modal) line += ", modal";
                            // Size then position, as "300 x 200 at 10,20", a different layout from
                            // Frame's in the controls listing.
                            line += ", " + std::to_string(look.frame.width) + " x " +
                                    std::to_string(look.frame.height) + " at " +
                                    std::to_string(look.frame.left) + "," +
                                    std::to_string(look.frame.top);
                            out.Line(line);
                            ++shown;
                          }
                          if (shown == 0) out.Line("(no windows)");
                        });

const Steps click("click", "click NAME [INDEX]  (the user clicks a control of the key window)",
                  [](const Step& step, Output&) {
                    RequireArgs(step, 1, 2);
                    // RequireArgs limits the words to NAME [INDEX], which is all NamedControl
                    // reads.
                    NamedControl(step, 0).Click();
                  });

const Steps clickAt("click-at",
                    "click-at X Y  (the user clicks at a point of the key window, in points from "
                    "its content's top-left corner as the controls' positions; says what it hits)",
                    [](const Step& step, Output&) {
                      RequireArgs(step, 2, 2);
                      // Negative values down to -kMaxWindowSide are accepted, so a point above or
                      // left of the content can be clicked; ClickAt decides what lies there.
                      framework::ClickAt(
                          ApplicationKeyWindow(),
                          ParseInteger(step.args[0], -kMaxWindowSide, kMaxWindowSide, "X"),
                          ParseInteger(step.args[1], -kMaxWindowSide, kMaxWindowSide, "Y"));
                    });

// Clicks only when the box's value differs from the wanted state; otherwise it prints a note, so
// "untick" on an unticked box leaves it unticked and prints "… is already unticked".
void Tick(const Step& step, Output& out, bool ticked) {
  RequireArgs(step, 1, 2);
  auto* box = dynamic_cast<framework::CheckBox*>(&NamedControl(step, 0));
  // dynamic_cast gives null when the named control is of any other kind.
  if (!box) throw StepError(step.args[0] + " is not a check box");
  if (box->Value() == ticked) {
    out.Line(box->DisplayName() + " is already " + (ticked ? "ticked" : "unticked"));
    return;
  }
  box->Click();
}

const Steps tick("tick", "tick NAME [INDEX]  (clicks a check box that is not ticked)",
                 [](const Step& step, Output& out) { Tick(step, out, true); });
const Steps untick("untick", "untick NAME [INDEX]  (clicks a check box that is ticked)",
                   [](const Step& step, Output& out) { Tick(step, out, false); });

const Steps pick("pick", "pick NAME [INDEX] ROW  (chooses the pop-up row with this text)",
                 [](const Step& step, Output&) {
                   RequireArgs(step, 2, 3);
                   // Drops the last word (ROW) from a copy, so NamedControl sees only NAME
                   // [INDEX]: "pick Size 2 Large" looks up Size 2 and row "Large", and "pick Size
                   // Large" looks up Size.
                   Step named = step;
                   named.args.pop_back();
                   auto* popup = dynamic_cast<framework::PopupMenu*>(&NamedControl(named, 0));
                   if (!popup) throw StepError(step.args[0] + " is not a pop-up menu");
                   // Rows are compared by exact text from the top, and the first equal row is
                   // picked, so a later duplicate row is never chosen.
                   for (int64_t row = 0; row < popup->ListCount(); ++row) {
                     if (popup->List(row) == step.args.back()) {
                       popup->Pick(row);
                       return;
                     }
                   }
                   throw StepError(popup->DisplayName() + " has no row " + step.args.back());
                 });

const Steps resize("resize", "resize WIDTH HEIGHT  (the user drags the key window's size)",
                   [](const Step& step, Output&) {
                     RequireArgs(step, 2, 2);
                     framework::Window& w = ApplicationKeyWindow();
                     // Width and height may each be 0 up to kMaxWindowSide; windows without
                     // Resizeable are refused before any parsing.
                     if (!w.Resizeable) throw StepError(w.Name() + " cannot be resized");
                     w.Resize(ParseInteger(step.args[0], 0, kMaxWindowSide, "WIDTH"),
                              ParseInteger(step.args[1], 0, kMaxWindowSide, "HEIGHT"));
                   });

const Steps closeWindow("close-window",
                        "close-window  (the user presses the key window's close button)",
                        [](const Step& step, Output&) {
                          RequireArgs(step, 0, 0);
                          RequireApplicationRunning();
                          // Acts on the desktop's key window rather than ApplicationKeyWindow, and
                          // fails when there is none.
                          desk::DeskWindow* w = desk::windows().KeyWindow();
                          if (!w) throw StepError("there is no key window");
                          w->UserClose();
                        });

const Steps picture("picture", "picture FILE.svg  (writes a picture of the key window)",
                    [](const Step& step, Output&) {
                      RequireArgs(step, 1, 1);
                      // Needs only a key window, not a running application, unlike close-window.
                      desk::DeskWindow* w = desk::windows().KeyWindow();
                      if (!w) throw StepError("there is no key window");
                      desk::WriteWindowPicture(w->Look(), step.args[0]);
                    });

const Steps screen("screen", "screen WIDTH HEIGHT  (the size of the desktop's main screen)",
                   [](const Step& step, Output&) {
                     RequireArgs(step, 2, 2);
                     // Each side is limited to 0 through kMaxWindowSide; no window or application
                     // is needed.
                     desk::windows().SetMainScreenSize(
                         ParseInteger(step.args[0], 0, kMaxWindowSide, "WIDTH"),
                         ParseInteger(step.args[1], 0, kMaxWindowSide, "HEIGHT"));
                   });

}  // namespace
}  // namespace console
