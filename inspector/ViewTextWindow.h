// The text inspection window: shows the text that the paste warning held back, so that the user
// can find the characters the layout application cannot compose. Each press of Next selects the
// next such character after the selection, wrapping to the start, and shows it enlarged with its
// code point. One shared instance.
#pragma once

#include <memory>
#include <string>

#include "inspector/CustomTextArea.h"
#include "menus/forMenu.h"
#include "platform/framework/Label.h"
#include "platform/framework/Menu.h"
#include "platform/framework/PushButton.h"
#include "platform/framework/Rectangle.h"
#include "platform/framework/Window.h"
#include "platform/kit/NSTextViewMBS.h"
#include "platform/kit/RegExMBS.h"

class ViewTextWindow : public framework::Window {
 public:
  ViewTextWindow();

  // The text the window was last opened with; Undo puts it back.
  std::string pText;

  // Opens the shared instance with the text: hidden while the text is set, caret at the start.
  static void openWithText(const std::string& text);

  // ---- Set-up ----------------------------------------------------------------------------
  void Layout() override;
  void CreateControls() override;
  virtual void _CreateControls0();

  // ---- Controls ----------------------------------------------------------------------------
  virtual framework::Rectangle& Rectangle1() const;
  virtual framework::Label& StaticText3() const;  // the found character, enlarged
  virtual framework::Label& StaticText1() const;  // the status line
  virtual CustomTextArea& EditField1() const;
  virtual framework::PushButton& PushButton3() const;  // Next
  virtual framework::Label& Label1() const;            // "U+" and the code point

  // ---- Control events ----------------------------------------------------------------------
  // A click in the text clears the large character; the click goes on to the text.
  virtual bool EditField1_MouseDown(framework::TextArea& area, int64_t x, int64_t y);
  virtual void PushButton3_Action(framework::PushButton& button);

  // ---- Menu items of the window's menu bar, found by name ---------------------------------
  // Each raises framework::NilObjectException when the window has no menu bar, and answers
  // nullptr when the bar has no item of its name.
  virtual std::shared_ptr<framework::MenuItem> HelpMenu() const;
  virtual std::shared_ptr<framework::MenuItem> WindowMenu() const;
  virtual std::shared_ptr<framework::MenuItem> WindowBringAlltoFront() const;
  virtual std::shared_ptr<framework::MenuItem> WindowSeparator1() const;
  virtual std::shared_ptr<framework::MenuItem> WindowZoom() const;
  virtual std::shared_ptr<framework::MenuItem> WindowMinimize() const;
  virtual std::shared_ptr<framework::MenuItem> EditMenu() const;
  virtual std::shared_ptr<forMenu::CocoaMenuItemSelectAll> EditSelectAll() const;
  virtual std::shared_ptr<framework::MenuItem> EditSeparator2() const;
  virtual std::shared_ptr<framework::MenuItem> EditClear() const;
  virtual std::shared_ptr<framework::MenuItem> EditPaste() const;
  virtual std::shared_ptr<framework::MenuItem> EditCopy() const;
  virtual std::shared_ptr<framework::MenuItem> EditCut() const;
  virtual std::shared_ptr<framework::MenuItem> EditSeparator1() const;
  virtual std::shared_ptr<framework::MenuItem> EditRedo() const;
  virtual std::shared_ptr<framework::MenuItem> EditUndo() const;
  virtual std::shared_ptr<framework::MenuItem> FileMenu() const;
  virtual std::shared_ptr<framework::QuitMenuItem> FileQuit() const;
  virtual std::shared_ptr<framework::ApplicationMenuItem> FileSeparator1() const;
  virtual std::shared_ptr<framework::ApplicationMenuItem> FilePreferences() const;
  virtual std::shared_ptr<framework::ApplicationMenuItem> AppAbout() const;
  virtual std::shared_ptr<framework::MenuItem> FileClose() const;

  // ---- Window events -----------------------------------------------------------------------
  void AddMenuHandlers() override;
  // Closing clears the application's record that the window is shown and hides the application.
  void Event_Close() override;
  void Event_EnableMenuItems() override;
  void Event_Open() override;

  // ---- Menu handlers -----------------------------------------------------------------------
  virtual bool _FileClose_Action();
  // Puts back the whole text the window was opened with, caret at the start.
  virtual bool _EditUndo_Action();

  // Selects the next uncompositable character after the selection, wrapping to the start, and
  // shows it; the status line tells when the text is empty or holds none.
  void findNext();

 private:
  friend class ViewTextWindowSearch;  // tests reach the searches with other patterns

  // 0: found and shown; -1: none; -2: the pattern does not compile.
  int64_t RegExMBS_LoopSearch(kit::NSTextViewMBS& view, const std::string& pattern, bool caseless);
  int64_t RegExMBS_WrapAround(kit::NSTextViewMBS& view, const std::string& pattern, bool caseless);
  void RegExMBSMake(bool caseless);
  // Selects, reveals and shows the match that `reg` holds in the text.
  void ShowMatch(kit::NSTextViewMBS& view, const std::string& text);
  // The item of this name in the window's menu bar (see the accessors).
  std::shared_ptr<framework::MenuItem> MenuItemNamed(const std::string& name) const;

  // The regular-expression object of the latest search; none until the first.
  std::shared_ptr<kit::RegExMBS> reg;
};

// The open inspection window, hidden or shown; a new one when there is none (never made, or
// closed).
ViewTextWindow& viewTextWindow();
