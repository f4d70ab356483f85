/*
 * Lays out the preferences window and connects its controls to handlers. CreateControls adds every
 * control through Apply, which gives it its place, font, tab index, edge locks and a common set of
 * flags; the caller then sets its caption, value and handler. The eight layout-aid boxes share the
 * name ShowHide and differ only by index. That index picks a staged field through StagedShowHide,
 * a forPlefs setting through the array in Event_Open, and a position through the table in
 * _CreateControls0, so all three must agree. Controls are looked up by name at each access and
 * cast to their class.
 */
#include "menus/PrefsWindow.h"

#include <memory>

#include "engine/App.h"
#include "engine/SetGrids.h"
#include "engine/forPlefs.h"
#include "menus/ControlSize.h"
#include "menus/Localizable.h"
#include "platform/kit/HideMeMBS.h"

namespace {

// The window edges a control keeps its distance to when the window is resized.
struct Locks {
  bool left, top, right, bottom;
};
constexpr Locks kNone{false, false, false, false};
constexpr Locks kBottom{false, false, false, true};
constexpr Locks kRight{false, false, true, false};
constexpr Locks kTopRight{false, true, true, false};
constexpr Locks kLeftTop{true, true, false, false};
constexpr Locks kLeftTopRight{true, true, true, false};
constexpr Locks kLeftBottom{true, false, false, true};
constexpr Locks kRightBottom{false, false, true, true};

// Applies a control's record: place, font, tab index and locks, and what every control of the
// window shares (enabled, visible, in the tab order, opaque, plain text, no tooltip, deactivated
// with the window).
void Apply(framework::Control& c, int64_t left, int64_t top, int64_t width, int64_t height,
           const char* font, double size, int64_t tab, Locks locks) {
  // Caption and Value are left to the caller, so they can be set before Apply, as for the push
  // buttons, or after it.
  c.Left = left;
  c.Top = top;
  c.Width = width;
  c.Height = height;
  c.TextFont = font;
  c.TextSize = size;
  c.TabIndex = tab;
  c.LockLeft = locks.left;
  c.LockTop = locks.top;
  c.LockRight = locks.right;
  c.LockBottom = locks.bottom;
  // Every control starts enabled here; only CheckBox4's handler disables anything, through the
  // group box.
  c.SetEnabled(true);
  c.SetVisible(true);
  c.TabStop = true;
  c.Transparent = false;
  c.Bold = false;
  c.Italic = false;
  c.Underline = false;
  c.HelpTag = "";
  c.AllowAutoDeactivate = true;
}

// The key-combination labels: several lines, right-aligned, black, not selectable.
void ApplyLabel(framework::Label& label, const char* text) {
  label.Text = text;
  label.Multiline = true;
  label.Selectable = false;
  label.TextColor = 0x000000;
  label.TextAlign = 3;
}

// The reference dynamic_cast throws std::bad_cast when the control found is not a C.
template <class C>
C& Get(const framework::Window& w, const std::string& name) {
  return dynamic_cast<C&>(*w.FindControl(name));
}

}  // namespace

// All eight boxes carry the name ShowHide; the index passed here is what ShowHide(index) and
// StagedShowHide later use to tell them apart.
PrefsWindow::ShowHide::ShowHide(int64_t index) : framework::CheckBox("ShowHide") {
  SetIndex(index);
}

PrefsWindow::PrefsWindow() : framework::Window("PrefsWindow") {}

void PrefsWindow::Layout() {
  Title = Localizable::Vantrel_Preferences("");
  // The window is 300 by 406. The push buttons' row ends at 366 + 20 = 386, leaving 20 below, and
  // the group box's right edge at 20 + 260 = 280 leaves 20 at the side.
  Width = 300;
  Height = 406;
  MinimumWidth = 64;
  MinimumHeight = 64;
  MaximumWidth = 32000;
  MaximumHeight = 32000;
  Type = 1;
  // With no close, minimise, maximise or full-screen button and no resizing, Save and Cancel are
  // the window's own buttons for closing it.
  HasCloseButton = false;
  HasMaximizeButton = false;
  HasMinimizeButton = false;
  HasFullScreenButton = false;
  Resizeable = false;
  Composite = false;
  FullScreen = false;
  MacProcID = 0;
  DefaultLocation = 2;
  VisibleAtStart = true;
  HasBackgroundColor = false;
  BackgroundColor = 0xFFFFFF;
  MenuBarVisible = true;
}

