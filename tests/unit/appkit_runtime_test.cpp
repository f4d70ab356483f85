// Reaching the application services by class and selector name.
#include <gtest/gtest.h>

#include <regex>

#include "platform/appkit/Runtime.h"
#include "tests/unit/support/World.h"

namespace {

using testing_support::World;

class AppKitRuntime : public World {};

// Two UUID objects are made from the class and each is asked for its string.
TEST_F(AppKitRuntime, UUIDByNameIsAFreshUpperCaseVersion4String) {
  const appkit::Id cls = appkit::NSClassFromString("NSUUID");
  const std::string a = appkit::StringValue(appkit::Send(appkit::Send(cls, "UUID"), "UUIDString"));
  const std::string b = appkit::StringValue(appkit::Send(appkit::Send(cls, "UUID"), "UUIDString"));
  // Upper-case hex in groups of 8-4-4-4-12, with the version digit 4 and a variant digit of 8, 9,
  // A or B.
  const std::regex form("[0-9A-F]{8}-[0-9A-F]{4}-4[0-9A-F]{3}-[89AB][0-9A-F]{3}-[0-9A-F]{12}");
  EXPECT_TRUE(std::regex_match(a, form)) << a;
  // Two calls must differ, so a generator that repeats a value fails here.
  EXPECT_NE(a, b);
}

TEST_F(AppKitRuntime, UnknownNamesAndMessagesBehaveAsTheRuntimeDoes) {
  EXPECT_EQ(appkit::NSClassFromString("NSNoSuchClass"), nullptr);
  // A message to nil answers nil.
  EXPECT_EQ(appkit::Send(nullptr, "sharedApplication"), nullptr);
  EXPECT_EQ(appkit::StringValue(nullptr), "");
  const appkit::Id app =
      appkit::Send(appkit::NSClassFromString("NSApplication"), "sharedApplication");
  ASSERT_NE(app, nullptr);
  // Unlike a message to nil, a selector the object does not answer throws instead of answering
  // nil.
  EXPECT_THROW(appkit::Send(app, "noSuchSelector:", {appkit::YES}), appkit::UnrecognizedSelector);
}

}  // namespace
