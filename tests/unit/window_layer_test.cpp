// The framework's windows and controls on the simulated desktop: build order, placement, locks,
// enabled state through containers, clicks, keys, focus, modal sessions and native views.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/appkit/Application.h"
#include "platform/appkit/Menu.h"
#include "platform/appkit/NSControl.h"
#include "platform/desk/Dock.h"
#include "platform/desk/Windows.h"
#include "platform/framework/CheckBox.h"
#include "platform/framework/GroupBox.h"
#include "platform/framework/HitTest.h"
#include "platform/framework/Label.h"
#include "platform/framework/PopupMenu.h"
#include "platform/framework/ProgressBar.h"
#include "platform/framework/PushButton.h"
#include "platform/framework/TextArea.h"
#include "platform/framework/Window.h"
#include "tests/unit/support/World.h"

namespace {

using testing_support::World;

// A small dialog: a group box holding a check box and a pop-up, a check box outside it, and OK
// and Cancel buttons. It records its events in order.
class Dialog : public framework::Window {
 public:
  Dialog() : framework::Window("Dialog") {}

  std::vector<std::string> events;

  void Layout() override {
    events.push_back("Layout");
    Title = "Dialog";
    Width = 200;
    Height = 100;
    MinimumWidth = 150;
    MinimumHeight = 80;
    MaximumWidth = 400;
    Type = 1;
    DefaultLocation = 2;
  }
  void CreateControls() override {
    events.push_back("CreateControls");
    auto& group = AddControl(std::make_unique<framework::GroupBox>("Group"));
    group.Left = 10, group.Top = 10, group.Width = 120, group.Height = 60;
    group.TabIndex = 2;
    group.LockLeft = group.LockRight = true;
    auto& inner = AddControl(std::make_unique<framework::CheckBox>("Inner"));
    inner.SetParent(&group);
    inner.Left = 20, inner.Top = 20, inner.Width = 80, inner.Height = 20;
    inner.LockBottom = true;
    inner.Action = [this](framework::CheckBox& c) {
      events.push_back(std::string("Inner ") + (c.Value() ? "ticked" : "unticked"));
    };
    auto& popup = AddControl(std::make_unique<framework::PopupMenu>("Popup"));
    popup.SetParent(&group);
    popup.SetInitialValue("One\rTwo\rThree");
    popup.TabIndex = 1;
    popup.LockRight = true;
    popup.Change = [this](framework::PopupMenu& p) {
      events.push_back("Popup " + std::to_string(p.ListIndex()));
    };
    auto& outer = AddControl(std::make_unique<framework::CheckBox>("Outer"));
    outer.TabIndex = 3;
    outer.Open = [this](framework::Control&) { events.push_back("Outer Open"); };
    auto& ok = AddControl(std::make_unique<framework::PushButton>("OK"));
    ok.Default = true;
    ok.Action = [this](framework::PushButton&) { events.push_back("OK"); };
    auto& cancel = AddControl(std::make_unique<framework::PushButton>("Cancel"));
    cancel.Cancel = true;
    cancel.TabIndex = 1;
    cancel.Action = [this](framework::PushButton&) { Close(); };
    AddControl(std::make_unique<framework::Label>("Note"));
  }
  void AddMenuHandlers() override {
    events.push_back("AddMenuHandlers");
    AddMenuHandler("FileClose", [this] {
      Close();
      return true;
    });
  }
  void Event_Open() override { events.push_back("Open"); }
  void Event_Close() override { events.push_back("Close"); }

  framework::CheckBox& Inner() { return Get<framework::CheckBox>("Inner"); }
  framework::CheckBox& Outer() { return Get<framework::CheckBox>("Outer"); }
  framework::GroupBox& Group() { return Get<framework::GroupBox>("Group"); }
  framework::PopupMenu& Popup() { return Get<framework::PopupMenu>("Popup"); }

