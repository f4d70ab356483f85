/*
 * Builds and runs the window where the user steps through the characters of a text that the
 * uncompositable pattern matches. Layout and _CreateControls0 set up the window and its controls.
 * The accessors find controls by name and find menu items by walking the menu bar. openWithText
 * loads the text into the shared instance and keeps a copy in pText for Undo. Each press of Next
 * runs findNext, which uses a fresh regular-expression object held in reg to search from the end
 * of the selection and, failing that, from the start; ShowMatch then turns the match into a UTF-16
 * selection and fills the large-character and code-point labels.
 */
#include "inspector/ViewTextWindow.h"

#include <memory>

#include "engine/App.h"
#include "engine/Paste.h"
#include "engine/forRegExMBSGeneral.h"
#include "inspector/forCodePoint.h"
#include "inspector/forNSTextView.h"
#include "menus/Localizable.h"
#include "menus/MainMenuBar.h"
#include "platform/framework/MsgBox.h"
#include "platform/framework/Substrings.h"
#include "platform/kit/HideMeMBS.h"
#include "platform/kit/TextAreaNSTextExtensionMBS.h"

namespace {
// Used both to name the window and to find the open instance in viewTextWindow, so the two stay in
// step.
constexpr const char* kWindowName = "ViewTextWindow";
// Status-line texts that findNext shows for an empty text and for a search that ends below zero.
constexpr const char* kNoText = "文字がひとつもありません。";
constexpr const char* kNoneFound = "合成できないは見つかりませんでした。";

// The control must exist under that name and be of type C, since the result is cast and
// dereferenced with no check.
template <class C>
C& Get(const framework::Window& w, const char* name) {
  return static_cast<C&>(*w.FindControl(name));
}
}  // namespace

ViewTextWindow::ViewTextWindow() : framework::Window(kWindowName) {}

// ---- Set-up
// --------------------------------------------------------------------------------------

void ViewTextWindow::Layout() {
  // The empty language code takes the user's current language.
  Title = Localizable::Check_Uncompositable_Character("");
  MenuBar = mainMenuBar();
  Width = 350;
  Height = 250;
  MinimumWidth = 260;
  MinimumHeight = 200;
  MaximumWidth = 32000;
  MaximumHeight = 32000;
  Type = 0;  // document window
  HasCloseButton = true;
  HasMinimizeButton = true;
  HasMaximizeButton = true;
  HasFullScreenButton = false;
  FullScreen = false;
  Resizeable = true;
  DefaultLocation = 2;  // centred on the main screen
  VisibleAtStart = true;
  HasBackgroundColor = false;
}

void ViewTextWindow::CreateControls() {
  _CreateControls0();
}

