// The framework's menus on the simulated desktop: how the native menus show a bar, lookup by
// name, enabling, the dispatch order of a choice, key equivalents, and the application menu's
// own entries. A small application of the test's own carries the bar.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/appkit/Application.h"
#include "platform/appkit/Menu.h"
#include "platform/appkit/Responder.h"
#include "platform/framework/Application.h"
#include "platform/framework/Menu.h"
#include "tests/unit/support/World.h"

namespace {

using framework::MenuItem;
using testing_support::World;

// Points at the running fixture's record between SetUp and TearDown, so the test's own
// application, window and item classes, which cannot reach the fixture, log into the same list.
// Outside a test it is null.
std::vector<std::string>* calls = nullptr;  // what the test's objects did, in order

// Logs its update event, so the order of update events raised by UpdateMenus can be checked
// against the window's.
class TestApplication : public framework::Application {
 public:
  void Event_EnableMenuItems() override { calls->push_back("application EnableMenuItems"); }
};

// Serves as the front window's handlers through the hook installed in SetUp, and as the modal
// window's handlers in ModalMenus. AddMenuHandler on it binds a handler by item name.
class TestWindow : public framework::MenuHandlers {
 public:
  void Event_EnableMenuItems() override { calls->push_back("window EnableMenuItems"); }
};

// An item whose Action event answers as told and whose EnableMenu event is recorded.
class Item : public MenuItem {
 public:
  // Returned from Event_Action. False lets the choice go on to the standard command that the
  // responder chain takes, as the itemDeclines case shows.
  bool actionAnswer = false;
  bool Event_Action() override {
    calls->push_back(Name + " Action");
    return actionAnswer;
  }
  // Only EditCut logs this event, so the update-order test expects exactly one item event however
  // many items receive it.
  void Event_EnableMenu() override {
    if (Name == "EditCut") calls->push_back("EditCut EnableMenu");
  }
};

// A responder that carries out one action and validates as told.
class Field : public appkit::NSView {
 public:
  std::string ClassName() const override { return "Field"; }
  // Makes this view answer the action selector, such as "cut:", logging "Field " plus the
  // selector. A responder answering the selector is what lets auto enabling turn on an item like
  // Cut.
  void Handle(const std::string& action) {
    AnswerAction(action, [action](const appkit::Id&) { calls->push_back("Field " + action); });
  }
  // The answer applies to every item validated against this view. Validate(false) disables Cut
  // even while the view answers cut:.
  void Validate(bool answer) {
    ValidateMenuItemsWith([answer](const appkit::Id&) { return answer; });
  }
};

// The default type is Item, so Find can cast those entries. Entries made as ApplicationMenuItem or
// QuitMenuItem do not cast to Item and are reached with FindMenuItem instead.
template <class C = Item>
std::shared_ptr<C> Make(const std::string& name, const std::string& text,
                        const std::string& shortcut = "") {
  auto item = std::make_shared<C>();
  item->Name = name;
  item->Text = text;
  item->Shortcut = shortcut;
  return item;
}

class FrameworkMenus : public World {
 protected:
  // The order matters. The processes exist before the application runs, and RunUntilIdle lets the
  // native menus be built. The window, first responder and hooks are then installed, and TearDown
  // restores the hooks.
  void SetUp() override {
    World::SetUp();
    calls = &record;
    desk::Process own;
    own.name = "Tester";
    own.bundleID = "test.tester";
    // Tester is the process the application runs as; its name becomes the application menu's title
    // and appears in "Hide Tester".
    Desk().LaunchOwn(own, true);
    desk::Process otherProcess;
    otherProcess.name = "Other";
    otherProcess.bundleID = "test.other";
    // Launched with false, so Tester stays in front. The pid is kept for Hide Others and for
    // putting another process in front.
    other = Desk().Launch(otherProcess, false);

    auto bar = std::make_shared<framework::MenuBar>();
    auto file = Make("FileMenu", "File");
    file->AddMenu(Make("FileClose", "Close", "Cmd+W"));
    // Added under File, but NativeMenusShowTheBarAsMacOSDoes shows these entries moved into the
    // Tester menu, leaving only Close under File.
    file->AddMenu(Make<framework::ApplicationMenuItem>("AppAbout", "About"));
    file->AddMenu(
        Make<framework::ApplicationMenuItem>("FilePreferences", "Preferences...", "Cmd+,"));
    file->AddMenu(Make<framework::ApplicationMenuItem>("FileSeparator1", "-"));
    file->AddMenu(Make<framework::QuitMenuItem>("FileQuit", "Quit", "Cmd+Q"));
    bar->AddMenu(file);
    auto edit = Make("EditMenu", "Edit");
    // The ampersand is dropped from the native title, which shows "Undo".
    edit->AddMenu(Make("EditUndo", "&Undo", "Cmd+Z"));
    edit->AddMenu(Make("EditRedo", "Redo", "Cmd+Shift+Z"));
    edit->AddMenu(Make("EditSeparator1", "-"));
    edit->AddMenu(Make("EditCut", "Cut", "Cmd+X"));
    edit->AddMenu(Make("EditClear", "Delete"));
    bar->AddMenu(edit);
    // Has no children, so its native submenu is empty and FindMenuItem("HelpMenu")->Count() is 0.
    bar->AddMenu(Make("HelpMenu", "Help"));

    auto application = std::make_unique<TestApplication>();
    // Raw pointer taken before ownership moves into Run. Once the application quits,
    // CurrentApplication() is null and this pointer must not be used.
    app = application.get();
    app->MenuBar = bar;
    framework::Run(std::move(application));
    // Lets the launch finish on the desktop's loop, so MainMenu() is available to every test.
    Desk().RunUntilIdle();

    window->SetContentView(field);
    // The field is the key window's first responder, so standard commands such as cut: reach it
    // through the responder chain.
    window->MakeFirstResponder(field);
    appkit::SetKeyWindow(window);
    // The lambda reads front on every call, so a test changes the front window's handlers just by
    // assigning front. It stays null by default, meaning no window handlers.
    previousFront = framework::SetFrontWindowForMenus([this] { return front; });
    // Keys that no menu item takes end up here, logged as "key window " plus the key. Ran keeps
    // these entries.
    previousKeys = framework::SetKeyWindowKeyHandler(
        [this](const std::string& key) { record.push_back("key window " + key); });
  }