  template <class C>
  C& Get(const std::string& name) {
    return dynamic_cast<C&>(*FindControl(name));
  }
};

// The dialog as a document window, with whatever title-bar buttons the test gives it.
class Document : public Dialog {
 public:
  int64_t type = 0;
  bool minimizeButton = true, zoomButton = true, resizable = true;
  void Layout() override {
    Dialog::Layout();
    Type = type;
    HasMinimizeButton = minimizeButton;
    HasMaximizeButton = zoomButton;
    Resizeable = resizable;
  }
};

class WindowLayer : public World {
 protected:
  Dialog& Open() {
    Launch();
    return framework::AddWindow(std::make_shared<Dialog>());
  }
  Document& OpenDocument(std::shared_ptr<Document> document = std::make_shared<Document>()) {
    Launch();
    return framework::AddWindow(std::move(document));
  }
  // Window > Minimize or Zoom as the menus send them: to the responder chain, after validation.
  static bool Validated(const appkit::SEL& action) {
    auto item = std::make_shared<appkit::NSMenuItem>("Item");
    item->SetAction(action);
    const appkit::Id target = appkit::NSApp()->TargetForAction(action, nullptr, item);
    return target && appkit::SendBool(target, "validateMenuItem:", {appkit::Id(item)});
  }
};

TEST_F(WindowLayer, BuildsInTheFrameworksOrderAndPlacesTheWindowOnTheMainScreen) {
  desk::windows().SetMainScreenSize(1000, 825);
  Dialog& w = Open();
  EXPECT_EQ(w.events, (std::vector<std::string>{"Layout", "CreateControls", "AddMenuHandlers",
                                                "Outer Open", "Open"}));
  EXPECT_TRUE(w.Visible());
  // Centred in the screen below the menu bar.
  EXPECT_EQ(w.Left, 400);
  EXPECT_EQ(w.Top, 25 + 350);
  EXPECT_EQ(framework::KeyWindow(), &w);
  EXPECT_EQ(framework::FindWindowOf<Dialog>(), &w);
  EXPECT_TRUE(w.HasMenuHandler("FileClose"));
  EXPECT_FALSE(w.HasMenuHandler("EditUndo"));
}

TEST_F(WindowLayer, ClosedWindowIsGoneFromTheFrameworkAndTheDesktop) {
  Dialog& w = Open();
  ASSERT_EQ(desk::windows().Ordered().size(), 1u);
  w.RunMenuHandler("FileClose");
  EXPECT_EQ(w.events.back(), "Close");
  EXPECT_TRUE(desk::windows().Ordered().empty());
  EXPECT_EQ(framework::FindWindowOf<Dialog>(), nullptr);
  EXPECT_EQ(framework::KeyWindow(), nullptr);
  Desk().RunUntilIdle();
}

TEST_F(WindowLayer, ResizingKeepsWithinTheLimitsAndMovesControlsByTheirLocks) {
  Dialog& w = Open();
  w.Resize(250, 130);
  EXPECT_EQ(w.Group().Width, 170);  // locked left and right: grows
  EXPECT_EQ(w.Group().Left, 10);
  EXPECT_EQ(w.Inner().Top, 50);  // locked to the bottom only: moves down
  EXPECT_EQ(w.Inner().Height, 20);
  EXPECT_EQ(w.Popup().Left, 50);  // locked to the right only: moves right
  EXPECT_EQ(w.Outer().Left, 0);   // no locks: stays

  w.Resize(1000, 10);
  EXPECT_EQ(w.Width, 400);
  EXPECT_EQ(w.Height, 80);
}

TEST_F(WindowLayer, ControlsInADisabledContainerAreDisabledAndKeepTheirOwnSetting) {
  Dialog& w = Open();
  w.Inner().SetEnabled(false);
  w.Group().SetEnabled(false);
  EXPECT_FALSE(w.Popup().EffectivelyEnabled());
  EXPECT_TRUE(w.Popup().Enabled());
  EXPECT_TRUE(w.Outer().EffectivelyEnabled());

  w.Group().SetEnabled(true);
  EXPECT_TRUE(w.Popup().EffectivelyEnabled());
  EXPECT_FALSE(w.Inner().EffectivelyEnabled());  // its own setting still holds
}

TEST_F(WindowLayer, ClickOnADisabledControlDoesNothing) {
  Dialog& w = Open();
  w.Group().SetEnabled(false);
  w.Inner().Click();
  w.Popup().Pick(2);
  EXPECT_FALSE(w.Inner().Value());
  EXPECT_EQ(w.Popup().ListIndex(), -1);

  w.Group().SetEnabled(true);
  w.Inner().Click();
  w.Popup().Pick(2);
  EXPECT_TRUE(w.Inner().Value());
  EXPECT_EQ(w.Popup().ListIndex(), 2);
}

TEST_F(WindowLayer, CheckBoxActionFollowsEveryChangeOfValueByUserOrCode) {
  Dialog& w = Open();
  w.events.clear();
  w.Inner().SetValue(true);
  w.Inner().SetValue(true);  // no change: no event
  w.Inner().Click();
  EXPECT_EQ(w.events, (std::vector<std::string>{"Inner ticked", "Inner unticked"}));
}

TEST_F(WindowLayer, PopupRowsComeFromCarriageReturnSeparatedText) {
  Dialog& w = Open();
  framework::PopupMenu& p = w.Popup();
  ASSERT_EQ(p.ListCount(), 3);
  EXPECT_EQ(p.List(1), "Two");
  w.events.clear();
  p.SetListIndex(1);
  p.SetListIndex(1);
  p.SetListIndex(7);  // outside the rows: none chosen
  EXPECT_EQ(p.ListIndex(), -1);
  EXPECT_EQ(p.Text(), "");
  EXPECT_EQ(w.events, (std::vector<std::string>{"Popup 1", "Popup -1"}));
}

TEST_F(WindowLayer, TabVisitsContainersChildrenAfterTheContainerAndSkipsDisabledControls) {
  Dialog& w = Open();
  auto names = [&] {
    std::vector<std::string> out;
    for (framework::Control* c : w.TabOrder()) out.push_back(c->DisplayName());
    return out;
  };
  // Window: OK 0, Cancel 1, Group 2 (Inner 0, Popup 1), Outer 3. Labels and group boxes take no
  // focus.
  EXPECT_EQ(names(), (std::vector<std::string>{"OK", "Cancel", "Inner", "Popup", "Outer"}));
  EXPECT_EQ(w.Focus()->Name(), "OK");
  w.Group().SetEnabled(false);
  EXPECT_EQ(names(), (std::vector<std::string>{"OK", "Cancel", "Outer"}));

  for (const char* key : {"Tab", "Tab"}) EXPECT_TRUE(framework::DeliverKeyToKeyWindow(key));
  EXPECT_EQ(w.Focus()->Name(), "Outer");
  framework::DeliverKeyToKeyWindow("Tab");
  EXPECT_EQ(w.Focus()->Name(), "OK");  // round again
  framework::DeliverKeyToKeyWindow("Shift+Tab");
  EXPECT_EQ(w.Focus()->Name(), "Outer");
  framework::DeliverKeyToKeyWindow("Space");
  EXPECT_TRUE(w.Outer().Value());
}

TEST_F(WindowLayer, ReturnPressesTheDefaultButtonAndEscapeTheCancelButton) {
  Dialog& w = Open();
  w.events.clear();
  EXPECT_TRUE(framework::DeliverKeyToKeyWindow("Return"));
  EXPECT_EQ(w.events, (std::vector<std::string>{"OK"}));
  EXPECT_TRUE(framework::DeliverKeyToKeyWindow("Escape"));
  EXPECT_EQ(w.events.back(), "Close");
  EXPECT_FALSE(framework::DeliverKeyToKeyWindow("Return"));  // no window left
}

TEST_F(WindowLayer, KeysReachOnlyTheFrontProcessesWindow) {
  Dialog& w = Open();
  Desk().Launch(desk::Process{0, "com.example.other", "Other", "", false, {}, nullptr});
  EXPECT_EQ(framework::KeyWindow(), nullptr);
  EXPECT_FALSE(framework::DeliverKeyToKeyWindow("Return"));
  Desk().Activate(Desk().OwnPid());
  EXPECT_EQ(framework::KeyWindow(), &w);
}

TEST_F(WindowLayer, ShowModalRunsUntilTheWindowClosesWithTheUsersActionsInside) {
  Dialog& w = Open();
  std::vector<std::string> steps;
  int turn = 0;
  desk::windows().SetModalUser([&] {
    steps.push_back("user " + std::to_string(turn));
    if (turn++ == 0)
      w.Outer().Click();
    else
      framework::DeliverKeyToKeyWindow("Escape");
    return true;
  });
  w.ShowModal();
  EXPECT_EQ(steps, (std::vector<std::string>{"user 0", "user 1"}));
  EXPECT_EQ(w.events.back(), "Close");
  Desk().RunUntilIdle();
}

TEST_F(WindowLayer, ShowModalAgainWhileInItsSessionReturnsAtOnce) {
  Dialog& w = Open();
  int sessions = 0;
  desk::windows().SetModalUser([&] {
    ++sessions;
    w.ShowModal();  // a second menu choice asking for the same window
    EXPECT_EQ(desk::windows().ModalDepth(), 1);
    w.Close();
    return true;
  });
  w.ShowModal();
  EXPECT_EQ(sessions, 1);
}

TEST_F(WindowLayer, ModalSessionEndsWhenTheUserHasNothingMoreToDo) {
  Dialog& w = Open();
  desk::windows().SetModalUser([] { return false; });
  EXPECT_THROW(w.ShowModal(), desk::ModalSessionAbandoned);
  EXPECT_FALSE(w.IsModal());
  EXPECT_EQ(desk::windows().ModalDepth(), 0);
}

TEST_F(WindowLayer, ModalSessionWithoutAUserFailsInsteadOfWaiting) {
  Dialog& w = Open();
  EXPECT_THROW(w.ShowModal(), desk::DeskError);
}

TEST_F(WindowLayer, ModalWindowBlocksClicksOnTheApplicationsOtherWindows) {
  Dialog& first = Open();
  Dialog& second = framework::AddWindow(std::make_shared<Dialog>());
  desk::windows().SetModalUser([&] {
    first.Outer().Click();
    EXPECT_FALSE(first.Outer().Value());
    second.Close();
    return true;
  });
  second.ShowModal();
  first.Outer().Click();
  EXPECT_TRUE(first.Outer().Value());
}

// Controls that lie over each other, for clicks at a position: a box created before a group box
// that lies over the group's frame without being inside it, the group's contents (one reaching
// past the group's right edge), a label created after the group that covers part of a box in it,
// a hidden box over another, and a disabled box.
class Layers : public framework::Window {
 public:
  Layers() : framework::Window("Layers") {}
  void Layout() override {
    Width = 200;
    Height = 120;
  }
  void CreateControls() override {
    auto add = [this](auto control, framework::Control* parent, int64_t left, int64_t top,
                      int64_t width, int64_t height) -> auto& {
      auto& c = AddControl(std::move(control));
      c.SetParent(parent);
      c.Left = left, c.Top = top, c.Width = width, c.Height = height;
      return c;
    };
    using framework::CheckBox;
    add(std::make_unique<CheckBox>("Over"), nullptr, 30, 30, 60, 20);
    auto& group = add(std::make_unique<framework::GroupBox>("Group"), nullptr, 10, 10, 150, 100);
    add(std::make_unique<CheckBox>("Inside"), &group, 20, 60, 60, 20);
    add(std::make_unique<CheckBox>("Spill"), &group, 140, 60, 60, 20);
    add(std::make_unique<framework::Label>("Cover"), nullptr, 70, 60, 20, 20);
    add(std::make_unique<CheckBox>("Hidden"), &group, 20, 60, 40, 20).SetVisible(false);
    add(std::make_unique<CheckBox>("Off"), nullptr, 170, 10, 20, 20).SetEnabled(false);
  }
};

TEST_F(WindowLayer, ClickAtAPointHitsTheFrontmostVisibleControlInsideItsContainers) {
  Launch();
  Layers& w = framework::AddWindow(std::make_shared<Layers>());
  std::vector<std::string> frontToBack;
  for (const size_t i : framework::ControlsFrontToBack(w))
    frontToBack.push_back(w.Controls().at(i)->Name());
  EXPECT_EQ(frontToBack, (std::vector<std::string>{"Off", "Cover", "Over", "Hidden", "Spill",
                                                   "Inside", "Group"}));
  struct Case {
    int64_t x, y;
    const char* hits;  // "" for nothing
  };
  const Case cases[] = {
      {40, 35, "Over"},    // created before the group box, yet over it
      {89, 49, "Over"},    // the frame's last point
      {90, 35, "Group"},   // right of it: the group box itself
      {25, 65, "Inside"},  // the hidden box over it is skipped
      {75, 65, "Cover"},   // a later sibling of the group lies over the group's contents
      {155, 65, "Spill"},  // inside the group's frame
      {165, 65, ""},       // its part past the group's edge is clipped
      {175, 15, "Off"},    // disabled, but hit
      {5, 5, ""},          // the window's background
      {-1, 35, ""},        // outside the content area
      {40, 120, ""},       // just below it
  };
  for (const Case& c : cases)
    EXPECT_EQ(framework::ControlAt(w, c.x, c.y) ? framework::ControlAt(w, c.x, c.y)->Name() : "",
              c.hits)
        << c.x << "," << c.y;

  // The click then acts as a click on that control; the disabled one ignores it.
  auto& over = dynamic_cast<framework::CheckBox&>(*w.FindControl("Over"));
  auto& off = dynamic_cast<framework::CheckBox&>(*w.FindControl("Off"));
  EXPECT_EQ(framework::ClickAt(w, 40, 35), &over);
  EXPECT_EQ(framework::ClickAt(w, 175, 15), &off);
  EXPECT_EQ(framework::ClickAt(w, 5, 5), nullptr);
  EXPECT_TRUE(over.Value());
  EXPECT_FALSE(off.Value());
  const std::vector<std::string>& log = Desk().Transcript();
  EXPECT_EQ(std::vector<std::string>(log.end() - 5, log.end()),
            (std::vector<std::string>{"window: click at 40,35 in Layers hits Over",
                                      "window: click on Over",
                                      "window: click at 175,15 in Layers hits Off",
                                      "window: click on Off (disabled): nothing happens",
                                      "window: click at 5,5 in Layers hits nothing"}));
}

TEST_F(WindowLayer, EachControlHasANativeViewWhoseCellCarriesTheControlSize) {
  Dialog& w = Open();
  appkit::Id view = w.Inner().Handle();
  EXPECT_EQ(view, w.Inner().Handle());  // made once
  EXPECT_EQ(view->ClassName(), "NSButton");
  appkit::Send(appkit::Send(view, "cell"), "setControlSize:", {int64_t{1}});
  EXPECT_EQ(appkit::ControlSizeOf(view), appkit::NSControlSizeSmall);
  EXPECT_TRUE(w.Inner().Look().small);

  // The views stand in the native window, a child's inside its container's view.
  auto native = std::dynamic_pointer_cast<appkit::NSView>(view);
  EXPECT_EQ(native->Superview(), w.Group().Handle());
  EXPECT_EQ(native->Window(), w.NativeWindow());

  framework::ProgressBar bar("Bar");
  EXPECT_THROW(appkit::Send(bar.Handle(), "cell"), appkit::UnrecognizedSelector);
  appkit::Send(bar.Handle(), "setControlSize:", {int64_t{2}});
  EXPECT_EQ(appkit::ControlSizeOf(bar.Handle()), appkit::NSControlSizeMini);
}

}  // namespace

