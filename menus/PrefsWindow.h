// The preferences window: edits staged copies of the fifteen settings and commits them on Save.
//
// Open copies each setting into its control and into a staged property; the controls' handlers
// change only the staged properties; Save writes all of them back, rebuilds the show/hide data,
// persists the settings and closes the window; Cancel closes it. Whenever the window closes the
// application hides itself, so that the application in front before it comes back.
#pragma once

#include <cstdint>

#include "platform/framework/CheckBox.h"
#include "platform/framework/GroupBox.h"
#include "platform/framework/Label.h"
#include "platform/framework/PopupMenu.h"
#include "platform/framework/PushButton.h"
#include "platform/framework/Window.h"

class PrefsWindow : public framework::Window {
 public:
  // The class of the eight layout-aid check boxes, one control set told apart by Index.
  class ShowHide : public framework::CheckBox {
   public:
    explicit ShowHide(int64_t index);
  };

  PrefsWindow();

  virtual void Layout() override;
  virtual void CreateControls() override;
  virtual void _CreateControls0();
  virtual void CheckBox4_Action(framework::CheckBox& control);
  virtual void CheckBox4_Open(framework::Control& control);
  // Save.
  virtual void PushButton1_Action(framework::PushButton& control);
  // Cancel.
  virtual void PushButton2_Action(framework::PushButton& control);
  virtual void CheckBox1_Action(framework::CheckBox& control);
  virtual void CheckBox2_Action(framework::CheckBox& control);
  virtual void CheckBox3_Action(framework::CheckBox& control);
  virtual void CheckBox5_Action(framework::CheckBox& control);
  virtual void ShowHide_Action(framework::CheckBox& control);
  virtual void PopupMenu1_Change(framework::PopupMenu& control);
  virtual void CheckBoxUseOlePaste_Action(framework::CheckBox& control);
  virtual void Event_Open() override;
  virtual void Event_Close() override;

  // The window's controls, by name (and index for the control set).
  framework::CheckBox& CheckBox4() const;
  framework::PushButton& PushButton1() const;
  framework::PushButton& PushButton2() const;
  framework::CheckBox& CheckBox1() const;
  framework::CheckBox& CheckBox2() const;
  framework::CheckBox& CheckBox3() const;
  framework::CheckBox& CheckBox5() const;
  framework::Label& StaticText2() const;
  framework::Label& StaticText3() const;
  framework::Label& StaticText4() const;
  framework::GroupBox& GroupBox1() const;
  class ShowHide& ShowHide(int64_t index) const;
  framework::PopupMenu& PopupMenu1() const;
  framework::CheckBox& CheckBoxUseOlePaste() const;

 private:
  // Staged settings, used only inside the window.
  bool myShowGuides = false;
  bool myShowFrameEdges = false;
  bool myShowCharacterCount = false;
  bool myShowInvisibles = false;
  bool myShowFrameGrids = false;
  bool myShowLayoutGrids = false;
  bool myShowBaselineGrid = false;
  bool myShowDocumentGrid = false;
  bool myTextPaste = false;
  bool myViewFit = false;
  bool myShowHide = false;
  int64_t myShowHideFkey = 0;
  bool myZoom = false;
  bool myKillHelp = false;
  bool mUseOldPaste = false;

  // The staged property of a layout-aid index (0 to 7), or nullptr.
  bool* StagedShowHide(int64_t index);
};

// The open preferences window, or a new one when there is none.
PrefsWindow& prefsWindow();
