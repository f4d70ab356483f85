// Steps around the paste: what the clipboard holds, how the user answers the paste warning, and
// what the text inspection window shows.
#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <cstdio>
#include <string>

#include "app/console/Host.h"
#include "app/console/Scenario.h"
#include "engine/Paste.h"
#include "inspector/ViewTextWindow.h"
#include "platform/desk/desk.h"
#include "platform/framework/EncodedString.h"

namespace console {
namespace {

// The text with line ends, controls and characters that do not show on their own (marks,
// private use, format characters, unusual spaces, invalid bytes) written as escapes.
std::string Shown(const std::string& text) {
  // Escapes are built into a separate string, and the whole result is quoted only at the end.
  std::string out;
  const auto* s = reinterpret_cast<const uint8_t*>(text.data());
  const auto length = static_cast<int32_t>(text.size());
  for (int32_t i = 0; i < length;) {
    const int32_t start = i;
    UChar32 c = 0;
    // U8_NEXT reads one UTF-8 character starting at i and moves i past it; on an ill-formed
    // sequence it sets c to a negative value.
    U8_NEXT(s, i, length, c);
    char hex[16];
    // An invalid sequence is shown one byte at a time. Resetting i to start + 1 means the bytes
    // after the first are read again. For example, "\xC3(" gives \xC3 and then a plain "(".
    if (c < 0) {
      std::snprintf(hex, sizeof hex, "\\x%02X", s[start]);
      out += hex;
      i = start + 1;
      continue;
    }
    // Backslash and quote are escaped as well, so text that already contains \n or a quote cannot
    // be confused with an escape.
    if (c == '\n')
      out += "\\n";
    else if (c == '\r')
      out += "\\r";
    else if (c == '\t')
      out += "\\t";
    else if (c == '\\')
      out += "\\\\";
    else if (c == '"')
      out += "\\\"";
    else {
      const int8_t type = u_charType(c);
      const bool invisible =
          type == U_NON_SPACING_MARK || type == U_ENCLOSING_MARK ||
          type == U_COMBINING_SPACING_MARK || type == U_PRIVATE_USE_CHAR || type == U_FORMAT_CHAR ||
          type == U_CONTROL_CHAR || type == U_LINE_SEPARATOR || type == U_PARAGRAPH_SEPARATOR ||
          type == U_UNASSIGNED || (type == U_SPACE_SEPARATOR && c != ' ') || c == 0xFFFD ||
          (c >= 0x1F1E6 && c <= 0x1F1FF) || (c >= 0x1F3FB && c <= 0x1F3FF);
      if (invisible) {
        std::snprintf(hex, sizeof hex, "\\u{%X}", static_cast<unsigned>(c));
        out += hex;
      } else {
        // A visible character is copied as its original bytes, not re-encoded.
        out.append(text, static_cast<size_t>(start), static_cast<size_t>(i - start));
      }
    }
  }
  return "\"" + out + "\"";
}

// clipboard text "TEXT" [ENCODING] | bytes ENCODING "BYTES" | picture | empty | show
const Steps clipboard(
    "clipboard",
    "clipboard text \"TEXT\" [ENCODING] | bytes ENCODING \"BYTES\" | picture | empty | show",
    [](const Step& step, Output& out) {
      // Checking 1 to 3 first guarantees that args[0] exists before the first word is read.
      RequireArgs(step, 1, 3);
      desk::Desk& d = desk::desk();
      const std::string& what = step.args[0];
      if (what == "text" || what == "bytes") {
        RequireArgs(step, 2, 3);
        std::string encoding = framework::Encodings::UTF8;
        std::string bytes;
        if (what == "text") {
          if (step.args.size() == 3) encoding = step.args[2];
          if (!framework::IsKnownEncoding(encoding))
            throw StepError("unknown encoding " + encoding);
          // The TEXT word is UTF-8, like the scenario, and is converted into ENCODING. So "あ"
          // stored as UTF-8 is logged as 3 bytes.
          bytes = framework::EncodedString(step.args[1], framework::Encodings::UTF8)
                      .ConvertEncoding(encoding)
                      .Bytes();
        } else {
          // BYTES is stored exactly as written, without conversion. Its \x escapes can therefore
          // hold bytes that are invalid in ENCODING.
          RequireArgs(step, 3, 3);
          encoding = step.args[1];
          if (!framework::IsKnownEncoding(encoding))
            throw StepError("unknown encoding " + encoding);
          bytes = step.args[2];
        }
        // This replaces whatever the clipboard held before.
        d.clipboard = desk::Clipboard{desk::Clipboard::Kind::Text, bytes, encoding};
        d.Log("clipboard", "text, " + std::to_string(bytes.size()) + " bytes in " + encoding);
      } else if (what == "picture") {
        RequireArgs(step, 1, 1);
        d.clipboard = desk::Clipboard{desk::Clipboard::Kind::Picture, "", ""};
        d.Log("clipboard", "a picture");
      } else if (what == "empty") {
        RequireArgs(step, 1, 1);
        d.clipboard = desk::Clipboard{};
        d.Log("clipboard", "empty");
      } else if (what == "show") {
        RequireArgs(step, 1, 1);
        // For text, the stored bytes are decoded from their encoding back into UTF-8 and then
        // escaped, so a bad or invisible character stays readable in the transcript.
        switch (d.clipboard.kind) {
          case desk::Clipboard::Kind::Empty:
            out.Line("clipboard: empty");
            break;
          case desk::Clipboard::Kind::Picture:
            out.Line("clipboard: a picture");
            break;
          case desk::Clipboard::Kind::Text:
            out.Line(
                "clipboard: text in " + d.clipboard.encoding + " " +
                Shown(framework::EncodedString(d.clipboard.bytes, d.clipboard.encoding).ToUTF8()));
            break;
        }
      } else {
        // Any other first word ends up here.
        throw StepError("clipboard text, bytes, picture, empty or show");
      }
    });

// The user's answer to the next paste warning, by the caption of the button pressed.
const Steps warningAnswer("answer-warning", "answer-warning review|cancel|paste",
                          [](const Step& step, Output&) {
                            RequireArgs(step, 1, 1);
                            const std::string& a = step.args[0];
                            // Each word maps to the caption of one of the warning's buttons. The
                            // answer is only queued for the next dialog, and if no dialog ever
                            // uses it, Run fails the scenario.
                            if (a == "review")
                              desk::desk().AnswerNextDialog("確認する");
                            else if (a == "cancel")
                              desk::desk().AnswerNextDialog("中止");
                            else if (a == "paste")
                              desk::desk().AnswerNextDialog("ペースト");
                            else
                              throw StepError("answer-warning review, cancel or paste");
                          });

// The paste command itself, as its hot key runs it (the trimming variant with "trim").
const Steps runPaste("run-paste", "run-paste [trim]", [](const Step& step, Output&) {
  RequireArgs(step, 0, 1);
  // With one argument allowed, a single word other than trim is an error, so trim is true exactly
  // when that one word is present.
  if (step.args.size() == 1 && step.args[0] != "trim") throw StepError("run-paste [trim]");
  const bool trim = step.args.size() == 1;
  RequireApplicationRunning();
  // The paste is posted to the desktop queue instead of being called directly. It then runs with
  // everything it causes when the step's queued work is drained.
  desk::desk().Post(trim ? "paste and trim" : "paste", [trim] { Paste::RunPaste(trim); });
});

// inspector  (shows the inspection window)  |  inspector close  (the user closes it)
const Steps inspector("inspector", "inspector [close]", [](const Step& step, Output& out) {
  RequireArgs(step, 0, 1);
  if (!step.args.empty() && step.args[0] != "close") throw StepError("inspector [close]");
  RequireApplicationRunning();
  // The result is null when no window has that name, or when the window found is not a
  // ViewTextWindow.
  auto* w = dynamic_cast<ViewTextWindow*>(framework::FindWindow("ViewTextWindow"));
  if (step.args.empty()) {
    if (!w) {
      out.Line("inspection window: none");
      return;
    }
    // The selection is printed as start+length, for example "selection 3+2".
    out.Line(std::string("inspection window: ") + (w->Visible() ? "shown" : "hidden") + ", text " +
             Shown(w->EditField1().Text()) + ", selection " +
             std::to_string(w->EditField1().SelStart()) + "+" +
             std::to_string(w->EditField1().SelLength()));
    return;
  }
  // Closing needs a window, whereas the bare form only reports that there is none.
  if (!w) throw StepError("there is no inspection window to close");
  // The user presses its close button: only in sight, and a modal session of another window
  // blocks it, as it does for close-window.
  RequireWithinReach(*w);
  if (!w->TakesUserInput()) throw StepError(w->Name() + " is blocked by a modal window");
  // When the posted action runs, it looks the window up again instead of keeping w. If the window
  // is already gone by then, nothing is closed.
  desk::desk().Post("close window", [] {
    if (framework::Window* open = framework::FindWindow("ViewTextWindow")) open->Close();
  });
});

const Steps display("display", "display  (shows the display's gamma level)",
                    [](const Step& step, Output& out) {
                      RequireArgs(step, 0, 0);
                      // The gamma value is printed as held on the desktop; the step takes no
                      // arguments.
                      out.Line("display gamma " + std::to_string(desk::desk().gammaIntensity));
                    });

}  // namespace
}  // namespace console