namespace {

TEST_F(WindowLayer, KeyWindowAndFocusedControlReachTheNativeResponderChain) {
  Dialog& w = Open();
  EXPECT_EQ(appkit::NSApp()->KeyWindow(), w.NativeWindow());
  EXPECT_EQ(w.NativeWindow()->FirstResponder(), w.FindControl("OK")->Handle());
  framework::DeliverKeyToKeyWindow("Tab");
  EXPECT_EQ(w.NativeWindow()->FirstResponder(), w.FindControl("Cancel")->Handle());

  w.Hide();
  EXPECT_EQ(appkit::NSApp()->KeyWindow(), nullptr);
  w.Show();
  EXPECT_EQ(appkit::NSApp()->KeyWindow(), w.NativeWindow());
  w.Close();
  EXPECT_EQ(appkit::NSApp()->KeyWindow(), nullptr);
  Desk().RunUntilIdle();
}

}  // namespace

namespace {

TEST_F(WindowLayer, MinimizeAndZoomNeedTheirTitleBarButtons) {
  struct Case {
    int64_t type;
    bool minimizeButton, zoomButton, resizable;
    bool canMinimize, canZoom;
  };
  Launch();
  for (const Case& c :
       {Case{0, true, true, true, true, true}, Case{0, false, true, true, false, true},
        Case{0, true, true, false, true, false}, Case{0, true, false, true, true, false},
        Case{9, true, true, true, true, true},
        // Movable modal, modal and floating windows have no such buttons.
        Case{1, true, true, true, false, false}, Case{2, true, true, true, false, false},
        Case{3, true, true, true, false, false}}) {
    auto document = std::make_shared<Document>();
    document->type = c.type;
    document->minimizeButton = c.minimizeButton;
    document->zoomButton = c.zoomButton;
    document->resizable = c.resizable;
    Document& w = framework::AddWindow(document);
    const std::string what = "type " + std::to_string(c.type);
    EXPECT_EQ(Validated("performMiniaturize:"), c.canMinimize) << what;
    EXPECT_EQ(Validated("performZoom:"), c.canZoom) << what;
    EXPECT_EQ(w.Look().minimizeButton, c.canMinimize) << what;
    // Sent anyway, the command does nothing to a window without the button.
    appkit::NSApp()->SendAction("performMiniaturize:", nullptr, nullptr);
    EXPECT_EQ(w.Minimized(), c.canMinimize) << what;
    w.Close();
    Desk().RunUntilIdle();
  }
}

TEST_F(WindowLayer, MinimizePutsTheWindowIntoTheDockAndItsTileBringsItBackKey) {
  Document& w = OpenDocument();
  appkit::NSApp()->SendAction("performMiniaturize:", nullptr, nullptr);
  EXPECT_TRUE(w.Minimized());
  EXPECT_TRUE(w.Visible());
  EXPECT_FALSE(w.OnDesk().Shown());
  EXPECT_TRUE(w.Look().minimized);
  EXPECT_EQ(framework::KeyWindow(), nullptr);
  EXPECT_EQ(framework::FrontWindow(), nullptr);
  EXPECT_EQ(appkit::NSApp()->KeyWindow(), nullptr);
  EXPECT_EQ(appkit::NSApp()->MainWindow(), nullptr);
  EXPECT_EQ(desk::dock().WindowTiles(), std::vector<std::string>{"Dialog"});

  // Another application is in front when the user clicks the tile.
  desk::Process other;
  other.name = "Other";
  const int64_t otherPid = Desk().Launch(other, true);
  ASSERT_EQ(Desk().FrontPid(), otherPid);
  desk::dock().ClickWindowTile("Dialog");
  EXPECT_EQ(Desk().FrontPid(), Desk().OwnPid());
  EXPECT_FALSE(w.Minimized());
  EXPECT_EQ(framework::KeyWindow(), &w);
  EXPECT_EQ(appkit::NSApp()->KeyWindow(), w.NativeWindow());
  EXPECT_TRUE(desk::dock().WindowTiles().empty());
  EXPECT_THROW(desk::dock().ClickWindowTile("Dialog"), desk::DeskError);

  // Show brings a minimised window back too; a window closed while minimised leaves the Dock.
  w.Minimize();
  w.Show();
  EXPECT_EQ(framework::KeyWindow(), &w);
  w.Minimize();
  w.Close();
  EXPECT_TRUE(desk::dock().WindowTiles().empty());
  Desk().RunUntilIdle();
}

TEST_F(WindowLayer, AWindowBackFromTheDockDuringAModalSessionStaysBehindTheModalWindow) {
  Document& document = OpenDocument();
  document.Minimize();
  Dialog& dialog = framework::AddWindow(std::make_shared<Dialog>());
  std::vector<const framework::Window*> keyAfterTheTile;
  desk::windows().SetModalUser([&] {
    desk::dock().ClickWindowTile("Dialog");
    keyAfterTheTile = {framework::KeyWindow(), framework::FrontWindow()};
    dialog.Close();
    return true;
  });
  dialog.ShowModal();
  // The document is back from the Dock, but the modal window keeps the keys and the front.
  EXPECT_EQ(keyAfterTheTile, (std::vector<const framework::Window*>{&dialog, &dialog}));
  EXPECT_FALSE(document.Minimized());
  EXPECT_EQ(framework::KeyWindow(), &document);
}

// However another window of the application comes forward while a modal session runs, it comes in
// just behind the modal window, which keeps the front and the keys: Return still presses its
// default button. Once the session has ended, the window that came forward is key.
TEST_F(WindowLayer, AWindowComingForwardDuringAModalSessionStaysBehindTheModalWindow) {
  struct Case {
    const char* how;
    std::function<void(Document&)> before;  // before the session begins
    // Inside the session: brings a window forward and answers it.
    std::function<framework::Window&(Document&)> during;
  };
  const Case cases[] = {
      {"opened", [](Document& d) { d.Close(); },
       [](Document&) -> framework::Window& {
         return framework::AddWindow(std::make_shared<Document>());
       }},
      {"shown after it was hidden", [](Document& d) { d.Hide(); },
       [](Document& d) -> framework::Window& {
         d.Show();
         return d;
       }},
      {"made visible", [](Document& d) { d.Hide(); },
       [](Document& d) -> framework::Window& {
         d.SetVisible(true);
         return d;
       }},
      {"brought forward while shown", [](Document&) {},
       [](Document& d) -> framework::Window& {
         d.Show();
         return d;
       }},
      {"shown out of the Dock", [](Document& d) { d.Minimize(); },
       [](Document& d) -> framework::Window& {
         d.Show();
         return d;
       }},
  };
  Launch();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    Document& document = framework::AddWindow(std::make_shared<Document>());
    c.before(document);
    Dialog& dialog = framework::AddWindow(std::make_shared<Dialog>());
    framework::Window* forward = nullptr;
    std::vector<const desk::DeskWindow*> order;
    framework::Window* key = nullptr;
    desk::windows().SetModalUser([&] {
      forward = &c.during(document);
      order.assign(desk::windows().Ordered().begin(), desk::windows().Ordered().begin() + 2);
      key = framework::KeyWindow();
      EXPECT_EQ(framework::FrontWindow(), &dialog);
      EXPECT_TRUE(framework::DeliverKeyToKeyWindow("Return"));
      EXPECT_EQ(dialog.events.back(), "OK");  // the modal window's default button
      dialog.Close();
      return true;
    });
    dialog.ShowModal();
    ASSERT_NE(forward, nullptr);
    EXPECT_TRUE(forward->OnDesk().Shown());
    EXPECT_EQ(order, (std::vector<const desk::DeskWindow*>{&dialog.OnDesk(), &forward->OnDesk()}));
    EXPECT_EQ(key, &dialog);
    EXPECT_EQ(framework::KeyWindow(), forward);
    for (framework::Window* w : framework::OpenWindows()) w->Close();
    Desk().RunUntilIdle();
  }
}

