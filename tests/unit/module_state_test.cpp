// The hosted program's module state: every new process of the application, and every fresh
// desktop, starts from the values the program's image gives its module variables.
#include "platform/desk/ModuleState.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/App.h"
#include "engine/AppSwichedNotification.h"
#include "engine/HotkeyNEW.h"
#include "engine/Paste.h"
#include "engine/SetGrids.h"
#include "engine/forPlefs.h"
#include "engine/forRegExMBSGeneral.h"
#include "platform/framework/Application.h"
#include "platform/layoutapp/LayoutApp.h"
#include "tests/unit/support/World.h"

namespace {

using testing_support::World;

// A module of this test's own, registered as the program's modules are.
int counter = 7;
std::string label = "initial";
std::vector<int> list = {1, 2};
int resets = 0;
const desk::ModuleState variables("test variables", counter, label, list);
const desk::ModuleState function("test function", [] { ++resets; });

class ModuleState : public World {};

TEST_F(ModuleState, VariablesTakeBackTheValuesTheyStartedWith) {
  counter = 8;
  label = "changed";
  list.push_back(3);
  const int before = resets;
  desk::ResetModuleStates();
  EXPECT_EQ(counter, 7);
  EXPECT_EQ(label, "initial");
  EXPECT_EQ(list, (std::vector<int>{1, 2}));
  EXPECT_EQ(resets, before + 1);
}

TEST_F(ModuleState, EveryModuleOfTheEngineIsRegistered) {
  const std::vector<std::string> names = desk::ModuleStateNames();
  for (const char* module : {"forPlefs", "Paste", "SetGrids", "HotkeyNEW", "AppSwichedNotification",
                             "forRegExMBSGeneral", "App", "framework application"}) {
    EXPECT_NE(std::find(names.begin(), names.end(), module), names.end()) << module;
  }
}

// What a process leaves behind in every module, as if it had run for a while.
void LeaveStateBehind() {
  forPlefs::prefsZoom = true;
  forPlefs::prefsShowHideFkeyIndex = 12;
  forPlefs::prefsUseOldPaste = true;
  Paste::GoNext = true;
  SetGrids::ShowHideSetting = "arr = new Array(false);";
  AppSwichedNotification::IsFrontInDesign = true;
  HotkeyNEW::items.push_back(std::make_shared<HotkeyNEW::item>(9, 2048, false));
  (void)forRegExMBSGeneral::RegExMBS_Match("a", "a", false);
  FileTypes1.Text.Name = "left over";
}

void ExpectFreshState() {
  EXPECT_FALSE(forPlefs::prefsZoom);
  EXPECT_EQ(forPlefs::prefsShowHideFkeyIndex, 0);
  EXPECT_FALSE(forPlefs::prefsUseOldPaste);
  EXPECT_FALSE(Paste::GoNext);
  EXPECT_EQ(SetGrids::ShowHideSetting, "");
  EXPECT_FALSE(AppSwichedNotification::IsFrontInDesign);
  EXPECT_EQ(AppSwichedNotification::n, nullptr);
  EXPECT_TRUE(HotkeyNEW::items.empty());
  EXPECT_EQ(forRegExMBSGeneral::r, nullptr);
  EXPECT_EQ(FileTypes1.Text.Name, "");
  EXPECT_EQ(framework::CurrentApplication(), nullptr);
}

TEST_F(ModuleState, AFreshDesktopHoldsNoTraceOfTheLastTest) {
  Launch();
  LeaveStateBehind();
  Desk().Reset();
  ExpectFreshState();
  EXPECT_TRUE(Desk().HotKeys().empty());
}

TEST_F(ModuleState, ANewProcessStartsFromTheInitialValues) {
  Launch();
  Quit();
  LeaveStateBehind();
  // What the new process sees before its start-up routine runs.
  desk::Process own;
  own.name = "Vantrel";
  own.bundleID = "org.vantrel.Vantrel";
  Desk().LaunchOwn(own, false);
  ExpectFreshState();
  EXPECT_TRUE(Desk().HotKeys().empty());
}

TEST_F(ModuleState, ANewProcessFindsTheLayoutApplicationInFrontWithNoHotKeys) {
  // The last process left its watcher flag set; the new one must register the keys when the
  // layout application next comes to the front, which it only does from a clean flag.
  const int64_t host =
      layoutapp::Launch("/Applications/Adobe InDesign 2024/Adobe InDesign 2024.app");
  Launch();
  Desk().Activate(host);
  Desk().RunUntilIdle();
  ASSERT_FALSE(Desk().HotKeys().empty());
  Quit();
  AppSwichedNotification::IsFrontInDesign = true;
  Launch();
  EXPECT_TRUE(Desk().HotKeys().empty());
  Desk().Activate(host);
  Desk().RunUntilIdle();
  EXPECT_FALSE(Desk().HotKeys().empty());
}

}  // namespace
