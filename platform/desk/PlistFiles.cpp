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

#include "platform/desk/desk.h"

namespace desk {

namespace {

std::string FileName(const std::string& path) {
  return std::filesystem::path(path).filename().string();
}

unsigned Byte(std::string_view b, uint64_t at) {
  return static_cast<unsigned char>(b[at]);
}

// An unsigned big-endian integer of `width` bytes at `at`, which the caller has bounded.
uint64_t BigEndian(std::string_view b, uint64_t at, size_t width) {
  uint64_t v = 0;
  for (size_t i = 0; i < width; ++i) v = (v << 8) | Byte(b, at + i);
  return v;
}

// libplist reads offsets and references of these widths as big-endian integers; other widths it
// reads differently from one version to the next, and no writer uses them.
bool UsualWidth(size_t width) {
  return width == 1 || width == 2 || width == 3 || width == 4 || width == 8;
}

// Walks a binary property list's objects from the root as libplist will follow them, without
// recursion: false when a reference leaves the object table, an object refers to itself, the
// containers nest deeper than kPlistNestingLimit, or shared containers would make libplist (which
// copies a shared object at every reference) build more nodes than the file has bytes. Each
// container is explored once; the path stack never holds more than the nesting limit.
bool BinaryPlistWithinBounds(std::string_view b) {
  constexpr size_t kHeader = 8;  // "bplist00"
  constexpr size_t kTrailer = 32;
  if (b.size() < kHeader + kTrailer) return false;
  const size_t trailer = b.size() - kTrailer;
  const size_t offsetWidth = Byte(b, trailer + 6);
  const size_t refWidth = Byte(b, trailer + 7);
  const uint64_t objects = BigEndian(b, trailer + 8, 8);
  const uint64_t root = BigEndian(b, trailer + 16, 8);
  const uint64_t table = BigEndian(b, trailer + 24, 8);
  if (!UsualWidth(offsetWidth) || !UsualWidth(refWidth)) return false;
  if (objects == 0 || root >= objects || table < kHeader || table >= trailer) return false;
  if (objects > (trailer - table) / offsetWidth) return false;
  const uint64_t objectsEnd = table;  // the objects lie between the header and the offset table

  // Object `index`: whether it is an array, set or dictionary, and where its references lie.
  struct Object {
    bool container = false;
    uint64_t refs = 0;
    uint64_t count = 0;
  };
  auto objectAt = [&](uint64_t index, Object& o) {
    const uint64_t at = BigEndian(b, table + index * offsetWidth, offsetWidth);
    if (at < kHeader || at >= objectsEnd) return false;
    o = Object{};
    const unsigned marker = Byte(b, at);
    const unsigned type = marker >> 4;
    if (type != 0xA && type != 0xC && type != 0xD) return true;
    uint64_t count = marker & 0xF;
    uint64_t refs = at + 1;
    if (count == 0xF) {  // the count follows as an integer object of 1, 2, 4 or 8 bytes
      if (refs >= objectsEnd) return false;
      const unsigned countMarker = Byte(b, refs);
      if (countMarker >> 4 != 0x1 || (countMarker & 0xF) > 3) return false;
      const size_t width = size_t{1} << (countMarker & 0xF);
      if (width > objectsEnd - refs - 1) return false;
      count = BigEndian(b, refs + 1, width);
      refs += 1 + width;
    }
    const uint64_t perEntry = type == 0xD ? 2 : 1;  // a dictionary's keys, then its values
    if (count > (objectsEnd - refs) / refWidth / perEntry) return false;
    o = Object{true, refs, count * perEntry};
    return true;
  };

  // For each object: 0 not seen, 1 on the current path, else 2 + the levels of containers it
  // holds, itself included; and for a finished container the nodes it grows into.
  std::vector<uint8_t> mark(objects, 0);
  std::vector<uint32_t> nodes(objects, 0);
  const uint64_t nodeLimit = b.size();
  struct Frame {
    uint64_t index;
    Object object;
    uint64_t next = 0;   // the next reference to follow
    unsigned below = 0;  // the deepest nesting among its finished children
    uint64_t grown = 1;  // nodes so far, itself included
  };
  std::vector<Frame> path;
  Object top;
  if (!objectAt(root, top)) return false;
  if (!top.container) return true;
  mark[root] = 1;
  path.push_back(Frame{root, top});
  // A finished child of the path's last container, `levels` deep and `grown` nodes large.
  auto addChild = [&](unsigned levels, uint64_t grown) {
    Frame& parent = path.back();
    parent.below = std::max(parent.below, levels);
    parent.grown += grown;
    return path.size() + levels <= kPlistNestingLimit && parent.grown <= nodeLimit;
  };
  while (!path.empty()) {
    Frame& f = path.back();
    if (f.next == f.object.count) {
      const unsigned levels = f.below + 1;
      const uint64_t grown = f.grown;
      mark[f.index] = static_cast<uint8_t>(2 + levels);
      nodes[f.index] = static_cast<uint32_t>(grown);
      path.pop_back();
      if (!path.empty() && !addChild(levels, grown)) return false;
      continue;
    }
    const uint64_t child = BigEndian(b, f.object.refs + f.next * refWidth, refWidth);
    ++f.next;
    if (child >= objects || mark[child] == 1) return false;
    if (mark[child] >= 2) {
      if (!addChild(mark[child] - 2u, nodes[child])) return false;
      continue;
    }
    Object o;
    if (!objectAt(child, o)) return false;
    if (!o.container) {
      if (!addChild(0, 1)) return false;
      continue;
    }
    if (path.size() >= kPlistNestingLimit) return false;
    mark[child] = 1;
    path.push_back(Frame{child, o});
  }
  return true;
}

// The first position from `from` on that `match` takes, outside double-quoted text, as libplist's
// XML reader finds the end of a tag, a processing instruction or a document type: a quoted value
// may hold '>', '/' and "?>". npos when there is none or a quote is left open.
template <typename Match>
size_t FindOutsideQuotes(std::string_view b, size_t from, Match match) {
  for (size_t k = from; k < b.size(); ++k) {
    if (match(k)) return k;
    if (b[k] == '"' && (k = b.find('"', k + 1)) == std::string_view::npos) break;
  }
  return std::string_view::npos;
}

// Scans an XML property list's element nesting without recursion, reading its markup where
// libplist reads it: false when its arrays and dictionaries nest deeper than kPlistNestingLimit,
// its elements deeper than that and the plist and leaf elements around it, or a comment,
// section, instruction, document type or tag is left open.
bool XmlPlistWithinBounds(std::string_view b) {
  constexpr size_t npos = std::string_view::npos;
  std::vector<bool> path;  // the open elements, true for an array or a dictionary
  size_t containers = 0;
  size_t i = 0;
  auto skipPast = [&](std::string_view end, size_t from) {
    const size_t at = b.find(end, from);
    if (at == npos) return false;
    i = at + end.size();
    return true;
  };
  auto at = [&](std::string_view text) {
    return [b, text](size_t k) { return b.substr(k).starts_with(text); };
  };
  auto oneOf = [&](std::string_view chars) {
    return [b, chars](size_t k) { return chars.find(b[k]) != npos; };
  };
  while ((i = b.find('<', i)) != npos) {
    const std::string_view rest = b.substr(i);
    if (rest.starts_with("<!--")) {
      if (!skipPast("-->", i + 4)) return false;
    } else if (rest.starts_with("<![CDATA[")) {
      if (!skipPast("]]>", i + 9)) return false;
    } else if (rest.starts_with("<?")) {  // ends at the first "?>" from its '?' on
      const size_t end = FindOutsideQuotes(b, i + 1, at("?>"));
      if (end == npos) return false;
      i = end + 2;
    } else if (rest.starts_with("<!DOCTYPE")) {  // to its '>', or an internal subset's "]>"
      size_t end = FindOutsideQuotes(b, i + 9, oneOf("[>"));
      if (end != npos && b[end] == '[') {
        end = FindOutsideQuotes(b, end, at("]>"));
        if (end != npos) ++end;
      }
      if (end == npos) return false;
      i = end + 1;
    } else if (rest.starts_with("<!")) {  // libplist reads no other declaration
      return false;
    } else {
      // A tag's name runs to white space, '<' or '>'; the tag to the first '>' outside quotes.
      const size_t nameEnd = b.find_first_of(" \t\r\n<>", i + 1);
      const size_t close = nameEnd == npos || b[nameEnd] == '>'
                               ? nameEnd
                               : FindOutsideQuotes(b, nameEnd, oneOf("<>"));
      if (close == npos || b[close] != '>') return false;
      if (rest.starts_with("</")) {
        if (!path.empty()) {
          containers -= path.back() ? 1 : 0;
          path.pop_back();
        }
      } else {
        // libplist copies the name as a C string, so it ends at a NUL byte, and an empty
        // element's name at the '/' before its '>'; an empty array is a level too.
        const bool empty = b[close - 1] == '/';
        const size_t end = std::min({nameEnd, empty ? close - 1 : close, b.find('\0', i + 1)});
        const std::string_view name = b.substr(i + 1, end - i - 1);
        const bool container = name == "array" || name == "dict";
        path.push_back(container);
        containers += container ? 1 : 0;
        if (containers > kPlistNestingLimit || path.size() > kPlistNestingLimit + 2) return false;
        if (empty) {
          containers -= container ? 1 : 0;
          path.pop_back();
        }
      }
      i = close + 1;
    }
  }
  return true;
}

plist_t ParseValue(const std::string& value) {
  if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
    return plist_new_string(value.substr(1, value.size() - 2).c_str());
  if (value == "true" || value == "false") return plist_new_bool(value == "true");
  char* end = nullptr;
  const long long v = std::strtoll(value.c_str(), &end, 10);
  if (!value.empty() && *end == '\0') return plist_new_uint(static_cast<uint64_t>(v));
  return plist_new_string(value.c_str());
}

std::string Describe(plist_t node) {
  switch (plist_get_node_type(node)) {
    case PLIST_BOOLEAN: {
      uint8_t b = 0;
      plist_get_bool_val(node, &b);
      return b ? "true" : "false";
    }
    case PLIST_UINT: {
      uint64_t v = 0;
      plist_get_uint_val(node, &v);
      return std::to_string(static_cast<int64_t>(v));
    }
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
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    file.state = errno == ENOENT || errno == ENOTDIR ? PlistFileBytes::State::kMissing
                                                     : PlistFileBytes::State::kUnreadable;
    return file;
  }
  file.state = PlistFileBytes::State::kUnreadable;
  struct stat info {};
  if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) &&
      static_cast<uintmax_t>(info.st_size) <= kLargestPlistFile) {
    std::string bytes;
    char block[1 << 16];
    for (;;) {
      const ssize_t n = ::read(fd, block, sizeof block);
      if (n < 0 && errno == EINTR) continue;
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

plist_t ParsePlist(std::string_view bytes) {
  if (bytes.empty() || bytes.size() > kLargestPlistFile) return nullptr;
  plist_t root = nullptr;
  // Only the XML parser sees text: no other text format's nesting is checked here.
  if (bytes.starts_with("bplist")) {
    if (bytes.starts_with("bplist00") && BinaryPlistWithinBounds(bytes))
      plist_from_bin(bytes.data(), static_cast<uint32_t>(bytes.size()), &root);
  } else if (XmlPlistWithinBounds(bytes)) {
    plist_from_xml(bytes.data(), static_cast<uint32_t>(bytes.size()), &root);
  }
  return root;
}

void WriteFileBytes(const std::string& path, const std::string& bytes) {
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();  // flushes: a full disk shows here
  if (!out) throw DeskError("could not write " + FileName(path));
}

void WritePlistFile(const std::string& path, const std::vector<std::string>& entries, bool binary) {
  plist_t dict = plist_new_dict();
  for (const std::string& kv : entries) {
    const size_t eq = kv.find('=');
    if (eq == std::string::npos || eq == 0) {
      plist_free(dict);
      throw DeskError("key=value expected: " + kv);
    }
    plist_dict_set_item(dict, kv.substr(0, eq).c_str(), ParseValue(kv.substr(eq + 1)));
  }
  char* data = nullptr;
  uint32_t length = 0;
  if (binary)
    plist_to_bin(dict, &data, &length);
  else
    plist_to_xml(dict, &data, &length);
  plist_free(dict);
  const std::string bytes(data, length);
  if (binary)
    plist_to_bin_free(data);
  else
    plist_to_xml_free(data);
  WriteFileBytes(path, bytes);
}

std::optional<std::vector<std::string>> DescribePlistFile(const std::string& path) {
  const PlistFileBytes file = ReadPlistFile(path);
  if (file.state == PlistFileBytes::State::kMissing) return std::nullopt;
  if (file.state == PlistFileBytes::State::kUnreadable)
    throw DeskError("cannot read " + FileName(path));
  plist_t root = ParsePlist(file.bytes);
  if (!root || plist_get_node_type(root) != PLIST_DICT) {
    if (root) plist_free(root);
    return std::vector<std::string>{"(not a dictionary)"};
  }
  std::vector<std::string> lines;
  plist_dict_iter it = nullptr;
  plist_dict_new_iter(root, &it);
  for (;;) {
    char* key = nullptr;
    plist_t value = nullptr;
    plist_dict_next_item(root, it, &key, &value);
    if (!key) break;
    lines.push_back(std::string(key) + " = " + Describe(value));
    std::free(key);
  }
  std::free(it);
  plist_free(root);
  std::sort(lines.begin(), lines.end());
  return lines;
}

}  // namespace desk
