// Steps that run the layout application on the simulated desktop, set up its documents, story,
// selection and view, and show what scripts did to it; and steps for any other process.
#include <cstdio>
#include <string>

#include "app/console/Host.h"
#include "app/console/Scenario.h"
#include "engine/InDesign.h"
#include "platform/applescript/Value.h"
#include "platform/desk/desk.h"
#include "platform/layoutapp/LayoutApp.h"

namespace console {
namespace {

using layoutapp::LayoutApp;

// The first layout application in process-list order.
LayoutApp& App() {
  // Provides console steps for the layout application running as a desktop process, steps for any
  // other process, and a step that calls the application's script bridge directly. App and AppPid
  // find the layout application among the desktop's processes and fail with the same message when
  // there is none. The layoutapp step dispatches on its first word: launch, bring to front, quit,
  // documents, story, selection through Select, undo, aids, failing menu actions, script limits,
  // or printing through Show. DescribeSelection prints a selection back in much the form Select
  // reads it.
  LayoutApp* app = layoutapp::First();
  if (!app) throw StepError("the layout application is not running");
  return *app;
}

int64_t AppPid() {
  // Walks the desktop's processes in order and takes the first whose model is a LayoutApp, tested
  // with dynamic_cast.
  for (const desk::Process& p : desk::desk().Processes())
    if (dynamic_cast<LayoutApp*>(p.model.get())) return p.pid;
  throw StepError("the layout application is not running");
}

bool OnOff(const std::string& word) {
  // Three spellings are accepted for each state: on, shown and true; off, hidden and false.
  if (word == "on" || word == "shown" || word == "true") return true;
  if (word == "off" || word == "hidden" || word == "false") return false;
  throw StepError("on or off expected: " + word);
}

std::string Percent(double zoom) {
  char buf[32];
  // %g drops trailing zeros, so 100 prints as 100% and 62.5 as 62.5%. %% writes the percent sign.
  std::snprintf(buf, sizeof buf, "%g%%", zoom);
  return buf;
}

std::string DescribeSelection(LayoutApp& app) {
  const layoutapp::Selection& sel = app.CurrentSelection();
  // An empty class means nothing is selected.
  if (sel.cls.empty()) return "selection: nothing";
  if (sel.cls == "insertion point")
    return "selection: insertion point at " + std::to_string(sel.start);
  // A text selection shows start+length followed by the quoted selected text, for example
  // selection: text 3+4 and then the text.
  if (layoutapp::IsTextClass(sel.cls))
    return "selection: " + sel.cls + " " + std::to_string(sel.start) + "+" +
           std::to_string(sel.length) + " " + applescript::QuoteText(app.SelectedText());
  return "selection: " + sel.cls;
}

void Show(const std::string& what, Output& out) {
  LayoutApp& app = App();
  if (what == "story") {
    out.Line("story: " + applescript::QuoteText(app.Story()));
  } else if (what == "selection") {
    out.Line(DescribeSelection(app));
  } else if (what == "undo") {
    out.Line("undo steps: " + std::to_string(app.UndoCount()));
  } else if (what == "aids") {
    std::string line = "aids:";
    // One entry for each aid index from 0 to kAidCount-1, the first after a space and the rest
    // after commas.
    for (int i = 0; i < layoutapp::kAidCount; ++i)
      line +=
          std::string(i ? ", " : " ") + layoutapp::AidName(i) + (app.AidShown(i) ? " on" : " off");
    out.Line(line);
  } else if (what == "view") {
    // The fit part is printed only when Fit returns a non-empty name.
    out.Line("zoom " + Percent(app.Zoom()) + (app.Fit().empty() ? "" : ", fit " + app.Fit()));
  } else if (what == "tool") {
    out.Line("tool: " + app.CurrentTool());
  } else if (what == "documents") {
    out.Line("documents: " + std::to_string(app.DocumentCount()) +
             (app.DocumentCount() ? ", active " + app.ActiveDocumentName() : ""));
  } else if (what == "scripts") {
    const auto& scripts = app.Scripts();
    if (scripts.empty()) out.Line("scripts: none");
    // Scripts are numbered from 1, in the order Scripts returns them.
    for (size_t i = 0; i < scripts.size(); ++i)
      out.Line("script " + std::to_string(i + 1) + " (" + scripts[i].language +
               "): " + applescript::QuoteText(scripts[i].text));
  } else {
    throw StepError("layoutapp show story|selection|undo|aids|view|tool|documents|scripts");
  }
}

void Select(const Step& step) {
  // layoutapp select text START LENGTH [CLASS...] | insertion POS | nothing | CLASS...
  const auto& a = step.args;
  layoutapp::Selection sel;
  // With text and at least four words, a[2] and a[3] give the range, and the class stays plain
  // text unless class words follow.
  if (a.size() >= 4 && a[1] == "text") {
    // START and LENGTH must each lie between 0 and kMaxTextPosition.
    sel.start = ParseInteger(a[2], 0, kMaxTextPosition, "START");
    sel.length = ParseInteger(a[3], 0, kMaxTextPosition, "LENGTH");
    sel.cls = "text";
    if (a.size() > 4) {
      sel.cls.clear();
      // The words after the range are joined with single spaces into one class name, which must be
      // a text class.
      for (size_t i = 4; i < a.size(); ++i) sel.cls += (i > 4 ? " " : "") + a[i];
      if (!layoutapp::IsTextClass(sel.cls)) throw StepError("not a text class: " + sel.cls);
    }
  } else if (a.size() == 3 && a[1] == "insertion") {
    sel.cls = "insertion point";
    sel.start = ParseInteger(a[2], 0, kMaxTextPosition, "POS");
  } else if (a.size() == 2 && a[1] == "nothing") {
    // An empty class is what DescribeSelection reports as nothing.
    sel.cls.clear();
  } else if (a.size() >= 2) {
    // Any other words are joined into a class name. A text class is refused here because it needs
    // a range.
    for (size_t i = 1; i < a.size(); ++i) sel.cls += (i > 1 ? " " : "") + a[i];
    if (layoutapp::IsTextClass(sel.cls))
      throw StepError("a text selection needs its range: select text START LENGTH " + sel.cls);
  } else {
    // Reached only when select is given no further word.
    throw StepError("layoutapp select text START LENGTH [CLASS] | insertion POS | nothing | CLASS");
  }
  // The selection is fully built before App() is looked up, so a malformed step fails with its own
  // message even when no layout application runs.
  App().Select(sel);
}

const Steps layoutApp(
    "layoutapp",
    "layoutapp launch PATH [EXECUTABLE] [background] | front | quit | open NAME | close | "
    "story TEXT | select ... | undo | version TEXT | aid NAME on|off | aids none | "
    "fail ID|none | limits BYTES MS | show WHAT",
    [](const Step& step, Output& out) {
      RequireArgs(step, 1, 16);
      const auto& a = step.args;
      const std::string& what = a[0];
      if (what == "launch") {
        RequireArgs(step, 2, 4);
        // background is recognised only as the last word, and words counts the rest. So "launch
        // PATH background" has two words and uses the default executable name.
        const bool background = a.back() == "background";
        const size_t words = a.size() - (background ? 1 : 0);
        layoutapp::Launch(a[1], words > 2 ? a[2] : "Adobe InDesign", !background);
      } else if (what == "front") {
        // AppPid fails with "not running" when no layout application is on the desktop.
        desk::desk().Activate(AppPid());
      } else if (what == "quit") {
        desk::desk().Terminate(AppPid());
      } else if (what == "open") {
        RequireArgs(step, 2, 2);
        App().OpenDocument(a[1]);
      } else if (what == "close") {
        App().CloseDocument();
      } else if (what == "story") {
        RequireArgs(step, 2, 2);
        App().SetStory(a[1]);
      } else if (what == "select") {
        Select(step);
      } else if (what == "undo") {
        // A line is printed only when Undo reports that it undid nothing.
        if (!App().Undo()) out.Line("nothing to undo");
      } else if (what == "version") {
        RequireArgs(step, 2, 2);
        App().SetVersion(a[1]);
      } else if (what == "aid") {
        RequireArgs(step, 3, 3);
        const int aid = layoutapp::AidByName(a[1]);
        if (aid < 0) throw StepError("no such layout aid: " + a[1]);
        App().SetAidShown(aid, OnOff(a[2]));
      } else if (what == "aids") {
        RequireArgs(step, 2, 2);
        if (a[1] != "none" && a[1] != "all") throw StepError("layoutapp aids none|all");
        // all shows every aid and none hides every aid.
        for (int i = 0; i < layoutapp::kAidCount; ++i) App().SetAidShown(i, a[1] == "all");
      } else if (what == "fail") {
        RequireArgs(step, 2, 2);
        // none passes 0; otherwise ID must lie between 1 and INT32_MAX.
        App().FailMenuAction(a[1] == "none" ? 0 : ParseInteger(a[1], 1, INT32_MAX, "ID"));
      } else if (what == "limits") {
        RequireArgs(step, 3, 3);
        // Starts from the current limits, so any fields not set here keep their values.
        layoutapp::JavaScriptLimits limits = App().Limits();
        // BYTES may range from 0 to 2^32 inclusive, and MS below from 1 to 3,600,000, which is one
        // hour.
        limits.memoryBytes = static_cast<size_t>(ParseInteger(a[1], 0, int64_t{1} << 32, "BYTES"));
        limits.milliseconds = ParseInteger(a[2], 1, 3'600'000, "MS");
        App().SetJavaScriptLimits(limits);
      } else if (what == "show") {
        RequireArgs(step, 2, 2);
        Show(a[1], out);
      } else {
        throw StepError("unknown layoutapp step: " + what);
      }
    });

// Any other process: process launch BUNDLE-ID NAME PATH [background] | activate NAME | quit NAME
const Steps process(
    "process",
    "process launch BUNDLE-ID NAME EXECUTABLE-PATH [background] | activate NAME | quit NAME",
    [](const Step& step, Output&) {
      RequireArgs(step, 2, 5);
      const auto& a = step.args;
      desk::Desk& d = desk::desk();
      if (a[0] == "launch") {
        RequireArgs(step, 4, 5);
        // With five words the fifth must be background. The front flag is true only when there are
        // exactly four words.
        if (a.size() == 5 && a[4] != "background") throw StepError("background expected");
        desk::Process p;
        p.bundleID = a[1];
        p.name = a[2];
        p.executablePath = a[3];
        d.Launch(std::move(p), a.size() == 4);
        return;
      }
      // activate and quit take exactly a verb and a name.
      RequireArgs(step, 2, 2);
      desk::Process* p = d.FindByName(a[1]);
      // A name that matches no process fails the step.
      if (!p) throw StepError("no process named " + a[1]);
      if (a[0] == "activate")
        d.Activate(p->pid);
      else if (a[0] == "quit")
        d.Terminate(p->pid);
      else
        throw StepError("process launch|activate|quit");
    });

// The system's script bridge, called directly in the running application.
const Steps bridge("bridge",
                   "bridge frontmost | path | selection-test | set-text TEXT | set-text-old TEXT | "
                   "boolean SOURCE",
                   [](const Step& step, Output& out) {
                     RequireArgs(step, 1, 2);
                     // Every bridge call needs the running application, and this is checked before
                     // the subcommand is read.
                     RequireApplicationRunning();
                     const auto& a = step.args;
                     auto yes = [](bool b) { return std::string(b ? "true" : "false"); };
                     if (a[0] == "frontmost") {
                       out.Line("frontmost: " + yes(InDesign::IsFrontmost()));
                     } else if (a[0] == "path") {
                       out.Line("path: " + applescript::QuoteText(InDesign::frontmostAppPath()));
                     } else if (a[0] == "selection-test") {
                       out.Line("selection can take text: " + yes(InDesign::IsSetCursor()));
                     } else if (a[0] == "set-text" && a.size() == 2) {
                       InDesign::SetText(a[1]);
                     } else if (a[0] == "set-text-old" && a.size() == 2) {
                       InDesign::SetText_OLD(a[1]);
                     } else if (a[0] == "boolean" && a.size() == 2) {
                       // SOURCE is passed to makeRunResultBoolean, and its answer is printed as
                       // true or false.
                       out.Line("result: " + yes(AppleScript::makeRunResultBoolean(a[1])));
                     } else {
                       throw StepError(
                           "bridge frontmost|path|selection-test|set-text TEXT|set-text-old TEXT|"
                           "boolean SOURCE");
                     }
                   });

}  // namespace
}  // namespace console
