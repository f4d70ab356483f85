// The platform's responder chain: which object an action without a receiver reaches, what
// sendAction:to:from: answers, validation hooks, weak links, and messages to nil.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/appkit/Application.h"
#include "platform/appkit/Menu.h"
#include "platform/appkit/Responder.h"
#include "tests/unit/support/World.h"

namespace {

using appkit::Id;
using testing_support::World;

// A responder of the test's own: named, optionally carrying out one action and optionally
// validating; it records every action it receives with its sender.
template <class Base>
class Probe : public Base {
 public:
  // The name given here is what ClassName answers, so the tests can compare targets by name and
  // the transcript can report them.
  explicit Probe(std::string name) : name_(std::move(name)) {}
  std::string ClassName() const override { return name_; }

  // The action is registered through AnswerAction; each time it is delivered, the lambda appends
  // the action and its sender, so a test can check both who received it and from whom.
  void Handle(const std::string& action) {
    this->AnswerAction(action, [this, action](const Id& sender) {
      received.push_back(action);
      senders.push_back(sender);
    });
  }
  // Actions delivered to this object, in order of arrival; stays empty if nothing reached it.
  std::vector<std::string> received;
  // Senders, kept parallel to received: entry i came with action i.
  std::vector<Id> senders;

  using Base::ValidateMenuItemsWith;
  using Base::ValidateUserInterfaceItemsWith;

 private:
  std::string name_;
};
using Responder = Probe<appkit::NSResponder>;
using View = Probe<appkit::NSView>;
using Window = Probe<appkit::NSWindow>;

// A key window whose first responder is a field inside a box inside the content view, with a
// window delegate and an application delegate.
class ResponderChain : public World {
 protected:
  // The base fixture's setup runs first. The rest builds a chain: field, box, content view,
  // window, window delegate, then the application delegate, with this window as key.
  void SetUp() override {
    World::SetUp();
    window->SetContentView(content);
    content->AddSubview(box);
    box->AddSubview(field);
    window->MakeFirstResponder(field);
    window->SetDelegate(windowDelegate);
    appkit::SetKeyWindow(window);
    appkit::NSApp()->SetDelegate(appDelegate);
  }

  // A null receiver asks the application to search the chain; a given receiver is checked on its
  // own. The sender passed is always null.
  Id Target(const std::string& action, const Id& receiver = nullptr) {
    return appkit::NSApp()->TargetForAction(action, receiver, nullptr);
  }