void ViewTextWindow::_CreateControls0() {
  auto& frame = AddControl(std::make_unique<framework::Rectangle>("Rectangle1"));
  frame.Left = 114, frame.Top = 5, frame.Width = 30, frame.Height = 30;
  frame.LockLeft = frame.LockTop = true;
  frame.FillColor = 0xFFFFFF;
  frame.BorderWidth = 1.0;
  frame.TopLeftColor = 0x666666;
  frame.BottomRightColor = 0x666666;
  frame.SetEnabled(false);
  frame.TabIndex = 0;

  auto& large = AddControl(std::make_unique<framework::Label>("StaticText3"));
  // The enlarged-character label shares the frame's rectangle and has the frame as parent, so the
  // found character appears inside the bordered box.
  large.SetParent(&frame);
  large.Left = 114, large.Top = 5, large.Width = 30, large.Height = 30;
  large.LockLeft = large.LockTop = true;
  large.TextFont = "System";
  large.TextSize = 24;
  large.TextColor = 0x000000;
  large.TextAlign = 2;
  large.Multiline = false;
  large.Selectable = false;
  large.Text = "";
  large.TabIndex = 0;

  auto& status = AddControl(std::make_unique<framework::Label>("StaticText1"));
  status.Left = 5, status.Top = 237, status.Width = 150, status.Height = 14;
  status.LockLeft = status.LockBottom = true;
  status.TextFont = "System";
  status.TextSize = 9;
  status.TextColor = 0xA00C0F;  // RGB (160, 12, 15)
  status.TextAlign = 1;
  status.Multiline = true;
  status.Selectable = false;
  status.Text = "";
  status.TabIndex = 1;

  auto& text = AddControl(std::make_unique<CustomTextArea>("EditField1"));
  text.Left = -1, text.Top = 40, text.Width = 352, text.Height = 196;
  text.LockLeft = text.LockTop = text.LockRight = text.LockBottom = true;
  text.TextFont = "System";
  text.TextSize = 16;
  text.TextColor = 0x000000;
  text.BackColor = 0xFFFFFF;
  text.Multiline = true;
  text.ReadOnly = false;
  text.Styled = false;
  text.ScrollbarVertical = true;
  text.ScrollbarHorizontal = false;
  text.HasBorder = true;
  text.UseFocusRing = false;
  text.AllowTabs = true;
  text.AllowSpellChecking = false;
  text.LimitText = 0;
  text.HideSelection = true;
  text.setAllText("");
  text.setSelectedText("");
  text.TabIndex = 2;
  // The handler's false answer lets the click go on to the text after the large character is
  // cleared.
  text.MouseDown = [this](framework::TextArea& area, int64_t x, int64_t y) {
    return EditField1_MouseDown(area, x, y);
  };

  auto& next = AddControl(std::make_unique<framework::PushButton>("PushButton3"));
  next.Caption = Localizable::kNext("");
  next.Left = 20, next.Top = 10, next.Width = 80, next.Height = 20;
  next.LockLeft = next.LockTop = true;
  next.TextFont = "System";
  next.TextSize = 0;
  // Next is the window's default button.
  next.Default = true;
  next.Cancel = false;
  next.TabIndex = 3;
  next.Action = [this](framework::PushButton& button) { PushButton3_Action(button); };

  auto& codePoint = AddControl(std::make_unique<framework::Label>("Label1"));
  codePoint.Left = 153, codePoint.Top = 10, codePoint.Width = 169, codePoint.Height = 20;
  codePoint.LockLeft = codePoint.LockTop = true;
  codePoint.TextFont = "System";
  codePoint.TextSize = 0;
  codePoint.TextColor = 0x000000;
  codePoint.TextAlign = 1;
  codePoint.Multiline = false;
  codePoint.Selectable = false;
  codePoint.Transparent = true;
  codePoint.Text = "";
  codePoint.TabIndex = 5;
}

// ---- Controls
// ------------------------------------------------------------------------------------

framework::Rectangle& ViewTextWindow::Rectangle1() const {
  return Get<framework::Rectangle>(*this, "Rectangle1");
}
framework::Label& ViewTextWindow::StaticText3() const {
  return Get<framework::Label>(*this, "StaticText3");
}
framework::Label& ViewTextWindow::StaticText1() const {
  return Get<framework::Label>(*this, "StaticText1");
}
CustomTextArea& ViewTextWindow::EditField1() const {
  return Get<CustomTextArea>(*this, "EditField1");
}
framework::PushButton& ViewTextWindow::PushButton3() const {
  return Get<framework::PushButton>(*this, "PushButton3");
}
framework::Label& ViewTextWindow::Label1() const {
  return Get<framework::Label>(*this, "Label1");
}

// ---- Menu items

std::shared_ptr<framework::MenuItem> ViewTextWindow::MenuItemNamed(const std::string& name) const {
  // Throwing here, rather than answering nullptr, keeps a missing bar apart from a missing item
  // for the accessors.
  if (!MenuBar) throw framework::NilObjectException("the window has no menu bar");
  // Depth first, each menu's items in order.
  std::vector<std::shared_ptr<framework::MenuItem>> stack{MenuBar};
  // Children are pushed last to first, so item 0 is popped first, and the walk visits items in
  // menu order with the bar itself first; for a bar File[Close, About], Edit, the order is bar,
  // File, Close, About, Edit. The first item with a matching name wins.
  while (!stack.empty()) {
    std::shared_ptr<framework::MenuItem> menu = stack.back();
    stack.pop_back();
    if (menu->Name == name) return menu;
    for (int64_t i = menu->Count() - 1; i >= 0; --i) stack.push_back(menu->Item(i));
  }
  return nullptr;
}

