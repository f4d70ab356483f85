// The application's menu bar: one shared instance, the twenty-two items in order with their
// classes, texts and key equivalents, English and Japanese, and how macOS shows it once the
// application has started.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/App.h"
#include "menus/Localizable.h"
#include "menus/MainMenuBar.h"
#include "menus/forMenu.h"
#include "platform/appkit/Application.h"
#include "platform/appkit/Menu.h"
#include "platform/desk/Languages.h"
#include "tests/unit/support/World.h"

namespace {

using framework::MenuItem;
using testing_support::World;

// Fixture for the menu-bar tests: World supplies Launch() and the application, and the two helpers
// below read back what the native main menu shows.
class MenuBar : public World {
 protected:
  void SetUp() override {
    World::SetUp();
    // Pins the preferred languages to English before each test so the expected texts are the
    // English ones; the Japanese test replaces this list before it launches.
    desk::SetPreferredLanguages({"en"});
  }
  // Looks up the main menu's bar item by exact title and returns its submenu; a missing main menu,
  // title or submenu gives nullptr, which Titles turns into an empty list.
  static std::shared_ptr<appkit::NSMenu> NativeMenu(const std::string& title) {
    const auto main = std::dynamic_pointer_cast<appkit::NSMenu>(appkit::NSApp()->MainMenu());
    const auto item = main ? main->ItemWithTitle(title) : nullptr;
    return item ? item->Submenu() : nullptr;
  }
  // Lists a native menu's titles in order with "-" for each separator, so a whole menu can be
  // compared against one string vector.
  static std::vector<std::string> Titles(const std::shared_ptr<appkit::NSMenu>& menu) {
    std::vector<std::string> titles;
    if (!menu) return titles;
    for (const auto& item : menu->Items())
      titles.push_back(item->IsSeparatorItem() ? "-" : item->Title());
    return titles;
  }
};

TEST_F(MenuBar, OneSharedInstanceBuiltOnce) {
  // No shared instance exists before the first call asks for one.
  EXPECT_EQ(MainMenuBar::_implicitInstance, nullptr);
  const auto first = mainMenuBar();
  const auto again = mainMenuBar();
  // The second call hands back the same pointer, so the bar is not rebuilt.
  EXPECT_EQ(first, again);
  EXPECT_EQ(MainMenuBar::_implicitInstance, first);
  // Four menus of the bar: File, Edit, Window and Help.
  EXPECT_EQ(first->Count(), 4);  // the builders ran once
  // Start-up (a new process, with a bar of its own) installs its instance as the application's
  // menu bar.
  Launch();
  // Start-up replaces the stored instance with the new process's own bar, and mainMenuBar() then
  // answers that one.
  EXPECT_NE(MainMenuBar::_implicitInstance, first);
  EXPECT_EQ(app().MenuBar, mainMenuBar());
}

// One expected entry of the flattened bar.
struct ItemRow {
  const char* menu;  // the menu that holds it; "" for a menu of the bar
  const char* name;
  // A predicate rather than a type, so a row can require one class while excluding another.
  std::function<bool(const MenuItem&)> isOfClass;
  std::string text;
  std::string shortcut;
};

// True when the item's dynamic type is C or derives from C.
template <class C>
bool Is(const MenuItem& item) {
  return dynamic_cast<const C*>(&item) != nullptr;
}
bool PlainItem(const MenuItem& item) {
  // A plain item is neither an application-menu item nor a bridged Cocoa item.
  return !Is<framework::ApplicationMenuItem>(item) && !Is<forMenu::CocoaMenuItem>(item);
}

TEST_F(MenuBar, TwentyTwoItemsInTableOrderWithClassTextAndShortcut) {
  const std::vector<ItemRow> rows = {
      {"", "FileMenu", PlainItem, "File", ""},
      {"FileMenu", "FileClose", PlainItem, "Close", "Cmd+W"},
      {"FileMenu", "AppAbout",
       [](const MenuItem& i) {
         // The check requires ApplicationMenuItem and excludes QuitMenuItem, so this row would
         // fail if the item had FileQuit's class.
         return Is<framework::ApplicationMenuItem>(i) && !Is<framework::QuitMenuItem>(i);
       },
       "About", ""},
      {"FileMenu", "FilePreferences",
       [](const MenuItem& i) {
         return Is<framework::ApplicationMenuItem>(i) && !Is<framework::QuitMenuItem>(i);
       },
       "Preferences...", "Cmd+,"},
      {"FileMenu", "FileSeparator1",
       [](const MenuItem& i) {
         return Is<framework::ApplicationMenuItem>(i) && !Is<framework::QuitMenuItem>(i);
       },
       "-", ""},
      {"FileMenu", "FileQuit", Is<framework::QuitMenuItem>, "Quit", "Cmd+Q"},
      {"", "EditMenu", PlainItem, "Edit", ""},
      {"EditMenu", "EditUndo", PlainItem, "&Undo", "Cmd+Z"},
      {"EditMenu", "EditRedo", PlainItem, "Redo", "Cmd+Shift+Z"},
      {"EditMenu", "EditSeparator1", PlainItem, "-", ""},
      {"EditMenu", "EditCut", PlainItem, "Cut", "Cmd+X"},
      {"EditMenu", "EditCopy", PlainItem, "Copy", "Cmd+C"},
      {"EditMenu", "EditPaste", PlainItem, "Paste", "Cmd+V"},
      {"EditMenu", "EditClear", PlainItem, "Delete", ""},
      {"EditMenu", "EditSeparator2", PlainItem, "-", ""},
      {"EditMenu", "EditSelectAll", Is<forMenu::CocoaMenuItemSelectAll>, "Select All", "Cmd+A"},
      {"", "WindowMenu", PlainItem, "Window", ""},
      {"WindowMenu", "WindowMinimize", PlainItem, "Minimize", "Cmd+M"},
      {"WindowMenu", "WindowZoom", PlainItem, "Zoom", ""},
      {"WindowMenu", "WindowSeparator1", PlainItem, "-", ""},
      {"WindowMenu", "WindowBringAlltoFront", PlainItem, "Bring All to Front", ""},
      {"", "HelpMenu", PlainItem, "Help", ""},
  };
  const auto bar = mainMenuBar();
  std::vector<std::pair<std::string, std::shared_ptr<MenuItem>>> built;  // (menu, item)
  // Walks two levels only. Each menu of the bar is entered with "" as its parent, then its items
  // with the menu's Name; for example, File lands at index 0, its five items at 1 to 5, and Edit
  // at 6.
  for (int64_t m = 0; m < bar->Count(); ++m) {
    built.emplace_back("", bar->Item(m));
    for (int64_t i = 0; i < bar->Item(m)->Count(); ++i)
      built.emplace_back(bar->Item(m)->Name, bar->Item(m)->Item(i));
  }
  // Stops the test on a size mismatch so built[r] below is never indexed past its end.
  ASSERT_EQ(built.size(), rows.size());
  for (size_t r = 0; r < rows.size(); ++r) {
    const ItemRow& row = rows[r];
    const auto& [menu, item] = built[r];
    // Puts the row's name into any failure message from the checks that follow.
    SCOPED_TRACE(row.name);
    EXPECT_EQ(menu, row.menu);
    EXPECT_EQ(item->Name, row.name);
    EXPECT_TRUE(row.isOfClass(*item));
    EXPECT_EQ(item->Text, row.text);
    EXPECT_EQ(item->Shortcut, row.shortcut);
    EXPECT_TRUE(item->AutoEnabled);
    EXPECT_TRUE(item->Visible);
  }
  // Help holds no items; the row table already implies this, and here it is checked directly.
  EXPECT_EQ(bar->Child("HelpMenu")->Count(), 0);
}

TEST_F(MenuBar, MacOSShowsTheApplicationMenuAndTheFourMenus) {
  Launch();
  const auto main = std::dynamic_pointer_cast<appkit::NSMenu>(appkit::NSApp()->MainMenu());
  ASSERT_NE(main, nullptr);
  // macOS puts an application menu titled "Vantrel" ahead of the four framework menus.
  EXPECT_EQ(Titles(main), (std::vector<std::string>{"Vantrel", "File", "Edit", "Window", "Help"}));
  // About, Preferences... and Quit appear in the application menu rather than under File, which is
  // why File shows only Close.
  EXPECT_EQ(Titles(NativeMenu("Vantrel")),
            (std::vector<std::string>{"About", "Preferences...", "-", "Services", "-",
                                      "Hide Vantrel", "Hide Others", "Show All", "-", "Quit"}));
  EXPECT_EQ(Titles(NativeMenu("File")), std::vector<std::string>{"Close"});
  // The framework text "&Undo" is shown as "Undo", without its ampersand.
  EXPECT_EQ(Titles(NativeMenu("Edit")),
            (std::vector<std::string>{"Undo", "Redo", "-", "Cut", "Copy", "Paste", "Delete", "-",
                                      "Select All"}));
  EXPECT_EQ(Titles(NativeMenu("Window")),
            (std::vector<std::string>{"Minimize", "Zoom", "-", "Bring All to Front"}));
  EXPECT_TRUE(Titles(NativeMenu("Help")).empty());

  // Key equivalents as the user presses them.
  const auto key = [](const std::shared_ptr<appkit::NSMenu>& menu, const std::string& title) {
    // Formats an item as "key/mask": Undo gives "z/" plus the command mask's number, and an item
    // with no key equivalent gives "/0".
    const auto item = menu->ItemWithTitle(title);
    return item->KeyEquivalent() + "/" + std::to_string(item->KeyEquivalentModifierMask());
  };
  const std::string command = "/" + std::to_string(appkit::kCommandKeyMask);
  EXPECT_EQ(key(NativeMenu("Edit"), "Undo"), "z" + command);
  EXPECT_EQ(key(NativeMenu("Edit"), "Redo"),
            "z/" + std::to_string(appkit::kCommandKeyMask | appkit::kShiftKeyMask));
  EXPECT_EQ(key(NativeMenu("Edit"), "Select All"), "a" + command);
  EXPECT_EQ(key(NativeMenu("Vantrel"), "Preferences..."), "," + command);
  for (const char* none : {"Delete"}) EXPECT_EQ(key(NativeMenu("Edit"), none), "/0");
  for (const char* none : {"Zoom", "Bring All to Front"})
    EXPECT_EQ(key(NativeMenu("Window"), none), "/0");
}

TEST_F(MenuBar, JapaneseUserSeesJapaneseMenusWithTheFixedTextsUnchanged) {
  // Japanese comes first, English second.
  desk::SetPreferredLanguages({"ja-JP", "en"});
  Launch();
  const auto main = std::dynamic_pointer_cast<appkit::NSMenu>(appkit::NSApp()->MainMenu());
  EXPECT_EQ(Titles(main),
            (std::vector<std::string>{"Vantrel", "ファイル", "編集", "ウインドウ", "ヘルプ"}));
  EXPECT_EQ(Titles(NativeMenu("ファイル")), std::vector<std::string>{"閉じる"});
  EXPECT_EQ(Titles(NativeMenu("編集")),
            (std::vector<std::string>{"Undo", "Redo", "-", "カット", "コピー", "ペースト", "削除",
                                      "-", "すべてを選択"}));
  EXPECT_EQ(Titles(NativeMenu("ウインドウ")),
            (std::vector<std::string>{"しまう", "拡大/縮小", "-", "すべてを手前に移動"}));
  EXPECT_EQ(framework::FindMenuItem("FilePreferences")->Text, "環境設定...");
  // The quit item's text is not translated.
  EXPECT_EQ(framework::FindMenuItem("FileQuit")->Text, "Quit");
  // The dock menu's item reads the same text as the menu bar's.
  EXPECT_EQ(framework::FindMenuItem("FilePreferences")->Text, Localizable::kPreferences(""));
}

TEST_F(MenuBar, TextsAreResolvedWhenTheBarIsBuiltAndNotFollowedLater) {
  Launch();
  // The languages change only after launch.
  desk::SetPreferredLanguages({"ja"});
  // The text resolved at build time stays; the bar does not follow the new language.
  EXPECT_EQ(framework::FindMenuItem("EditCut")->Text, "Cut");
  // The running process keeps the languages it launched with.
  EXPECT_EQ(Localizable::kPreferences(""), "Preferences...");
}

}  // namespace
