// The native text view: an editable text held in UTF-16, its text storage and layout manager,
// the selection, scrolling, the find indicator, the clipboard commands and undo, and the
// automatic text changes that macOS makes while the user types.
//
// Every position and length is in UTF-16 code units, as on macOS. A range that reaches past the
// text raises the native range exception (NSException named "NSRangeException") wherever macOS
// raises it: reading a substring, replacing characters, setting the selection.
//
// Layout is a plain model of what the user sees: the text is broken into lines at its line ends
// and wherever the next composed character would pass the text container's width, so never
// inside one (wide East Asian characters take the font's size, marks nothing, everything else
// half the size); the view shows as many whole lines as its height holds, and scrolling moves
// which lines those are.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/appkit/Responder.h"

namespace appkit {

struct NSRange {
  uint64_t location = 0;
  uint64_t length = 0;
  uint64_t max() const { return location + length; }
  bool operator==(const NSRange&) const = default;
};

struct NSPoint {
  double x = 0;
  double y = 0;
};

struct NSSize {
  double width = 0;
  double height = 0;
  bool operator==(const NSSize&) const = default;
};

// A native exception, named as macOS names them ("NSRangeException").
class NSException : public std::runtime_error {
 public:
  NSException(std::string name, const std::string& reason)
      : std::runtime_error(reason), name_(std::move(name)) {}
  const std::string& name() const { return name_; }

 private:
  std::string name_;
};

// The characters of a text view. An attributed substring carries no attributes here: the view
// holds plain text.
class NSTextStorage {
 public:
  const std::u16string& string() const { return string_; }
  uint64_t length() const { return string_.size(); }
  // Raises NSRangeException when the range reaches past the text.
  std::u16string attributedSubstringFromRange(NSRange range) const;
  void replaceCharactersInRange(NSRange range, const std::u16string& text);
  // The composed character sequence that holds the unit at the index, as NSString answers it: a
  // user-perceived character (ICU's extended grapheme cluster), such as a flag's two regional
  // indicators, a letter with its combining marks, or an emoji ZWJ sequence. Raises
  // NSRangeException for an index at or past the end.
  NSRange rangeOfComposedCharacterSequenceAtIndex(uint64_t index) const;

 private:
  std::u16string string_;
};

// How the text is laid out into lines; both settings have macOS's defaults.
class NSLayoutManager {
 public:
  // Lines are laid out only as far as they are needed (this model always lays out lazily; the
  // setting is kept so that it can be read back).
  bool allowsNonContiguousLayout() const { return allowsNonContiguousLayout_; }
  void setAllowsNonContiguousLayout(bool value) { allowsNonContiguousLayout_ = value; }
  // Whether the font's leading is added to every line's height.
  bool usesFontLeading() const { return usesFontLeading_; }
  void setUsesFontLeading(bool value) { usesFontLeading_ = value; }

 private:
  bool allowsNonContiguousLayout_ = false;
  bool usesFontLeading_ = true;
};

// A responder: the actions selectAll:, cut:, copy:, paste:, delete: and undo: reach it through the
// responder chain, and it validates menu items and interface items by their action. It also
// answers insertText: (a string) and the six setters of the automatic text changes
// (setSmartInsertDeleteEnabled: ...) with a Boolean.
class NSTextView : public NSView {
 public:
  // A view of that frame size with an empty text; its automatic text changes start as the
  // desktop's keyboard preferences say.
  explicit NSTextView(NSSize frame = {});
  std::string ClassName() const override { return "NSTextView"; }
  // Whether the view can carry out the action now (cut: and delete: need a selection in an
  // editable view, copy: a selection, paste: text on the clipboard, undo: something to undo).
  bool validateAction(const SEL& action) const;

  // ---- Text ----------------------------------------------------------------------------------
  NSTextStorage& textStorage() { return storage_; }
  const NSTextStorage& textStorage() const { return storage_; }
  NSLayoutManager& layoutManager() { return layoutManager_; }
  const std::u16string& string() const { return storage_.string(); }
  // The whole text as UTF-8 (made once for each state of the text, as a native string keeps its
  // UTF-8 form).
  const std::string& text() const;
  uint64_t textLength() const { return storage_.length(); }
  // Replaces the whole text, not as an undoable step (the undo stack is emptied); the caret goes
  // to the end.
  void setString(const std::u16string& text);

