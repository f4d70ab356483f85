/*
 * Gives each test a reset simulated desktop and a new temporary folder, made with mkdtemp and set
 * as the desk's preferences folder. The path helpers build on that folder, so they need SetUp to
 * have run first. TearDown reports unmet expectations and unused dialog answers before resetting
 * the desk. It then deletes the folder and ignores any removal error.
 */
#include "tests/unit/support/World.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "app/console/Host.h"
#include "build_settings.h"

namespace testing_support {

void World::SetUp() {
  desk::desk().Reset();
  std::string tmpl = (std::filesystem::temp_directory_path() / "vantrel-test-XXXXXX").string();
  // mkdtemp fills in the XXXXXX in place, so tmpl holds the created path afterwards; on failure
  // the ASSERT returns from SetUp before the folder is set.
  ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
  folder_ = tmpl;
  desk::desk().preferencesFolder = folder_;
}

void World::TearDown() {
  for (const std::string& line : desk::desk().Unmet()) ADD_FAILURE() << "never happened: " << line;
  EXPECT_EQ(desk::desk().UnusedAnswers(), 0u) << "a dialog answer was never used";
  desk::desk().Reset();
  std::error_code ec;
  std::filesystem::remove_all(folder_, ec);
}

std::string World::AppPlistPath() const {
  return folder_ + "/" + build_settings::kBundleIdentifier + ".plist";
}

void World::WritePreferenceFile(const std::string& name, const std::string& bytes) const {
  std::ofstream(folder_ + "/" + name, std::ios::binary | std::ios::trunc) << bytes;
}

void World::Launch() {
  console::LaunchApplication();
}

void World::Quit() {
  console::QuitApplication();
}

}  // namespace testing_support
