// The application's menu bar: File, Edit, Window and Help, built once as one shared instance.
//
// Start-up installs it as the application's menu bar; the inspection window takes the same
// instance as its own. Items are found by name (framework::FindMenuItem): About ("AppAbout"),
// Preferences... ("FilePreferences"), a separator and Quit are application-menu items, which
// macOS shows in the application menu, so the File menu shows Close alone.
#pragma once

#include <memory>

#include "platform/framework/Menu.h"

class MainMenuBar : public framework::MenuBar {
 public:
  // Builds the four menus, each through its builder's virtual slot, left to right.
  virtual void Constructor();
  virtual void Untitled0();  // File
  virtual void Untitled1();  // Edit
  virtual void Untitled2();  // Window
  virtual void Untitled3();  // Help

  // The shared instance: empty until the accessor first builds it.
  static std::shared_ptr<MainMenuBar> _implicitInstance;
};

// The shared menu bar, built on the first call. A failure while building passes to the caller
// and leaves no instance, so the next call builds it anew.
std::shared_ptr<MainMenuBar> mainMenuBar();