void PrefsWindow::CreateControls() {
  _CreateControls0();
}

void PrefsWindow::_CreateControls0() {
  {
    auto& c = AddControl(std::make_unique<framework::CheckBox>("CheckBox4"));
    // At left -120 with width 100 the box ends at -20, wholly outside the window, until
    // CheckBox4_Open moves it to 32.
    Apply(c, -120, 224, 100, 20, "System", 0, 13, kBottom);
    c.Caption = "表示／非表示";
    c.SetValue(true);
    c.Action = [this](framework::CheckBox& raised) { CheckBox4_Action(raised); };
    c.Open = [this](framework::Control& raised) { CheckBox4_Open(raised); };
  }
  {
    auto& c = AddControl(std::make_unique<framework::PushButton>("PushButton1"));
    c.Caption = Localizable::kSave("");
    Apply(c, 200, 366, 80, 20, "System", 0, 0, kTopRight);
    c.Default = true;
    c.Cancel = false;
    c.Action = [this](framework::PushButton& raised) { PushButton1_Action(raised); };
  }
  {
    auto& c = AddControl(std::make_unique<framework::PushButton>("PushButton2"));
    c.Caption = Localizable::kCancel("");
    // Cancel spans 103 to 189, ending 11 before Save at 200; both sit on the row at 366.
    Apply(c, 103, 366, 86, 20, "System", 0, 1, kTopRight);
    c.Default = false;
    c.Cancel = false;
    c.Action = [this](framework::PushButton& raised) { PushButton2_Action(raised); };
  }
  {
    auto& c = AddControl(std::make_unique<framework::CheckBox>("CheckBox1"));
    Apply(c, 20, 18, 220, 40, "System", 0, 6, kNone);
    // A \r in a caption starts a new line. The captions with one \r are in 40-high controls, the
    // rest in 20-high ones.
    c.Caption = "完全フォーマットなしでペースト\r＋トリムしてペースト";
    c.SetValue(true);
    c.Action = [this](framework::CheckBox& raised) { CheckBox1_Action(raised); };
  }
  {
    auto& c = AddControl(std::make_unique<framework::CheckBox>("CheckBox2"));
    Apply(c, 20, 85, 156, 40, "System", 0, 7, kNone);
    c.Caption = "ページ全体表示\rスプレッド全体表示";
    c.SetValue(true);
    c.Action = [this](framework::CheckBox& raised) { CheckBox2_Action(raised); };
  }
  {
    auto& c = AddControl(std::make_unique<framework::CheckBox>("CheckBox3"));
    Apply(c, 20, 129, 156, 40, "System", 0, 8, kNone);
    c.Caption = "ズームイン\rズームアウト";
    c.SetValue(true);
    c.Action = [this](framework::CheckBox& raised) { CheckBox3_Action(raised); };
  }
  {
    auto& c = AddControl(std::make_unique<framework::CheckBox>("CheckBox5"));
    Apply(c, 20, 173, 156, 20, "System", 0, 9, kNone);
    c.Caption = "help キー無効";
    c.SetValue(true);
    c.Action = [this](framework::CheckBox& raised) { CheckBox5_Action(raised); };
  }
  {
    auto& c = AddControl(std::make_unique<framework::Label>("StaticText2"));
    // Each key label ends at 280 (230 + 50, or 200 + 80 for StaticText4) and is right-aligned, so
    // the keys line up at the group box's right edge. Each label's top is 3 below its check box's,
    // as 21 against 18.
    Apply(c, 230, 21, 50, 40, "System", 0, 10, kRight);
    ApplyLabel(c, "⌥V\r⇧⌥V");
  }
  {
    auto& c = AddControl(std::make_unique<framework::Label>("StaticText3"));
    Apply(c, 230, 88, 50, 40, "System", 0, 11, kRight);
    ApplyLabel(c, "⌘0\r⌥⌘0");
  }
  {
    auto& c = AddControl(std::make_unique<framework::Label>("StaticText4"));
    Apply(c, 200, 132, 80, 40, "System", 0, 12, kRight);
    // The minus signs are U+2212.
    ApplyLabel(c, "⌘+ / ⇧⌘+\r⌘\u2212 / ⇧⌘\u2212");
  }
  framework::GroupBox& group = AddControl(std::make_unique<framework::GroupBox>("GroupBox1"));
  // The group box spans 207 to 346 down and 20 to 280 across. It is the only control here given a
  // text size other than 0.
  Apply(group, 20, 207, 260, 139, "System", 11, 5, kLeftTopRight);
  group.Caption = "";

  // The layout-aid boxes, created in the index order 1, 4, 5, 6, 7, 0, 2, 3.
  struct Aid {
    int64_t index;
    const char* caption;
    int64_t left, top, width, height;
    bool ticked;
  };
  const Aid aids[] = {
      {1, "フレーム枠", 41, 272, 82, 20, true},
      {4, "フレームグリッド", 132, 252, 130, 20, true},
      {5, "レイアウトグリッド", 132, 273, 130, 20, true},
      {6, "ベースライングリッド", 132, 293, 130, 20, false},
      {7, "ドキュメントグリッド", 132, 313, 130, 20, false},
      {0, "ガイド", 41, 252, 82, 20, true},
      {2, "文字数", 41, 292, 82, 20, false},
      {3, "制御文字", 41, 312, 82, 20, false},
  };
  int64_t tab = 0;
  for (const Aid& aid : aids) {
    // The class keyword is needed because the member function ShowHide hides the nested class's
    // name inside PrefsWindow.
    auto& c = AddControl(std::make_unique<class ShowHide>(aid.index));
    c.SetParent(&group);
    // tab++ numbers the boxes 0 to 7 in table order, not index order: Guides, index 0, comes sixth
    // and gets 5. The coordinates put indices 0 to 3 down the left column at 41 (tops 252 to 312)
    // and 4 to 7 down the right at 132.
    Apply(c, aid.left, aid.top, aid.width, aid.height, "SmallSystem", 0, tab++, kLeftBottom);
    c.Caption = aid.caption;
    c.SetValue(aid.ticked);
    c.Action = [this](framework::CheckBox& raised) { ShowHide_Action(raised); };
  }
  {
    auto& c = AddControl(std::make_unique<framework::PopupMenu>("PopupMenu1"));
    c.SetParent(&group);
    Apply(c, 209, 224, 60, 20, "System", 0, 8, kRightBottom);
    // The list index counts from 0, so F1 is 0 and choosing F5 stages 4 in myShowHideFkey.
    c.SetInitialValue(
        "F1\rF2\rF3\rF4\rF5\rF6\rF7\rF8\rF9\rF10\rF11\rF12\rF13\rF14\rF15\rF16\rF17\rF18\rF19");
    c.SetListIndex(0);
    c.Change = [this](framework::PopupMenu& raised) { PopupMenu1_Change(raised); };
  }
  {
    auto& c = AddControl(std::make_unique<framework::CheckBox>("CheckBoxUseOlePaste"));
    // It sits at top 58, right under CheckBox1 (18 + 40), indented 18 further than it.
    Apply(c, 38, 58, 202, 20, "SmallSystem", 0, 14, kLeftTop);
    c.Caption = "旧バージョンのペースト方法を使う";
    c.SetValue(false);
    c.Action = [this](framework::CheckBox& raised) { CheckBoxUseOlePaste_Action(raised); };
  }
}

