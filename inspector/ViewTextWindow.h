// The text inspection window: shows the text that the paste warning held back, so that the user
// can find the characters the layout application cannot compose. One shared instance.
#pragma once

#include <string>

#include "platform/framework/TextArea.h"
#include "platform/framework/Window.h"

class ViewTextWindow : public framework::Window {
 public:
  ViewTextWindow();

  // The text the window was last opened with.
  std::string pText;

  framework::TextArea& EditField1() const;

  // Opens the shared instance with the text: hidden while the text is set, caret at the start.
  static void openWithText(const std::string& text);

  void CreateControls() override;
  // Closing clears the application's record that the window is shown and hides the application.
  void Event_Close() override;
};

// The open inspection window, hidden or shown; a new one when there is none (never made, or
// closed).
ViewTextWindow& viewTextWindow();
