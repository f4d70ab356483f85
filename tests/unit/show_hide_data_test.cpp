// The show/hide script's data line, built from the eight aid settings.
#include <gtest/gtest.h>

#include <string>

#include "engine/SetGrids.h"
#include "engine/forPlefs.h"
#include "tests/unit/support/World.h"

namespace {

using testing_support::World;

// Adds nothing to World; each test starts from the state the World fixture provides.
class ShowHideData : public World {};

TEST_F(ShowHideData, FollowsTheSettingsInAidOrder) {
  // The fields are listed in the same order as the slots of the expected Array literal, so each
  // case reads column by column against its line.
  struct Case {
    bool layoutGrids, frameGrids, charCount, frameEdges, guides, docGrid, baseline, invisibles;
    const char* line;
  };
  // The fourth to sixth cases switch on a single aid each, for example baseline alone, which must
  // appear in the seventh slot of the array.
  const Case cases[] = {
      {true, true, false, true, true, false, false, false,
       "arr = new Array(true,true,false,true,true,false,false,false);"},
      {false, false, false, false, false, false, false, false,
       "arr = new Array(false,false,false,false,false,false,false,false);"},
      {true, true, true, true, true, true, true, true,
       "arr = new Array(true,true,true,true,true,true,true,true);"},
      // One aid at a time shows where each setting lands.
      {false, false, false, false, false, false, false, true,
       "arr = new Array(false,false,false,false,false,false,false,true);"},
      {false, false, true, false, false, true, false, false,
       "arr = new Array(false,false,true,false,false,true,false,false);"},
      {false, false, false, false, false, false, true, false,
       "arr = new Array(false,false,false,false,false,false,true,false);"},
  };
  // The settings are process-wide statics in forPlefs, so every iteration sets all eight before
  // rebuilding and no value carries over from the previous case.
  for (const Case& c : cases) {
    forPlefs::prefsShowLayoutGrids = c.layoutGrids;
    forPlefs::prefsShowFrameGrids = c.frameGrids;
    forPlefs::prefsShowCharacterCount = c.charCount;
    forPlefs::prefsShowFrameEdges = c.frameEdges;
    forPlefs::prefsShowGuides = c.guides;
    forPlefs::prefsShowDocumentGrid = c.docGrid;
    forPlefs::prefsShowBaselineGrid = c.baseline;
    forPlefs::prefsShowInvisibles = c.invisibles;
    SetGrids::MakeShowHideSetting();
    EXPECT_EQ(SetGrids::ShowHideSetting, c.line);
  }
}

TEST_F(ShowHideData, IsBuiltWhenTheApplicationOpens) {
  // Empty before Launch, so the line is built when the application opens; the expected line
  // afterwards is the launch defaults: layout grids, frame grids, frame edges and guides on, the
  // rest off.
  EXPECT_EQ(SetGrids::ShowHideSetting, "");
  Launch();
  EXPECT_EQ(SetGrids::ShowHideSetting,
            "arr = new Array(true,true,false,true,true,false,false,false);");
}

}  // namespace
