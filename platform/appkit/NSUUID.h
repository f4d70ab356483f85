// The system's universally unique identifiers: random (version 4) UUIDs.
#pragma once

#include <functional>
#include <string>

namespace appkit {

class NSUUID {
 public:
  // A new random UUID.
  NSUUID();
  // 36 characters: five groups of 8, 4, 4, 4 and 12 upper-case hexadecimal digits joined by
  // hyphens.
  const std::string& UUIDString() const { return string_; }

  // Tests may script the UUIDs the system hands out: while a generator is set, every new UUID
  // takes its UUIDString from it. Passing an empty function restores random UUIDs.
  static void SetGeneratorForTesting(std::function<std::string()> generator);

 private:
  std::string string_;
};

}  // namespace appkit