// ---- Control handlers ------------------------------------------------------------------------

void PrefsWindow::CheckBox4_Action(framework::CheckBox&) {
  // The group box takes the pop-up and the eight layout-aid boxes with it; their staged values
  // stay as they are.
  GroupBox1().SetEnabled(CheckBox4().Value());
  myShowHide = CheckBox4().Value();
}

void PrefsWindow::CheckBox4_Open(framework::Control&) {
  // Stored outside the window; shown inside the group box's frame, on the pop-up's row.
  CheckBox4().Left = 32;
}

void PrefsWindow::PushButton1_Action(framework::PushButton&) {
  using namespace forPlefs;
  // Each staged field goes to its forPlefs setting; the key index is the pop-up's 0-based list
  // index.
  prefsTextPaste = myTextPaste;
  prefsViewFit = myViewFit;
  prefsZoom = myZoom;
  prefsShowHide = myShowHide;
  prefsShowHideFkeyIndex = myShowHideFkey;
  prefsShowGuides = myShowGuides;
  prefsShowFrameEdges = myShowFrameEdges;
  prefsShowCharacterCount = myShowCharacterCount;
  prefsShowInvisibles = myShowInvisibles;
  prefsShowFrameGrids = myShowFrameGrids;
  prefsShowLayoutGrids = myShowLayoutGrids;
  prefsShowBaselineGrid = myShowBaselineGrid;
  prefsShowDocumentGrid = myShowDocumentGrid;
  prefsKillHelpKey = myKillHelp;
  // MakeShowHideSetting runs only after the switch, the key index and all eight layout-aid values
  // have been written. UserDefaultsWrite follows every assignment, and Close comes last.
  SetGrids::MakeShowHideSetting();
  prefsUseOldPaste = mUseOldPaste;
  UserDefaultsWrite();
  Close();
}

