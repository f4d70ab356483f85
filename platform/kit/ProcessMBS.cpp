/*
 * Copies one desk::Process into the object's fields. Load copies the pid, bundle id, name and
 * executable path, or clears them all. The Get methods choose which pid to load from the desk's
 * process list.
 */
#include "platform/kit/ProcessMBS.h"

#include "platform/desk/desk.h"

namespace kit {

bool ProcessMBS::Load(int64_t pid) {
  // Pid 0 is never looked up, so Load(0) just clears the fields and returns false.
  const desk::Process* p = pid ? desk::desk().Find(pid) : nullptr;
  pid_ = p ? p->pid : 0;
  bundleID_ = p ? p->bundleID : "";
  name_ = p ? p->name : "";
  executablePath_ = p ? p->executablePath : "";
  return p != nullptr;
}

bool ProcessMBS::GetFrontProcess() {
  return Load(desk::desk().FrontPid());
}

bool ProcessMBS::GetFirstProcess() {
  const auto& list = desk::desk().Processes();
  return Load(list.empty() ? 0 : list.front().pid);
}

bool ProcessMBS::GetNextProcess() {
  const auto& list = desk::desk().Processes();
  // Finds the current pid and loads the entry after it; when the current pid is last or absent,
  // the fields are cleared and iteration ends with false.
  for (size_t i = 0; i + 1 < list.size(); ++i)
    if (list[i].pid == pid_) return Load(list[i + 1].pid);
  Load(0);
  return false;
}

void ProcessMBS::SetFrontProcessWithOptions(int64_t options) {
  desk::Desk& d = desk::desk();
  // The pid is checked again because the process may have ended since it was loaded.
  if (!pid_ || !d.Find(pid_)) {
    d.Log("process", "cannot bring " + (name_.empty() ? std::string("nothing") : name_) +
                         " to the front: not running");
    return;
  }
  d.Log("process",
        "SetFrontProcessWithOptions " + name_ + " (options " + std::to_string(options) + ")");
  d.RequestActivation(pid_);
}

}  // namespace kit
