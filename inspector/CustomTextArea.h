// The inspection window's text area: the framework's text area whose native text view is set up,
// when the control opens, to show and keep the text exactly as held: no automatic text changes,
// fixed layout settings and text inset. It also replaces text through the native view.
#pragma once

#include <functional>
#include <string>

#include "platform/framework/TextArea.h"

class CustomTextArea : public framework::TextArea {
 public:
  explicit CustomTextArea(std::string name);

  // Sends selectAll: to the native text view.
  void selectAll();
  void SelectAll() override { selectAll(); }

  // The whole text. Setting an empty text changes nothing; any other text replaces the whole
  // text through the native view.
  std::string allText() const { return Text(); }
  void setAllText(const std::string& value);
  // The selected text. Setting it replaces the selection (or goes in at the caret), even with an
  // empty text.
  std::string selectedText() const { return SelText(); }
  void setSelectedText(const std::string& value);

  // Raised at the end of the control's own handling of its opening, for the code that placed it.
  std::function<void(CustomTextArea&)> Open;

 private:
  // The handler of the base's Open event.
  void Event_Open();
  void turnOffAutomatic();
};
