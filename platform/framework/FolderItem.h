// Files and folders, and the special folders of the user.
#pragma once

#include <string>

namespace framework {

class FolderItem {
 public:
  FolderItem() = default;
  explicit FolderItem(std::string nativePath) : path_(std::move(nativePath)) {}

  const std::string& NativePath() const { return path_; }
  std::string Name() const;  // the last component of the path
  bool Exists() const;
  FolderItem Child(const std::string& name) const;
  // Deletes the file; answers whether it is gone.
  bool Remove() const;

 private:
  std::string path_;
};

namespace SpecialFolder {
// The user's Preferences folder (on this platform the XDG configuration folder).
FolderItem Preferences();
}  // namespace SpecialFolder

}  // namespace framework
