// The application object: the single instance of App, its shared state, and what the
// application does when it opens and when it quits.
#pragma once

#include <memory>
#include <string>

#include "platform/framework/Application.h"
#include "platform/framework/FileType.h"
#include "platform/framework/Menu.h"

class MyApplicationDelegate;

class App : public framework::Application {
 public:
  App();

  // Quitting: all settings are written.
  void Event_Close() override;
  void Event_Activate() override;
  // Opening: settings loaded (or reset with Option and Command held), watchers started.
  void Event_Open() override;
  void Event_Deactivate() override;
  // About: the platform's standard About panel. Answers true.
  virtual bool _AppAbout_Action();
  // Preferences: the preferences window, shown modally. Answers true.
  virtual bool _FilePreferences_Action();
  // Creates the dock-menu delegate and keeps it in `m`, releasing the one kept before.
  virtual void makeDockMenu();
  virtual void Constructor();

  // Gives the About item its text: "About " and the executable's name, or the name and
  // " について" under the Japanese localisation.
  void setMenuLocalText();

  // True once the paste warning's review choice has shown the text inspection window.
  bool IsShowViewTextWindow = false;
  // The dock-menu delegate, kept as long as the application object.
  std::shared_ptr<MyApplicationDelegate> m;
};

// The About item of the application's menu bar, found by name (nullptr when there is none).
std::shared_ptr<framework::ApplicationMenuItem> AppAbout();

// The running application object.
App& app();

// The one file type the application declares: plain text.
struct FileTypeSet : framework::FileTypeGroup {
  framework::FileType Text;
};
extern FileTypeSet FileTypes1;

// The name of the property list that holds the application's user-defaults domain.
std::string PreferencesFileName();