  // ---- Selection, scrolling, find indicator ----------------------------------------------------
  NSRange selectedRange() const { return selection_; }
  // Sets the selection exactly as given, as macOS does for a selection made by code, even one
  // that cuts a composed character. Raises NSRangeException when the range reaches past the text.
  void setSelectedRange(NSRange range);
  // The selection the view makes of a range the user proposes (by dragging, by Shift with the
  // arrows): whole composed characters, as macOS's selectionRangeForProposedRange:granularity:
  // gives at character granularity. The start goes back to the start of its composed character
  // and the end on to the end of its own, so that the user's selection never shrinks below what
  // they dragged over; an empty range is a caret, which goes to the start of the composed
  // character it falls in. The range is clamped to the text first.
  NSRange selectionRangeForProposedRange(NSRange proposed) const;
  // Scrolls as little as needed to bring the lines of the range into sight (clamped to the
  // text).
  void scrollRangeToVisible(NSRange range);
  // Flashes the find indicator on the range (logged).
  void showFindIndicatorForRange(NSRange range);
  std::optional<NSRange> lastFindIndicator() const { return findIndicator_; }

  // ---- Geometry and font -----------------------------------------------------------------------
  NSSize frameSize() const { return frame_; }
  void setFrameSize(NSSize size);
  NSSize textContainerInset() const { return inset_; }
  void setTextContainerInset(NSSize inset);
  const std::string& fontName() const { return fontName_; }
  double fontSize() const { return fontSize_; }
  void setFont(const std::string& name, double size);
  // The height of one line, and the number of whole lines the view shows.
  double lineHeight() const;
  uint64_t linesInSight() const;
  // The index of the first line in sight; the line that holds a position; the range of a line.
  uint64_t firstLineInSight();
  uint64_t lineIndexOf(uint64_t position);
  uint64_t lineCount();
  NSRange lineRange(uint64_t line);
  // Where the character at the position is drawn, in the view's visible area: its left edge,
  // and the middle of its line (outside the area when the line is not in sight).
  NSPoint pointOfPosition(uint64_t position);

  // ---- Editing ---------------------------------------------------------------------------------
  bool isEditable() const { return editable_; }
  void setEditable(bool editable) { editable_ = editable; }
  void selectAll();
  // Replaces the selection (or goes in at the caret); the caret follows the text; one undo step.
  void insertText(const std::u16string& text);
  void cut();
  void copy();
  void paste();
  void deleteSelection();  // delete:
  bool canUndo() const { return !undo_.empty(); }
  size_t undoSteps() const { return undo_.size(); }
  void undo();

  // ---- The user at the keyboard and mouse ------------------------------------------------------
  // Every user action moves over whole composed characters (rangeOfComposedCharacterSequence...),
  // so none leaves the caret or a selection's end inside one, let alone inside a surrogate pair.

  // A key that no menu took as its key equivalent (keyDown:). A named key acts as pressKey says.
  // A combination with a modifier that the view has no key binding for (Command+C, Control+X,
  // Option+F5) types nothing: as on macOS, interpretKeyEvents: inserts no text for it and the view
  // beeps (logged). A letter key types its small letter, with Shift the capital; the characters
  // that Option gives with the keyboard layout are not modelled, so Option with a letter types
  // nothing either. Space and the keypad's keys type their characters, with Shift too; Shift with
  // a digit or the comma types the U.S. layout's shifted character; Keypad Enter and Shift+Return
  // type a new line; Shift+Delete deletes backward, as Delete; Home, End, Page Up and Page Down
  // scroll without moving the caret; any other named key (Escape, Help, the F-keys) types nothing
  // and beeps. Anything else is the text the key types.
  void keyDown(const std::string& key);
  // Types characters as the keyboard sends them, with the automatic text changes that are on.
  void typeText(const std::u16string& text);
  // A named key: "Return", "Tab", "Delete" (the composed character before the caret),
  // "ForwardDelete" (the one after it), "Left", "Right", "Up", "Down", and "Shift+" with an arrow,
  // which extends the selection. Up and Down go from a selection's start and end, to the
  // character nearest the horizontal position (in the characters' widths) where the first of a
  // run of Up and Down presses started; any other action forgets that position. Returns false
  // for a name the view does not know.
  bool pressKey(const std::string& name);
  // A click that puts the caret at the position: clamped to the text, at the start of the
  // composed character the position falls in.
  void clickAtPosition(uint64_t position);