// When an item of that name exists but is of another type, dynamic_pointer_cast answers nullptr as
// well.
#define VIEWTEXT_MENU_ITEM(NAME, TYPE)                            \
  std::shared_ptr<TYPE> ViewTextWindow::NAME() const {            \
    return std::dynamic_pointer_cast<TYPE>(MenuItemNamed(#NAME)); \
  }
VIEWTEXT_MENU_ITEM(HelpMenu, framework::MenuItem)
VIEWTEXT_MENU_ITEM(WindowMenu, framework::MenuItem)
VIEWTEXT_MENU_ITEM(WindowBringAlltoFront, framework::MenuItem)
VIEWTEXT_MENU_ITEM(WindowSeparator1, framework::MenuItem)
VIEWTEXT_MENU_ITEM(WindowZoom, framework::MenuItem)
VIEWTEXT_MENU_ITEM(WindowMinimize, framework::MenuItem)
VIEWTEXT_MENU_ITEM(EditMenu, framework::MenuItem)
VIEWTEXT_MENU_ITEM(EditSelectAll, forMenu::CocoaMenuItemSelectAll)
VIEWTEXT_MENU_ITEM(EditSeparator2, framework::MenuItem)
VIEWTEXT_MENU_ITEM(EditClear, framework::MenuItem)
VIEWTEXT_MENU_ITEM(EditPaste, framework::MenuItem)
VIEWTEXT_MENU_ITEM(EditCopy, framework::MenuItem)
VIEWTEXT_MENU_ITEM(EditCut, framework::MenuItem)
VIEWTEXT_MENU_ITEM(EditSeparator1, framework::MenuItem)
VIEWTEXT_MENU_ITEM(EditRedo, framework::MenuItem)
VIEWTEXT_MENU_ITEM(EditUndo, framework::MenuItem)
VIEWTEXT_MENU_ITEM(FileMenu, framework::MenuItem)
VIEWTEXT_MENU_ITEM(FileQuit, framework::QuitMenuItem)
VIEWTEXT_MENU_ITEM(FileSeparator1, framework::ApplicationMenuItem)
VIEWTEXT_MENU_ITEM(FilePreferences, framework::ApplicationMenuItem)
VIEWTEXT_MENU_ITEM(AppAbout, framework::ApplicationMenuItem)
VIEWTEXT_MENU_ITEM(FileClose, framework::MenuItem)
#undef VIEWTEXT_MENU_ITEM

// ---- Events and handlers
// -------------------------------------------------------------------------

bool ViewTextWindow::EditField1_MouseDown(framework::TextArea&, int64_t, int64_t) {
  StaticText3().Text = "";
  return false;
}

void ViewTextWindow::PushButton3_Action(framework::PushButton&) {
  findNext();
}

void ViewTextWindow::AddMenuHandlers() {
  // Only Close and Undo get handlers from this window.
  AddMenuHandler("FileClose", [this] { return _FileClose_Action(); });
  AddMenuHandler("EditUndo", [this] { return _EditUndo_Action(); });
}

void ViewTextWindow::Event_Close() {
  // The record is cleared before the application is hidden; the result of hiding is discarded.
  app().IsShowViewTextWindow = false;
  (void)kit::HideMeMBS(app());
}

void ViewTextWindow::Event_EnableMenuItems() {
  // A hidden window leaves its menu items as they are.
  if (!Visible()) return;
  const auto close = FileClose();
  if (!close) throw framework::NilObjectException("FileClose is not in the menu bar");
  close->Enabled = true;
}

void ViewTextWindow::Event_Open() {}

bool ViewTextWindow::_FileClose_Action() {
  Close();
  return false;
}

bool ViewTextWindow::_EditUndo_Action() {
  // With the caret at 0 and nothing selected, the next Next search starts from the beginning of
  // the restored text.
  EditField1().SetText(pText);
  EditField1().SetSelStart(0);
  EditField1().SetSelLength(0);
  return false;
}

void ViewTextWindow::openWithText(const std::string& text) {
  ViewTextWindow& w = viewTextWindow();
  // The window stays hidden while the text and caret are set, and is shown only once both are in
  // place.
  w.SetVisible(false);
  w.EditField1().SetText(text);
  w.EditField1().SetSelStart(0);
  w.pText = text;
  w.Show();
}

// ---- The stepping search
// -------------------------------------------------------------------------

void ViewTextWindow::findNext() {
  // All three labels are cleared first, so a failed or empty search leaves no earlier result on
  // show.
  StaticText1().Text = "";
  StaticText3().Text = "";
  Label1().Text = "";
  if (EditField1().Text().empty()) {
    StaticText1().Text = kNoText;
    return;
  }
  auto view = kit::TextAreaNSTextExtensionMBS::NSTextViewMBS(EditField1());
  // The search is case-insensitive. Any negative result, including -2 after its message box, puts
  // up the no-match status.
  if (RegExMBS_LoopSearch(*view, Paste::kUncompositablePattern, true) < 0)
    StaticText1().Text = kNoneFound;
}

int64_t ViewTextWindow::RegExMBS_LoopSearch(kit::NSTextViewMBS& view, const std::string& pattern,
                                            bool caseless) {
  // The end of the selection, in the view's UTF-16 units; with the caret at the start it is 0.
  const int64_t end = view.selectedRange().MaxRange();
  const std::string& text = view.text();  // the search does not change the text
  RegExMBSMake(caseless);
  if (!reg->Compile(pattern)) {
    framework::MsgBox("RegEx Error: " + std::string(framework::kEndOfLine) + reg->ErrorMessage());
    return -2;
  }
  // The start offset is the byte size of the text before the selection's end. For example, a
  // selection ending after "aé" has end 2 in UTF-16 units but reads back as 3 bytes in UTF-8, so
  // Execute starts at 3.
  const int64_t start =
      end == 0 ? 0 : static_cast<int64_t>(forNSTextView::getTextWithPosition(view, 0, end).size());
  // A failure after the selection wraps to the start only when the text matches somewhere at all;
  // otherwise it answers -1 without a second search.
  if (reg->Execute(text, start) <= 0) {
    if (forRegExMBSGeneral::RegExMBS_Match(text, pattern, caseless))
      return RegExMBS_WrapAround(view, pattern, caseless);
    return -1;
  }
  // ShowMatch reads the offsets of the Execute call just made on reg.
  ShowMatch(view, text);
  return 0;
}

int64_t ViewTextWindow::RegExMBS_WrapAround(kit::NSTextViewMBS& view, const std::string& pattern,
                                            bool caseless) {
  const std::string& text = view.text();  // the search does not change the text
  RegExMBSMake(caseless);
  if (!reg->Compile(pattern)) {
    framework::MsgBox("RegEx Error: " + std::string(framework::kEndOfLine) + reg->ErrorMessage());
    return -2;
  }
  // The wrap-around searches the whole text from offset 0.
  if (reg->Execute(text, 0) <= 0) return -1;
  ShowMatch(view, text);
  return 0;
}

void ViewTextWindow::ShowMatch(kit::NSTextViewMBS& view, const std::string& text) {
  // The start and end of the whole match, as the regular-expression object reports them.
  const int64_t s = reg->OffsetCharacters(0);
  const int64_t e = reg->OffsetCharacters(1);
  const std::string before = framework::Left(text, s);
  // Mid counts from 1, hence s + 1; e - s is the length of the match.
  const std::string hit = framework::Mid(text, s + 1, e - s);
  // The view selects in UTF-16 units, so both lengths are converted; a single character outside
  // the Basic Multilingual Plane gives a selection two units long.
  forNSTextView::selection(view, forNSTextView::LenUTF16(before), forNSTextView::LenUTF16(hit));
  StaticText3().Text = hit;
  // Only the first character of the match is turned into a code point, for example "U+0301".
  Label1().Text = "U+" + forCodePoint::CharacterToCodepoint(hit);
}

void ViewTextWindow::RegExMBSMake(bool caseless) {
  // Each search replaces the previous object. The options are case folding as asked, ^ and $ at
  // line breaks, and any newline convention.
  reg = std::make_shared<kit::RegExMBS>();
  reg->CompileOptionCaseLess = caseless;
  reg->CompileOptionMultiline = true;
  reg->CompileOptionUngreedy = false;
  reg->CompileOptionNewLineAny = true;
}

ViewTextWindow& viewTextWindow() {
  // An open window is reused even when hidden; otherwise a new one is registered and answered.
  if (auto* open = dynamic_cast<ViewTextWindow*>(framework::FindWindow(kWindowName))) return *open;
  return framework::AddWindow(std::make_shared<ViewTextWindow>());
}
