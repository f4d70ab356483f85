#include "engine/Paste.h"

#include <unicode/uniset.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <memory>
#include <optional>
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
#include "platform/kit/RegExMBS.h"
#include "platform/text/CodePointScan.h"

namespace Paste {

bool GoNext = false;
const desk::ModuleState state("Paste", GoNext);

namespace {

// The uncompositable characters as a set of code points, for a check that reads each code
// point of the text once. kUncompositablePattern stays the one definition: the set holds exactly
// the code points in which the regular-expression engine, configured as for the check itself,
// finds the pattern. The engine is asked once per process, at the first check, over every code
// point in order, for runs of matches. An empty answer means the engine failed and the set
// cannot be trusted.
std::optional<icu::UnicodeSet> UncompositableSet() {
  // What the engine answers for a search that found nothing.
  constexpr int64_t kNoMatch = -1;
  kit::RegExMBS engine(0);
  engine.CompileOptionCaseLess = false;
  engine.CompileOptionMultiline = true;
  engine.CompileOptionUngreedy = false;
  engine.CompileOptionNewLineAny = true;
  // Runs of matches, taken whole without backtracking (a run of private-use characters is
  // thousands long).
  if (!engine.Compile(std::string("(?:") + kUncompositablePattern + ")++")) return std::nullopt;
  icu::UnicodeSet set;
  // Blocks of code points keep each search's text short, and long enough for the engine to
  // compile the pattern to machine code.
  constexpr UChar32 kBlock = 8192;
  std::string block;
  for (UChar32 first = 0; first <= 0x10FFFF; first += kBlock) {
    block.clear();
    for (UChar32 cp = first; cp < first + kBlock; ++cp) {
      if (U_IS_SURROGATE(cp)) continue;
      char bytes[U8_MAX_LENGTH];
      int32_t length = 0;
      U8_APPEND_UNSAFE(bytes, length, cp);
      block.append(bytes, static_cast<size_t>(length));
    }
    for (int64_t start = 0; start < static_cast<int64_t>(block.size()); start = engine.Offset(1)) {
      const int64_t found = engine.Execute(block, start);
      if (found < kNoMatch) return std::nullopt;
      if (found <= 0) break;
      const int32_t matchStart = static_cast<int32_t>(engine.Offset(0));
      int32_t matchEnd = static_cast<int32_t>(engine.Offset(1));
      if (matchEnd <= matchStart) break;
      UChar32 firstMatched = 0;
      UChar32 lastMatched = 0;
      int32_t at = matchStart;
      U8_NEXT_UNSAFE(block.data(), at, firstMatched);
      U8_PREV_UNSAFE(block.data(), matchEnd, lastMatched);
      set.add(firstMatched, lastMatched);
    }
  }
  return set;
}

// The scan of the set, or none when the engine or the tables failed; the engine is then asked
// at each check.
const text::CodePointScan* Uncompositable() {
  static const std::unique_ptr<text::CodePointScan> scan =
      []() -> std::unique_ptr<text::CodePointScan> {
    const std::optional<icu::UnicodeSet> set = UncompositableSet();
    if (!set) return nullptr;
    auto made = std::make_unique<text::CodePointScan>(*set);
    if (!made->Usable()) return nullptr;
    return made;
  }();
  return scan.get();
}

// Activation takes effect when the window server gets to it, not inside the call that asks for
// it: the paste waits for the layout application to be in front, handling events meanwhile,
// for at most about two seconds. Answers whether it is in front.
bool WaitUntilInDesignIsFront() {
  constexpr int kRounds = 200;
  constexpr int64_t kMillisecondsPerRound = 10;
  for (int i = 0; i < kRounds && !InDesign::IsFrontmost(); ++i)
    app().DoEvents(kMillisecondsPerRound);
  return InDesign::IsFrontmost();
}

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

// Each step hands its text on to the next, which works in the same buffer.
std::string CleanText(framework::EncodedString clipboardText, bool trim) {
  std::string text = std::move(clipboardText).ToUTF8();
  text = framework::ReplaceLineEndings(std::move(text), framework::EndOfLine::UNIX);
  text = UnicodeNormalization::NFC_SafetyOfWellFormed(std::move(text));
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
  if (const text::CodePointScan* scan = Uncompositable()) return scan->AnyIn(text);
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
    // When it does not (it quit, or the user went to another application), nothing is set.
    Gloval::SetInDesignFront();
    if (!WaitUntilInDesignIsFront()) GoNext = false;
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
