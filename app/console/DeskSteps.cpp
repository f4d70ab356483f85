// Steps that set up and observe the simulated desktop itself.
#include <plist/plist.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "app/console/Scenario.h"
#include "build_settings.h"
#include "platform/desk/desk.h"

namespace console {
namespace {

unsigned ParseModifiers(const std::vector<std::string>& words) {
  unsigned held = desk::kNoModifier;
  for (const std::string& w : words) {
    if (w == "Command") held |= desk::kCommand;
    else if (w == "Shift") held |= desk::kShift;
    else if (w == "Option") held |= desk::kOption;
    else if (w == "Control") held |= desk::kControl;
    else if (w != "nothing") throw StepError("not a modifier key: " + w);
  }
  return held;
}

const Steps hold("hold", "hold Option|Command|Shift|Control... | hold nothing",
                 [](const Step& step, Output&) {
                   RequireArgs(step, 1, 4);
                   desk::desk().SetHeldModifiers(ParseModifiers(step.args));
                 });

const Steps accessibility("accessibility", "accessibility trusted|untrusted",
                          [](const Step& step, Output& out) {
                            RequireArgs(step, 1, 1);
                            if (step.args[0] == "trusted") desk::desk().accessibilityTrusted = true;
                            else if (step.args[0] == "untrusted") desk::desk().accessibilityTrusted = false;
                            else if (step.args[0] == "show")
                              out.Line(std::string("trusted ") +
                                       (desk::desk().accessibilityTrusted ? "yes" : "no") +
                                       ", prompt shown " +
                                       (desk::desk().accessibilityPromptShown ? "yes" : "no"));
                            else throw StepError("accessibility trusted|untrusted|show");
                          });

// ---- The Preferences folder and the application's property list ------------------------------

// "app" names the application's own property list.
std::string PlistPath(const std::string& name) {
  const std::string file =
      name == "app" ? std::string(build_settings::kBundleIdentifier) + ".plist" : name;
  return (std::filesystem::path(desk::desk().preferencesFolder) / file).string();
}

void WriteFile(const std::string& path, const std::string& bytes) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// "key=value": true/false are Booleans, integers are integers, anything else a string.
plist_t ParseValue(const std::string& value) {
  if (value == "true" || value == "false") return plist_new_bool(value == "true");
  char* end = nullptr;
  const long long v = std::strtoll(value.c_str(), &end, 10);
  if (!value.empty() && *end == '\0') return plist_new_uint(static_cast<uint64_t>(v));
  return plist_new_string(value.c_str());
}

std::string Describe(plist_t node) {
  switch (plist_get_node_type(node)) {
    case PLIST_BOOLEAN: {
      uint8_t b = 0;
      plist_get_bool_val(node, &b);
      return b ? "true" : "false";
    }
    case PLIST_UINT: {
      uint64_t v = 0;
      plist_get_uint_val(node, &v);
      return std::to_string(static_cast<int64_t>(v));
    }
    case PLIST_STRING: {
      char* s = nullptr;
      plist_get_string_val(node, &s);
      std::string out = std::string("\"") + (s ? s : "") + "\"";
      std::free(s);
      return out;
    }
    default:
      return "(other)";
  }
}

// prefs-file FILE write key=value...  |  raw "bytes"  |  delete  |  show
const Steps prefsFile(
    "prefs-file",
    "prefs-file app|NAME.plist write key=value... | raw \"bytes\" | binary key=value... | delete | show",
    [](const Step& step, Output& out) {
      RequireArgs(step, 2, 64);
      const std::string path = PlistPath(step.args[0]);
      const std::string& what = step.args[1];
      if (what == "write" || what == "binary") {
        plist_t dict = plist_new_dict();
        for (size_t i = 2; i < step.args.size(); ++i) {
          const std::string& kv = step.args[i];
          const size_t eq = kv.find('=', kv.find(':') == std::string::npos ? 0 : kv.find(':'));
          if (eq == std::string::npos) throw StepError("key=value expected: " + kv);
          plist_dict_set_item(dict, kv.substr(0, eq).c_str(), ParseValue(kv.substr(eq + 1)));
        }
        char* data = nullptr;
        uint32_t length = 0;
        if (what == "write") plist_to_xml(dict, &data, &length);
        else plist_to_bin(dict, &data, &length);
        WriteFile(path, std::string(data, length));
        if (what == "write") plist_to_xml_free(data);
        else plist_to_bin_free(data);
        plist_free(dict);
      } else if (what == "raw") {
        RequireArgs(step, 3, 3);
        WriteFile(path, step.args[2]);
      } else if (what == "delete") {
        std::filesystem::remove(path);
      } else if (what == "show") {
        std::ifstream in(path, std::ios::binary);
        if (!in) {
          out.Line("(no file)");
          return;
        }
        const std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        plist_t root = nullptr;
        if (!data.empty()) plist_from_memory(data.data(), static_cast<uint32_t>(data.size()), &root);
        if (!root || plist_get_node_type(root) != PLIST_DICT) {
          out.Line("(not a dictionary)");
          if (root) plist_free(root);
          return;
        }
        std::vector<std::string> lines;
        plist_dict_iter it = nullptr;
        plist_dict_new_iter(root, &it);
        for (;;) {
          char* key = nullptr;
          plist_t value = nullptr;
          plist_dict_next_item(root, it, &key, &value);
          if (!key) break;
          lines.push_back(std::string(key) + " = " + Describe(value));
          std::free(key);
        }
        std::free(it);
        plist_free(root);
        std::sort(lines.begin(), lines.end());
        for (const std::string& l : lines) out.Line(l);
      } else {
        throw StepError("prefs-file: write, binary, raw, delete or show");
      }
    });

// The Preferences folder can be made unusable: it then lies below a plain file.
const Steps prefsFolder("prefs-folder", "prefs-folder unwritable", [](const Step& step, Output&) {
  RequireArgs(step, 1, 1);
  if (step.args[0] != "unwritable") throw StepError("prefs-folder unwritable");
  const std::string blocker = PlistPath("not-a-folder");
  WriteFile(blocker, "");
  desk::desk().preferencesFolder = blocker + "/Preferences";
});

const Steps showFront("front", "front  (shows the front process)", [](const Step& step, Output& out) {
  RequireArgs(step, 0, 0);
  const desk::Process* p = desk::desk().Front();
  out.Line(p ? "front: " + p->name : "front: nobody");
});

}  // namespace
}  // namespace console
