// A fresh simulated desktop for each test, with a Preferences folder of its own, and the hosted
// program's module state as a new process has it (see platform/desk/ModuleState.h): every test
// starts as if nothing had run before it, whatever order the tests run in.
//
// Expectations queued with desk().Expect() that never come true, and dialog answers that were
// never used, fail the test when it ends.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/desk/desk.h"

namespace testing_support {

class World : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  desk::Desk& Desk() { return desk::desk(); }
  // The path of the application's own preference property list.
  std::string AppPlistPath() const;
  // Writes a file into the Preferences folder.
  void WritePreferenceFile(const std::string& name, const std::string& bytes) const;
  std::string PreferencesFolder() const { return folder_; }

  void Launch();
  void Quit();

 private:
  std::string folder_;
};

}  // namespace testing_support
