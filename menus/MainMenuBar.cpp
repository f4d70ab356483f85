/*
 * Builds the application's menu bar once, on first request, and keeps it in the static
 * _implicitInstance, which mainMenuBar answers from then on. Constructor adds the File, Edit,
 * Window and Help menus in that order. Each menu is added to the bar before its items, because
 * AddItem looks the menu up by name and throws when it is not yet there. Every item comes from
 * Make, so all are auto-enabled and visible, and separators ("-") get no shortcut.
 */
#include "menus/MainMenuBar.h"

#include <string>

#include "menus/Localizable.h"
#include "menus/LocalizedMenu.h"
#include "menus/forMenu.h"
#include "platform/desk/ModuleState.h"

std::shared_ptr<MainMenuBar> MainMenuBar::_implicitInstance;

namespace {

// A new process has not built its menu bar yet.
const desk::ModuleState state("MainMenuBar", MainMenuBar::_implicitInstance);

// A menu of the bar, or an item of one, with the settings every item of the bar gets.
template <class Item>
std::shared_ptr<Item> Make(const char* name, const std::string& text, const char* shortcut) {
  auto item = std::make_shared<Item>();
  item->Name = name;
  item->AutoEnabled = true;
  item->Text = text;
  item->Visible = true;
  // A separator keeps its default shortcut, whatever was passed.
  if (text != "-") item->Shortcut = shortcut;
  return item;
}

// Appends an item to the menu of the bar with that name.
template <class Item = framework::MenuItem>
void AddItem(MainMenuBar& bar, const char* menu, const char* name, const std::string& text,
             const char* shortcut = "") {
  std::shared_ptr<Item> item = Make<Item>(name, text, shortcut);
  const std::shared_ptr<framework::MenuItem> parent = bar.Child(menu);
  // A menu name not yet added to the bar throws, so each Untitled method adds its menu first.
  if (!parent) throw framework::NilObjectException(std::string("no menu ") + menu);
  parent->AddMenu(item);
}

}  // namespace

void MainMenuBar::Constructor() {
  // The order of these calls is the order of the menus on the bar.
  Untitled0();
  Untitled1();
  Untitled2();
  Untitled3();
}

void MainMenuBar::Untitled0() {
  AddMenu(Make<framework::MenuItem>("FileMenu", LocalizedMenu::kFile(""), ""));
  AddItem(*this, "FileMenu", "FileClose", LocalizedMenu::kFileClose(""), "Cmd+W");
  // The application-menu item types are what set AppAbout, FilePreferences and their separator
  // apart from the plain File items.
  AddItem<framework::ApplicationMenuItem>(*this, "FileMenu", "AppAbout", "About");
  AddItem<framework::ApplicationMenuItem>(*this, "FileMenu", "FilePreferences",
                                          Localizable::kPreferences(""), "Cmd+,");
  AddItem<framework::ApplicationMenuItem>(*this, "FileMenu", "FileSeparator1", "-");
  AddItem<framework::QuitMenuItem>(*this, "FileMenu", "FileQuit", "Quit", "Cmd+Q");
}

void MainMenuBar::Untitled1() {
  AddMenu(Make<framework::MenuItem>("EditMenu", LocalizedMenu::kEdit(""), ""));
  AddItem(*this, "EditMenu", "EditUndo", "&Undo", "Cmd+Z");
  AddItem(*this, "EditMenu", "EditRedo", "Redo", "Cmd+Shift+Z");
  AddItem(*this, "EditMenu", "EditSeparator1", "-");
  AddItem(*this, "EditMenu", "EditCut", LocalizedMenu::kCut(""), "Cmd+X");
  AddItem(*this, "EditMenu", "EditCopy", LocalizedMenu::kCopy(""), "Cmd+C");
  AddItem(*this, "EditMenu", "EditPaste", LocalizedMenu::kPaste(""), "Cmd+V");
  AddItem(*this, "EditMenu", "EditClear", LocalizedMenu::kDelete(""));
  AddItem(*this, "EditMenu", "EditSeparator2", "-");
  AddItem<forMenu::CocoaMenuItemSelectAll>(*this, "EditMenu", "EditSelectAll",
                                           LocalizedMenu::kSelectAll(""), "Cmd+A");
}

void MainMenuBar::Untitled2() {
  AddMenu(Make<framework::MenuItem>("WindowMenu", LocalizedMenu::kWindow(""), ""));
  AddItem(*this, "WindowMenu", "WindowMinimize", LocalizedMenu::kMinimize(""), "Cmd+M");
  AddItem(*this, "WindowMenu", "WindowZoom", LocalizedMenu::kZoom(""));
  AddItem(*this, "WindowMenu", "WindowSeparator1", "-");
  AddItem(*this, "WindowMenu", "WindowBringAlltoFront", LocalizedMenu::kBringAllToFront(""));
}

void MainMenuBar::Untitled3() {
  AddMenu(Make<framework::MenuItem>("HelpMenu", LocalizedMenu::kHelp(""), ""));
}

std::shared_ptr<MainMenuBar> mainMenuBar() {
  if (!MainMenuBar::_implicitInstance) {
    auto bar = std::make_shared<MainMenuBar>();
    bar->Constructor();
    // The instance is stored only after Constructor returns, so a build that throws leaves none,
    // and the next call builds again.
    MainMenuBar::_implicitInstance = bar;
  }
  return MainMenuBar::_implicitInstance;
}
