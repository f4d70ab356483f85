#include "platform/appkit/NSTextView.h"

#include <unicode/brkiter.h>
#include <unicode/uchar.h>
#include <unicode/utext.h>
#include <unicode/utf16.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <memory>

#include "platform/appkit/Utf16.h"
#include "platform/desk/KeyboardPreferences.h"
#include "platform/desk/desk.h"
#include "platform/text/Encoding.h"

namespace appkit {

namespace {

constexpr double kLineFragmentPadding = 5;  // the text container's padding at each side
constexpr double kTabInterval = 28;         // the default paragraph style's tab stops

std::string RangeText(NSRange r) {
  return std::to_string(r.location) + "+" + std::to_string(r.length);
}

void RaiseIfOutside(NSRange range, uint64_t length, const char* what) {
  if (range.location > length || range.length > length - range.location)
    throw NSException("NSRangeException",
                      std::string(what) + ": range {" + std::to_string(range.location) + ", " +
                          std::to_string(range.length) + "} out of bounds; string length " +
                          std::to_string(length));
}

// Letters and digits of the Latin script: the characters that make the words that spelling,
// text replacement and smart insertion look at.
bool IsWordChar(char32_t c) {
  return c != 0 && c < 0x250 && u_isalnum(static_cast<UChar32>(c));
}

bool IsLineEnd(char32_t c) {
  return c == '\n' || c == '\r' || c == 0x2028 || c == 0x2029;
}

// Whether a character is wide (East Asian Wide or Fullwidth, as ICU reads the property).
bool IsWide(char32_t c) {
  if (c < 0x1100) return false;  // no wide character comes before the Hangul jamo
  const int width = u_getIntPropertyValue(static_cast<UChar32>(c), UCHAR_EAST_ASIAN_WIDTH);
  return width == U_EA_WIDE || width == U_EA_FULLWIDTH;
}

// ICU's character break iterator, which finds extended grapheme clusters, over the text in
// place; nullptr for a text too long for its 32-bit positions or when ICU cannot make one. One
// iterator serves every view of the thread: making one for each step would cost more than the
// step. It holds the text until the next call.
icu::BreakIterator* CharactersOf(const std::u16string& s) {
  if (s.size() > static_cast<uint64_t>(INT32_MAX)) return nullptr;
  thread_local std::unique_ptr<icu::BreakIterator> characters;
  UErrorCode status = U_ZERO_ERROR;
  if (!characters) {
    characters.reset(icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
    if (U_FAILURE(status)) characters.reset();
    if (!characters) return nullptr;
  }
  UText text = UTEXT_INITIALIZER;
  utext_openUChars(&text, s.data(), static_cast<int64_t>(s.size()), &status);
  characters->setText(&text, status);
  utext_close(&text);  // the iterator keeps its own shallow clone
  return U_FAILURE(status) ? nullptr : characters.get();
}

// Whether a composed character surely ends between two neighbouring code points, whatever else
// surrounds them: no grapheme cluster rule joins a code point of the Other class to one after it
// that is no mark or joiner. Kana, kanji and Latin letters are such, so layout asks the break
// iterator only where a cluster may go on.
bool SurelyApart(char32_t c, char32_t next) {
  if (u_getIntPropertyValue(static_cast<UChar32>(c), UCHAR_GRAPHEME_CLUSTER_BREAK) != U_GCB_OTHER)
    return false;
  const int after = u_getIntPropertyValue(static_cast<UChar32>(next), UCHAR_GRAPHEME_CLUSTER_BREAK);
  return after != U_GCB_EXTEND && after != U_GCB_ZWJ && after != U_GCB_SPACING_MARK;
}

// The composed character sequence that holds the unit at the index (inside the text).
NSRange ComposedCharacterAt(const std::u16string& s, uint64_t index) {
  // The code point at the index: where the iterator starts, and the answer when there is no
  // iterator.
  NSRange codePoint{index, 1};
  if (U16_IS_TRAIL(s[index]) && index > 0 && U16_IS_LEAD(s[index - 1])) codePoint = {index - 1, 2};
  if (U16_IS_LEAD(s[index]) && index + 1 < s.size() && U16_IS_TRAIL(s[index + 1]))
    codePoint.length = 2;
  icu::BreakIterator* characters = CharactersOf(s);
  if (!characters) return codePoint;
  // From the code point's start: the iterator answers positions inside a pair for the pair's
  // lead, so preceding() would step over a boundary there.
  const auto at = static_cast<int32_t>(codePoint.location);
  const int32_t start = characters->isBoundary(at) ? at : characters->preceding(at);
  const int32_t end = characters->following(start);
  if (start == icu::BreakIterator::DONE || end == icu::BreakIterator::DONE || end <= at)
    return codePoint;
  return NSRange{static_cast<uint64_t>(start), static_cast<uint64_t>(end - start)};
}

// A key name with modifiers, as the desk names a combination ("Command+Shift+Z").
bool IsCombination(const std::string& key) {
  size_t start = 0;
  bool modifier = false;
  for (size_t plus = key.find('+'); plus != std::string::npos; plus = key.find('+', start)) {
    const std::string word = key.substr(start, plus - start);
    if (word != "Command" && word != "Shift" && word != "Option" && word != "Control") return false;
    modifier = true;
    start = plus + 1;
  }
  return modifier && start < key.size();
}

// A key that the desk names by a word ("Escape", "F5", "Keypad7") rather than by its character.
bool IsKeyName(const std::string& key) {
  return key.size() > 1 && std::all_of(key.begin(), key.end(), [](char c) {
           return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
         });
}

// The text that a named key of the desk's keyboard, alone or with Shift, types as the U.S. layout
// gives it: a letter key its small letter (Caps Lock is not modelled), with Shift the capital; a
// digit or the comma with Shift the character above it; Space and the keypad's keys their
// characters, with Shift too. None for any other key.
std::optional<std::u16string> TypedByKey(const std::string& key) {
  const bool shift = key.rfind("Shift+", 0) == 0;
  const std::string base = shift ? key.substr(6) : key;
  if (base.size() == 1 && base[0] >= 'A' && base[0] <= 'Z')
    return std::u16string(1, static_cast<char16_t>(shift ? base[0] : base[0] - 'A' + 'a'));
  static const std::pair<const char*, const char16_t*> kShifted[] = {
      {"1", u"!"}, {"2", u"@"}, {"3", u"#"}, {"4", u"$"}, {"5", u"%"}, {"6", u"^"},
      {"7", u"&"}, {"8", u"*"}, {"9", u"("}, {"0", u")"}, {",", u"<"}};
  static const std::pair<const char*, const char16_t*> kNamed[] = {
      {"Space", u" "},          {"Keypad0", u"0"},     {"Keypad1", u"1"},
      {"Keypad2", u"2"},        {"Keypad3", u"3"},     {"Keypad4", u"4"},
      {"Keypad5", u"5"},        {"Keypad6", u"6"},     {"Keypad7", u"7"},
      {"Keypad8", u"8"},        {"Keypad9", u"9"},     {"KeypadDecimal", u"."},
      {"KeypadMultiply", u"*"}, {"KeypadPlus", u"+"},  {"KeypadDivide", u"/"},
      {"KeypadMinus", u"-"},    {"KeypadEquals", u"="}};
  if (shift)
    for (const auto& [plain, typed] : kShifted)
      if (base == plain) return typed;
  for (const auto& [name, typed] : kNamed)
    if (base == name) return typed;
  return std::nullopt;
}

std::u16string OneCodePoint(char32_t c) {
  char16_t units[U16_MAX_LENGTH];
  size_t n = 0;
  U16_APPEND_UNSAFE(units, n, c);
  return std::u16string(units, n);
}

// The general pasteboard's plain text (stringForType: NSPasteboardTypeString): the desk's
// clipboard text decoded from its encoding, or none when it holds no text or names an encoding
// that no converter knows.
std::optional<std::u16string> PasteboardString() {
  const desk::Clipboard& clipboard = desk::desk().clipboard;
  if (clipboard.kind != desk::Clipboard::Kind::Text) return std::nullopt;
  return text::DecodeToUTF16(clipboard.bytes, clipboard.encoding);
}

std::string LowerUTF8(const std::u16string& word) {
  std::u16string lower;
  for (char16_t c : word) lower += static_cast<char16_t>(u_tolower(c));
  return ToUTF8(lower);
}

}  // namespace

// ---- NSTextStorage -----------------------------------------------------------------------------

std::u16string NSTextStorage::attributedSubstringFromRange(NSRange range) const {
  RaiseIfOutside(range, length(), "-[NSTextStorage attributedSubstringFromRange:]");
  return string_.substr(range.location, range.length);
}

NSRange NSTextStorage::rangeOfComposedCharacterSequenceAtIndex(uint64_t index) const {
  if (index >= length())
    throw NSException("NSRangeException",
                      "-[NSString rangeOfComposedCharacterSequenceAtIndex:]: index " +
                          std::to_string(index) + " out of bounds; string length " +
                          std::to_string(length()));
  return ComposedCharacterAt(string_, index);
}

void NSTextStorage::replaceCharactersInRange(NSRange range, const std::u16string& text) {
  RaiseIfOutside(range, length(), "-[NSTextStorage replaceCharactersInRange:withString:]");
  string_.replace(range.location, range.length, text);
}

// ---- NSTextView: set-up and messages ------------------------------------------------------------

NSTextView::NSTextView(NSSize frame) : frame_(frame) {
  const desk::KeyboardPreferences& p = desk::keyboardPreferences();
  smartInsertDelete_ = p.smartInsertDelete;
  continuousSpellChecking_ = p.continuousSpellChecking;
  dashSubstitution_ = p.dashSubstitution;
  quoteSubstitution_ = p.quoteSubstitution;
  spellingCorrection_ = p.spellingCorrection;
  textReplacement_ = p.textReplacement;

  AnswerAction("selectAll:", [this](const Id&) { selectAll(); });
  AnswerAction("cut:", [this](const Id&) { cut(); });
  AnswerAction("copy:", [this](const Id&) { copy(); });
  AnswerAction("paste:", [this](const Id&) { paste(); });
  AnswerAction("delete:", [this](const Id&) { deleteSelection(); });
  AnswerAction("undo:", [this](const Id&) { undo(); });
  auto validate = [this](const Id& item) {
    const std::string action = StringValue(Send(item, "action"));
    return action.empty() || validateAction(action);
  };
  ValidateMenuItemsWith(validate);
  ValidateUserInterfaceItemsWith(validate);
  Answer("insertText:", [this](const std::vector<Arg>& args) -> Id {
    insertText(ToUTF16(StringArg(args, 0)));
    return nullptr;
  });
  const std::pair<const char*, void (NSTextView::*)(bool)> setters[] = {
      {"setSmartInsertDeleteEnabled:", &NSTextView::setSmartInsertDeleteEnabled},
      {"setContinuousSpellCheckingEnabled:", &NSTextView::setContinuousSpellCheckingEnabled},
      {"setAutomaticDashSubstitutionEnabled:", &NSTextView::setAutomaticDashSubstitutionEnabled},
      {"setAutomaticQuoteSubstitutionEnabled:", &NSTextView::setAutomaticQuoteSubstitutionEnabled},
      {"setAutomaticSpellingCorrectionEnabled:",
       &NSTextView::setAutomaticSpellingCorrectionEnabled},
      {"setAutomaticTextReplacementEnabled:", &NSTextView::setAutomaticTextReplacementEnabled},
  };
  for (const auto& [selector, set] : setters)
    Answer(selector, [this, set](const std::vector<Arg>& args) -> Id {
      (this->*set)(BoolArg(args, 0));
      return nullptr;
    });
}

bool NSTextView::validateAction(const SEL& action) const {
  if (action == "cut:" || action == "delete:") return editable_ && selection_.length > 0;
  if (action == "copy:") return selection_.length > 0;
  if (action == "paste:")
    return editable_ && desk::desk().clipboard.kind == desk::Clipboard::Kind::Text;
  if (action == "undo:") return canUndo();
  return true;
}

void NSTextView::Log(const std::string& text) const {
  desk::desk().Log("textview", text);
}

// ---- Text and selection -------------------------------------------------------------------------

const std::string& NSTextView::text() const {
  if (!utf8Valid_) {
    utf8_ = ToUTF8(storage_.string());
    utf8Valid_ = true;
  }
  return utf8_;
}

void NSTextView::setString(const std::u16string& text) {
  ApplyReplace(NSRange{0, storage_.length()}, text);
  undo_.clear();
  typingGroupOpen_ = false;
  selection_ = NSRange{storage_.length(), 0};
}

void NSTextView::setSelectedRange(NSRange range) {
  RaiseIfOutside(range, storage_.length(), "-[NSTextView setSelectedRange:]");
  selection_ = range;
  goalX_.reset();
  EndTyping();
}

NSRange NSTextView::selectionRangeForProposedRange(NSRange proposed) const {
  const uint64_t length = storage_.length();
  uint64_t start = std::min(proposed.location, length);
  uint64_t end = proposed.length > length - start ? length : start + proposed.length;
  const bool caret = end == start;
  if (start < length) start = storage_.rangeOfComposedCharacterSequenceAtIndex(start).location;
  if (caret) return NSRange{start, 0};
  if (end < length) end = storage_.rangeOfComposedCharacterSequenceAtIndex(end - 1).max();
  return NSRange{start, std::max(start, end) - start};
}

void NSTextView::scrollRangeToVisible(NSRange range) {
  const uint64_t length = storage_.length();
  const uint64_t start = std::min(range.location, length);
  const uint64_t end = std::min(range.max(), length);
  const uint64_t first = lineIndexOf(start);
  const uint64_t last = end > start ? lineIndexOf(end - 1) : first;
  const uint64_t inSight = linesInSight();
  uint64_t top = firstLineInSight();
  if (first < top)
    top = first;
  else if (last >= top + inSight)
    top = std::min(first, last - inSight + 1);
  ScrollTo(top);
}

void NSTextView::ScrollTo(uint64_t top) {
  if (top == firstLine_) return;
  firstLine_ = top;
  Log("lines " + std::to_string(top + 1) + "-" + std::to_string(top + linesInSight()) +
      " in sight");
}

void NSTextView::showFindIndicatorForRange(NSRange range) {
  findIndicator_ = range;
  Log("find indicator on " + RangeText(range));
}

// ---- Geometry and layout ------------------------------------------------------------------------

void NSTextView::setFrameSize(NSSize size) {
  if (size == frame_) return;
  frame_ = size;
  InvalidateLayout(0);
}

void NSTextView::setTextContainerInset(NSSize inset) {
  if (inset == inset_) return;
  inset_ = inset;
  InvalidateLayout(0);
}

void NSTextView::setFont(const std::string& name, double size) {
  fontName_ = name;
  fontSize_ = size > 0 ? size : 13;  // size 0: the system's regular size
  InvalidateLayout(0);
}

double NSTextView::lineHeight() const {
  // The system font's ascent and descent, plus its leading when the layout manager uses it.
  const double leading = layoutManager_.usesFontLeading() ? 0.1 * fontSize_ : 0;
  return std::ceil(1.2 * fontSize_ + leading);
}

uint64_t NSTextView::linesInSight() const {
  const double height = frame_.height - 2 * inset_.height;
  return std::max<uint64_t>(1, static_cast<uint64_t>(std::max(0.0, height / lineHeight())));
}

uint64_t NSTextView::firstLineInSight() {
  if (firstLine_ > 0) firstLine_ = std::min(firstLine_, lineIndexOf(storage_.length()));
  return firstLine_;
}

double NSTextView::ContainerWidth() const {
  return std::max(1.0, frame_.width - 2 * inset_.width - 2 * kLineFragmentPadding);
}

double NSTextView::Advance(char32_t c, double x) const {
  if (c == '\t') return (std::floor(x / kTabInterval) + 1) * kTabInterval - x;
  const int8_t type = u_charType(static_cast<UChar32>(c));
  if (type == U_NON_SPACING_MARK || type == U_ENCLOSING_MARK || type == U_FORMAT_CHAR) return 0;
  return IsWide(c) ? fontSize_ : fontSize_ / 2;
}

void NSTextView::InvalidateLayout(uint64_t from) {
  // A line that starts before the position keeps its start: where a line starts depends only on
  // the characters before that start and the composed character at it.
  while (lineStarts_.size() > 1 && lineStarts_.back() >= from) lineStarts_.pop_back();
  layoutPos_ = lineStarts_.back();
  layoutX_ = 0;
}

void NSTextView::LayOutThrough(uint64_t position) {
  const std::u16string& s = storage_.string();
  const uint64_t length = s.size();
  if (layoutPos_ >= length || layoutPos_ > position) return;
  const double width = ContainerWidth();
  // A line breaks only between composed characters: a flag or a letter with its marks stays on
  // one line. The break iterator is set on the text once for the whole stretch, when needed.
  icu::BreakIterator* characters = nullptr;
  bool iterating = false;
  while (layoutPos_ < length && layoutPos_ <= position) {
    const uint64_t i = layoutPos_;
    const char32_t c = CodePointAt(i);
    uint64_t n = c > 0xFFFF ? 2 : 1;
    if (IsLineEnd(c)) {
      if (c == '\r' && i + 1 < length && s[i + 1] == '\n') n = 2;
      lineStarts_.push_back(i + n);
      layoutX_ = 0;
      layoutPos_ = i + n;
      continue;
    }
    if (i + n < length && !SurelyApart(c, CodePointAt(i + n))) {
      if (!iterating) characters = CharactersOf(s), iterating = true;
      const int32_t end =
          characters ? characters->following(static_cast<int32_t>(i)) : icu::BreakIterator::DONE;
      if (end != icu::BreakIterator::DONE && static_cast<uint64_t>(end) > i)
        n = static_cast<uint64_t>(end) - i;
    }
    double advance = WidthOf(i, i + n, layoutX_);
    if (layoutX_ > 0 && layoutX_ + advance > width) {
      lineStarts_.push_back(i);
      layoutX_ = 0;
      advance = WidthOf(i, i + n, 0);
    }
    layoutX_ += advance;
    layoutPos_ = i + n;
  }
}

uint64_t NSTextView::lineIndexOf(uint64_t position) {
  position = std::min(position, storage_.length());
  LayOutThrough(position);
  auto it = std::upper_bound(lineStarts_.begin(), lineStarts_.end(), position);
  return static_cast<uint64_t>(it - lineStarts_.begin()) - 1;
}

uint64_t NSTextView::lineCount() {
  LayOutThrough(storage_.length());
  return lineStarts_.size();
}

NSRange NSTextView::lineRange(uint64_t line) {
  const uint64_t length = storage_.length();
  while (lineStarts_.size() <= line + 1 && layoutPos_ < length) LayOutThrough(layoutPos_);
  if (line >= lineStarts_.size()) return NSRange{length, 0};
  const uint64_t start = lineStarts_[line];
  const uint64_t end = line + 1 < lineStarts_.size() ? lineStarts_[line + 1] : length;
  return NSRange{start, end - start};
}

double NSTextView::WidthOf(uint64_t from, uint64_t to, double x) const {
  const double start = x;
  while (from < to) {
    const char32_t c = CodePointAt(from);
    x += Advance(c, x);
    from += c > 0xFFFF ? 2 : 1;
  }
  return x - start;
}

double NSTextView::XOfPosition(uint64_t position) {
  position = std::min(position, storage_.length());
  return WidthOf(lineRange(lineIndexOf(position)).location, position, 0);
}

uint64_t NSTextView::PositionNearX(uint64_t line, double x) {
  const NSRange range = lineRange(line);
  // The last place for the caret: before the line end, or, on a line that wraps, before its last
  // character (the line's end is the next line's start).
  uint64_t end = range.max();
  if (end > range.location && IsLineEnd(CodePointBefore(end))) {
    while (end > range.location && IsLineEnd(CodePointBefore(end))) --end;
  } else if (end < storage_.length()) {
    end = std::max(range.location, PreviousBoundary(end));
  }
  // The boundary nearest to x: a character takes the caret before it when x falls in its left
  // half (or on its middle), after it otherwise.
  uint64_t at = range.location;
  double left = 0;
  while (at < end) {
    const uint64_t next = NextBoundary(at);
    const double width = WidthOf(at, next, left);
    if (next > end || x <= left + width / 2) break;
    left += width;
    at = next;
  }
  return at;
}

NSPoint NSTextView::pointOfPosition(uint64_t position) {
  position = std::min(position, storage_.length());
  const uint64_t line = lineIndexOf(position);
  const double x = WidthOf(lineRange(line).location, position, 0);
  const double row = static_cast<double>(line) - static_cast<double>(firstLineInSight());
  return NSPoint{inset_.width + kLineFragmentPadding + x,
                 inset_.height + (row + 0.5) * lineHeight()};
}

// ---- Editing ------------------------------------------------------------------------------------

void NSTextView::ApplyReplace(NSRange range, const std::u16string& text) {
  // The edit can change the composed character that ends at it, and so whether that character
  // still fits where it starts.
  const uint64_t relayFrom =
      range.location > 0 && range.location <= storage_.length()
          ? storage_.rangeOfComposedCharacterSequenceAtIndex(range.location - 1).location
          : 0;
  storage_.replaceCharactersInRange(range, text);
  goalX_.reset();
  utf8Valid_ = false;
  InvalidateLayout(relayFrom);
  // Marks inside the edit go, and so do those it joins letters to; those after it move with the
  // text.
  const int64_t delta = static_cast<int64_t>(text.size()) - static_cast<int64_t>(range.length);
  const bool joinsBefore = !text.empty() && IsWordChar(text.front());
  const bool joinsAfter = !text.empty() && IsWordChar(text.back());
  std::vector<NSRange> kept;
  for (NSRange m : misspelled_) {
    if (m.max() < range.location || (m.max() == range.location && !joinsBefore)) {
      kept.push_back(m);
    } else if (m.location > range.max() || (m.location == range.max() && !joinsAfter)) {
      m.location = static_cast<uint64_t>(static_cast<int64_t>(m.location) + delta);
      kept.push_back(m);
    }
  }
  misspelled_ = std::move(kept);
}

void NSTextView::Replace(NSRange range, const std::u16string& text) {
  const std::u16string removed = storage_.attributedSubstringFromRange(range);
  ApplyReplace(range, text);
  if (undo_.empty()) undo_.emplace_back();
  undo_.back().push_back(Edit{range.location, removed, text, selection_});
}

void NSTextView::BeginUndoGroup(bool typing) {
  // Typing goes on in one undo step, as on macOS, until something else happens.
  if (!(typing && typingGroupOpen_ && !undo_.empty())) undo_.emplace_back();
  typingGroupOpen_ = typing;
}

void NSTextView::undo() {
  if (undo_.empty()) return;
  UndoGroup group = std::move(undo_.back());
  undo_.pop_back();
  for (auto it = group.rbegin(); it != group.rend(); ++it)
    ApplyReplace(NSRange{it->location, it->inserted.size()}, it->removed);
  if (!group.empty()) selection_ = group.front().selectionBefore;
  typingGroupOpen_ = false;
  Log("undo");
}

void NSTextView::selectAll() {
  selection_ = NSRange{0, storage_.length()};
  goalX_.reset();
  EndTyping();
}

void NSTextView::insertText(const std::u16string& text) {
  BeginUndoGroup(false);
  const NSRange at = selection_;
  Replace(at, text);
  selection_ = NSRange{at.location + text.size(), 0};
  EndTyping();
}

void NSTextView::copy() {
  if (selection_.length == 0) return;
  const std::string bytes = ToUTF8(storage_.attributedSubstringFromRange(selection_));
  desk::desk().clipboard = desk::Clipboard{desk::Clipboard::Kind::Text, bytes, "UTF-8"};
  desk::desk().Log("clipboard", "text, " + std::to_string(bytes.size()) + " bytes in UTF-8");
}

void NSTextView::cut() {
  if (!editable_ || selection_.length == 0) return;
  copy();
  deleteSelection();
}

void NSTextView::deleteSelection() {
  if (!editable_ || selection_.length == 0) return;
  BeginUndoGroup(false);
  const NSRange range = SmartDeleteRange(selection_);
  Replace(range, u"");
  selection_ = NSRange{range.location, 0};
  EndTyping();
}

void NSTextView::paste() {
  if (!editable_) return;
  if (const std::optional<std::u16string> text = PasteboardString()) {
    insertText(SmartInsertText(*text));
    scrollRangeToVisible(selection_);
  }
}

// ---- Smart insertion and deletion ---------------------------------------------------------------

std::u16string NSTextView::SmartInsertText(const std::u16string& text) const {
  if (!smartInsertDelete_ || text.empty()) return text;
  std::u16string out = text;
  size_t at = 0;
  UChar32 first = 0;
  U16_NEXT(text.data(), at, text.size(), first);
  const char32_t last = text.back();
  if (IsWordChar(first) && IsWordChar(CodePointBefore(selection_.location))) out.insert(0, u" ");
  if (IsWordChar(last) && IsWordChar(CodePointAt(selection_.max()))) out += u" ";
  return out;
}

NSRange NSTextView::SmartDeleteRange(NSRange range) const {
  if (!smartInsertDelete_ || range.length == 0) return range;
  // Only a selection of whole words takes a space with it.
  if (!IsWordChar(CodePointAt(range.location)) || !IsWordChar(CodePointBefore(range.max())))
    return range;
  const char32_t before = CodePointBefore(range.location);
  const char32_t after = CodePointAt(range.max());
  const bool afterEnds =
      after == 0 || after == ' ' || IsLineEnd(after) || (after < 0x80 && u_ispunct(after));
  if (before == ' ' && afterEnds) return NSRange{range.location - 1, range.length + 1};
  if ((before == 0 || IsLineEnd(before)) && after == ' ')
    return NSRange{range.location, range.length + 1};
  return range;
}

// ---- Typing -------------------------------------------------------------------------------------

char32_t NSTextView::CodePointBefore(uint64_t position) const {
  const std::u16string& s = storage_.string();
  if (position == 0 || position > s.size()) return 0;
  UChar32 c = 0;
  U16_PREV(s.data(), 0, position, c);
  return static_cast<char32_t>(c);
}

char32_t NSTextView::CodePointAt(uint64_t position) const {
  const std::u16string& s = storage_.string();
  if (position >= s.size()) return 0;
  UChar32 c = 0;
  U16_NEXT(s.data(), position, s.size(), c);
  return static_cast<char32_t>(c);
}

uint64_t NSTextView::PreviousBoundary(uint64_t position) const {
  position = std::min(position, storage_.length());
  if (position == 0) return 0;
  return storage_.rangeOfComposedCharacterSequenceAtIndex(position - 1).location;
}

uint64_t NSTextView::NextBoundary(uint64_t position) const {
  if (position >= storage_.length()) return storage_.length();
  return storage_.rangeOfComposedCharacterSequenceAtIndex(position).max();
}

void NSTextView::typeText(const std::u16string& text) {
  if (!editable_) return;
  for (size_t i = 0; i < text.size();) {
    UChar32 c = 0;
    U16_NEXT(text.data(), i, text.size(), c);
    TypeCodePoint(static_cast<char32_t>(c));
  }
  scrollRangeToVisible(selection_);
}

void NSTextView::TypeCodePoint(char32_t c) {
  BeginUndoGroup(true);
  if (!IsWordChar(c)) EndWord();
  const uint64_t at = selection_.location;
  std::u16string typed = OneCodePoint(c);
  if (c == '-' && dashSubstitution_ && selection_.length == 0 && CodePointBefore(at) == '-') {
    Replace(NSRange{at - 1, 1}, u"\u2014");
    selection_ = NSRange{at, 0};
    return;
  }
  if ((c == '"' || c == '\'') && quoteSubstitution_) {
    const char32_t before = CodePointBefore(at);
    const bool opening = before == 0 || u_isspace(static_cast<UChar32>(before)) || before == '(' ||
                         before == '[' || before == '{' || before == 0x201C || before == 0x2018 ||
                         before == 0x2014;
    if (c == '"')
      typed = opening ? u"\u201C" : u"\u201D";
    else
      typed = opening ? u"\u2018" : u"\u2019";
  }
  Replace(selection_, typed);
  selection_ = NSRange{at + typed.size(), 0};
}

// The word just typed before the caret ends: text replacement, spelling correction and the
// spelling checker's mark, as each is on.
void NSTextView::EndWord() {
  const uint64_t end = selection_.location;
  uint64_t start = end;
  while (start > 0 && IsWordChar(CodePointBefore(start))) start -= 1;  // Latin letters: one unit
  if (start == end) return;
  const NSRange word{start, end - start};
  const std::u16string typed = storage_.attributedSubstringFromRange(word);
  const desk::KeyboardPreferences& p = desk::keyboardPreferences();
  std::optional<std::u16string> replacement;
  if (textReplacement_) {
    if (auto it = p.textReplacements.find(ToUTF8(typed)); it != p.textReplacements.end())
      replacement = ToUTF16(it->second);
  }
  if (!replacement && spellingCorrection_) {
    if (auto it = p.corrections.find(LowerUTF8(typed)); it != p.corrections.end()) {
      std::u16string corrected = ToUTF16(it->second);
      if (!corrected.empty() && u_isupper(typed[0]))
        corrected[0] = static_cast<char16_t>(u_toupper(corrected[0]));
      replacement = corrected;
    }
  }
  if (replacement) {
    Replace(word, *replacement);
    const int64_t delta =
        static_cast<int64_t>(replacement->size()) - static_cast<int64_t>(word.length);
    selection_.location = static_cast<uint64_t>(static_cast<int64_t>(selection_.location) + delta);
    return;
  }
  if (continuousSpellChecking_) MarkWordIfUnknown(word);
}

void NSTextView::MarkWordIfUnknown(NSRange word) {
  const std::string lower = LowerUTF8(storage_.attributedSubstringFromRange(word));
  if (desk::keyboardPreferences().dictionary.count(lower)) return;
  auto it = std::lower_bound(misspelled_.begin(), misspelled_.end(), word,
                             [](NSRange a, NSRange b) { return a.location < b.location; });
  misspelled_.insert(it, word);
}

void NSTextView::setContinuousSpellCheckingEnabled(bool on) {
  continuousSpellChecking_ = on;
  if (!on) misspelled_.clear();
}

void NSTextView::keyDown(const std::string& key) {
  if (key.empty() || pressKey(key)) return;
  if (key == "Shift+Return" || key == "KeypadEnter") {
    pressKey("Return");  // insertNewline:, as Return
    return;
  }
  if (key == "Shift+Delete") {
    pressKey("Delete");  // deleteBackward:, as Delete
    return;
  }
  if (const std::optional<std::u16string> typed = TypedByKey(key)) {
    typeText(*typed);
    return;
  }
  // Home, End, Page Up and Page Down scroll without moving the caret (scrollToBeginningOfDocument:,
  // scrollToEndOfDocument:, scrollPageUp:, scrollPageDown:).
  if (key == "Home" || key == "End" || key == "PageUp" || key == "PageDown") {
    ScrollByKey(key);
    return;
  }
  // A combination, or any other named key (Escape, Help, F1 to F19, Keypad Clear), types no text:
  // the view has no binding for it, or one (complete: for Escape) that finds nothing here, and
  // beeps.
  if (IsCombination(key) || IsKeyName(key)) {
    Log(key + " has no key binding: beep");
    return;
  }
  typeText(ToUTF16(key));
}

void NSTextView::ScrollByKey(const std::string& key) {
  const uint64_t inSight = linesInSight();
  const uint64_t top = firstLineInSight();
  const uint64_t last = lineIndexOf(storage_.length());
  // A page is what is in sight less one line, so that a line of context stays, as AppKit keeps
  // a little of the previous page.
  const uint64_t page = std::max<uint64_t>(1, inSight - 1);
  // The last line at the bottom of the view.
  const uint64_t lastTop = last + 1 > inSight ? last + 1 - inSight : 0;
  uint64_t target = top;
  if (key == "Home") target = 0;
  if (key == "End") target = lastTop;
  if (key == "PageUp") target = top > page ? top - page : 0;
  if (key == "PageDown") target = std::min(top + page, lastTop);
  ScrollTo(target);
}

uint64_t NSTextView::MovedCaret(uint64_t from, const std::string& arrow) {
  if (arrow == "Left") return PreviousBoundary(from);
  if (arrow == "Right") return NextBoundary(from);
  // Up and Down aim at the horizontal position where the first of them started, so that
  // passing a short line does not lose it.
  if (!goalX_) goalX_ = XOfPosition(from);
  const uint64_t line = lineIndexOf(from);
  if (arrow == "Up" && line == 0) return 0;
  if (arrow == "Down" && line + 1 >= lineCount()) return storage_.length();
  return PositionNearX(arrow == "Up" ? line - 1 : line + 1, *goalX_);
}

bool NSTextView::pressKey(const std::string& name) {
  const bool extend = name.rfind("Shift+", 0) == 0;
  const std::string arrow = extend ? name.substr(6) : name;
  const bool vertical = arrow == "Up" || arrow == "Down";
  const bool isArrow = vertical || arrow == "Left" || arrow == "Right";
  if (!vertical) goalX_.reset();  // any other key forgets Up and Down's goal
  if (name == "Return") {
    typeText(u"\n");
  } else if (name == "Tab") {
    typeText(u"\t");
  } else if (name == "Delete" || name == "ForwardDelete") {
    if (!editable_) return true;
    BeginUndoGroup(true);
    NSRange range = SmartDeleteRange(selection_);
    if (selection_.length == 0) {
      // The whole composed character before or after the caret, as deleteBackward: and
      // deleteForward: take it on macOS (even around a caret that code put inside one).
      const uint64_t at = selection_.location;
      const uint64_t length = storage_.length();
      range = NSRange{at, 0};
      if (name == "Delete" && at > 0)
        range = storage_.rangeOfComposedCharacterSequenceAtIndex(std::min(at, length) - 1);
      if (name == "ForwardDelete" && at < length)
        range = storage_.rangeOfComposedCharacterSequenceAtIndex(at);
    }
    if (range.length > 0) Replace(range, u"");
    selection_ = NSRange{range.location, 0};
    scrollRangeToVisible(selection_);
  } else if (isArrow && extend) {
    // Shift with an arrow moves one end of the selection and keeps the other, the anchor. A
    // selection these keys did not make takes its anchor from the first key, as on macOS: Left
    // and Up move its start, Right and Down its end.
    const bool backwards = arrow == "Left" || arrow == "Up";
    const uint64_t anchor = extension_ && extension_->made == selection_
                                ? extension_->anchor
                                : (backwards ? selection_.max() : selection_.location);
    const uint64_t moving = anchor == selection_.location ? selection_.max() : selection_.location;
    const uint64_t moved = MovedCaret(moving, arrow);
    const uint64_t from = std::min(anchor, moved), to = std::max(anchor, moved);
    selection_ = selectionRangeForProposedRange(NSRange{from, to - from});
    extension_ = Extension{selection_, anchor <= moved ? selection_.location : selection_.max()};
    EndTyping();
    scrollRangeToVisible(NSRange{moved, 0});
  } else if (isArrow) {
    // A selection collapses to its start (Left) or end (Right), outward to whole characters.
    // Down goes on from the selection's end, Up from its start.
    const NSRange whole = selectionRangeForProposedRange(selection_);
    uint64_t caret = whole.location;
    if (vertical)
      caret = MovedCaret(arrow == "Down" ? whole.max() : whole.location, arrow);
    else if (selection_.length == 0)
      caret = MovedCaret(selection_.location, arrow);
    else if (arrow == "Right")
      caret = whole.max();
    selection_ = NSRange{caret, 0};
    EndTyping();
    scrollRangeToVisible(selection_);
  } else {
    return false;
  }
  return true;
}

void NSTextView::clickAtPosition(uint64_t position) {
  selection_ = selectionRangeForProposedRange(NSRange{position, 0});
  goalX_.reset();
  EndTyping();
}

// ---- NSScrollView
// --------------------------------------------------------------------------------

NSScrollView::NSScrollView() {
  Answer("documentView", [this](const std::vector<Arg>&) { return documentView(); });
}

void NSScrollView::setDocumentView(const std::shared_ptr<NSView>& view) {
  if (documentView_) documentView_->RemoveFromSuperview();
  documentView_ = view;
  if (view) AddSubview(view);
}

}  // namespace appkit
