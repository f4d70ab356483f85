// A process record: loaded with one process of the system's process list at a time.
#pragma once

#include <cstdint>
#include <string>

#include "platform/framework/FolderItem.h"

namespace kit {

class ProcessMBS {
 public:
  // Loads the frontmost process; false when no process is in front.
  bool GetFrontProcess();
  // Loads the first process of the process list; false when the list is empty.
  bool GetFirstProcess();
  // Loads the process after the loaded one; false when the list is exhausted.
  bool GetNextProcess();

  // Of the loaded process (empty when none is loaded).
  std::string BundleID() const { return bundleID_; }
  std::string Name() const { return name_; }
  // The executable file; its NativePath is empty when the process has none.
  framework::FolderItem Path() const { return framework::FolderItem(executablePath_); }
  int64_t ProcessID() const { return pid_; }

  // Asks for the loaded process to come to the front; it does when the desk gets to the request
  // (activation is asynchronous).
  void SetFrontProcessWithOptions(int64_t options);

 private:
  bool Load(int64_t pid);

  int64_t pid_ = 0;
  std::string bundleID_, name_, executablePath_;
};

}  // namespace kit
