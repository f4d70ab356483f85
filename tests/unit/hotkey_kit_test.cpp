// The hot-key and workspace-notification stand-ins on the desktop alone.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/desk/desk.h"
#include "platform/kit/HotKeyMBS.h"
#include "platform/kit/NSWorkspaceMBS.h"
#include "tests/unit/support/World.h"

namespace {

// The constructor takes a key code matched against PressKey's first argument, a modifier mask, and
// an exclusive flag, and registers the key on construction. Each KeyDown raised adds one to
// presses.
class CountingKey : public kit::HotKeyMBS {
 public:
  using kit::HotKeyMBS::HotKeyMBS;
  void Event_KeyDown() override { ++presses; }
  int presses = 0;
};

class HotKeyMBSTest : public testing_support::World {
 protected:
  // A press no hot key takes goes to the front process. Host is launched last, so its keysReceived
  // shows such presses.
  int64_t LaunchHost() {
    desk::Process host;
    host.bundleID = "com.example.Host";
    host.name = "Host";
    return Desk().Launch(host);
  }
};

struct MatchCase {
  int64_t registered;
  int64_t pressed;
  bool taken;
};

TEST_F(HotKeyMBSTest, ModifierMaskDecidesWhetherThePressIsTaken) {
  // Apart from bit 0, the pressed mask must equal the registered mask exactly. Bit 0 is ignored in
  // the comparison, so registered 1 matches pressed 0, but not pressed 512.
  const MatchCase cases[] = {
      {2048, 2048, true},         // Option+V
      {2048, 2048 | 512, false},  // Option+Shift+V is another combination
      {2560, 2560, true},
      {0, 0, true},              // a bare F-key
      {0, 256, false},           // Command+F-key reaches the front application
      {256, 256 | 4096, false},  // Control held as well
      {1, 0, true},              // bit 0 alone stands for the bare key (the Help row)
      {1, 512, false},
  };
  for (const MatchCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.registered) + " pressed " + std::to_string(c.pressed));
    Desk().Reset();
    const int64_t host = LaunchHost();
    // Created after Reset in every iteration, so only one key is registered per case.
    auto key = std::make_shared<CountingKey>(9, c.registered, false);
    Desk().PressKey(9, c.pressed, "the key");
    Desk().RunUntilIdle();
    EXPECT_EQ(key->presses, c.taken ? 1 : 0);
    // A press that is taken never reaches Host; one that is not taken arrives there exactly once.
    EXPECT_EQ(Desk().Find(host)->keysReceived.size(), c.taken ? 0u : 1u);
  }
}

TEST_F(HotKeyMBSTest, KeyDownIsAnEventOnTheLoopAndReleasingUnregisters) {
  const int64_t host = LaunchHost();
  auto key = std::make_shared<CountingKey>(114, 1, false);
  ASSERT_TRUE(key->Registered());
  ASSERT_EQ(Desk().HotKeys().size(), 1u);
  Desk().RunUntilIdle();

  // Bit 0 is ignored, so a bare press matches mask 1. KeyDown is only queued here, as Pending
  // counting one event shows.
  Desk().PressKey(114, 0, "Help");
  EXPECT_EQ(key->presses, 0) << "raised before the loop ran";
  EXPECT_EQ(Desk().Pending(), 1u);
  Desk().RunUntilIdle();
  EXPECT_EQ(key->presses, 1);

  // Registration lasts while any shared reference lives. Dropping the last one unregisters the
  // key, and the next press goes to Host; the first press was taken, so Host got only one.
  std::shared_ptr<CountingKey> other = key;  // a second reference keeps it registered
  key.reset();
  EXPECT_EQ(Desk().HotKeys().size(), 1u);
  other.reset();
  EXPECT_TRUE(Desk().HotKeys().empty());
  Desk().PressKey(114, 0, "Help");
  EXPECT_EQ(Desk().Find(host)->keysReceived, std::vector<std::string>{"Help"});
}

TEST_F(HotKeyMBSTest, PressQueuedBeforeTheKeyWentAwayIsDropped) {
  auto closed = std::make_shared<CountingKey>(9, 2048, false);
  auto destroyed = std::make_unique<CountingKey>(69, 256, false);
  Desk().PressKey(9, 2048, "Option+V");
  Desk().PressKey(69, 256, "Command+KeypadPlus");
  closed->Close();
  destroyed.reset();
  // Both presses are queued before Close and the destruction. Each is dropped when the loop
  // reaches it.
  Desk().RunUntilIdle();  // must neither raise KeyDown nor touch the destroyed key
  EXPECT_EQ(closed->presses, 0);
  EXPECT_FALSE(closed->Registered());
  EXPECT_TRUE(Desk().HotKeys().empty());
}

TEST_F(HotKeyMBSTest, ExclusiveRegistrationFailsWhenTheCombinationIsTaken) {
  // Non-exclusive keys may share a combination, so first and shared both register.
  CountingKey first(9, 2048, false);
  CountingKey shared(9, 2048, false);
  // Fails because first already holds this combination.
  CountingKey exclusive(9, 2048 | 1, true);  // bit 0 does not make it another combination
  // The different mask makes a free combination. Three registrations result: first, shared and
  // free.
  CountingKey free(9, 2560, true);
  EXPECT_TRUE(shared.Registered());
  EXPECT_FALSE(exclusive.Registered());
  EXPECT_TRUE(free.Registered());
  EXPECT_EQ(Desk().HotKeys().size(), 3u);
}

