/*
 * Wraps the framework's text area so that, when the control opens, its native text view gets fixed
 * layout settings and a 3 by 10 inset and has every automatic text change turned off, and only
 * then passes the open on through its own Open. Whole-text and selection replacement go straight
 * to the native document view: selectAll: and insertText: messages.
 */
#include "inspector/CustomTextArea.h"

#include "platform/kit/TextAreaNSTextExtensionMBS.h"

namespace {
appkit::Id DocumentView(const framework::TextArea& area) {
  return appkit::Send(area.Handle(), "documentView");
}
}  // namespace

CustomTextArea::CustomTextArea(std::string name) : framework::TextArea(std::move(name)) {
  // The base's Open is named with its class because this class declares its own Open, which hides
  // it; Event_Open then raises that member last.
  framework::TextArea::Open = [this](framework::Control&) { Event_Open(); };
}

void CustomTextArea::Event_Open() {
  auto view = kit::TextAreaNSTextExtensionMBS::NSTextViewMBS(*this);
  view->layoutManager()->setAllowsNonContiguousLayout(true);
  view->layoutManager()->setUsesFontLeading(false);
  view->setTextContainerInset(kit::NSBaseGlobalsMBS::NSMakeSizeMBS(3.0, 10.0));
  turnOffAutomatic();
  // The class's own Open is raised only when the code that placed the control has set it.
  if (Open) Open(*this);
}

void CustomTextArea::turnOffAutomatic() {
  const appkit::Id view = DocumentView(*this);
  for (const char* selector :
       {"setSmartInsertDeleteEnabled:", "setContinuousSpellCheckingEnabled:",
        "setAutomaticDashSubstitutionEnabled:", "setAutomaticQuoteSubstitutionEnabled:",
        "setAutomaticSpellingCorrectionEnabled:", "setAutomaticTextReplacementEnabled:"})
    appkit::Send(view, selector, {appkit::NO});
}

void CustomTextArea::selectAll() {
  appkit::Send(DocumentView(*this), "selectAll:");
}

void CustomTextArea::setAllText(const std::string& value) {
  // An empty value returns here, so the text it would have replaced stays.
  if (value.empty()) return;
  const appkit::Id view = DocumentView(*this);
  // Selecting everything first makes the insertText: that follows replace the whole text rather
  // than insert at the caret.
  appkit::Send(view, "selectAll:");
  appkit::Send(view, "insertText:", {value});
}

void CustomTextArea::setSelectedText(const std::string& value) {
  appkit::Send(DocumentView(*this), "insertText:", {value});
}
