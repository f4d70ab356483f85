/*
 * Keeps one application domain as a libplist dictionary. Load reads it from its file at the first
 * read or write, and only synchronize writes it back. Reads look up a key and coerce the node
 * through NodeInteger or NodeBool, which use the two string parsers for string nodes; writes
 * replace the node in memory. standardUserDefaults hands out one shared instance and rebuilds it
 * when the desk's own process id changes or the desk resets.
 */
#include "platform/kit/NSUserDefaultsMBS.h"

#include <plist/plist.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/desk/PlistFiles.h"
#include "platform/desk/PlistReading.h"
#include "platform/desk/desk.h"

namespace kit {

namespace {

// NSString's integerValue: optional white space, an optional sign, decimal digits; else 0.
int64_t StringIntegerValue(const std::string& s) {
  // Example: "  -42abc" skips the spaces, takes the sign, reads 4 and 2, stops at 'a' and gives
  // -42.
  size_t i = 0;
  while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
  bool negative = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
  int64_t value = 0;
  for (; i < s.size() && std::isdigit(static_cast<unsigned char>(s[i])); ++i) {
    const int digit = s[i] - '0';
    // Checked before multiplying: once another digit would pass INT64_MAX the result saturates, so
    // "99999999999999999999" gives INT64_MAX and its negative gives INT64_MIN.
    if (value > (INT64_MAX - digit) / 10) return negative ? INT64_MIN : INT64_MAX;
    value = value * 10 + digit;
  }
  return negative ? -value : value;
}

// NSString's boolValue: after white space, an optional sign and leading zeros, true on
// "Y", "y", "T", "t" or a digit 1 to 9.
bool StringBoolValue(const std::string& s) {
  size_t i = 0;
  while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  while (i < s.size() && s[i] == '0') ++i;
  // Example: " -007" passes the sign and the zeros and lands on '7', so it is true; "000" runs off
  // the end and is false.
  if (i >= s.size()) return false;
  const char c = s[i];
  return c == 'Y' || c == 'y' || c == 'T' || c == 't' || (c >= '1' && c <= '9');
}

int64_t NodeInteger(plist_t node) {
  switch (plist_get_node_type(node)) {
    case PLIST_UINT: {
      uint64_t v = 0;
      plist_get_uint_val(node, &v);
      // The cast undoes the one in setIntegerValue, so a stored -5 reads back as -5.
      return static_cast<int64_t>(v);
    }
    case PLIST_REAL: {
      double d = 0;
      plist_get_real_val(node, &d);
      // NaN fails both comparisons and gives 0, as do reals beyond about ±9.2e18, which keeps the
      // conversion within int64_t; other reals truncate toward zero, so 2.9 gives 2.
      if (!(d > -9.2e18 && d < 9.2e18)) return 0;
      return static_cast<int64_t>(d);
    }
    case PLIST_BOOLEAN: {
      uint8_t b = 0;
      plist_get_bool_val(node, &b);
      return b ? 1 : 0;
    }
    case PLIST_STRING: {
      char* text = nullptr;
      plist_get_string_val(node, &text);
      const int64_t v = text ? StringIntegerValue(text) : 0;
      std::free(text);
      return v;
    }
    default:
      return 0;
  }
}

bool NodeBool(plist_t node) {
  switch (plist_get_node_type(node)) {
    case PLIST_BOOLEAN: {
      uint8_t b = 0;
      plist_get_bool_val(node, &b);
      return b != 0;
    }
    case PLIST_UINT:
      return NodeInteger(node) != 0;
    case PLIST_REAL: {
      double d = 0;
      plist_get_real_val(node, &d);
      // Any non-zero real is true, even 0.1, which NodeInteger would truncate to 0.
      return d != 0;
    }
    case PLIST_STRING: {
      char* text = nullptr;
      plist_get_string_val(node, &text);
      const bool v = text && StringBoolValue(text);
      std::free(text);
      return v;
    }
    default:
      return false;
  }
}

std::string FileName(const std::string& path) {
  return std::filesystem::path(path).filename().string();
}

}  // namespace

// Owns the root dictionary and frees it with plist_free.
struct NSUserDefaultsMBS::Domain {
  plist_t dict = nullptr;
  ~Domain() {
    if (dict) plist_free(dict);
  }
};

NSUserDefaultsMBS& NSUserDefaultsMBS::standardUserDefaults() {
  // One instance per process of the application: a new process reads the file afresh.
  static std::unique_ptr<NSUserDefaultsMBS> shared;
  static int64_t sharedPid = 0;
  // The reset hook is registered once; after a reset, the next call builds a fresh instance.
  static bool hooked = false;
  if (!hooked) {
    hooked = true;
    desk::desk().OnReset([] { shared.reset(); });
  }
  // A changed own pid also replaces the instance, which discards the previous instance's values
  // that were not synchronized.
  if (!shared || sharedPid != desk::desk().OwnPid()) {
    sharedPid = desk::desk().OwnPid();
    const desk::Process* own = desk::desk().Find(desk::desk().OwnPid());
    // Without a bundle identifier there is no application domain. The service does not fall back
    // to the global domain: the values stay in memory and nothing is written.
    shared = std::make_unique<NSUserDefaultsMBS>(
        own && !own->bundleID.empty()
            ? (std::filesystem::path(desk::desk().preferencesFolder) / (own->bundleID + ".plist"))
                  .string()
            : std::string());
  }
  return *shared;
}

NSUserDefaultsMBS::NSUserDefaultsMBS(std::string plistPath) : path_(std::move(plistPath)) {}

NSUserDefaultsMBS::~NSUserDefaultsMBS() = default;

void NSUserDefaultsMBS::Load() {
  // Loads once; later calls keep the in-memory domain, so changes made to the file after the first
  // access are not seen.
  if (domain_) return;
  auto domain = std::make_unique<Domain>();
  if (!path_.empty()) {
    const desk::PlistFileBytes file = desk::ReadPlistFile(path_);
    plist_t root =
        file.state == desk::PlistFileBytes::State::kRead ? desk::ParsePlist(file.bytes) : nullptr;
    // Only a dictionary root is kept; an array or any other root is freed, and the domain starts
    // empty.
    if (root && plist_get_node_type(root) == PLIST_DICT) {
      domain->dict = root;
    } else {
      if (root) plist_free(root);
      // A missing or empty file is a first launch; anything else there is worth a line.
      if (file.state == desk::PlistFileBytes::State::kUnreadable || !file.bytes.empty())
        desk::desk().Log("defaults", FileName(path_) + " is unreadable; empty domain");
    }
  }
  // Every path ends with a dictionary, so the accessors use domain_->dict without a null check.
  if (!domain->dict) domain->dict = plist_new_dict();
  domain_ = std::move(domain);
}

int64_t NSUserDefaultsMBS::integerForKey(const std::string& key) {
  Load();
  plist_t node = plist_dict_get_item(domain_->dict, key.c_str());
  return node ? NodeInteger(node) : 0;
}

bool NSUserDefaultsMBS::boolForKey(const std::string& key) {
  Load();
  plist_t node = plist_dict_get_item(domain_->dict, key.c_str());
  return node ? NodeBool(node) : false;
}

void NSUserDefaultsMBS::setIntegerValue(const std::string& key, int64_t value) {
  Load();
  // Replaces any node under the key; a negative value is stored as its modular uint64_t bit
  // pattern, which NodeInteger casts back.
  plist_dict_set_item(domain_->dict, key.c_str(), plist_new_uint(static_cast<uint64_t>(value)));
}

void NSUserDefaultsMBS::setBoolValue(const std::string& key, bool value) {
  Load();
  plist_dict_set_item(domain_->dict, key.c_str(), plist_new_bool(value ? 1 : 0));
}

bool NSUserDefaultsMBS::synchronize() {
  Load();
  if (path_.empty()) {
    desk::desk().Log("defaults",
                     "no application domain without a bundle identifier; nothing written");
    return false;
  }
  const std::string text = desk::PlistToXml(domain_->dict);
  // An empty serialization counts as failure and leaves the file untouched.
  if (text.empty()) return false;

  const std::filesystem::path target(path_);
  std::error_code ec;
  // Errors are ignored here; a missing folder then shows up as mkstemp failing.
  std::filesystem::create_directories(target.parent_path(), ec);
  // The temporary file sits beside the target, e.g. ".app.plist.XXXXXX" for "app.plist", so the
  // rename stays within one folder.
  std::string tmpl =
      (target.parent_path() / ("." + target.filename().string() + ".XXXXXX")).string();
  const int fd = mkstemp(tmpl.data());
  if (fd < 0) {
    desk::desk().Log("defaults", "could not write " + FileName(path_));
    return false;
  }
  bool ok = true;
  // Loops because write may write fewer bytes than asked; a zero or negative return ends the loop
  // as a failure.
  for (size_t done = 0; ok && done < text.size();) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n <= 0)
      ok = false;
    else
      done += static_cast<size_t>(n);
  }
  // fsync and close run even after a failed write, so the descriptor is always closed.
  ok = ::fsync(fd) == 0 && ok;
  ok = ::close(fd) == 0 && ok;
  if (ok) {
    // The rename replaces the old file at once, so readers see either the old or the new file
    // whole.
    std::filesystem::rename(tmpl, target, ec);
    ok = !ec;
  }
  if (!ok) {
    std::filesystem::remove(tmpl, ec);
    desk::desk().Log("defaults", "could not write " + FileName(path_));
    return false;
  }
  desk::desk().Log("defaults", "wrote " + FileName(path_));
  return true;
}

}  // namespace kit
