#include "platform/desk/ModuleState.h"

#include <utility>

namespace desk {

namespace {

struct Entry {
  std::string name;
  std::function<void()> reset;
};

// Built on first use: registrations run during static initialisation, in any order of files.
std::vector<Entry>& Registry() {
  static std::vector<Entry> entries;
  return entries;
}

}  // namespace

ModuleState::ModuleState(std::string name, std::function<void()> reset) {
  Registry().push_back(Entry{std::move(name), std::move(reset)});
}

void ResetModuleStates() {
  for (const Entry& e : Registry()) e.reset();
}

std::vector<std::string> ModuleStateNames() {
  std::vector<std::string> names;
  for (const Entry& e : Registry()) names.push_back(e.name);
  return names;
}

}  // namespace desk