void PrefsWindow::PushButton2_Action(framework::PushButton&) {
  // Nothing is copied, so the staged edits never reach forPlefs; Event_Open loads the controls
  // from forPlefs again.
  Close();
}

void PrefsWindow::CheckBox1_Action(framework::CheckBox&) {
  myTextPaste = CheckBox1().Value();
}

void PrefsWindow::CheckBox2_Action(framework::CheckBox&) {
  myViewFit = CheckBox2().Value();
}

void PrefsWindow::CheckBox3_Action(framework::CheckBox&) {
  myZoom = CheckBox3().Value();
}

void PrefsWindow::CheckBox5_Action(framework::CheckBox&) {
  myKillHelp = CheckBox5().Value();
}

void PrefsWindow::ShowHide_Action(framework::CheckBox& control) {
  // All eight boxes share this handler; the box's own index picks its staged field.
  auto& box = dynamic_cast<class ShowHide&>(control);
  // An index outside 0 to 7 gives nullptr, and the value is then dropped.
  if (bool* staged = StagedShowHide(box.Index())) *staged = box.Value();
}

void PrefsWindow::PopupMenu1_Change(framework::PopupMenu&) {
  myShowHideFkey = PopupMenu1().ListIndex();
}

void PrefsWindow::CheckBoxUseOlePaste_Action(framework::CheckBox&) {
  mUseOldPaste = CheckBoxUseOlePaste().Value();
}

// ---- Window events ---------------------------------------------------------------------------

void PrefsWindow::Event_Open() {
  using namespace forPlefs;
  // Each step sets the control first and the staged property second. A check box raises its
  // Action when its value changes, so with the show/hide setting off the group box opens
  // disabled.
  CheckBox1().SetValue(prefsTextPaste);
  myTextPaste = prefsTextPaste;
  CheckBox2().SetValue(prefsViewFit);
  myViewFit = prefsViewFit;
  CheckBox3().SetValue(prefsZoom);
  myZoom = prefsZoom;
  CheckBox4().SetValue(prefsShowHide);
  myShowHide = prefsShowHide;
  CheckBox5().SetValue(prefsKillHelpKey);
  myKillHelp = prefsKillHelpKey;
  PopupMenu1().SetListIndex(prefsShowHideFkeyIndex);
  myShowHideFkey = prefsShowHideFkeyIndex;
  // The array follows StagedShowHide's order, from index 0 (guides) to 7 (document grid), so box i
  // shows settings[i]. For i = 4, the box at 132, 252 gets prefsShowFrameGrids.
  bool* const settings[] = {&prefsShowGuides,       &prefsShowFrameEdges,  &prefsShowCharacterCount,
                            &prefsShowInvisibles,   &prefsShowFrameGrids,  &prefsShowLayoutGrids,
                            &prefsShowBaselineGrid, &prefsShowDocumentGrid};
  for (int64_t i = 0; i <= 7; ++i) {
    ControlSize::setControlSize(ShowHide(i), ControlSize::Small);
    ShowHide(i).SetValue(*settings[i]);
    *StagedShowHide(i) = *settings[i];
  }
  CheckBoxUseOlePaste().SetValue(prefsUseOldPaste);
  mUseOldPaste = prefsUseOldPaste;
}

