/*
 * Reads, writes and describes property-list files through libplist. ReadPlistFile loads a regular
 * file no larger than kLargestPlistFile and tells a missing file from an unreadable one.
 * DescribePlistFile parses those bytes and lists a dictionary's entries as sorted text.
 * WritePlistFile builds a dictionary from key=value words, typing each value in ParseValue, and
 * writes it whole, as XML or binary, through WriteFileBytes.
 */
#include "platform/desk/PlistFiles.h"

#include <fcntl.h>
#include <plist/plist.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/desk/PlistReaders.h"
#include "platform/desk/PlistReading.h"
#include "platform/desk/desk.h"

namespace desk {

namespace {

std::string FileName(const std::string& path) {
  return std::filesystem::path(path).filename().string();
}

plist_t ParseValue(const std::string& value) {
  // Quoted text stays a string even when it reads as a number or Boolean: "\"12\"" gives the
  // string 12.
  if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
    return plist_new_string(value.substr(1, value.size() - 2).c_str());
  if (value == "true" || value == "false") return plist_new_bool(value == "true");
  char* end = nullptr;
  errno = 0;
  const long long v = std::strtoll(value.c_str(), &end, 10);
  // strtoll must consume the whole value, so "12a" and the empty value stay strings.
  if (value.empty() || *end != '\0') return plist_new_string(value.c_str());
  // A value within the signed 64-bit range goes in as its two's-complement bit pattern through the
  // cast, so -1 is stored as all ones.
  if (errno != ERANGE) return plist_new_uint(static_cast<uint64_t>(v));
  // Past 2^63 - 1, an unsigned integer up to 2^64 - 1, as settings files hold them; beyond
  // either end no integer a settings file holds, rather than the nearest one.
  errno = 0;
  const unsigned long long u = std::strtoull(value.c_str(), &end, 10);
  // On overflow strtoll clamps to the limit of the value's sign, so v > 0 means the value was
  // above the signed range: "18446744073709551615" passes, while "-99999999999999999999" gives a
  // negative v and throws.
  if (v > 0 && errno != ERANGE) return plist_reading::NewIntegerNode(u, false);
  throw DeskError("an integer must be between -9223372036854775808 and 18446744073709551615: " +
                  value);
}

std::string Describe(plist_t node) {
  switch (plist_get_node_type(node)) {
    case PLIST_BOOLEAN: {
      uint8_t b = 0;
      plist_get_bool_val(node, &b);
      return b ? "true" : "false";
    }
    case PLIST_UINT:
    case PLIST_DATE:
      return PlistValueText(node);
    case PLIST_REAL: {
      double d = 0;
      plist_get_real_val(node, &d);
      return std::to_string(d);
    }
    case PLIST_STRING: {
      char* s = nullptr;
      plist_get_string_val(node, &s);
      std::string out = std::string("\"") + (s ? s : "") + "\"";
      std::free(s);
      return out;
    }
    default:
      return "(other)";
  }
}

}  // namespace

PlistFileBytes ReadPlistFile(const std::string& path) {
  PlistFileBytes file;
  // O_NONBLOCK keeps the open from waiting on a FIFO, which fstat then rejects as not a regular
  // file.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    file.state = errno == ENOENT || errno == ENOTDIR ? PlistFileBytes::State::kMissing
                                                     : PlistFileBytes::State::kUnreadable;
    return file;
  }
  // Unreadable until proven otherwise: only a clean end of file below marks kRead.
  file.state = PlistFileBytes::State::kUnreadable;
  struct stat info {};
  if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) &&
      static_cast<uintmax_t>(info.st_size) <= kLargestPlistFile) {
    std::string bytes;
    char block[1 << 16];
    for (;;) {
      const ssize_t n = ::read(fd, block, sizeof block);
      if (n < 0 && errno == EINTR) continue;
      // A read error, or bytes passing the limit, stops with kUnreadable; n == 0 is the end of the
      // file.
      if (n <= 0 || bytes.size() + static_cast<size_t>(n) > kLargestPlistFile) {
        if (n == 0) {
          file.state = PlistFileBytes::State::kRead;
          file.bytes = std::move(bytes);
        }
        break;
      }
      bytes.append(block, static_cast<size_t>(n));
    }
  }
  ::close(fd);
  return file;
}

void WriteFileBytes(const std::string& path, const std::string& bytes) {
  std::error_code ec;
  // Errors making the folder are ignored here; a folder that cannot be made shows up as the failed
  // write below.
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();  // flushes: a full disk shows here
  if (!out) throw DeskError("could not write " + FileName(path));
}

void WritePlistFile(const std::string& path, const std::vector<std::string>& entries, bool binary) {
  const PlistPtr owner(plist_new_dict());
  plist_t dict = owner.get();
  for (const std::string& kv : entries) {
    const size_t eq = kv.find('=');
    // An entry without "=" or with an empty key is rejected; an empty value is allowed and becomes
    // an empty string.
    if (eq == std::string::npos || eq == 0) throw DeskError("key=value expected: " + kv);
    plist_dict_set_item(dict, kv.substr(0, eq).c_str(), ParseValue(kv.substr(eq + 1)));
  }
  std::string bytes;
  if (binary) {
    char* data = nullptr;
    uint32_t length = 0;
    plist_to_bin(dict, &data, &length);
    bytes.assign(data, length);
    plist_to_bin_free(data);
  } else {
    bytes = PlistToXml(dict);
  }
  WriteFileBytes(path, bytes);
}

std::optional<std::vector<std::string>> DescribePlistFile(const std::string& path) {
  const PlistFileBytes file = ReadPlistFile(path);
  if (file.state == PlistFileBytes::State::kMissing) return std::nullopt;
  if (file.state == PlistFileBytes::State::kUnreadable)
    throw DeskError("cannot read " + FileName(path));
  const PlistPtr root(ParsePlist(file.bytes));
  // Bytes that do not parse give one line rather than an error, unlike a file that cannot be read.
  if (!root) return std::vector<std::string>{"(unreadable)"};
  if (plist_get_node_type(root.get()) != PLIST_DICT)
    return std::vector<std::string>{"(not a dictionary)"};
  std::vector<std::string> lines;
  for (const auto& [key, value] : DictItems(root.get()))
    lines.push_back(key + " = " + Describe(value));
  // Sorted as whole lines, so entries order by key bytes and then by the " = " that follows.
  std::sort(lines.begin(), lines.end());
  return lines;
}

}  // namespace desk
