// The scenario console's numeric arguments: one checked reading for every step, so that a number
// out of range stops the scenario with a clear error instead of reaching the desktop.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "app/console/Scenario.h"
#include "tests/unit/support/World.h"

namespace {

using testing_support::World;

TEST(ConsoleInteger, ReadsDecimalIntegersWithinTheirBoundsOnly) {
  struct Case {
    const char* word;
    int64_t min, max;
    const char* error;  // nullptr: read
    int64_t value;
  };
  const Case cases[] = {
      {"0", 0, 10, nullptr, 0},
      {"10", 0, 10, nullptr, 10},
      {"-10", -10, 10, nullptr, -10},
      {"007", 0, 10, nullptr, 7},
      {"-9223372036854775808", INT64_MIN, INT64_MAX, nullptr, INT64_MIN},
      {"9223372036854775807", INT64_MIN, INT64_MAX, nullptr, INT64_MAX},
      {"11", 0, 10, "N must be between 0 and 10: 11", 0},
      {"-1", 0, 10, "N must be between 0 and 10: -1", 0},
      {"9223372036854775808", INT64_MIN, INT64_MAX,
       "N must be between -9223372036854775808 and 9223372036854775807: 9223372036854775808", 0},
      {"-99999999999999999999", 0, 10, "N must be between 0 and 10: -99999999999999999999", 0},
      {"", 0, 10, "N must be an integer: ", 0},
      {"-", 0, 10, "N must be an integer: -", 0},
      {"+5", 0, 10, "N must be an integer: +5", 0},
      {" 5", 0, 10, "N must be an integer:  5", 0},
      {"5x", 0, 10, "N must be an integer: 5x", 0},
      {"0x5", 0, 10, "N must be an integer: 0x5", 0},
  };
  for (const Case& c : cases) {
    if (!c.error) {
      EXPECT_EQ(console::ParseInteger(c.word, c.min, c.max, "N"), c.value) << c.word;
      continue;
    }
    try {
      console::ParseInteger(c.word, c.min, c.max, "N");
      ADD_FAILURE() << c.word << " was read";
    } catch (const console::StepError& e) {
      EXPECT_EQ(std::string(e.what()), c.error);
    }
  }
}

class ConsoleArguments : public World {};

// Each scenario ends with a step whose number is out of range: the scenario fails at that line
// with the argument's bounds, and nothing of the step reaches the desktop.
TEST_F(ConsoleArguments, ANumberOutOfRangeStopsTheScenarioAtItsLine) {
  const std::string book =
      "layoutapp launch \"/Applications/Adobe InDesign 2024/Adobe InDesign 2024.app\"\n"
      "layoutapp open Book\n"
      "layoutapp story \"Hello world\"\n";
  const std::string inspector = "launch\n" + book +
                                "layoutapp select insertion 0\n"
                                "clipboard text \"A\\u{E000}B\"\n"
                                "answer-warning review\n"
                                "run-paste\n";
  struct Case {
    std::string scenario;
    std::string error;
    std::string absent;  // what the step would have done
  };
  const Case cases[] = {
      {inspector + "text-select 1 9223372036854775807\n",
       "! line 9: LENGTH must be between 0 and 1000000000: 9223372036854775807", ""},
      {inspector + "text-select 9223372036854775807 1\n",
       "! line 9: START must be between 0 and 1000000000: 9223372036854775807", ""},
      {inspector + "text-click EditField1 -1\n",
       "! line 9: POSITION must be between 0 and 1000000000: -1", "click in EditField1"},
      {book + "layoutapp select text 9223372036854775807 9223372036854775807\n",
       "! line 4: START must be between 0 and 1000000000: 9223372036854775807", "selected"},
      {book + "layoutapp select text 2 1000000001\n",
       "! line 4: LENGTH must be between 0 and 1000000000: 1000000001", "selected"},
      {book + "layoutapp select insertion -3\n",
       "! line 4: POS must be between 0 and 1000000000: -3", "selected"},
      {book + "layoutapp limits 1024 9223372036854775807\n",
       "! line 4: MS must be between 1 and 3600000: 9223372036854775807", ""},
      {book + "layoutapp fail 99999999999999999999\n",
       "! line 4: ID must be between 1 and 2147483647: 99999999999999999999", ""},
      {"key-settings FkeyIndex=99999999999999999999\n",
       "! line 1: FkeyIndex must be between -9223372036854775808 and 9223372036854775807: "
       "99999999999999999999",
       ""},
      {"screen 1e3 900\n", "! line 1: WIDTH must be an integer: 1e3", "main screen"},
      {"screen 1440 -900\n", "! line 1: HEIGHT must be between 0 and 1000000: -900", "main screen"},
      {"launch\nmenu-choose Vantrel \"Preferences...\"\nclick ShowHide 9223372036854775807\n",
       "! line 3: INDEX must be between 0 and 1000000: 9223372036854775807", "click on"},
  };
  for (const Case& c : cases) {
    std::istringstream in(c.scenario);
    std::ostringstream out;
    EXPECT_EQ(console::Run(in, out), 1) << out.str();
    EXPECT_NE(out.str().find(c.error + "\n"), std::string::npos) << out.str();
    if (!c.absent.empty()) {
      const std::string after = out.str().substr(out.str().rfind("\n> ") + 1);
      EXPECT_EQ(after.find(c.absent), std::string::npos) << out.str();
    }
  }
}

}  // namespace