  // The hooks are restored before the World is torn down. calls is cleared last, so any events
  // raised during teardown still have somewhere to log.
  void TearDown() override {
    framework::SetFrontWindowForMenus(previousFront);
    framework::SetKeyWindowKeyHandler(previousKeys);
    World::TearDown();
    calls = nullptr;
  }

  std::shared_ptr<Item> Find(const std::string& name) {
    // Returns null for names not found and for entries that are not Item.
    return std::dynamic_pointer_cast<Item>(framework::FindMenuItem(name));
  }
  std::shared_ptr<appkit::NSMenu> MainMenu() {
    return std::dynamic_pointer_cast<appkit::NSMenu>(appkit::NSApp()->MainMenu());
  }
  // The titles of a native menu as shown, separators as "-".
  static std::vector<std::string> Titles(const std::shared_ptr<appkit::NSMenu>& menu) {
    std::vector<std::string> titles;
    for (const auto& item : menu->Items())
      titles.push_back(item->IsSeparatorItem() ? "-" : item->Title());
    return titles;
  }
  // What ran, less the update events.
  std::vector<std::string> Ran() const {
    std::vector<std::string> ran;
    for (const std::string& r : record)
      if (!r.ends_with("EnableMenuItems") && !r.ends_with("EnableMenu")) ran.push_back(r);
    return ran;
  }
  void Press(const std::string& key) {
    // Pid 0 and modifiers 0 leave the key named only by its string. The key is delivered on the
    // loop, hence RunUntilIdle.
    Desk().PressKey(0, 0, key);
    Desk().RunUntilIdle();
  }

