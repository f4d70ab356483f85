#include "engine/App.h"

#include "build_settings.h"
#include "engine/AppSwichedNotification.h"
#include "engine/HotkeyNEW.h"
#include "engine/SetGrids.h"
#include "engine/forPlefs.h"
#include "menus/MyApplicationDelegate.h"
#include "platform/desk/ModuleState.h"
#include "platform/framework/FolderItem.h"
#include "platform/framework/Keyboard.h"
#include "platform/kit/AccessibilityMBS.h"

FileTypeSet FileTypes1;
const desk::ModuleState state("App", FileTypes1);

App::App() {}

void App::Constructor() {}

App& app() {
  return static_cast<App&>(*framework::CurrentApplication());
}

std::string PreferencesFileName() {
  return std::string(build_settings::kBundleIdentifier) + ".plist";
}

void App::Event_Open() {
  setMenuLocalText();
  makeDockMenu();

  // The keyboard as it is now, not a queued event. Command is only asked about when Option is
  // down; other keys held at the same time do not matter.
  const bool reset =
      framework::Keyboard::AsyncOptionKey() && framework::Keyboard::AsyncCommandKey();
  if (reset) {
    framework::FolderItem file =
        framework::SpecialFolder::Preferences().Child(PreferencesFileName());
    if (file.Exists()) file.Remove();
    forPlefs::SetDefault();
  } else {
    forPlefs::UserDefaultsRead();
  }

  // The show/hide script's data line follows the settings just loaded.
  SetGrids::MakeShowHideSetting();

  // Watch application switches; no hot key exists until the watcher first sees the layout
  // application in front.
  AppSwichedNotification::start();
  HotkeyNEW::deactivate();

  // Prompts the user when trust is missing; the answer is not used.
  (void)kit::AccessibilityMBS::IsProcessTrusted(true);
}

void App::Event_Close() {
  forPlefs::UserDefaultsWrite();
}

void App::Event_Activate() {}

void App::Event_Deactivate() {}
