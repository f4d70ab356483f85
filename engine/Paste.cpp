#include "engine/Paste.h"

#include <string>
#include <utility>

#include "engine/App.h"
#include "engine/Gloval.h"
#include "engine/InDesign.h"
#include "engine/UnicodeNormalization.h"
#include "engine/forPlefs.h"
#include "engine/forRegExMBSGeneral.h"
#include "inspector/ViewTextWindow.h"
#include "platform/desk/ModuleState.h"
#include "platform/framework/Clipboard.h"
#include "platform/framework/EncodedString.h"
#include "platform/framework/MessageDialog.h"
#include "platform/framework/TextFunctions.h"
#include "platform/kit/DisplayMBS.h"

namespace Paste {

bool GoNext = false;
const desk::ModuleState state("Paste", GoNext);

namespace {

void FadeGammaTo(int64_t intensity) {
  std::shared_ptr<kit::DisplayMBS> display = kit::ResolutionPluginGlobalsMBS::GetDisplayMBS(0);
  if (display) display->FadeGammaTo(intensity, 0, 0, 0, 80);
}

}  // namespace

void RunPaste(bool trim) {
  framework::Clipboard clipboard;
  if (!clipboard.TextAvailable()) return;
  GoNext = true;
  framework::EncodedString clipboardText = clipboard.Text();
  if (clipboardText.LenB() > 0) SetTextToInDesign(CleanText(std::move(clipboardText), trim));
  clipboard.Close();
}

// Each step hands its text on to the next: only the normalisation writes a new one.
std::string CleanText(framework::EncodedString clipboardText, bool trim) {
  std::string text = std::move(clipboardText).ToUTF8();
  text = framework::ReplaceLineEndings(std::move(text), framework::EndOfLine::UNIX);
  text = UnicodeNormalization::NFC_Safety(text);
  text = framework::ReplaceLineEndings(std::move(text), framework::EndOfLine::Macintosh);
  if (trim) text = framework::Trim(std::move(text));
  return text;
}

void SetTextToInDesign(const std::string& text) {
  if (HasBadCharacter(text)) ShowAlertHasCombining(text);
  if (!GoNext) return;
  FadeGammaDown();
  if (forPlefs::prefsUseOldPaste) {
    InDesign::SetText_OLD(text);
  } else {
    InDesign::SetText(text);
  }
  FadeGammaUP();
}

bool HasBadCharacter(const std::string& text) {
  if (text.empty()) return false;
  return forRegExMBSGeneral::RegExMBS_Match(text, kUncompositablePattern, false);
}

void ShowAlertHasCombining(const std::string& text) {
  if (app().IsShowViewTextWindow) {
    viewTextWindow().SetVisible(false);
    app().IsShowViewTextWindow = false;
  }

  framework::MessageDialog dialog;
  dialog.Icon = framework::MessageDialog::kIconCaution;
  dialog.ActionButton.Caption = "確認する";
  dialog.CancelButton.Visible = true;
  dialog.CancelButton.Caption = "中止";
  dialog.AlternateActionButton.Visible = true;
  dialog.AlternateActionButton.Caption = "ペースト";
  dialog.Message = "ペーストする文字に合成できない文字があります。";
  dialog.Explanation = "合成できない文字は使用を避けた方がよいでしょう。";

  Gloval::SetMyFront();
  const framework::MessageDialogButton& chosen = dialog.ShowModal();
  if (&chosen == &dialog.ActionButton) {
    GoNext = false;
    ViewTextWindow::openWithText(text);
    Gloval::SetMyFront();
    app().IsShowViewTextWindow = true;
  } else if (&chosen == &dialog.AlternateActionButton) {
    GoNext = true;
    // The warning brought the own application forward, and the set-text scripts reach the
    // layout application only while it is in front: it comes back before the text is set.
    Gloval::SetInDesignFront();
  } else if (&chosen == &dialog.CancelButton) {
    GoNext = false;
    Gloval::SetInDesignFront();
  }
}

void FadeGammaDown() {
  FadeGammaTo(850);
}

void FadeGammaUP() {
  FadeGammaTo(1000);
}

}  // namespace Paste
