// Steps that set up and observe the simulated desktop itself.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "app/console/Scenario.h"
#include "build_settings.h"
#include "platform/desk/PlistFiles.h"
#include "platform/desk/desk.h"

namespace console {
namespace {

// Provides console steps that shape the simulated desktop: the held modifier keys, whether
// accessibility access is trusted, the property list files in the Preferences folder, and a check
// of the front process. The steps change the shared desk::desk() object, so a value set here stays
// in force for later steps, for example the held modifiers or the Preferences folder path. Every
// prefs-file path goes through PlistPath, which confines names to the Preferences folder.
// prefs-folder reuses PlistPath to place a plain file, then points the folder below that file.
unsigned ParseModifiers(const std::vector<std::string>& words) {
  unsigned held = desk::kNoModifier;
  for (const std::string& w : words) {
    if (w == "Command")
      held |= desk::kCommand;
    else if (w == "Shift")
      held |= desk::kShift;
    else if (w == "Option")
      held |= desk::kOption;
    else if (w == "Control")
      held |= desk::kControl;
    else if (w != "nothing")
      throw StepError("not a modifier key: " + w);
  }
  return held;
}

const Steps hold("hold", "hold Option|Command|Shift|Control... | hold nothing",
                 [](const Step& step, Output&) {
                   // Takes one to four names, and the word nothing contributes no bit. Bits only
                   // OR together, so repeats are accepted and "hold nothing Command" holds just
                   // Command.
                   RequireArgs(step, 1, 4);
                   desk::desk().SetHeldModifiers(ParseModifiers(step.args));
                 });

const Steps accessibility(
    "accessibility", "accessibility trusted|untrusted", [](const Step& step, Output& out) {
      RequireArgs(step, 1, 1);
      // Besides trusted and untrusted, the word show prints the trust flag and whether the prompt
      // has been shown.
      if (step.args[0] == "trusted")
        desk::desk().accessibilityTrusted = true;
      else if (step.args[0] == "untrusted")
        desk::desk().accessibilityTrusted = false;
      else if (step.args[0] == "show")
        out.Line(std::string("trusted ") + (desk::desk().accessibilityTrusted ? "yes" : "no") +
                 ", prompt shown " + (desk::desk().accessibilityPromptShown ? "yes" : "no"));
      else
        throw StepError("accessibility trusted|untrusted|show");
    });

// ---- The Preferences folder and the application's property list ------------------------------

// "app" names the application's own property list. A name never leads out of the Preferences
// folder, nor names the folder itself.
std::string PlistPath(const std::string& name) {
  // For app the file is the bundle identifier plus .plist. Any other name is taken as given, so a
  // relative name with subfolders such as a/b.plist passes.
  const std::filesystem::path file =
      name == "app" ? std::string(build_settings::kBundleIdentifier) + ".plist" : name;
  // Checked element by element: an empty name, an absolute path, or any . or .. element is
  // refused. For example ../x.plist and ./ both fail.
  const bool leaves =
      file.empty() || file.has_root_path() ||
      std::any_of(file.begin(), file.end(), [](const auto& c) { return c == ".." || c == "."; });
  if (leaves) throw StepError("prefs-file: not a name in the Preferences folder: " + name);
  return (std::filesystem::path(desk::desk().preferencesFolder) / file).string();
}

// prefs-file FILE write key=value...  |  raw "bytes"  |  delete  |  show
const Steps prefsFile(
    "prefs-file",
    "prefs-file app|NAME.plist write key=value... | raw \"bytes\" | binary key=value... | delete | "
    "show",
    [](const Step& step, Output& out) {
      // At least FILE and an action, so up to 62 key=value entries can follow for write and
      // binary.
      RequireArgs(step, 2, 64);
      const std::string path = PlistPath(step.args[0]);
      const std::string& what = step.args[1];
      if (what == "write" || what == "binary") {
        // The words after the action are passed on unchanged, and the flag chooses the binary form
        // only for binary.
        desk::WritePlistFile(path, {step.args.begin() + 2, step.args.end()}, what == "binary");
      } else if (what == "raw") {
        RequireArgs(step, 3, 3);
        desk::WriteFileBytes(path, step.args[2]);
      } else if (what == "delete") {
        std::error_code error;
        // The error_code overload of remove does not throw. A file that does not exist is not an
        // error, so deleting an absent file succeeds.
        std::filesystem::remove(path, error);
        if (error)
          throw StepError("prefs-file: cannot delete " + step.args[0] + ": " + error.message());
      } else if (what == "show") {
        RequireArgs(step, 2, 2);
        const auto lines = desk::DescribePlistFile(path);
        // When DescribePlistFile gives back no lines object, the step prints (no file) instead of
        // failing.
        if (!lines)
          out.Line("(no file)");
        else
          for (const std::string& l : *lines) out.Line(l);
      } else {
        throw StepError("prefs-file: write, binary, raw, delete or show");
      }
    });

// The Preferences folder can be made unusable: it then lies below a plain file.
const Steps prefsFolder("prefs-folder", "prefs-folder unwritable", [](const Step& step, Output&) {
  RequireArgs(step, 1, 1);
  if (step.args[0] != "unwritable") throw StepError("prefs-folder unwritable");
  // The blocker is a plain file named not-a-folder inside the current Preferences folder, found
  // through the same name check as any other file.
  const std::string blocker = PlistPath("not-a-folder");
  desk::WriteFileBytes(blocker, "");
  // From now on the folder path lies below a plain file, so it cannot exist as a folder. The
  // change lasts for the rest of the scenario because nothing here restores the old path.
  desk::desk().preferencesFolder = blocker + "/Preferences";
});

const Steps showFront("front", "front  (shows the front process)",
                      [](const Step& step, Output& out) {
                        RequireArgs(step, 0, 0);
                        const desk::Process* p = desk::desk().Front();
                        // Prints nobody when the desktop has no front process.
                        out.Line(p ? "front: " + p->name : "front: nobody");
                      });

}  // namespace
}  // namespace console
