/*
 * Keeps the framework's text area in step with a native scroll view that holds a text view. Every
 * accessor goes through TextView, which first sizes the text view to the control and applies the
 * font and the editable flag. Then it reads or writes the UTF-16 text. The selection calls convert
 * between character counts and UTF-16 units with the two local helpers. Keys and clicks from the
 * desktop are passed on to the text view, and Look reports the lines in sight.
 */
#include "platform/framework/TextArea.h"

#include <unicode/ustring.h>
#include <unicode/utf16.h>

#include <algorithm>

#include "platform/appkit/Utf16.h"
#include "platform/desk/desk.h"
#include "platform/framework/Window.h"

namespace framework {

namespace {

// The width taken from the text view when the vertical scroller is on.
constexpr double kScrollerWidth = 15;

// The UTF-16 position of a character offset, and the other way round.
uint64_t UnitsOf(const std::u16string& s, int64_t characters) {
  size_t i = 0;
  // U16_FWD_N stops at the string's end, so a count past the text gives s.size(). For example,
  // "a😀b" with 2 characters gives 3 units.
  if (characters > 0) U16_FWD_N(s.data(), i, s.size(), static_cast<uint64_t>(characters));
  return i;
}

int64_t CharactersOf(const std::u16string& s, uint64_t units) {
  // Units past the end are capped at the string's size before counting code points.
  return u_countChar32(s.data(), static_cast<int32_t>(std::min<uint64_t>(units, s.size())));
}

}  // namespace

TextArea::TextArea(std::string name) : Control(std::move(name)) {}

appkit::Id TextArea::MakeNativeView() const {
  auto scroll = std::make_shared<appkit::NSScrollView>();
  scroll->setDocumentView(std::make_shared<appkit::NSTextView>());
  return scroll;
}

std::shared_ptr<appkit::NSTextView> TextArea::TextView() const {
  auto scroll = std::static_pointer_cast<appkit::NSScrollView>(Handle());
  auto view = std::static_pointer_cast<appkit::NSTextView>(scroll->documentView());
  const double scroller = ScrollbarVertical ? kScrollerWidth : 0;
  view->setFrameSize(appkit::NSSize{std::max(0.0, static_cast<double>(Width) - scroller),
                                    static_cast<double>(Height)});
  // The font is set again only when the name or the effective size differs; a TextSize of 0 or
  // less is compared as 13.
  if (view->fontName() != TextFont || view->fontSize() != (TextSize > 0 ? TextSize : 13))
    view->setFont(TextFont, TextSize);
  view->setEditable(!ReadOnly);
  return view;
}

std::string TextArea::Text() const {
  return TextView()->text();
}

void TextArea::SetText(const std::string& text) {
  TextView()->setString(appkit::ToUTF16(text));
}

int64_t TextArea::SelStart() const {
  auto view = TextView();
  return CharactersOf(view->string(), view->selectedRange().location);
}

int64_t TextArea::SelLength() const {
  auto view = TextView();
  const appkit::NSRange r = view->selectedRange();
  return CharactersOf(view->string(), r.max()) - CharactersOf(view->string(), r.location);
}

void TextArea::SetSelStart(int64_t start) {
  auto view = TextView();
  const std::u16string& s = view->string();
  const int64_t length = CharactersOf(s, s.size());
  start = std::clamp<int64_t>(start, 0, length);
  // The old length is cut to what remains after the new start; for example, with 10 characters,
  // length 4 and start 8, 2 are kept.
  const int64_t selLength = std::min(SelLength(), length - start);
  const uint64_t from = UnitsOf(s, start);
  view->setSelectedRange(appkit::NSRange{from, UnitsOf(s, start + selLength) - from});
}

void TextArea::SetSelLength(int64_t length) {
  auto view = TextView();
  const std::u16string& s = view->string();
  const int64_t start = SelStart();
  // Clamped to what remains after the current start, so a negative length leaves an empty
  // selection at the start.
  length = std::clamp<int64_t>(length, 0, CharactersOf(s, s.size()) - start);
  const uint64_t from = UnitsOf(s, start);
  view->setSelectedRange(appkit::NSRange{from, UnitsOf(s, start + length) - from});
}

std::string TextArea::SelText() const {
  auto view = TextView();
  return appkit::ToUTF8(view->textStorage().attributedSubstringFromRange(view->selectedRange()));
}

void TextArea::SetSelText(const std::string& text) {
  TextView()->insertText(appkit::ToUTF16(text));
}

void TextArea::SelectAll() {
  TextView()->selectAll();
}

bool TextArea::WantsKey(const std::string& key) const {
  return (key == "Return" && Multiline) || (key == "Tab" && AllowTabs);
}

bool TextArea::KeyDown(const std::string& key) {
  // The view acts on named keys, types the text of any other (one character, or a few from an
  // input method) and ignores combinations it has no key binding for.
  if (key.empty()) return false;
  TextView()->keyDown(key);
  return true;
}

void TextArea::ClickAtPosition(int64_t position) {
  // A click in an area without a window, or in a window blocked by a modal session, is only
  // logged.
  if (!TrueWindow() || !TrueWindow()->TakesUserInput()) {
    desk::desk().Log("window", "click in " + DisplayName() + " ignored");
    return;
  }
  auto view = TextView();
  // The position is clamped to 0..textLength units; for example, -3 becomes 0, and anything past
  // the end becomes the end.
  const uint64_t at =
      std::min<uint64_t>(static_cast<uint64_t>(std::max<int64_t>(0, position)), view->textLength());
  const appkit::NSPoint point = view->pointOfPosition(at);
  desk::desk().Log("window", "click in " + DisplayName() + " at character " + std::to_string(at));
  // MouseDown gets the point of that character; a true answer skips both the focus change and the
  // view's click.
  if (MouseDown && MouseDown(*this, static_cast<int64_t>(point.x), static_cast<int64_t>(point.y)))
    return;
  SetFocus();
  view->clickAtPosition(at);
}

void TextArea::Clicked() {
  // Clicking at textLength puts the caret after the last character.
  ClickAtPosition(static_cast<int64_t>(TextView()->textLength()));
}

desk::ControlLook TextArea::Look() const {
  desk::ControlLook look = Control::Look();
  // What the user sees of the text: the lines in sight.
  auto view = TextView();
  const uint64_t first = view->firstLineInSight();
  const uint64_t last = std::min(view->lineCount(), first + view->linesInSight());
  for (uint64_t line = first; line < last; ++line) {
    appkit::NSRange r = view->lineRange(line);
    // Each line's range still includes its line end, which is stripped before the lines are joined
    // with CR.
    std::u16string text = view->string().substr(r.location, r.length);
    while (!text.empty() && (text.back() == u'\n' || text.back() == u'\r')) text.pop_back();
    if (line > first) look.caption += "\r";
    look.caption += appkit::ToUTF8(text);
  }
  look.textColor = TextColor;
  look.fillColor = BackColor;
  // Without a border the colour is -1 rather than black.
  look.borderColor = HasBorder ? 0x000000 : -1;
  look.focusRing = UseFocusRing;
  return look;
}

}  // namespace framework
