// The application object: the single instance of App, its shared state, and what the
// application does when it opens and when it quits.
#pragma once

#include <memory>
#include <string>

#include "platform/framework/Application.h"
#include "platform/framework/FileType.h"

class App : public framework::Application {
 public:
  App();

  // Quitting: all settings are written.
  void Event_Close() override;
  void Event_Activate() override;
  // Opening: settings loaded (or reset with Option and Command held), watchers started.
  void Event_Open() override;
  void Event_Deactivate() override;

  virtual void Constructor();

  // True once the paste warning's review choice has shown the text inspection window.
  bool IsShowViewTextWindow = false;
};

// The running application object.
App& app();

// The one file type the application declares: plain text.
struct FileTypeSet : framework::FileTypeGroup {
  framework::FileType Text;
};
extern FileTypeSet FileTypes1;

// The name of the property list that holds the application's user-defaults domain.
std::string PreferencesFileName();
