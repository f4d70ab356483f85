// A model of the page-layout application as far as the system drives it by script.
//
// It is the process model of a desk process with the bundle identifier "com.adobe.InDesign"
// whose executable lies in "<bundle path>/Contents/MacOS/". Scripts reach it through the
// AppleScript service (`tell application "<bundle path>"`): it answers whether a document and a
// selection exist and of which class the selection is, replaces the selected text, and runs the
// scripts handed to `do script`: AppleScript through the service (with `arguments` bound), and
// JavaScript in an embedded engine that sees the host's menu actions, active document, version
// and tools (see JavaScriptHost.h).
//
// Documents are kept in a list whose first entry is the active document; each has a story (one
// text), a selection, an undo history, a view (zoom level, fitted page or spread) and the state
// of the eight layout aids. Every effect is logged on the desk under "layoutapp".
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/applescript/Target.h"
#include "platform/desk/desk.h"

namespace layoutapp {

inline constexpr const char* kBundleID = "com.adobe.InDesign";

// The eight layout aids, in the order used everywhere.
enum Aid : int {
  kLayoutGrids,
  kFrameGrids,
  kCharacterCount,
  kFrameEdges,
  kGuides,
  kDocumentGrid,
  kBaselineGrid,
  kInvisibles,
  kAidCount
};
// "layout grids", "frame grids", ... ; nullptr outside the range.
const char* AidName(int aid);
// The aid whose name is given (as AidName writes it, or without spaces: "LayoutGrids"), or -1.
int AidByName(const std::string& name);

// Menu action ids the application knows.
inline constexpr int64_t kDeselect = 278;
inline constexpr int64_t kZoomIn = 118785;
inline constexpr int64_t kZoomOut = 118786;
inline constexpr int64_t kFitSpread = 118787;
inline constexpr int64_t kFitPage = 118788;
// The menu action that toggles an aid.
int64_t AidMenuAction(int aid);

// The tools of the tool box that scripts may choose.
const std::vector<std::string>& ToolNames();

// Selection classes that hold text.
bool IsTextClass(const std::string& cls);

struct Selection {
  std::string cls;     // empty: nothing is selected
  int64_t start = 0;   // text classes: the first selected character
  int64_t length = 0;  // text classes: how many characters (0 for an insertion point)
};

// A script handed to `do script`, as the application received it.
struct ReceivedScript {
  std::string language;  // "javascript" or "applescript"
  std::string text;
  std::optional<applescript::Value> arguments;
  bool undoFastEntireScript = false;
};

// A failure the application reports to a script (a JavaScript error, an AppleScript error).
class HostError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Bounds for one JavaScript run.
struct JavaScriptLimits {
  size_t memoryBytes = 16u << 20;
  int64_t milliseconds = 2000;
  int64_t hostCalls = 10000;  // calls into the application's objects
};

class LayoutApp : public desk::ProcessModel, public applescript::Target {
 public:
  LayoutApp();

  // ---- Documents --------------------------------------------------------------------------
  void OpenDocument(const std::string& name);  // becomes the active document
  void CloseDocument();                        // closes the active document
  size_t DocumentCount() const { return documents_.size(); }
  std::string ActiveDocumentName() const;

  // ---- The active document (desk::DeskError when none is open) ----------------------------
  void SetStory(const std::string& text);  // also selects nothing and forgets the undo history
  const std::string& Story() const;
  void Select(const Selection& selection);  // a text range must lie inside the story
  const Selection& CurrentSelection() const;
  std::string SelectedText() const;
  size_t UndoCount() const;
  bool Undo();                     // puts back the story and selection before the last undo step
  double Zoom() const;             // percent
  const std::string& Fit() const;  // "page", "spread" or "" after a zoom
  bool AidShown(int aid) const;
  void SetAidShown(int aid, bool shown);

  // ---- The application --------------------------------------------------------------------
  void SetVersion(const std::string& version) { version_ = version; }
  const std::string& Version() const { return version_; }
  const std::string& CurrentTool() const { return tool_; }
  void SetCurrentTool(const std::string& tool);
  // Makes one menu action fail when invoked (0: none fails).
  void FailMenuAction(int64_t id) { failingAction_ = id; }
  int64_t FailingMenuAction() const { return failingAction_; }
  // Invokes a menu action; raises HostError when it is unknown, not enabled or failing.
  void InvokeMenuAction(int64_t id);
  void SetJavaScriptLimits(const JavaScriptLimits& limits) { limits_ = limits; }
  const JavaScriptLimits& Limits() const { return limits_; }
  const std::vector<ReceivedScript>& Scripts() const { return scripts_; }

  // ---- applescript::Target ----------------------------------------------------------------
  bool ExistsDocument(int64_t index) override;
  bool ExistsSelection() override;
  std::string SelectionClass() override;
  void SetSelectionContents(const std::string& text) override;
  applescript::Value DoScript(const DoScriptRequest& request) override;

 private:
  struct Snapshot {
    std::string story;
    Selection selection;
  };
  struct Document {
    std::string name;
    std::string story;
    Selection selection;
    std::vector<Snapshot> undo;
    double zoom = 100;
    std::string fit;
    bool aids[kAidCount] = {};
  };
  Document& Active();
  const Document& Active() const;
  // Records the state before a change as an undo step (one per `undo mode fast entire script`).
  void BeginChange(Document& doc);

  std::vector<Document> documents_;
  std::string version_ = "19.0.1";
  std::string tool_ = "TYPE_TOOL";
  int64_t failingAction_ = 0;
  JavaScriptLimits limits_;
  std::vector<ReceivedScript> scripts_;
  int undoGroupDepth_ = 0;
  bool undoGroupHasStep_ = false;
  int doScriptDepth_ = 0;
};

// Launches the application: a desk process with the bundle identifier "com.adobe.InDesign" and
// the executable "<bundlePath>/Contents/MacOS/<executableName>". Returns the process id.
int64_t Launch(const std::string& bundlePath, const std::string& executableName = "Adobe InDesign",
               bool activate = true);
// The model of a process, or nullptr when the process is not the layout application.
LayoutApp* ModelOf(int64_t pid);
// The first running layout application in process-list order, or nullptr.
LayoutApp* First();

}  // namespace layoutapp
