/*
 * Builds the text each NSUUID carries: from the test generator while one is set, else from a fresh
 * random UUID in upper case. The desk reset hook, registered on first use, clears the generator.
 */
#include "platform/appkit/NSUUID.h"

#include <uuid/uuid.h>

#include <utility>

#include "platform/desk/desk.h"

namespace appkit {

namespace {

std::function<std::string()>& Generator() {
  static std::function<std::string()> generator;
  static const bool hooked = [] {
    // A fresh machine hands out random UUIDs again.
    desk::desk().OnReset([] { Generator() = nullptr; });
    return true;
  }();
  (void)hooked;
  return generator;
}

}  // namespace

NSUUID::NSUUID() {
  if (const auto& generator = Generator()) {
    string_ = generator();
    return;
  }
  uuid_t bytes;
  uuid_generate_random(bytes);
  // 36 characters plus the terminating null.
  char text[37];
  uuid_unparse_upper(bytes, text);
  string_.assign(text, 36);
}

void NSUUID::SetGeneratorForTesting(std::function<std::string()> generator) {
  Generator() = std::move(generator);
}

}  // namespace appkit