class RecordingObserver : public kit::NSNotificationObserverMBS {
 public:
  void Event_GotNotification(const kit::NSNotificationMBS& n) override {
    // Logs each notification as its name plus the process identifier, which lets the expected list
    // be built from pids.
    heard.push_back(n.name() + " " + std::to_string(n.processIdentifier()));
  }
  std::vector<std::string> heard;
};

TEST_F(HotKeyMBSTest, WorkspaceNotificationsArriveInTheOrderADesktopPostsThem) {
  auto center = kit::NSWorkspaceMBS::notificationCenter();
  // Repeated calls return the same center, so observers added here hear what the desktop posts.
  ASSERT_EQ(center, kit::NSWorkspaceMBS::notificationCenter()) << "one shared center";
  auto observer = std::make_shared<RecordingObserver>();
  center->addObserver(observer,
                      kit::NSWorkspaceMBS::NSWorkspaceDidActivateApplicationNotification());
  center->addObserver(observer, kit::NSWorkspaceMBS::NSWorkspaceDidLaunchApplicationNotification());
  center->addObserver(observer,
                      kit::NSWorkspaceMBS::NSWorkspaceDidTerminateApplicationNotification());

  const int64_t host = LaunchHost();
  // Delivery waits for the loop.
  EXPECT_TRUE(observer->heard.empty()) << "delivered on the loop, not inside the launch";
  Desk().RunUntilIdle();
  const int64_t finderPid = desk::Desk::kFinderPid;
  Desk().Activate(finderPid);
  Desk().Activate(host);
  Desk().Terminate(host);  // the Finder, active before, comes back
  Desk().RunUntilIdle();

  const std::string h = " " + std::to_string(host), f = " " + std::to_string(finderPid);
  // The launch posts a launch notification and then an activation, as Host starts in front. The
  // explicit activations and the termination then follow in call order, and the Finder's return is
  // posted last.
  const std::vector<std::string> expected = {
      "NSWorkspaceDidLaunchApplicationNotification" + h,
      "NSWorkspaceDidActivateApplicationNotification" + h,
      "NSWorkspaceDidActivateApplicationNotification" + f,
      "NSWorkspaceDidActivateApplicationNotification" + h,
      "NSWorkspaceDidTerminateApplicationNotification" + h,
      "NSWorkspaceDidActivateApplicationNotification" + f,
  };
  EXPECT_EQ(observer->heard, expected);
  EXPECT_EQ(Desk().FrontPid(), finderPid);
}

TEST_F(HotKeyMBSTest, ObserverHearsNothingOnceGoneOrFilteredToAnotherSender) {
  auto center = kit::NSWorkspaceMBS::notificationCenter();
  const std::string activate = kit::NSWorkspaceMBS::NSWorkspaceDidActivateApplicationNotification();
  auto destroyed = std::make_shared<RecordingObserver>();
  auto removed = std::make_shared<RecordingObserver>();
  auto filtered = std::make_shared<RecordingObserver>();
  auto fromWorkspace = std::make_shared<RecordingObserver>();
  // Its address serves only as a sender that never posts, so the filtered observer should hear
  // nothing.
  static const int otherSender = 0;
  center->addObserver(destroyed, activate);
  center->addObserver(removed, activate);
  center->addObserver(filtered, activate, &otherSender);
  center->addObserver(fromWorkspace, activate, kit::NSWorkspaceMBS::sharedWorkspace());

  // The activation is queued before the removal and the destruction below. Even so, only the
  // observer filtered to the shared workspace receives it.
  LaunchHost();  // the activation is queued for each observer
  destroyed.reset();
  center->removeObserver(removed);
  Desk().RunUntilIdle();
  EXPECT_TRUE(removed->heard.empty());
  EXPECT_TRUE(filtered->heard.empty());
  EXPECT_EQ(fromWorkspace->heard.size(), 1u);
}

TEST_F(HotKeyMBSTest, EndingTheHostedProcessDropsItsHotKeysAndObservers) {
  desk::Process own;
  own.name = "Own";
  const int64_t ownPid = Desk().Launch(own);
  // Marks this process as the one hosting the keys and observers. Terminating it drops every
  // registration made under it.
  Desk().SetOwnPid(ownPid);
  const int64_t host = LaunchHost();
  auto key = std::make_shared<CountingKey>(9, 2048, false);
  auto observer = std::make_shared<RecordingObserver>();
  kit::NSWorkspaceMBS::notificationCenter()->addObserver(
      observer, kit::NSWorkspaceMBS::NSWorkspaceDidActivateApplicationNotification());
  Desk().RunUntilIdle();

  // The termination comes first, so the later activation and press find no registrations. The
  // press reaches Host, which is in front.
  Desk().Terminate(ownPid);
  Desk().Activate(host);
  Desk().PressKey(9, 2048, "Option+V");
  Desk().RunUntilIdle();
  EXPECT_TRUE(Desk().HotKeys().empty());
  EXPECT_TRUE(observer->heard.empty());
  EXPECT_EQ(key->presses, 0);
  EXPECT_EQ(Desk().Find(host)->keysReceived, std::vector<std::string>{"Option+V"});
}

}  // namespace
