/*
 * Models a layout application for scripting: a list of documents, the newest in front and active,
 * each with a story, a selection, undo snapshots, a zoom and shown aids. Menu actions toggle aids,
 * deselect, zoom or fit after checking the action and the open documents. DoScript records and
 * logs each request, limits nesting, groups undo steps on request and hands the script to
 * RunJavaScript or the AppleScript interpreter. Free functions launch the application on the desk
 * and find its model.
 */
#include "platform/layoutapp/LayoutApp.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/applescript/Script.h"
#include "platform/layoutapp/JavaScriptHost.h"
#include "platform/text/Utf8.h"

namespace layoutapp {

namespace {

// Indexed by aid number. kAidActions holds, at the same index, the menu action that toggles that
// aid.
constexpr const char* kAidNames[kAidCount] = {
    "layout grids", "frame grids",   "character count", "frame edges",
    "guides",       "document grid", "baseline grid",   "hidden characters"};
constexpr int64_t kAidActions[kAidCount] = {49922, 50179, 50178, 24331,
                                            24325, 24329, 24327, 119553};

// Zoom levels the zoom in and zoom out actions step through, in percent.
constexpr double kZoomSteps[] = {5,   12.5, 25,  33.33, 50,  66.67, 75,   100,  125,  150,
                                 200, 300,  400, 500,   600, 800,   1200, 1600, 2400, 4000};
// The levels at which a page and a spread fit the window.
constexpr double kFitPageZoom = 81;
// Fit page and fit spread set these levels. A later zoom steps to the neighbouring entry of
// kZoomSteps, so 81 goes in to 100 or out to 75.
constexpr double kFitSpreadZoom = 40;

void Log(const std::string& text) {
  desk::desk().Log("layoutapp", text);
}

std::string ZoomText(double zoom) {
  char buf[32];
  // %g drops trailing zeros: 100 prints as 100% and 33.33 as 33.33%.
  std::snprintf(buf, sizeof buf, "%g%%", zoom);
  return buf;
}

// UTF-8 positions: characters are code points.
int64_t CharCount(const std::string& s) {
  return text::CountCharacters(s);
}

size_t ByteOffset(const std::string& s, int64_t chars) {
  // In héllo, character 2 lies at byte 3, since é takes two bytes.
  return text::AdvanceCharacters(s, 0, chars);
}

std::string DescribeSelection(const Selection& sel) {
  // The texts take the forms insertion point at 4, word 3+5 for other text classes, or the bare
  // class name.
  if (sel.cls.empty()) return "nothing";
  if (sel.cls == "insertion point") return "insertion point at " + std::to_string(sel.start);
  if (IsTextClass(sel.cls))
    return sel.cls + " " + std::to_string(sel.start) + "+" + std::to_string(sel.length);
  return sel.cls;
}

}  // namespace

const char* AidName(int aid) {
  return aid >= 0 && aid < kAidCount ? kAidNames[aid] : nullptr;
}

int AidByName(const std::string& name) {
  for (int i = 0; i < kAidCount; ++i) {
    std::string compact;
    for (char c : std::string(kAidNames[i]))
      if (c != ' ') compact += c;
    std::string lowered;
    for (char c : name) lowered += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // The exact name matches, and so does any casing without spaces: FrameGrids lowers to
    // framegrids, which equals frame grids compacted, so it gives 1.
    if (name == kAidNames[i] || lowered == compact) return i;
  }
  return -1;
}

int64_t AidMenuAction(int aid) {
  // 0 stands for no action outside the aid range.
  return aid >= 0 && aid < kAidCount ? kAidActions[aid] : 0;
}

const std::vector<std::string>& ToolNames() {
  static const std::vector<std::string> names = {
      "SELECTION_TOOL", "DIRECT_SELECTION_TOOL", "TYPE_TOOL", "HAND_TOOL", "ZOOM_TOOL", "PEN_TOOL"};
  return names;
}

bool IsTextClass(const std::string& cls) {
  static const char* const classes[] = {
      "text", "insertion point", "character",        "word",
      "line", "paragraph",       "text style range", "text column"};
  return std::any_of(std::begin(classes), std::end(classes),
                     [&](const char* c) { return cls == c; });
}

LayoutApp::LayoutApp() = default;

// ---- Documents -------------------------------------------------------------------------------

void LayoutApp::OpenDocument(const std::string& name) {
  Document doc;
  doc.name = name;
  // New documents go in front and so become active; CloseDocument removes that same front one.
  documents_.insert(documents_.begin(), std::move(doc));
  Log("opened document " + name);
}

void LayoutApp::CloseDocument() {
  if (documents_.empty()) throw desk::DeskError("the layout application has no document open");
  Log("closed document " + documents_.front().name);
  documents_.erase(documents_.begin());
}

std::string LayoutApp::ActiveDocumentName() const {
  return documents_.empty() ? "" : documents_.front().name;
}

LayoutApp::Document& LayoutApp::Active() {
  if (documents_.empty()) throw desk::DeskError("the layout application has no document open");
  return documents_.front();
}

const LayoutApp::Document& LayoutApp::Active() const {
  if (documents_.empty()) throw desk::DeskError("the layout application has no document open");
  return documents_.front();
}

void LayoutApp::SetStory(const std::string& text) {
  Document& doc = Active();
  doc.story = text;
  doc.selection = Selection{};
  // Replacing the story drops the selection and every undo snapshot, whose positions refer to the
  // old text.
  doc.undo.clear();
}

const std::string& LayoutApp::Story() const {
  return Active().story;
}

void LayoutApp::Select(const Selection& selection) {
  Document& doc = Active();
  Selection sel = selection;
  if (sel.cls == "insertion point") sel.length = 0;
  if (IsTextClass(sel.cls)) {
    const int64_t count = CharCount(doc.story);
    // Bounds count characters. With story héllo, 5 characters, start 5 and length 0 pass, but
    // start 3 and length 3 fail. The last test is a subtraction so that start + length cannot
    // overflow.
    if (sel.start < 0 || sel.length < 0 || sel.start > count || sel.length > count - sel.start)
      throw desk::DeskError("the selection does not lie inside the story");
  } else {
    sel.start = sel.length = 0;
  }
  doc.selection = sel;
  Log("selected " + DescribeSelection(sel));
}

const Selection& LayoutApp::CurrentSelection() const {
  return Active().selection;
}

std::string LayoutApp::SelectedText() const {
  const Document& doc = Active();
  if (!IsTextClass(doc.selection.cls)) return "";
  // Positions are characters, so both ends convert to bytes before substr.
  const size_t from = ByteOffset(doc.story, doc.selection.start);
  const size_t to = ByteOffset(doc.story, doc.selection.start + doc.selection.length);
  return doc.story.substr(from, to - from);
}

size_t LayoutApp::UndoCount() const {
  return Active().undo.size();
}

bool LayoutApp::Undo() {
  Document& doc = Active();
  if (doc.undo.empty()) return false;
  // Restores the most recent snapshot, story and selection together.
  doc.story = doc.undo.back().story;
  doc.selection = doc.undo.back().selection;
  doc.undo.pop_back();
  Log("undo");
  return true;
}

double LayoutApp::Zoom() const {
  return Active().zoom;
}
const std::string& LayoutApp::Fit() const {
  return Active().fit;
}

bool LayoutApp::AidShown(int aid) const {
  if (aid < 0 || aid >= kAidCount) throw desk::DeskError("no such layout aid");
  return Active().aids[aid];
}

void LayoutApp::SetAidShown(int aid, bool shown) {
  if (aid < 0 || aid >= kAidCount) throw desk::DeskError("no such layout aid");
  Active().aids[aid] = shown;
}

// ---- The application -------------------------------------------------------------------------

void LayoutApp::SetCurrentTool(const std::string& tool) {
  // The error is a HostError with the text the JavaScript setter shows the script.
  if (std::find(ToolNames().begin(), ToolNames().end(), tool) == ToolNames().end())
    throw HostError("Invalid value for set property 'currentTool'.");
  tool_ = tool;
  Log("current tool " + tool);
}

void LayoutApp::InvokeMenuAction(int64_t id) {
  const std::string name = "menu action " + std::to_string(id);
  int aid = -1;
  for (int i = 0; i < kAidCount; ++i)
    if (kAidActions[i] == id) aid = i;
  const bool known = aid >= 0 || id == kDeselect || id == kZoomIn || id == kZoomOut ||
                     id == kFitPage || id == kFitSpread;
  // The checks run in this order: unknown action, no document, then the action set to fail. Each
  // one logs and throws HostError, which the JavaScript host passes to the script.
  if (!known) {
    Log(name + " does not exist");
    throw HostError("Object is invalid: there is no menu action " + std::to_string(id) + ".");
  }
  if (documents_.empty()) {
    Log(name + " is not enabled (no document)");
    throw HostError("The menu action is not enabled.");
  }
  if (id == failingAction_) {
    Log(name + " failed");
    throw HostError("The menu action failed.");
  }
  Document& doc = Active();
  if (aid >= 0) {
    // Aid actions toggle, so invoking one twice leaves the aid as it was.
    doc.aids[aid] = !doc.aids[aid];
    Log(std::string(kAidNames[aid]) + (doc.aids[aid] ? " shown" : " hidden"));
  } else if (id == kDeselect) {
    doc.selection = Selection{};
    Log("deselected");
  } else if (id == kFitPage || id == kFitSpread) {
    doc.zoom = id == kFitPage ? kFitPageZoom : kFitSpreadZoom;
    doc.fit = id == kFitPage ? "page" : "spread";
    Log("fit " + doc.fit + " (" + ZoomText(doc.zoom) + ")");
  } else {
    double next = doc.zoom;
    if (id == kZoomIn) {
      // Zoom in takes the first step above the current zoom, and zoom out the last step below it.
      // The 1e-9 margin keeps the current level from counting as its own neighbour. At 4000, zoom
      // in finds nothing and the zoom stays.
      for (double step : kZoomSteps)
        if (step > doc.zoom + 1e-9) {
          next = step;
          break;
        }
    } else {
      for (auto it = std::rbegin(kZoomSteps); it != std::rend(kZoomSteps); ++it)
        if (*it < doc.zoom - 1e-9) {
          next = *it;
          break;
        }
    }
    doc.zoom = next;
    // Stepping clears fit, which only the fit actions set.
    doc.fit.clear();
    Log(std::string(id == kZoomIn ? "zoom in" : "zoom out") + " (" + ZoomText(doc.zoom) + ")");
  }
}

// ---- Scripting -------------------------------------------------------------------------------

bool LayoutApp::ExistsDocument(int64_t index) {
  return index >= 1 && index <= static_cast<int64_t>(documents_.size());
}

bool LayoutApp::ExistsSelection() {
  return !documents_.empty() && !documents_.front().selection.cls.empty();
}

std::string LayoutApp::SelectionClass() {
  if (!ExistsSelection())
    throw applescript::ScriptError(applescript::kErrCantGet, "Can't get class of selection.");
  return documents_.front().selection.cls;
}

void LayoutApp::BeginChange(Document& doc) {
  // Inside an undo group only the first change saves a snapshot, so one Undo reverts the whole
  // script. Outside a group each change saves one.
  if (undoGroupDepth_ > 0 && undoGroupHasStep_) return;
  doc.undo.push_back(Snapshot{doc.story, doc.selection});
  if (undoGroupDepth_ > 0) undoGroupHasStep_ = true;
}

void LayoutApp::SetSelectionContents(const std::string& text) {
  using applescript::ScriptError;
  if (documents_.empty()) throw ScriptError(applescript::kErrCantGet, "Can't get selection.");
  Document& doc = Active();
  Selection& sel = doc.selection;
  if (sel.cls.empty())
    throw ScriptError(applescript::kErrCantSet,
                      "Can't set contents of selection: nothing is selected.");
  if (!IsTextClass(sel.cls))
    throw ScriptError(applescript::kErrCantSet,
                      "Can't set contents of selection: a " + sel.cls + " holds no text.");
  // The snapshot is taken before the story changes, so Undo returns to the text as it was.
  BeginChange(doc);
  const size_t from = ByteOffset(doc.story, sel.start);
  const size_t to = ByteOffset(doc.story, sel.start + sel.length);
  doc.story.replace(from, to - from, text);
  const int64_t added = CharCount(text);
  // An insertion point at 2 given ab becomes an insertion point at 4. Text 2+3 replaced by xy
  // becomes text 2+2. A range replaced by empty text leaves an insertion point at its start.
  if (sel.cls == "insertion point" || added == 0) {
    sel = Selection{"insertion point", sel.start + (sel.cls == "insertion point" ? added : 0), 0};
  } else {
    sel = Selection{"text", sel.start, added};
  }
  Log("set contents of selection to " + applescript::QuoteText(text) + " (undo steps " +
      std::to_string(doc.undo.size()) + ")");
}

applescript::Value LayoutApp::DoScript(const DoScriptRequest& request) {
  using applescript::ScriptError;
  const bool js = request.language == Language::JavaScript;
  // Every request is recorded, even one that is then refused for nesting.
  scripts_.push_back(ReceivedScript{js ? "javascript" : "applescript", request.script,
                                    request.arguments, request.undoFastEntireScript});
  std::string head = std::string("do script (") + (js ? "javascript" : "applescript language");
  if (request.arguments) head += ", arguments " + request.arguments->Describe();
  if (request.undoFastEntireScript) head += ", undo mode fast entire script";
  Log(head + ")");
  // The depth is checked before Scope exists, so a refused request changes no count.
  if (doScriptDepth_ >= 8) throw ScriptError(applescript::kErrGeneral, "do script nests too deep.");

  // Changes made by the script form one undo step when asked for.
  struct Scope {
    LayoutApp& app;
    bool group;
    // The destructor undoes both counts even when the script throws. The step flag resets only at
    // the outermost grouped entry, so nested grouped scripts share one undo step.
    Scope(LayoutApp& a, bool g) : app(a), group(g) {
      ++app.doScriptDepth_;
      if (group && app.undoGroupDepth_++ == 0) app.undoGroupHasStep_ = false;
    }
    ~Scope() {
      --app.doScriptDepth_;
      if (group) --app.undoGroupDepth_;
    }
  } scope(*this, request.undoFastEntireScript);

  if (js) {
    // Echoes the script to the log line by line, each empty line as a bare bar.
    for (size_t start = 0;;) {
      const size_t nl = request.script.find('\n', start);
      const std::string line =
          request.script.substr(start, nl == std::string::npos ? nl : nl - start);
      Log(line.empty() ? "|" : "| " + line);
      if (nl == std::string::npos) break;
      start = nl + 1;
    }
    const JavaScriptOutcome outcome = RunJavaScript(*this, request.script, limits_);
    if (!outcome.ok) {
      Log("javascript error: " + outcome.error);
      // The engine's message becomes a general script error for the AppleScript caller.
      throw ScriptError(applescript::kErrGeneral, outcome.error);
    }
    return outcome.result ? applescript::Value::MakeText(*outcome.result) : applescript::Value{};
  }
  applescript::Script inner(request.script);
  std::map<std::string, applescript::Value> bindings;
  // The script sees the request's arguments under the name arguments, an empty list when there are
  // none.
  bindings["arguments"] = request.arguments ? *request.arguments : applescript::Value::MakeList({});
  return inner.Execute(bindings);
}

// ---- Processes -------------------------------------------------------------------------------

int64_t Launch(const std::string& bundlePath, const std::string& executableName, bool activate) {
  desk::Process p;
  p.bundleID = kBundleID;
  p.name = executableName;
  p.executablePath = bundlePath + "/Contents/MacOS/" + executableName;
  // Each launch gets its own new LayoutApp as the process's model.
  p.model = std::make_shared<LayoutApp>();
  return desk::desk().Launch(std::move(p), activate);
}

LayoutApp* ModelOf(int64_t pid) {
  desk::Process* p = desk::desk().Find(pid);
  // Null when no process has this pid or its model is not a LayoutApp.
  return p ? dynamic_cast<LayoutApp*>(p->model.get()) : nullptr;
}

LayoutApp* First() {
  // Returns the first LayoutApp in the desk's process order, or null when none is running.
  for (desk::Process& p : desk::desk().Processes())
    if (auto* app = dynamic_cast<LayoutApp*>(p.model.get())) return app;
  return nullptr;
}

}  // namespace layoutapp
