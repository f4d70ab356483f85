/*
 * Sets the framework's display options, registers a single text file type, builds the App with its
 * version details and menu bar, binds two menu items to the App's actions, and finally hands the
 * App to framework::Run. BuildFileTypes and CreateApplication run before the handlers are bound,
 * and the handlers are bound before ownership passes to the framework.
 */
#include "app/startup/StartUp.h"

#include <memory>

#include "engine/App.h"
#include "menus/MainMenuBar.h"

namespace startup {

namespace {

void BuildFileTypes() {
  // Reset first, so the set holds exactly the one Text type added below.
  FileTypes1 = FileTypeSet{};
  FileTypes1.Text.Name = "text";
  FileTypes1.Text.Extensions = ".txt";
  FileTypes1.Text.MacType = "TEXT";
  FileTypes1.Text.MacCreator = "????";
  FileTypes1.Text.Imported = true;
  FileTypes1.Add(FileTypes1.Text);
}

std::unique_ptr<App> CreateApplication() {
  auto application = std::make_unique<App>();
  // Constructor runs before the version fields and menu bar are assigned, so the values set below
  // are the ones that remain.
  application->Constructor();
  application->MajorVersion = 1;
  application->MinorVersion = 4;
  application->BugVersion = 0;
  application->NonReleaseVersion = 75;
  application->StageCode = 0;
  application->ShortVersion = "1.4.0";
  application->LongVersion = "Vantrel 1.4.0, a paste, zoom and layout-aid helper for typesetting";
  application->PackageInfo = "";
  application->MenuBar = mainMenuBar();
  return application;
}

}  // namespace

void StartUp() {
  framework::SetSupportsHiDPI(true);
  framework::SetSupportsDarkMode(true);
  BuildFileTypes();
  std::unique_ptr<App> application = CreateApplication();
  // The application's menu handlers, bound by item name.
  App* own = application.get();
  application->AddMenuHandler("AppAbout", [own] { return own->_AppAbout_Action(); });
  application->AddMenuHandler("FilePreferences", [own] { return own->_FilePreferences_Action(); });
  framework::Run(std::move(application));
}

}  // namespace startup