  std::vector<std::string> record;
  TestApplication* app = nullptr;
  int64_t other = 0;
  TestWindow window_handlers;
  framework::MenuHandlers* front = nullptr;
  std::shared_ptr<appkit::NSWindow> window = std::make_shared<appkit::NSWindow>();
  std::shared_ptr<Field> field = std::make_shared<Field>();
  std::function<framework::MenuHandlers*()> previousFront;
  std::function<void(const std::string&)> previousKeys;
};

TEST_F(FrameworkMenus, NativeMenusShowTheBarAsMacOSDoes) {
  const auto main = MainMenu();
  ASSERT_NE(main, nullptr);
  // The application menu comes first, titled with the process name, ahead of the framework bar's
  // three menus.
  EXPECT_EQ(Titles(main), (std::vector<std::string>{"Tester", "File", "Edit", "Help"}));
  EXPECT_EQ(Titles(main->Items()[0]->Submenu()),
            (std::vector<std::string>{"About", "Preferences...", "-", "Services", "-",
                                      "Hide Tester", "Hide Others", "Show All", "-", "Quit"}));
  EXPECT_EQ(Titles(main->ItemWithTitle("File")->Submenu()), std::vector<std::string>{"Close"});
  EXPECT_EQ(Titles(main->ItemWithTitle("Edit")->Submenu()),
            (std::vector<std::string>{"Undo", "Redo", "-", "Cut", "Delete"}));
  EXPECT_TRUE(main->ItemWithTitle("Help")->Submenu()->Items().empty());

  const auto edit = main->ItemWithTitle("Edit")->Submenu();
  // "Cmd+Shift+Z" splits into a lowercase key "z" and the Command and Shift modifier bits
  // together.
  EXPECT_EQ(edit->ItemWithTitle("Redo")->KeyEquivalent(), "z");
  EXPECT_EQ(edit->ItemWithTitle("Redo")->KeyEquivalentModifierMask(),
            appkit::kCommandKeyMask | appkit::kShiftKeyMask);
  EXPECT_EQ(edit->ItemWithTitle("Delete")->KeyEquivalent(), "");
  EXPECT_EQ(main->Items()[0]->Submenu()->ItemWithTitle("Preferences...")->KeyEquivalent(), ",");

  // A changed text shows at the next update; the native item stays the same object.
  const auto nativeAbout = framework::NativeItemFor(*framework::FindMenuItem("AppAbout"));
  framework::FindMenuItem("AppAbout")->Text = "About Tester";
  framework::UpdateMenus();
  EXPECT_EQ(Titles(main->Items()[0]->Submenu())[0], "About Tester");
  EXPECT_EQ(framework::NativeItemFor(*framework::FindMenuItem("AppAbout")), nativeAbout);
}

TEST_F(FrameworkMenus, NativeTitleDropsOnlyTheFirstAmpersand) {
  // Only the first ampersand goes. In "Fish && Chips" the first is removed and the second remains,
  // giving one "&".
  EXPECT_EQ(framework::NativeTitle("&Undo"), "Undo");
  EXPECT_EQ(framework::NativeTitle("Fish && Chips"), "Fish & Chips");
  EXPECT_EQ(framework::NativeTitle("Close"), "Close");
  EXPECT_EQ(framework::NativeTitle(""), "");
}

TEST_F(FrameworkMenus, ItemsAreFoundByNameOverTheWholeBar) {
  const auto bar = framework::InstalledMenuBar();
  EXPECT_EQ(framework::FindMenuItem("EditCut")->Text, "Cut");
  // FindMenuItem searches nested levels; Child, checked next, does not.
  EXPECT_EQ(framework::FindMenuItem("HelpMenu")->Count(), 0);
  EXPECT_EQ(framework::FindMenuItem("NoSuchItem"), nullptr);
  // Child looks at direct children only.
  EXPECT_NE(bar->Child("EditMenu"), nullptr);
  EXPECT_EQ(bar->Child("EditCut"), nullptr);
  // The bar holds three menus (File, Edit, Help), so indexes 0 to 2 are valid and 3 and -1 both
  // throw.
  EXPECT_THROW(bar->Item(3), std::out_of_range);
  EXPECT_THROW(bar->Item(-1), std::out_of_range);
  EXPECT_THROW(bar->AddMenu(nullptr), framework::NilObjectException);
}

TEST_F(FrameworkMenus, AutoEnablingFollowsWhereAnItemCanGo) {
  const auto close = Find("FileClose");
  const auto cut = Find("EditCut");
  const auto undo = Find("EditUndo");
  framework::UpdateMenus();
  // Close has no handler in the window, the application or the item, and no standard command takes
  // it, so auto enabling leaves it off.
  EXPECT_FALSE(close->Enabled);  // no handler anywhere
  EXPECT_FALSE(cut->Enabled);    // no responder takes cut:
  // Quit is enabled with no handler bound.
  EXPECT_TRUE(framework::FindMenuItem("FileQuit")->Enabled);

  app->AddMenuHandler("FileClose", [] { return true; });
  field->Handle("cut:");
  // With AutoEnabled false, UpdateMenus leaves Enabled as set here.
  undo->AutoEnabled = false;
  undo->Enabled = true;
  framework::UpdateMenus();
  EXPECT_TRUE(close->Enabled);
  EXPECT_TRUE(cut->Enabled);
  EXPECT_TRUE(undo->Enabled);  // left as its owner set it
  // The native items follow.
  const auto edit = MainMenu()->ItemWithTitle("Edit")->Submenu();
  EXPECT_TRUE(edit->ItemWithTitle("Cut")->IsEnabled());
  // Delete has neither a handler nor a responder, so its native item stays disabled.
  EXPECT_FALSE(edit->ItemWithTitle("Delete")->IsEnabled());

  // A target that refuses the item in validateMenuItem: disables it.
  field->Validate(false);
  framework::UpdateMenus();
  EXPECT_FALSE(cut->Enabled);
}

TEST_F(FrameworkMenus, UpdatingRaisesWindowThenApplicationThenItemEvents) {
  front = &window_handlers;
  // Front is set first, so the window's handlers take part in the update.
  framework::UpdateMenus();
  EXPECT_EQ(record,
            (std::vector<std::string>{"window EnableMenuItems", "application EnableMenuItems",
                                      "EditCut EnableMenu"}));
}

struct DispatchCase {
  const char* name;
  // appHandler uses the same three values as windowHandler.
  int windowHandler;  // -1 none, 0 answers false, 1 answers true
  int appHandler;
  bool itemAnswer;
  bool fieldTakesCut;
  std::vector<std::string> ran;
  // The expected result of ChooseMenuPath; ran lists the handler and action entries in the order
  // they happened.
  bool carriedOut;
};

void PrintTo(const DispatchCase& c, std::ostream* os) {
  *os << c.name;
}

class ChoiceOrder : public FrameworkMenus, public ::testing::WithParamInterface<DispatchCase> {};

// A true answer stops the walk. A false or missing handler passes the choice on to the next stage:
// window, then application, then the item's Action, then the standard command through the
// responder chain. With nothing taking it, the choice returns false.
TEST_P(ChoiceOrder, GoesToWindowThenApplicationThenItemThenStandardCommand) {
  const DispatchCase& c = GetParam();
  front = &window_handlers;
  if (c.windowHandler >= 0)
    window_handlers.AddMenuHandler("EditCut", [this, answer = c.windowHandler == 1] {
      record.push_back("window handler");
      return answer;
    });
  if (c.appHandler >= 0)
    app->AddMenuHandler("EditCut", [this, answer = c.appHandler == 1] {
      record.push_back("application handler");
      return answer;
    });
  Find("EditCut")->actionAnswer = c.itemAnswer;
  if (c.fieldTakesCut) field->Handle("cut:");
  Find("EditCut")->AutoEnabled = false;  // chosen even where nothing would enable it

  EXPECT_EQ(framework::ChooseMenuPath({"Edit", "Cut"}), c.carriedOut);
  EXPECT_EQ(Ran(), c.ran);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ChoiceOrder,
    ::testing::Values(
        DispatchCase{"windowTakesIt", 1, 1, true, true, {"window handler"}, true},
        DispatchCase{
            "windowDeclines", 0, 1, true, true, {"window handler", "application handler"}, true},
        DispatchCase{"applicationDeclines",
                     -1,
                     0,
                     true,
                     true,
                     {"application handler", "EditCut Action"},
                     true},
        DispatchCase{"itemDeclines", -1, -1, false, true, {"EditCut Action", "Field cut:"}, true},
        DispatchCase{"nobodyTakesIt",
                     0,
                     0,
                     false,
                     false,
                     {"window handler", "application handler", "EditCut Action"},
                     false}),
    [](const ::testing::TestParamInfo<DispatchCase>& info) { return info.param.name; });

// A disabled item is neither carried out when chosen nor matched by its key equivalent. Command+W
// therefore goes to the key window, and the desktop records it reaching Tester.
TEST_F(FrameworkMenus, ADisabledItemDoesNothing) {
  app->AddMenuHandler("FileClose", [this] {
    record.push_back("closed");
    return true;
  });
  Find("FileClose")->AutoEnabled = false;
  Find("FileClose")->Enabled = false;
  EXPECT_FALSE(framework::ChooseMenuPath({"File", "Close"}));
  Press("Command+W");
  EXPECT_EQ(Ran(), std::vector<std::string>{"key window Command+W"});
  EXPECT_EQ(Desk().Transcript().back(), "key: Command+W reaches Tester");
}

TEST_F(FrameworkMenus, UnknownPathsAndMenusAreNotChoices) {
  // An unknown item name throws.
  EXPECT_THROW(framework::ChooseMenuPath({"Edit", "Nothing"}), std::invalid_argument);
  // A path naming only a menu throws.
  EXPECT_THROW(framework::ChooseMenuPath({"Edit"}), std::invalid_argument);
  // Services comes from the application menu but is not a choosable entry, so the path throws.
  EXPECT_THROW(framework::ChooseMenuPath({"Tester", "Services"}), std::invalid_argument);
  // An empty path throws.
  EXPECT_THROW(framework::ChooseMenuPath({}), std::invalid_argument);
}

struct KeyCase {
  const char* name;
  std::string key;
  std::string ran;
};

void PrintTo(const KeyCase& c, std::ostream* os) {
  *os << c.name;
}

class KeyEquivalents : public FrameworkMenus, public ::testing::WithParamInterface<KeyCase> {};

// Four items get handlers, so they are enabled. Their key equivalents run the handler; any other
// key falls through to the key window. Modifiers must match exactly, so Command+Option+Z does not
// pick Undo. Cut has neither a handler nor a responder here, so Command+X falls through.
TEST_P(KeyEquivalents, ChooseTheirItemOrGoOnToTheKeyWindow) {
  for (const char* name : {"FileClose", "EditUndo", "EditRedo", "FilePreferences"}) {
    app->AddMenuHandler(name, [this, name = std::string(name)] {
      record.push_back(name);
      return true;
    });
  }
  Press(GetParam().key);
  EXPECT_EQ(Ran(), std::vector<std::string>{GetParam().ran});
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KeyEquivalents,
    ::testing::Values(KeyCase{"commandW", "Command+W", "FileClose"},
                      KeyCase{"commandZ", "Command+Z", "EditUndo"},
                      KeyCase{"shiftCommandZ", "Command+Shift+Z", "EditRedo"},
                      KeyCase{"commandComma", "Command+,", "FilePreferences"},
                      KeyCase{"optionCommandZ", "Command+Option+Z", "key window Command+Option+Z"},
                      KeyCase{"plainZ", "Z", "key window Z"},
                      KeyCase{"disabledCut", "Command+X", "key window Command+X"},
                      KeyCase{"returnKey", "Return", "key window Return"}),
    [](const ::testing::TestParamInfo<KeyCase>& info) { return info.param.name; });

// ---- Only the menu bar on screen

// How the application leaves the front, and who is in front then.
struct AwayCase {
  const char* name;
  // Moves Tester out of the front. front names the process expected in front afterwards.
  std::function<void(desk::Desk&, int64_t other)> leave;
  std::string front;
};

void PrintTo(const AwayCase& c, std::ostream* os) {
  *os << c.name;
}

class AwayFromTheFront : public FrameworkMenus, public ::testing::WithParamInterface<AwayCase> {};

// Away from the front, choosing throws DeskError instead of returning false. Keys reach whichever
// process is in front. Neither the front process nor Tester's hidden state changes.
TEST_P(AwayFromTheFront, ItsMenusCannotBeChosenAndItsKeysReachTheFrontApplication) {
  app->AddMenuHandler("FileClose", [this] {
    record.push_back("FileClose");
    return true;
  });
  const auto close = Find("FileClose");
  GetParam().leave(Desk(), other);
  ASSERT_EQ(Desk().Front()->name, GetParam().front);
  const desk::Process* own = Desk().FindByName("Tester");
  // Captured before choosing, to show that a failed choice does not unhide Tester.
  const bool hidden = own && own->hidden;

  EXPECT_THROW(framework::ChooseMenuPath({"File", "Close"}), desk::DeskError);
  EXPECT_THROW(framework::ChooseMenuPath({"Tester", "Show All"}), desk::DeskError);
  EXPECT_THROW(framework::ChooseMenuItem(close), desk::DeskError);
  Press("Command+W");
  EXPECT_EQ(Desk().Transcript().back(), "key: Command+W reaches " + GetParam().front);
  EXPECT_TRUE(Ran().empty());
  EXPECT_EQ(Desk().Front()->name, GetParam().front);
  // After quitting, Tester may no longer be listed, hence the guard.
  if (own) {
    EXPECT_EQ(Desk().FindByName("Tester")->hidden, hidden);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AwayFromTheFront,
    ::testing::Values(AwayCase{"anotherInFront",
                               [](desk::Desk& d, int64_t other) { d.Activate(other); }, "Other"},
                      AwayCase{"hidden",
                               [](desk::Desk& d, int64_t) {
                                 // Command+H pressed while Tester is in front hides it through the
                                 // application menu, leaving the Finder in front.
                                 d.PressKey(0, 0, "Command+H");
                                 d.RunUntilIdle();
                               },
                               "Finder"},
                      AwayCase{"quit",
                               [](desk::Desk& d, int64_t) {
                                 // Quitting ends the process, which the guard in the test allows
                                 // for.
                                 framework::CurrentApplication()->Quit();
                                 d.RunUntilIdle();
                               },
                               "Finder"}),
    [](const ::testing::TestParamInfo<AwayCase>& info) { return info.param.name; });

TEST_F(FrameworkMenus, QuitQuitsTheApplication) {
  // Command+Q ends both the application and its process on the desktop.
  Press("Command+Q");
  EXPECT_EQ(framework::CurrentApplication(), nullptr);
  EXPECT_EQ(Desk().Find(Desk().OwnPid()), nullptr);
}

TEST_F(FrameworkMenus, ApplicationMenuEntriesHideAndShowProcesses) {
  // Hide Others hides Other but not Tester; Show All then unhides it.
  EXPECT_TRUE(framework::ChooseMenuPath({"Tester", "Hide Others"}));
  EXPECT_TRUE(Desk().Find(other)->hidden);
  EXPECT_TRUE(framework::ChooseMenuPath({"Tester", "Show All"}));
  EXPECT_FALSE(Desk().Find(other)->hidden);
  Press("Command+H");
  EXPECT_TRUE(Desk().Find(Desk().OwnPid())->hidden);
}

// ---- Modal sessions

// Where an item's command goes while a modal session runs, and whether the item stays enabled.
enum class Goes {
  modalWindowHandler,    // a handler bound on the modal window, which is in front
  otherWindowHandler,    // a handler bound on another window in front of the modal one
  applicationHandler,    // About, Preferences...
  quit,                  // the Quit item
  modalWindowsView,      // a standard command that a view of the modal window takes
  otherWindowsView,      // one that only a view of another window takes
  worksWhenModalTarget,  // one that the application's delegate takes and that works when modal
  notWhenModalTarget,    // the same delegate, answering NO
};

struct ModalCase {
  const char* name;
  Goes goes;
  std::vector<std::string> path;
  std::string key;  // its key equivalent, "" for none
  bool enabled;     // during the session
};

void PrintTo(const ModalCase& c, std::ostream* os) {
  *os << c.name;
}

// Makes a second window key, with its own field as first responder, while the fixture's window
// stays main. The session hook reads session on each call, so a test ends and restarts the modal
// session by toggling that flag.
class ModalMenus : public FrameworkMenus, public ::testing::WithParamInterface<ModalCase> {
 protected:
  void SetUp() override {
    FrameworkMenus::SetUp();
    modalNative->SetContentView(modalField);
    modalNative->MakeFirstResponder(modalField);
    appkit::SetKeyWindow(modalNative);
    appkit::SetMainWindow(window);  // the other window stays main behind the modal one
    front = &modalHandlers;
    previousModal = framework::SetModalSessionForMenus([this] {
      return framework::ModalSession{session ? &modalHandlers : nullptr,
                                     session ? modalNative : nullptr};
    });
  }
  void TearDown() override {
    framework::SetModalSessionForMenus(previousModal);
    FrameworkMenus::TearDown();
  }
  // An application delegate that takes cut: and answers worksWhenModal as told.
  class Delegate : public appkit::NSResponder {
   public:
    explicit Delegate(bool works) {
      AnswerAction("cut:", [](const appkit::Id&) { calls->push_back("Delegate cut:"); });
      Answer("worksWhenModal",
             [works](const std::vector<appkit::Arg>&) { return appkit::NumberWithBool(works); });
    }
  };

  bool session = true;
  TestWindow modalHandlers;
  std::shared_ptr<appkit::NSWindow> modalNative = std::make_shared<appkit::NSWindow>();
  std::shared_ptr<Field> modalField = std::make_shared<Field>();
  std::shared_ptr<Delegate> delegate;
  std::function<framework::ModalSession()> previousModal;
};

TEST_P(ModalMenus, OnlyWhatGoesToTheModalWindowWorks) {
  const ModalCase& c = GetParam();
  // Close maps to FileClose and About to AppAbout. Every other path, including Quit, maps to
  // EditCut; the quit case binds nothing and checks FileQuit instead.
  const std::string name = c.path.back() == "Close"   ? "FileClose"
                           : c.path.back() == "About" ? "AppAbout"
                                                      : "EditCut";
  auto handler = [this, name] {
    record.push_back(name + " handler");
    return true;
  };
  switch (c.goes) {
    case Goes::modalWindowHandler:
      modalHandlers.AddMenuHandler(name, handler);
      break;
    case Goes::otherWindowHandler:
      // Setting front to the other window's handlers puts that window in front of the modal one;
      // the session still points at modalHandlers.
      front = &window_handlers;
      window_handlers.AddMenuHandler(name, handler);
      break;
    case Goes::applicationHandler:
      app->AddMenuHandler(name, handler);
      break;
    case Goes::quit:
      break;
    case Goes::modalWindowsView:
      modalField->Handle("cut:");
      break;
    case Goes::otherWindowsView:
      field->Handle("cut:");
      break;
    case Goes::worksWhenModalTarget:
    case Goes::notWhenModalTarget:
      delegate = std::make_shared<Delegate>(c.goes == Goes::worksWhenModalTarget);
      appkit::NSApp()->SetDelegate(delegate);
      break;
  }
  // Without a session every one of them is enabled.
  session = false;
  framework::UpdateMenus();
  EXPECT_TRUE(framework::FindMenuItem(c.path.back() == "Quit" ? "FileQuit" : name)->Enabled);

  session = true;
  framework::UpdateMenus();
  // Walks the path through submenus by title and returns the last native item reached.
  const auto native = [&] {
    std::shared_ptr<appkit::NSMenu> menu = MainMenu();
    std::shared_ptr<appkit::NSMenuItem> item;
    for (const std::string& title : c.path) {
      item = menu->ItemWithTitle(title);
      menu = item->Submenu();
    }
    return item;
  }();
  EXPECT_EQ(native->IsEnabled(), c.enabled);
  EXPECT_EQ(framework::ChooseMenuPath(c.path), c.enabled);
  // Every case with a key is a disabled one, so the key must fall through to the key window. For
  // Command+Q this also means the application keeps running.
  if (!c.key.empty()) {
    Press(c.key);
    // Disabled, its key equivalent goes on to the key window; Quit leaves the application running.
    EXPECT_EQ(Ran().back(), "key window " + c.key);
    EXPECT_NE(framework::CurrentApplication(), nullptr);
  }
  if (c.enabled) {
    EXPECT_FALSE(Ran().empty());
  } else {
    // A disabled item logs only entries from the key window; no handler, action or delegate entry
    // may appear.
    for (const std::string& ran : Ran()) EXPECT_TRUE(ran.starts_with("key window")) << ran;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ModalMenus,
    ::testing::Values(
        ModalCase{"modalWindowsClose", Goes::modalWindowHandler, {"File", "Close"}, "", true},
        ModalCase{
            "otherWindowsClose", Goes::otherWindowHandler, {"File", "Close"}, "Command+W", false},
        ModalCase{"about", Goes::applicationHandler, {"Tester", "About"}, "", false},
        ModalCase{"quit", Goes::quit, {"Tester", "Quit"}, "Command+Q", false},
        ModalCase{"cutInTheModalWindow", Goes::modalWindowsView, {"Edit", "Cut"}, "", true},
        ModalCase{
            "cutInAnotherWindow", Goes::otherWindowsView, {"Edit", "Cut"}, "Command+X", false},
        ModalCase{"worksWhenModal", Goes::worksWhenModalTarget, {"Edit", "Cut"}, "", true},
        ModalCase{"notWhenModal", Goes::notWhenModalTarget, {"Edit", "Cut"}, "Command+X", false}),
    [](const ::testing::TestParamInfo<ModalCase>& info) { return info.param.name; });

}  // namespace