  // ---- Automatic text changes ------------------------------------------------------------------
  bool smartInsertDeleteEnabled() const { return smartInsertDelete_; }
  bool continuousSpellCheckingEnabled() const { return continuousSpellChecking_; }
  bool automaticDashSubstitutionEnabled() const { return dashSubstitution_; }
  bool automaticQuoteSubstitutionEnabled() const { return quoteSubstitution_; }
  bool automaticSpellingCorrectionEnabled() const { return spellingCorrection_; }
  bool automaticTextReplacementEnabled() const { return textReplacement_; }
  void setSmartInsertDeleteEnabled(bool on) { smartInsertDelete_ = on; }
  void setContinuousSpellCheckingEnabled(bool on);
  void setAutomaticDashSubstitutionEnabled(bool on) { dashSubstitution_ = on; }
  void setAutomaticQuoteSubstitutionEnabled(bool on) { quoteSubstitution_ = on; }
  void setAutomaticSpellingCorrectionEnabled(bool on) { spellingCorrection_ = on; }
  void setAutomaticTextReplacementEnabled(bool on) { textReplacement_ = on; }
  // The words that continuous spell checking has marked as unknown, in text order.
  const std::vector<NSRange>& misspelledRanges() const { return misspelled_; }

 private:
  struct Edit {
    uint64_t location;
    std::u16string removed;
    std::u16string inserted;
    NSRange selectionBefore;
  };
  using UndoGroup = std::vector<Edit>;

  // Replaces characters, records the edit in the open undo group and keeps layout and marks up
  // to date; the selection is left to the caller.
  void Replace(NSRange range, const std::u16string& text);
  // The same without recording it (undo itself).
  void ApplyReplace(NSRange range, const std::u16string& text);
  void BeginUndoGroup(bool typing);
  void EndTyping() { typingGroupOpen_ = false; }
  // Home, End, PageUp or PageDown: scrolls the lines in sight, the selection stays.
  void ScrollByKey(const std::string& key);
  // Makes the line the first in sight (logged when it changes).
  void ScrollTo(uint64_t top);
  void TypeCodePoint(char32_t c);
  void EndWord();
  void MarkWordIfUnknown(NSRange word);
  NSRange SmartDeleteRange(NSRange range) const;
  std::u16string SmartInsertText(const std::u16string& text) const;
  char32_t CodePointBefore(uint64_t position) const;
  char32_t CodePointAt(uint64_t position) const;
  // The composed-character boundaries before and after a position, as the arrows step.
  uint64_t PreviousBoundary(uint64_t position) const;
  uint64_t NextBoundary(uint64_t position) const;
  // Where the caret goes from a position for an arrow key.
  uint64_t MovedCaret(uint64_t from, const std::string& arrow);
  void InvalidateLayout(uint64_t from);
  void LayOutThrough(uint64_t position);
  double ContainerWidth() const;
  double Advance(char32_t c, double x) const;
  // The width of the units [from, to) set from the horizontal position x in a line.
  double WidthOf(uint64_t from, uint64_t to, double x) const;
  // The horizontal position of a position in its line, from the line's start.
  double XOfPosition(uint64_t position);
  // The caret position on a line nearest the horizontal position x, between composed characters.
  uint64_t PositionNearX(uint64_t line, double x);
  void Log(const std::string& text) const;

  NSTextStorage storage_;
  mutable std::string utf8_;
  mutable bool utf8Valid_ = true;
  NSLayoutManager layoutManager_;
  NSRange selection_;
  // The end that Shift with the arrows keeps fixed, valid while the selection is still the one
  // those keys made (a new selection picks its anchor from the first key's direction).
  struct Extension {
    NSRange made;
    uint64_t anchor;
  };
  std::optional<Extension> extension_;
  // Where a run of Up and Down presses aims, from the line's start (forgotten by any other
  // action).
  std::optional<double> goalX_;
  std::optional<NSRange> findIndicator_;
  NSSize frame_;
  NSSize inset_;
  std::string fontName_ = "System";
  double fontSize_ = 12;
  bool editable_ = true;

  // Line starts known so far (the first is 0), and where the layout goes on.
  std::vector<uint64_t> lineStarts_{0};
  uint64_t layoutPos_ = 0;
  double layoutX_ = 0;
  uint64_t firstLine_ = 0;

  std::vector<UndoGroup> undo_;
  bool typingGroupOpen_ = false;

  bool smartInsertDelete_;
  bool continuousSpellChecking_;
  bool dashSubstitution_;
  bool quoteSubstitution_;
  bool spellingCorrection_;
  bool textReplacement_;
  std::vector<NSRange> misspelled_;
};

// A scroll view: it shows its document view (the text view of a text area).
class NSScrollView : public NSView {
 public:
  NSScrollView();
  std::string ClassName() const override { return "NSScrollView"; }
  Id documentView() const { return documentView_; }
  void setDocumentView(const std::shared_ptr<NSView>& view);

 private:
  std::shared_ptr<NSView> documentView_;
};

}  // namespace appkit
