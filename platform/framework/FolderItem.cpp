/*
 * Wraps a native path string and answers file questions with std::filesystem's error_code
 * overloads, so a missing or unreadable path gives false instead of throwing.
 */
#include "platform/framework/FolderItem.h"

#include <filesystem>
#include <system_error>

#include "platform/desk/desk.h"

namespace framework {

std::string FolderItem::Name() const {
  return std::filesystem::path(path_).filename().string();
}

bool FolderItem::Exists() const {
  std::error_code ec;
  return !path_.empty() && std::filesystem::exists(path_, ec);
}

FolderItem FolderItem::Child(const std::string& name) const {
  return FolderItem((std::filesystem::path(path_) / name).string());
}

bool FolderItem::Remove() const {
  std::error_code ec;
  std::filesystem::remove(path_, ec);
  if (!ec) desk::desk().Log("file", "deleted " + Name());
  // Success is judged by Exists afterwards, so a file that was already gone counts as removed.
  return !Exists();
}

namespace SpecialFolder {
FolderItem Preferences() {
  return FolderItem(desk::desk().preferencesFolder);
}
}  // namespace SpecialFolder

}  // namespace framework
