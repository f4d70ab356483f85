// Select All through the responder chain: finding an item's place in the bar and its native
// counterpart, every branch of the enabling, and the action with and without a handler. The
// chain holds small native objects of the test's own in a key window.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "menus/MainMenuBar.h"
#include "menus/forMenu.h"
#include "platform/appkit/Application.h"
#include "platform/appkit/Menu.h"
#include "platform/appkit/Responder.h"
#include "platform/desk/Languages.h"
#include "platform/framework/Menu.h"
#include "tests/unit/support/World.h"

namespace {

using appkit::Id;
using framework::MenuItem;
using testing_support::World;

// The bridge's class methods, opened for the tests.
class Bridge : public forMenu::CocoaMenuItemSelectAll {
 public:
  using CocoaMenuItem::GetNSMenu;
  using CocoaMenuItem::GetNSMenuItem;
  using CocoaMenuItem::GetParentOf;
  using CocoaMenuItem::MainMenu;
};

// A responder that may handle selectAll: and may validate; it records what it is asked.
class Field : public appkit::NSView {
 public:
  std::string ClassName() const override { return "Field"; }
  std::vector<std::string> asked;
  std::vector<Id> senders;
  void HandleSelectAll() {
    AnswerAction("selectAll:", [this](const Id& sender) {
      asked.push_back("selectAll:");
      senders.push_back(sender);
    });
  }
  void ValidateMenuItems(bool answer) {
    ValidateMenuItemsWith([this, answer](const Id&) {
      asked.push_back("validateMenuItem:");
      return answer;
    });
  }
  void ValidateInterfaceItems(bool answer) {
    ValidateUserInterfaceItemsWith([this, answer](const Id&) {
      asked.push_back("validateUserInterfaceItem:");
      return answer;
    });
  }
};

class SelectAll : public World {
 protected:
  void SetUp() override {
    World::SetUp();
    desk::SetPreferredLanguages({"en"});
    Launch();
    window->SetContentView(field);
    window->MakeFirstResponder(field);
    appkit::SetKeyWindow(window);
    item =
        std::dynamic_pointer_cast<forMenu::CocoaMenuItem>(framework::FindMenuItem("EditSelectAll"));
    ASSERT_NE(item, nullptr);
  }

  std::shared_ptr<MenuItem> Named(const std::string& name) { return framework::FindMenuItem(name); }
  std::shared_ptr<appkit::NSMenuItem> Native(const std::string& name) {
    return std::dynamic_pointer_cast<appkit::NSMenuItem>(Bridge::GetNSMenuItem(Named(name).get()));
  }

