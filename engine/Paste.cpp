#include "engine/Paste.h"

#include <unicode/ucptrie.h>
#include <unicode/umutablecptrie.h>
#include <unicode/uniset.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <cstring>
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

namespace Paste {

bool GoNext = false;
const desk::ModuleState state("Paste", GoNext);

namespace {

// The uncompositable characters as tables of code points, for a check that reads each code point
// of the text once. kUncompositablePattern stays the one definition: the tables hold exactly the
// code points in which the regular-expression engine, configured as for the check itself, finds
// the pattern. The engine is asked once per process, at the first check, over every code point
// in order, for runs of matches.
class UncompositableCharacters {
 public:
  // What the engine answers for a search that found nothing.
  static constexpr int64_t kNoMatch = -1;

  UncompositableCharacters() {
    kit::RegExMBS engine(0);
    engine.CompileOptionCaseLess = false;
    engine.CompileOptionMultiline = true;
    engine.CompileOptionUngreedy = false;
    engine.CompileOptionNewLineAny = true;
    // Runs of matches, taken whole without backtracking (a run of private-use characters is
    // thousands long).
    if (!engine.Compile(std::string("(?:") + kUncompositablePattern + ")++")) return;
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
      for (int64_t start = 0; start < static_cast<int64_t>(block.size());
           start = engine.Offset(1)) {
        const int64_t found = engine.Execute(block, start);
        // The search itself failed (a limit of the engine): the table cannot be trusted.
        if (found < kNoMatch) return;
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
    // A table of the code points for one lookup per code point, straight from the UTF-8 bytes.
    // Malformed bytes read as no code point at all, as the engine never matches them.
    UErrorCode status = U_ZERO_ERROR;
    UMutableCPTrie* building = umutablecptrie_open(0, 0, &status);
    for (int32_t r = 0; r < set.getRangeCount() && U_SUCCESS(status); ++r)
      umutablecptrie_setRange(building, set.getRangeStart(r), set.getRangeEnd(r), 1, &status);
    trie_ =
        umutablecptrie_buildImmutable(building, UCPTRIE_TYPE_FAST, UCPTRIE_VALUE_BITS_8, &status);
    umutablecptrie_close(building);
    if (U_FAILURE(status)) {
      ucptrie_close(trie_);
      trie_ = nullptr;
    }
    asciiInSet_ = set.containsSome(0, 0x7F);
    // Most of a Japanese text is three-byte sequences: for each lead and second byte, which of
    // the 64 possible third bytes complete a code point of the set. Ill-formed triples (overlong
    // forms, surrogates) complete none.
    for (uint8_t lead = 0xE0; lead < 0xF0; ++lead) {
      for (uint8_t second = 0x80; second < 0xC0; ++second) {
        uint64_t& thirds = thirdsInSet_[PairIndex(lead, second)];
        for (uint8_t third = 0x80; third < 0xC0; ++third) {
          const uint8_t bytes[] = {lead, second, third};
          int32_t at = 0;
          UChar32 cp = 0;
          U8_NEXT(bytes, at, 3, cp);
          if (at == 3 && cp >= 0 && set.contains(cp)) thirds |= uint64_t{1} << (third & 0x3F);
        }
      }
    }
  }
  ~UncompositableCharacters() { ucptrie_close(trie_); }
  UncompositableCharacters(const UncompositableCharacters&) = delete;
  UncompositableCharacters& operator=(const UncompositableCharacters&) = delete;

  // Whether the table answers for the engine; otherwise the engine is asked each time.
  bool Usable() const { return trie_ != nullptr; }

  bool AnyIn(const std::string& text) const {
    const auto* p = reinterpret_cast<const uint8_t*>(text.data());
    const uint8_t* const end = p + text.size();
    while (p < end) {
      if (U8_IS_SINGLE(*p) && !asciiInSet_) {
        // Runs of ASCII are passed eight bytes at a time.
        ++p;
        uint64_t eight = 0;
        while (end - p >= 8 && (std::memcpy(&eight, p, 8), (eight & 0x8080808080808080u) == 0))
          p += 8;
        continue;
      }
      // A lead byte of three and two trail bytes are answered by the table and passed whole: no
      // other code point can begin inside them, well-formed or not.
      if (*p >= 0xE0 && *p < 0xF0 && end - p >= 3 && U8_IS_TRAIL(p[1]) && U8_IS_TRAIL(p[2])) {
        if ((thirdsInSet_[PairIndex(p[0], p[1])] >> (p[2] & 0x3F) & 1) != 0) return true;
        p += 3;
        continue;
      }
      uint8_t value = 0;
      UCPTRIE_FAST_U8_NEXT(trie_, UCPTRIE_8, p, end, value);
      if (value != 0) return true;
    }
    return false;
  }

 private:
  static size_t PairIndex(uint8_t lead, uint8_t second) {
    return static_cast<size_t>((lead & 0x0F) << 6 | (second & 0x3F));
  }

  UCPTrie* trie_ = nullptr;
  bool asciiInSet_ = true;
  uint64_t thirdsInSet_[16 * 64] = {};
};

const UncompositableCharacters& Uncompositable() {
  static const UncompositableCharacters characters;
  return characters;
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
  const UncompositableCharacters& characters = Uncompositable();
  if (characters.Usable()) return characters.AnyIn(text);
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
