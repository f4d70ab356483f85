/*
 * Collects the file types an application declares and logs each type to the desk's framework log
 * as it is added.
 */
#include "platform/framework/FileType.h"

#include "platform/desk/desk.h"

namespace framework {
void FileTypeGroup::Add(const FileType& type) {
  types_.push_back(type);
  desk::desk().Log("framework", "file type " + type.Name + " " + type.Extensions + " " +
                                    type.MacType + " " + type.MacCreator +
                                    (type.Imported ? " imported" : ""));
}
}  // namespace framework