// A window that goes modal inside another window's session is the innermost session's window: it
// comes in front of the outer modal window and takes the keys.
TEST_F(WindowLayer, AWindowGoingModalInsideASessionComesInFrontOfTheOuterModalWindow) {
  Dialog& outer = Open();
  Dialog& inner = framework::AddWindow(std::make_shared<Dialog>());
  inner.Hide();
  int turn = 0;
  desk::windows().SetModalUser([&] {
    switch (turn++) {
      case 0:
        inner.ShowModal();
        break;
      case 1:  // inside the inner session
        EXPECT_EQ(framework::KeyWindow(), &inner);
        EXPECT_EQ(desk::windows().Ordered().front(), &inner.OnDesk());
        inner.Close();
        break;
      default:  // back in the outer session; the inner window is gone
        EXPECT_EQ(framework::KeyWindow(), &outer);
        outer.Close();
    }
    return true;
  });
  outer.ShowModal();
  EXPECT_EQ(turn, 3);
  Desk().RunUntilIdle();
}

TEST_F(WindowLayer, ZoomTogglesBetweenTheUsersFrameAndTheStandardFrame) {
  desk::windows().SetMainScreenSize(1000, 825);
  Document& w = OpenDocument();
  ASSERT_EQ(w.Left, 400);
  ASSERT_EQ(w.Top, 375);
  const auto frame = [&w] { return std::vector<int64_t>{w.Left, w.Top, w.Width, w.Height}; };
  // The visible frame below the title bar, with the width capped by the maximum of 400.
  const std::vector<int64_t> standard{0, 25 + 22, 400, 825 - 25 - 22};
  appkit::NSApp()->SendAction("performZoom:", nullptr, nullptr);
  EXPECT_EQ(frame(), standard);
  EXPECT_EQ(w.Group().Width, 120 + 200);  // locked left and right, it follows the width
  appkit::NSApp()->SendAction("performZoom:", nullptr, nullptr);
  EXPECT_EQ(frame(), (std::vector<int64_t>{400, 375, 200, 100}));
  EXPECT_EQ(w.Group().Width, 120);
  // A window the user resized is zoomed again from its new frame, which it comes back to.
  w.Resize(300, 120);
  w.Zoom();
  EXPECT_EQ(frame(), standard);
  w.Zoom();
  EXPECT_EQ(frame(), (std::vector<int64_t>{400, 375, 300, 120}));
}

TEST_F(WindowLayer, APanelThatIsKeyLeavesTheWindowBehindItMain) {
  Document& w = OpenDocument();
  EXPECT_EQ(appkit::NSApp()->MainWindow(), w.NativeWindow());
  desk::windows().ShowAboutPanel(Desk().OwnPid());
  EXPECT_EQ(framework::KeyWindow(), nullptr);
  EXPECT_EQ(appkit::NSApp()->KeyWindow(), appkit::NSApp()->StandardPanel());
  EXPECT_EQ(desk::windows().MainWindow(), &w.OnDesk());
  EXPECT_EQ(appkit::NSApp()->MainWindow(), w.NativeWindow());
  // Minimize and Zoom go to the panel, which has neither button.
  EXPECT_FALSE(Validated("performMiniaturize:"));
  EXPECT_FALSE(Validated("performZoom:"));
  desk::windows().KeyWindow()->UserClose();
  EXPECT_EQ(appkit::NSApp()->KeyWindow(), w.NativeWindow());
  EXPECT_TRUE(Validated("performMiniaturize:"));
}

}  // namespace