  std::shared_ptr<appkit::NSWindow> window = std::make_shared<appkit::NSWindow>();
  std::shared_ptr<Field> field = std::make_shared<Field>();
  std::shared_ptr<forMenu::CocoaMenuItem> item;
};

TEST_F(SelectAll, ParentIsTheMenuOrBarThatHoldsTheItemByIdentity) {
  const auto bar = mainMenuBar();
  EXPECT_EQ(Bridge::GetParentOf(Named("EditSelectAll").get()), Named("EditMenu"));
  EXPECT_EQ(Bridge::GetParentOf(Named("FileQuit").get()), Named("FileMenu"));
  EXPECT_EQ(Bridge::GetParentOf(Named("EditMenu").get()), bar);
  EXPECT_EQ(Bridge::GetParentOf(Named("HelpMenu").get()), bar);  // compared, though never searched
  EXPECT_EQ(Bridge::GetParentOf(bar.get()), nullptr);
  EXPECT_EQ(Bridge::GetParentOf(nullptr), nullptr);
  // An item that is in no menu of the bar, though it bears a name and text of the bar's.
  Bridge foreign;
  foreign.Name = "EditCut";
  foreign.Text = "Cut";
  EXPECT_EQ(Bridge::GetParentOf(&foreign), nullptr);
  EXPECT_EQ(Bridge::GetNSMenuItem(&foreign), nullptr);
}

TEST_F(SelectAll, NativeMenusAndItemsAreFoundByTitleLessTheFirstAmpersand) {
  // The bar is the main menu, without any search: even an empty main menu is answered.
  auto empty = std::make_shared<appkit::NSMenu>("Empty");
  appkit::NSApp()->SetMainMenu(empty);
  EXPECT_EQ(Bridge::GetNSMenu(mainMenuBar().get()), empty);
  EXPECT_EQ(Bridge::GetNSMenu(Named("EditMenu").get()), nullptr);

  framework::UpdateMenus();  // the framework puts its own main menu back
  EXPECT_EQ(Bridge::GetNSMenu(mainMenuBar().get()), Bridge::MainMenu());
  EXPECT_EQ(Bridge::GetNSMenu(Named("EditMenu").get()),
            std::dynamic_pointer_cast<appkit::NSMenuItem>(
                appkit::Send(Bridge::MainMenu(), "itemWithTitle:", {std::string("Edit")}))
                ->Submenu());
  EXPECT_EQ(Native("EditUndo")->Title(), "Undo");
  EXPECT_EQ(Native("EditSelectAll")->Title(), "Select All");
  EXPECT_EQ(Bridge::GetNSMenu(nullptr), nullptr);

  // A text with two ampersands keeps the second.
  auto extra = std::make_shared<Bridge>();
  extra->Name = "EditExtra";
  extra->Text = "Fish && Chips";
  Named("EditMenu")->AddMenu(extra);
  framework::UpdateMenus();
  ASSERT_NE(Native("EditExtra"), nullptr);
  EXPECT_EQ(Native("EditExtra")->Title(), "Fish & Chips");
}

struct EnableCase {
  const char* name;
  bool handles;
  int validatesMenuItems;       // -1 does not validate, else its answer
  int validatesInterfaceItems;  // -1 does not validate, else its answer
  bool enabled;
  std::vector<std::string> asked;
};

void PrintTo(const EnableCase& c, std::ostream* os) {
  *os << c.name;
}

class Enabling : public SelectAll, public ::testing::WithParamInterface<EnableCase> {};

TEST_P(Enabling, FollowsTheTargetAndItsValidators) {
  const EnableCase& c = GetParam();
  if (c.handles) field->HandleSelectAll();
  if (c.validatesMenuItems >= 0) field->ValidateMenuItems(c.validatesMenuItems == 1);
  if (c.validatesInterfaceItems >= 0) field->ValidateInterfaceItems(c.validatesInterfaceItems == 1);
  item->Enabled = !c.enabled;
  item->Event_EnableMenu();
  EXPECT_EQ(item->Enabled, c.enabled);
  EXPECT_EQ(field->asked, c.asked);
  // The native item now carries the action, no target and tag 0.
  const auto native = Native("EditSelectAll");
  EXPECT_EQ(native->Action(), "selectAll:");
  EXPECT_EQ(native->Target(), nullptr);
  EXPECT_EQ(native->Tag(), 0);
  // Bringing the menus up to date gives the native item the same state.
  framework::UpdateMenus();
  EXPECT_EQ(native->IsEnabled(), c.enabled);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Enabling,
    ::testing::Values(
        EnableCase{"noTarget", false, 1, 1, false, {}},
        EnableCase{"neitherValidator", true, -1, -1, true, {}},
        EnableCase{"menuItemFalseInterfaceItemTrue",
                   true,
                   0,
                   1,
                   true,
                   {"validateMenuItem:", "validateUserInterfaceItem:"}},
        EnableCase{
            "bothFalse", true, 0, 0, false, {"validateMenuItem:", "validateUserInterfaceItem:"}},
        EnableCase{"menuItemOnlyTrue", true, 1, -1, true, {"validateMenuItem:"}},
        EnableCase{"interfaceItemOnlyFalse", true, -1, 0, false, {"validateUserInterfaceItem:"}}),
    [](const ::testing::TestParamInfo<EnableCase>& info) { return info.param.name; });

TEST_F(SelectAll, ChoosingSendsSelectAllToTheHandlerWithTheNativeItem) {
  field->HandleSelectAll();
  EXPECT_TRUE(item->Event_Action());
  EXPECT_EQ(field->asked, std::vector<std::string>{"selectAll:"});
  EXPECT_EQ(field->senders, std::vector<Id>{Native("EditSelectAll")});
  EXPECT_EQ(Desk().Transcript().back(), "appkit: selectAll: sent to Field");
  // Through the menus: the path and Command-A.
  EXPECT_TRUE(framework::ChooseMenuPath({"Edit", "Select All"}));
  Desk().PressKey(0, 256, "Command+A");
  Desk().RunUntilIdle();
  EXPECT_EQ(field->asked.size(), 3u);
}

TEST_F(SelectAll, WithoutAHandlerItIsDisabledAndAnActionRaisedAnywayAnswersFalse) {
  framework::UpdateMenus();
  EXPECT_FALSE(item->Enabled);
  EXPECT_FALSE(framework::ChooseMenuPath({"Edit", "Select All"}));
  EXPECT_EQ(Desk().Transcript().back(), "menu: Edit > Select All is disabled");
  EXPECT_FALSE(item->Event_Action());
  EXPECT_EQ(Desk().Transcript().back(), "appkit: selectAll: found no target");
}

TEST_F(SelectAll, WhenNativeTitlesDifferTheChainStillDecidesAndTheActionGoesWithoutSender) {
  field->HandleSelectAll();
  framework::UpdateMenus();
  // The native Edit menu shows another title than the framework's text.
  const auto edit = std::dynamic_pointer_cast<appkit::NSMenuItem>(
      appkit::Send(Bridge::MainMenu(), "itemWithTitle:", {std::string("Edit")}));
  edit->SetTitle("Bearbeiten");
  EXPECT_EQ(Bridge::GetNSMenuItem(item.get()), nullptr);
  item->Enabled = false;
  item->Event_EnableMenu();
  EXPECT_TRUE(item->Enabled);
  EXPECT_TRUE(item->Event_Action());
  EXPECT_EQ(field->senders, std::vector<Id>{nullptr});
}

TEST_F(SelectAll, NothingIsKeptBetweenEvents) {
  item->Event_EnableMenu();
  EXPECT_FALSE(item->Enabled);
  field->HandleSelectAll();  // the chain changes: the next event sees it
  item->Event_EnableMenu();
  EXPECT_TRUE(item->Enabled);
  appkit::SetKeyWindow(nullptr);
  item->Event_EnableMenu();
  EXPECT_FALSE(item->Enabled);
}

}  // namespace
