/*
 * Builds and runs the one-key toggle for the layout application's layout aids. MakeShowHideSetting
 * turns the eight aid settings into a JavaScript data line kept in ShowHideSetting, and Run puts
 * that line in front of kShowHideScript and hands the whole script to InDesign::GlidShowHide. The
 * script's else branch reads `arr`, so MakeShowHideSetting has to run before Run, and again after
 * the aid settings change, for Run to apply the current settings.
 */
#include "engine/SetGrids.h"

#include "engine/InDesign.h"
#include "engine/forPlefs.h"
#include "platform/desk/ModuleState.h"

namespace SetGrids {

std::string ShowHideSetting;
const desk::ModuleState state("SetGrids", ShowHideSetting);

// Follows the data line: hides every shown aid when any is shown, otherwise brings each aid to
// the state the settings ask for. The data line defines `arr`, one entry per aid.
const char* const kShowHideScript =
    "\n"
    "b=false;\n"
    "myDoc=app.activeDocument;\n"
    "\n"
    "//バージョンを取得\n"
    "var appVer = parseInt(app.version, 10);\n"
    "\n"
    "//2023-2024のバグ対策\n"
    "if (appVer>=18 &&appVer<=19 ) {\n"
    "\t//選択ツールにする\n"
    "\tapp.toolBoxTools.currentTool = UITools.SELECTION_TOOL;\n"
    "}\n"
    "\n"
    "//いずれが表示されているかどうか調べる。表示されていたらTrue\n"
    "b=myDoc.cjkGridPreferences.showAllLayoutGrids;\t\t\t\t\t//レイアウトグリッド\n"
    "if (b==false){b=myDoc.cjkGridPreferences.showAllFrameGrids;}\t//フレームグリッド\n"
    "if (b==false){b=myDoc.cjkGridPreferences.showCharacterCount;}\t//文字数表示\n"
    "if (b==false){b=myDoc.viewPreferences.showFrameEdges;}\t\t\t//フレーム枠\n"
    "if (b==false){b=myDoc.guidePreferences.guidesShown;}\t\t\t//ガイド\n"
    "if (b==false){b=myDoc.gridPreferences.documentGridShown;}\t\t//ドキュメントグリッド\n"
    "if (b==false){b=myDoc.gridPreferences.baselineGridShown;}\t\t//ベースライングリッド\n"
    "if (b==false){b=myDoc.textPreferences.showInvisibles;}\t\t\t//特殊文字\n"
    "\n"
    "if (b==true){\n"
    "// 全て隠す\n"
    "if (myDoc.cjkGridPreferences.showAllLayoutGrids){app.menuActions.itemByID(49922).invoke();}\n"
    "if (myDoc.cjkGridPreferences.showAllFrameGrids){app.menuActions.itemByID(50179).invoke();}\n"
    "if (myDoc.cjkGridPreferences.showCharacterCount){app.menuActions.itemByID(50178).invoke();}\n"
    "if (myDoc.viewPreferences.showFrameEdges){app.menuActions.itemByID(24331).invoke();}\n"
    "if (myDoc.guidePreferences.guidesShown){app.menuActions.itemByID(24325).invoke();}\n"
    "if (myDoc.gridPreferences.documentGridShown){app.menuActions.itemByID(24329).invoke();}\n"
    "if (myDoc.gridPreferences.baselineGridShown){app.menuActions.itemByID(24327).invoke();}\n"
    "if (myDoc.textPreferences.showInvisibles){app.menuActions.itemByID(119553).invoke();}\n"
    "}else{\n"
    "// 設定に応じる\n"
    "//arr = new Array(true,true,false,true,true,false,false,false);\n"
    "if (arr[0] != "
    "myDoc.cjkGridPreferences.showAllLayoutGrids){app.menuActions.itemByID(49922).invoke();}\n"
    "if (arr[1] != "
    "myDoc.cjkGridPreferences.showAllFrameGrids){app.menuActions.itemByID(50179).invoke();}\n"
    "if (arr[2] != "
    "myDoc.cjkGridPreferences.showCharacterCount){app.menuActions.itemByID(50178).invoke();}\n"
    "if (arr[3] != "
    "myDoc.viewPreferences.showFrameEdges){app.menuActions.itemByID(24331).invoke();}\n"
    "if (arr[4] != myDoc.guidePreferences.guidesShown){app.menuActions.itemByID(24325).invoke();}\n"
    "if (arr[5] != "
    "myDoc.gridPreferences.documentGridShown){app.menuActions.itemByID(24329).invoke();}\n"
    "if (arr[6] != "
    "myDoc.gridPreferences.baselineGridShown){app.menuActions.itemByID(24327).invoke();}\n"
    "if (arr[7] != "
    "myDoc.textPreferences.showInvisibles){app.menuActions.itemByID(119553).invoke();}\n"
    "}\n"
    "";

// The entries must keep the script's index order: arr[0] layout grids, [1] frame grids, [2]
// character count, [3] frame edges, [4] guides, [5] document grid, [6] baseline grid, [7]
// invisibles. With the defaults from forPlefs::SetDefault this gives "arr = new
// Array(true,true,false,true,true,false,false,false);".
void MakeShowHideSetting() {
  // The aids in the order of the script's array.
  const bool wanted[] = {
      forPlefs::prefsShowLayoutGrids,    forPlefs::prefsShowFrameGrids,
      forPlefs::prefsShowCharacterCount, forPlefs::prefsShowFrameEdges,
      forPlefs::prefsShowGuides,         forPlefs::prefsShowDocumentGrid,
      forPlefs::prefsShowBaselineGrid,   forPlefs::prefsShowInvisibles,
  };
  std::string line = "arr = new Array(";
  for (size_t i = 0; i < std::size(wanted); ++i) {
    // Commas go only between entries, so eight values give seven commas and no trailing one.
    if (i > 0) line += ",";
    line += wanted[i] ? "true" : "false";
  }
  // No newline is added because kShowHideScript begins with one, which puts the data line on a
  // line of its own.
  ShowHideSetting = line + ");";
}

void Run() {
  // The data line must come first so that `arr` exists before the script reads it. kShowHideScript
  // is never empty, so GlidShowHide's empty check never stops this call.
  InDesign::GlidShowHide(ShowHideSetting + kShowHideScript);
}

}  // namespace SetGrids
