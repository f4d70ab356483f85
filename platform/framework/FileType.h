// Document file types an application declares.
#pragma once

#include <string>
#include <vector>

namespace framework {

// One declared document type; Add logs its fields separated by spaces.
struct FileType {
  std::string Name;
  std::string Extensions;
  std::string MacType;
  std::string MacCreator;
  std::string MIMEType;
  std::string ConformsTo;
  bool Imported = false;
  bool Exported = false;
};

// Keeps the types in the order they were added, duplicates included.
class FileTypeGroup {
 public:
  void Add(const FileType& type);
  const std::vector<FileType>& Types() const { return types_; }

 private:
  std::vector<FileType> types_;
};

}  // namespace framework