  // Each object is held by a shared_ptr that a test can reset, which shows whether the chain keeps
  // it alive.
  std::shared_ptr<Window> window = std::make_shared<Window>("Window");
  std::shared_ptr<View> content = std::make_shared<View>("Content");
  std::shared_ptr<View> box = std::make_shared<View>("Box");
  std::shared_ptr<View> field = std::make_shared<View>("Field");
  std::shared_ptr<Responder> windowDelegate = std::make_shared<Responder>("WindowDelegate");
  std::shared_ptr<Responder> appDelegate = std::make_shared<Responder>("AppDelegate");
};

struct ChainCase {
  const char* name;
  // The names must be keys of the map built in the test; order here does not matter, since the
  // chain decides who is asked first.
  std::vector<std::string> handlers;  // the objects that carry out "selectAll:"
  std::string target;                 // the one that must receive it ("" for none)
};

// Googletest prints a parameter with this, so a failure shows the case name instead of raw bytes.
void PrintTo(const ChainCase& c, std::ostream* os) {
  *os << c.name;
}

class ChainOrder : public ResponderChain, public ::testing::WithParamInterface<ChainCase> {};

// Every listed object is made to handle the action, yet only the first one in chain order may
// become the target. The rest show that the search stops there.
TEST_P(ChainOrder, FirstObjectOfTheChainThatHandlesTheActionIsTheTarget) {
  const ChainCase& c = GetParam();
  // Maps names to the fixture's objects; at() throws on a name that is not listed, so a mistyped
  // handler fails loudly.
  std::map<std::string, Id> byName = {
      {"Field", field},
      {"Box", box},
      {"Content", content},
      {"Window", window},
      {"WindowDelegate", windowDelegate},
      {"AppDelegate", appDelegate},
  };
  for (const std::string& name : c.handlers) {
    Id object = byName.at(name);
    // View and Window are separate instances of the Probe template, so for any object at most one
    // of these casts succeeds and Handle runs once.
    if (auto* v = dynamic_cast<View*>(object.get())) v->Handle("selectAll:");
    if (auto* w = dynamic_cast<Window*>(object.get())) w->Handle("selectAll:");
    if (auto* r = dynamic_cast<Responder*>(object.get())) r->Handle("selectAll:");
  }
  const Id target = Target("selectAll:");
  // With no target, the empty string stands for it, matching the case's "" for none.
  EXPECT_EQ(target ? target->ClassName() : "", c.target);

  // A fresh sender whose identity must come back to the target unchanged.
  const Id sender = std::make_shared<Responder>("Sender");
  // SendAction answers true exactly when a target exists, so its result must agree with the
  // expected target.
  EXPECT_EQ(appkit::NSApp()->SendAction("selectAll:", nullptr, sender), !c.target.empty());
  if (!c.target.empty()) {
    // Picks the expected target's record. Any name not tested earlier falls to the application
    // delegate, the only remaining one.
    const auto& senders = c.target == "Field"            ? field->senders
                          : c.target == "Box"            ? box->senders
                          : c.target == "Content"        ? content->senders
                          : c.target == "Window"         ? window->senders
                          : c.target == "WindowDelegate" ? windowDelegate->senders
                                                         : appDelegate->senders;
    // Exactly one delivery, carrying the sender given to SendAction; a second delivery or a lost
    // sender fails here.
    EXPECT_EQ(senders, std::vector<Id>{sender});
    // The last transcript line names the receiver, or says that no target was found.
    EXPECT_EQ(Desk().Transcript().back(), "appkit: selectAll: sent to " + c.target);
  } else {
    EXPECT_EQ(Desk().Transcript().back(), "appkit: selectAll: found no target");
  }
}

// Each case adds objects later in the chain than its target. For example, enclosingView has the
// box, content view and application delegate handle the action, and the box, nearest the field,
// wins.
INSTANTIATE_TEST_SUITE_P(
    Cases, ChainOrder,
    ::testing::Values(ChainCase{"nobody", {}, ""},
                      ChainCase{"firstResponder", {"Field", "Box", "Window"}, "Field"},
                      ChainCase{"enclosingView", {"Box", "Content", "AppDelegate"}, "Box"},
                      ChainCase{"contentView", {"Content", "Window"}, "Content"},
                      ChainCase{"window", {"Window", "WindowDelegate"}, "Window"},
                      ChainCase{
                          "windowDelegate", {"WindowDelegate", "AppDelegate"}, "WindowDelegate"},
                      ChainCase{"applicationDelegate", {"AppDelegate"}, "AppDelegate"}),
    [](const ::testing::TestParamInfo<ChainCase>& info) { return info.param.name; });

// A main window behind the key window (a panel that is key): its field, content view, the
// window and its delegate come after the key window's chain and before the application.
struct MainChainCase {
  const char* name;
  std::vector<std::string> handlers;  // the objects that carry out "selectAll:"
  // When set, the fixture's key window is made main as well, replacing the second window.
  bool mainIsKey;                     // the key window is also the main window
  // When set, no window is key, so the main window's chain is searched first.
  bool noKeyWindow;
  std::string target;  // "" for none
};

void PrintTo(const MainChainCase& c, std::ostream* os) {
  *os << c.name;
}

// A second window with its own first responder and delegate is made main, while the fixture's
// window stays key.
class MainChain : public ResponderChain, public ::testing::WithParamInterface<MainChainCase> {
 protected:
  void SetUp() override {
    ResponderChain::SetUp();
    mainWindow->SetContentView(mainContent);
    mainContent->AddSubview(mainField);
    mainWindow->MakeFirstResponder(mainField);
    mainWindow->SetDelegate(mainDelegate);
    appkit::SetMainWindow(mainWindow);
  }
  std::shared_ptr<Window> mainWindow = std::make_shared<Window>("MainWindow");
  std::shared_ptr<View> mainContent = std::make_shared<View>("MainContent");
  std::shared_ptr<View> mainField = std::make_shared<View>("MainField");
  std::shared_ptr<Responder> mainDelegate = std::make_shared<Responder>("MainDelegate");
};

// Only the names matched below can take part; any other name in a case is silently ignored.
TEST_P(MainChain, ComesAfterTheKeyWindowsChainAndBeforeTheApplication) {
  const MainChainCase& c = GetParam();
  for (const std::string& name : c.handlers) {
    if (name == "Field") field->Handle("selectAll:");
    if (name == "WindowDelegate") windowDelegate->Handle("selectAll:");
    if (name == "MainField") mainField->Handle("selectAll:");
    if (name == "MainWindow") mainWindow->Handle("selectAll:");
    if (name == "MainDelegate") mainDelegate->Handle("selectAll:");
    if (name == "AppDelegate") appDelegate->Handle("selectAll:");
  }
  // The switch happens after the handlers are set. In keyIsMainWalkedOnce the second window is
  // then no longer in any chain, so its field's handler is skipped and the application delegate
  // answers.
  if (c.mainIsKey) appkit::SetMainWindow(window);
  if (c.noKeyWindow) appkit::SetKeyWindow(nullptr);
  const Id target = Target("selectAll:");
  EXPECT_EQ(target ? target->ClassName() : "", c.target);
  // The main window is also read by message name, as the system would ask for it.
  EXPECT_EQ(appkit::Send(appkit::NSApp(), "mainWindow"), c.mainIsKey ? Id(window) : Id(mainWindow));
}

// The cases trace the order: the whole key chain, including its delegate, comes before the main
// window's field, window and delegate, and these come before the application delegate.
INSTANTIATE_TEST_SUITE_P(
    Cases, MainChain,
    ::testing::Values(
        MainChainCase{"keyWindowFirst", {"Field", "MainField"}, false, false, "Field"},
        MainChainCase{"keyDelegateBeforeMain",
                      {"WindowDelegate", "MainField"},
                      false,
                      false,
                      "WindowDelegate"},
        MainChainCase{"mainFirstResponder", {"MainField", "MainWindow"}, false, false, "MainField"},
        MainChainCase{
            "mainWindowItself", {"MainWindow", "MainDelegate"}, false, false, "MainWindow"},
        MainChainCase{"mainDelegateBeforeApplication",
                      {"MainDelegate", "AppDelegate"},
                      false,
                      false,
                      "MainDelegate"},
        MainChainCase{"mainWithoutKeyWindow", {"MainField"}, false, true, "MainField"},
        MainChainCase{
            "keyIsMainWalkedOnce", {"MainField", "AppDelegate"}, true, false, "AppDelegate"},
        MainChainCase{"nobody", {}, false, false, ""}),
    [](const ::testing::TestParamInfo<MainChainCase>& info) { return info.param.name; });

// A window validates Minimize and Zoom by the buttons its style mask gives it, and every other
// item with YES, as NSWindow does.
TEST_F(ResponderChain, WindowsValidateMinimizeAndZoomByTheirButtons) {
  struct Case {
    int64_t mask;
    bool minimize, zoom;
  };
  using W = appkit::NSWindow;
  // Four masks cover each combination of the two buttons; the titled and closable bits alone give
  // neither.
  for (const Case& c :
       {Case{W::kTitled | W::kClosable | W::kMiniaturizable | W::kResizable, true, true},
        Case{W::kTitled | W::kClosable, false, false},
        Case{W::kTitled | W::kMiniaturizable, true, false},
        Case{W::kTitled | W::kResizable, false, true}}) {
    auto w = std::make_shared<Window>("W");
    w->SetStyleMask(c.mask);
    // Each call builds a fresh menu item carrying the action and asks the window through
    // validateMenuItem:, as a menu would.
    const auto validate = [&w](const std::string& action) {
      auto item = std::make_shared<appkit::NSMenuItem>("Item");
      item->SetAction(action);
      return appkit::SendBool(w, "validateMenuItem:", {Id(item)});
    };
    EXPECT_EQ(validate("performMiniaturize:"), c.minimize) << c.mask;
    EXPECT_EQ(validate("performZoom:"), c.zoom) << c.mask;
    // Any action other than the two button commands is validated YES, whatever the mask.
    EXPECT_TRUE(validate("selectAll:")) << c.mask;
    // The window's own queries must agree with what it validates for the same mask.
    EXPECT_EQ(appkit::SendBool(w, "isMiniaturizable"), c.minimize) << c.mask;
    EXPECT_EQ(appkit::SendBool(w, "isZoomable"), c.zoom) << c.mask;
  }
  // The platform's own panels (the About panel) have neither button.
  EXPECT_FALSE(appkit::NSApp()->StandardPanel()->IsMiniaturizable());
  // The standard panel has neither button, so both queries answer false.
  EXPECT_FALSE(appkit::NSApp()->StandardPanel()->IsZoomable());
}

// During a modal session an action may go only to the modal window's chain, or to a target that
// works when modal.
TEST_F(ResponderChain, OnlyTheModalWindowsChainAndWhatWorksWhenModalWorkInAModalSession) {
  class Modeless : public Responder {
   public:
    // Objects outside the modal window's chain are allowed only through worksWhenModal, answered
    // here with the flag given.
    explicit Modeless(bool works) : Responder("Modeless") {
      Answer("worksWhenModal",
             [works](const std::vector<appkit::Arg>&) { return appkit::NumberWithBool(works); });
    }
  };
  const auto other = std::make_shared<View>("Other");
  const Id yes = std::make_shared<Modeless>(true);
  const Id no = std::make_shared<Modeless>(false);
  struct Case {
    Id target;
    bool works;
  };
  // The modal window's chain, field through window delegate, works. The application, its delegate
  // and a view outside the window do not. Only a target answering worksWhenModal with YES passes,
  // and nil never does.
  for (const Case& c :
       {Case{field, true}, Case{box, true}, Case{content, true}, Case{window, true},
        Case{windowDelegate, true}, Case{appkit::NSApp(), false}, Case{appDelegate, false},
        Case{other, false}, Case{yes, true}, Case{no, false}, Case{nullptr, false}}) {
    EXPECT_EQ(appkit::WorksInModalSession(c.target, window), c.works)
        << (c.target ? c.target->ClassName() : "nil");
    // With no modal window, every target works, nil included.
    EXPECT_TRUE(appkit::WorksInModalSession(c.target, nullptr));  // no session
  }
}

// The application itself takes activateIgnoringOtherApps:, so the delegate's handler is never
// reached; the character palette action is not the application's, so the delegate gets it.
TEST_F(ResponderChain, TheApplicationObjectStandsBeforeItsDelegate) {
  appDelegate->Handle("activateIgnoringOtherApps:");
  EXPECT_EQ(Target("activateIgnoringOtherApps:"), appkit::NSApp());
  appDelegate->Handle("orderFrontCharacterPalette:");
  EXPECT_EQ(Target("orderFrontCharacterPalette:"), appDelegate);
}

// With no handlers installed, the key window takes minimize and zoom, and the application takes
// arrangeInFront:.
TEST_F(ResponderChain, WindowsAndTheApplicationTakeTheirStandardCommands) {
  EXPECT_EQ(Target("performMiniaturize:"), window);
  EXPECT_EQ(Target("performZoom:"), window);
  EXPECT_EQ(Target("arrangeInFront:"), appkit::NSApp());
  appkit::SetKeyWindow(nullptr);
  // Without a key window, no window stands in the chain to take minimize.
  EXPECT_EQ(Target("performMiniaturize:"), nullptr);
}

TEST_F(ResponderChain, WithoutAKeyWindowOnlyTheApplicationAndItsDelegateAreAsked) {
  field->Handle("selectAll:");
  appDelegate->Handle("selectAll:");
  appkit::SetKeyWindow(nullptr);
  // The field would answer, but with no key window its chain is not walked at all.
  EXPECT_EQ(Target("selectAll:"), appDelegate);
}

// A given receiver is not the start of a search: it is the target only if it handles the action
// itself, and nothing else is asked.
TEST_F(ResponderChain, AGivenReceiverIsTheTargetOnlyWhenItHandlesTheAction) {
  field->Handle("copy:");
  box->Handle("copy:");
  EXPECT_EQ(Target("copy:", box), box);
  EXPECT_EQ(Target("paste:", box), nullptr);
  // No target, so SendAction answers false and no object receives anything.
  EXPECT_FALSE(appkit::NSApp()->SendAction("paste:", box, nullptr));
  EXPECT_TRUE(field->received.empty());
  // The null selector has no target anywhere.
  EXPECT_EQ(Target(appkit::NSSelectorFromString("")), nullptr);
}

// Clearing the first responder makes the window its own, so it stands first in the chain and is
// the target even though the field also handles the action.
TEST_F(ResponderChain, WindowWithoutAFirstResponderIsItsOwnFirstResponder) {
  window->MakeFirstResponder(nullptr);
  EXPECT_EQ(window->FirstResponder(), window);
  field->Handle("selectAll:");
  window->Handle("selectAll:");
  EXPECT_EQ(Target("selectAll:"), window);
}

// Dropping the only strong pointer removes the window delegate from the chain, so the search moves
// on to the application delegate.
TEST_F(ResponderChain, LinksAreWeakSoAGoneResponderLeavesTheChain) {
  windowDelegate->Handle("cut:");
  appDelegate->Handle("cut:");
  windowDelegate.reset();
  EXPECT_EQ(Target("cut:"), appDelegate);
  // The first responder gone: the window is first responder again.
  box->RemoveFromSuperview();
  field.reset();
  box.reset();
  EXPECT_EQ(window->FirstResponder(), window);
  // The key window gone: there is none.
  window.reset();
  EXPECT_EQ(appkit::NSApp()->KeyWindow(), nullptr);
}

// Each view's next responder is its superview, and the content view's is the window.
TEST_F(ResponderChain, ViewsFollowTheirSuperviewAndWindow) {
  EXPECT_EQ(field->NextResponder(), box);
  EXPECT_EQ(content->NextResponder(), window);
  EXPECT_EQ(field->Window(), window);
  // Moving a view takes it out of its old superview.
  content->AddSubview(field);
  EXPECT_TRUE(box->Subviews().empty());
  EXPECT_EQ(field->NextResponder(), content);
  // A view taken out of the hierarchy has neither window nor next responder.
  field->RemoveFromSuperview();
  EXPECT_EQ(field->Window(), nullptr);
  EXPECT_EQ(field->NextResponder(), nullptr);
  // A detached first responder ends its own chain; the window is still asked after it.
  window->Handle("selectAll:");
  EXPECT_EQ(Target("selectAll:"), window);
}

// Two responders point at each other. The walk must end rather than loop forever, then go on to
// the window and the application delegate.
TEST_F(ResponderChain, AChainThatLoopsIsWalkedOnce) {
  auto a = std::make_shared<Responder>("A");
  auto b = std::make_shared<Responder>("B");
  a->SetNextResponder(b);
  b->SetNextResponder(a);
  window->MakeFirstResponder(a);
  appDelegate->Handle("selectAll:");
  EXPECT_EQ(Target("selectAll:"), appDelegate);
}

// respondsToSelector: answers true for a validation hook only where one was installed, and for an
// action only where it is handled.
TEST_F(ResponderChain, RespondsToSelectorNamesExactlyTheHooksAnObjectHas) {
  auto both = std::make_shared<Responder>("Both");
  both->ValidateMenuItemsWith([](const Id&) { return false; });
  both->ValidateUserInterfaceItemsWith([](const Id&) { return true; });
  auto neither = std::make_shared<Responder>("Neither");
  neither->Handle("selectAll:");

  const auto responds = [](const Id& o, const std::string& s) {
    return appkit::SendBool(o, "respondsToSelector:", {s});
  };
  EXPECT_TRUE(responds(both, "validateMenuItem:"));
  EXPECT_TRUE(responds(both, "validateUserInterfaceItem:"));
  EXPECT_FALSE(responds(both, "selectAll:"));
  EXPECT_TRUE(responds(neither, "selectAll:"));
  EXPECT_FALSE(responds(neither, "validateMenuItem:"));
  EXPECT_FALSE(responds(neither, "validateUserInterfaceItem:"));
  EXPECT_TRUE(responds(neither, "respondsToSelector:"));

  const Id item = std::make_shared<Responder>("Item");
  EXPECT_FALSE(appkit::SendBool(both, "validateMenuItem:", {item}));
  EXPECT_TRUE(appkit::SendBool(both, "validateUserInterfaceItem:", {item}));
  // Without a hook, sending the validation message itself is an unrecognized selector and throws.
  EXPECT_THROW(appkit::Send(neither, "validateMenuItem:", {item}), appkit::UnrecognizedSelector);
}

// Messages to nil answer null, NO or zero instead of failing.
TEST_F(ResponderChain, MessagesToNilAnswerNilNoAndZero) {
  EXPECT_EQ(appkit::Send(nullptr, "targetForAction:to:from:", {std::string("selectAll:")}),
            nullptr);
  EXPECT_FALSE(appkit::SendBool(nullptr, "respondsToSelector:", {std::string("selectAll:")}));
  EXPECT_EQ(appkit::SendInteger(nullptr, "tag"), 0);
  EXPECT_FALSE(appkit::BoolValue(nullptr));
}

// The class found by name answers sharedApplication with the same object NSApp returns; the rest
// of the test uses only messages by name.
TEST_F(ResponderChain, TheApplicationAnswersByNameAsTheSystemCallsIt) {
  field->Handle("selectAll:");
  const Id app = appkit::Send(appkit::NSClassFromString("NSApplication"), "sharedApplication");
  EXPECT_EQ(app, appkit::NSApp());
  EXPECT_EQ(appkit::Send(app, "keyWindow"), window);
  // Selector first, then receiver and sender, both empty here, so the chain is searched from the
  // field.
  EXPECT_EQ(appkit::Send(app, "targetForAction:to:from:",
                         {appkit::NSSelectorFromString("selectAll:"), Id(), Id()}),
            field);
  EXPECT_TRUE(appkit::SendBool(
      app, "sendAction:to:from:", {appkit::NSSelectorFromString("selectAll:"), Id(), Id()}));
  EXPECT_EQ(field->received, std::vector<std::string>{"selectAll:"});
  // A message sent with the wrong kind of argument is the caller's fault.
  EXPECT_THROW(appkit::Send(app, "setDelegate:", {appkit::YES}), std::invalid_argument);
}

// After a reset, the application is a new object with no key window and no delegate.
TEST_F(ResponderChain, ADeskResetStartsANewApplicationObject) {
  const auto before = appkit::NSApp();
  Desk().Reset();
  EXPECT_NE(appkit::NSApp(), before);
  EXPECT_EQ(appkit::NSApp()->KeyWindow(), nullptr);
  EXPECT_EQ(appkit::NSApp()->Delegate(), nullptr);
}

}  // namespace
