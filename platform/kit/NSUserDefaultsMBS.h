// The user-defaults service of the running application's domain.
//
// The domain lives in the property list "<bundle identifier>.plist" in the user's Preferences
// folder. A process without a bundle identifier has no domain: its values stay in memory and
// synchronize() refuses. It is read lazily, at the first access, as XML or binary, by
// desk::ReadPlistFile and desk::ParsePlist: a missing, empty, truncated or corrupt file, one whose
// root is not a dictionary, one past the bounds of desk/PlistReading.h, or a folder in the file's
// place, reads as an empty domain. synchronize() writes XML (desk::PlistToXml) to a temporary file
// in the same folder and renames it over the old one, so an interrupted write never leaves half a
// file; a failed write keeps every value in memory.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace kit {

class NSUserDefaultsMBS {
 public:
  // The shared defaults of the running application.
  static NSUserDefaultsMBS& standardUserDefaults();

  // The domain in this property list; an empty path for no domain.
  explicit NSUserDefaultsMBS(std::string plistPath);
  ~NSUserDefaultsMBS();
  NSUserDefaultsMBS(const NSUserDefaultsMBS&) = delete;
  NSUserDefaultsMBS& operator=(const NSUserDefaultsMBS&) = delete;

  // Reads coerce as the real service does: a missing key is 0 or false; integers, reals,
  // Booleans and numeric strings convert.
  int64_t integerForKey(const std::string& key);
  bool boolForKey(const std::string& key);
  void setIntegerValue(const std::string& key, int64_t value);
  void setBoolValue(const std::string& key, bool value);
  // Commits the domain to its file; false when it could not be written.
  bool synchronize();

  const std::string& Path() const { return path_; }

 private:
  void Load();

  struct Domain;
  std::string path_;
  std::unique_ptr<Domain> domain_;
};

}  // namespace kit
