// Steps that show the menu bar as the user sees it, choose menu items, and set the user's
// languages. Only the menu bar on screen, the front application's, can be chosen from; key
// equivalents are pressed with `press` (Command+A) and reach the application while it is in
// front.
#include <cctype>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/console/Scenario.h"
#include "platform/appkit/Application.h"
#include "platform/appkit/Menu.h"
#include "platform/desk/Languages.h"
#include "platform/framework/Menu.h"

namespace console {
namespace {

// A key equivalent as the menu shows it: ⌃⌥⇧⌘ then the key.
std::string KeyGlyphs(const appkit::NSMenuItem& item) {
  if (item.KeyEquivalent().empty()) return "";
  const int64_t m = item.KeyEquivalentModifierMask();
  std::string glyphs;
  if (m & appkit::kControlKeyMask) glyphs += "⌃";
  if (m & appkit::kOptionKeyMask) glyphs += "⌥";
  if (m & appkit::kShiftKeyMask) glyphs += "⇧";
  if (m & appkit::kCommandKeyMask) glyphs += "⌘";
  std::string key = item.KeyEquivalent();
  for (char& c : key) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return glyphs + key;
}

std::string Describe(const appkit::NSMenuItem& item) {
  if (item.IsSeparatorItem()) return "-";
  std::string text = item.Title();
  if (item.Submenu()) return text + " ▸";
  if (const std::string keys = KeyGlyphs(item); !keys.empty()) text += " " + keys;
  if (!item.IsEnabled()) text += " (disabled)";
  return text;
}

// menu-bar: each menu on a line, its items as the user sees them when it opens.
const Steps menuBar(
    "menu-bar",
    "menu-bar  (shows the menu bar as the user sees it: titles, key equivalents, state)",
    [](const Step& step, Output& out) {
      RequireArgs(step, 0, 0);
      framework::RequireMenuBarOnScreen();  // another application's bar is not this one's
      framework::UpdateMenus();             // as when the user opens a menu
      const auto main = std::dynamic_pointer_cast<appkit::NSMenu>(appkit::NSApp()->MainMenu());
      if (!main || main->Items().empty()) {
        out.Line("(no menu bar)");
        return;
      }
      for (const auto& menu : main->Items()) {
        std::string line = menu->Title() + ":";
        const auto submenu = menu->Submenu();
        if (!submenu || submenu->Items().empty()) line += " (empty)";
        if (submenu) {
          const char* separator = " ";
          for (const auto& item : submenu->Items()) {
            line += separator + Describe(*item);
            separator = " | ";
          }
        }
        out.Line(line);
      }
    });

// menu-choose TITLE...: the user chooses the item at that path of shown titles.
const Steps menuChoose(
    "menu-choose",
    "menu-choose MENU ITEM  (chooses the item by its shown titles, e.g. Edit \"Select All\"; the "
    "application menu by the application's name; only while the application is in front)",
    [](const Step& step, Output& out) {
      RequireArgs(step, 2, 8);
      bool carriedOut = false;
      try {
        carriedOut = framework::ChooseMenuPath(step.args);
      } catch (const std::invalid_argument& e) {
        throw StepError(e.what());
      }
      out.Line(carriedOut ? "carried out" : "not carried out");
    });

// languages [CODE...]: sets the user's preferred languages, or shows them. The application reads
// them when it launches, as a macOS process does.
const Steps languages("languages",
                      "languages [CODE...]  (sets the user's preferred languages, most preferred "
                      "first, e.g. ja en, for the application's next launch; without codes shows "
                      "them)",
                      [](const Step& step, Output& out) {
                        RequireArgs(step, 0, 16);
                        if (!step.args.empty()) {
                          desk::SetPreferredLanguages(step.args);
                          return;
                        }
                        std::string shown;
                        for (const std::string& l : desk::PreferredLanguages())
                          shown += (shown.empty() ? "" : " ") + l;
                        out.Line(shown);
                      });

}  // namespace
}  // namespace console