void PrefsWindow::Event_Close() {
  (void)kit::HideMeMBS(app());
}

// This mapping must match the settings array in Event_Open and the indices in _CreateControls0's
// table, or a box would stage one setting while showing another.
bool* PrefsWindow::StagedShowHide(int64_t index) {
  switch (index) {
    case 0:
      return &myShowGuides;
    case 1:
      return &myShowFrameEdges;
    case 2:
      return &myShowCharacterCount;
    case 3:
      return &myShowInvisibles;
    case 4:
      return &myShowFrameGrids;
    case 5:
      return &myShowLayoutGrids;
    case 6:
      return &myShowBaselineGrid;
    case 7:
      return &myShowDocumentGrid;
    default:
      return nullptr;
  }
}

// ---- Control accessors -----------------------------------------------------------------------

framework::CheckBox& PrefsWindow::CheckBox4() const {
  // Every accessor searches the window's controls by name at each call; nothing is cached.
  return Get<framework::CheckBox>(*this, "CheckBox4");
}
framework::PushButton& PrefsWindow::PushButton1() const {
  return Get<framework::PushButton>(*this, "PushButton1");
}
framework::PushButton& PrefsWindow::PushButton2() const {
  return Get<framework::PushButton>(*this, "PushButton2");
}
framework::CheckBox& PrefsWindow::CheckBox1() const {
  return Get<framework::CheckBox>(*this, "CheckBox1");
}
framework::CheckBox& PrefsWindow::CheckBox2() const {
  return Get<framework::CheckBox>(*this, "CheckBox2");
}
framework::CheckBox& PrefsWindow::CheckBox3() const {
  return Get<framework::CheckBox>(*this, "CheckBox3");
}
framework::CheckBox& PrefsWindow::CheckBox5() const {
  return Get<framework::CheckBox>(*this, "CheckBox5");
}
framework::Label& PrefsWindow::StaticText2() const {
  return Get<framework::Label>(*this, "StaticText2");
}
framework::Label& PrefsWindow::StaticText3() const {
  return Get<framework::Label>(*this, "StaticText3");
}
framework::Label& PrefsWindow::StaticText4() const {
  return Get<framework::Label>(*this, "StaticText4");
}
framework::GroupBox& PrefsWindow::GroupBox1() const {
  return Get<framework::GroupBox>(*this, "GroupBox1");
}
class PrefsWindow::ShowHide& PrefsWindow::ShowHide(int64_t index) const {
  // The control set is found by name and index together, which Get cannot do, and then cast to the
  // nested class.
  return dynamic_cast<class ShowHide&>(*FindControl("ShowHide", index));
}
framework::PopupMenu& PrefsWindow::PopupMenu1() const {
  return Get<framework::PopupMenu>(*this, "PopupMenu1");
}
framework::CheckBox& PrefsWindow::CheckBoxUseOlePaste() const {
  return Get<framework::CheckBox>(*this, "CheckBoxUseOlePaste");
}

PrefsWindow& prefsWindow() {
  // A second call while the window is open returns that window rather than adding another one.
  if (auto* open = framework::FindWindowOf<PrefsWindow>()) return *open;
  return framework::AddWindow(std::make_shared<PrefsWindow>());
}
