#include "platform/desk/PlistReading.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/desk/PlistReaders.h"

namespace desk {

namespace plist_reading {
namespace {

std::string BigEndian(uint64_t v) {
  std::string out;
  for (int shift = 56; shift >= 0; shift -= 8) out += static_cast<char>(v >> shift);
  return out;
}

// The one object as libplist's binary reader builds it: "bplist00", the object, an offset table
// of one byte, and the trailer (one-byte offsets and references, one object, the root first).
plist_t FromOneObject(const std::string& object) {
  std::string file = "bplist00" + object;
  const uint64_t table = file.size();
  file += '\x08';
  file += std::string(6, '\0') + "\x01\x01" + BigEndian(1) + BigEndian(0) + BigEndian(table);
  plist_t node = nullptr;
  plist_from_bin(file.data(), static_cast<uint32_t>(file.size()), &node);
  return node;
}

}  // namespace

plist_t NewIntegerNode(uint64_t bits, bool negative) {
  // libplist writes a node it made signed; one it read from sixteen bytes, unsigned.
  if (negative || bits <= uint64_t{INT64_MAX}) return plist_new_uint(bits);
  return FromOneObject("\x14" + BigEndian(0) + BigEndian(bits));
}

plist_t NewDateNode(int64_t seconds) {
  // The binary reader keeps a date's seconds as the double it reads.
  return FromOneObject("\x33" + BigEndian(std::bit_cast<uint64_t>(static_cast<double>(seconds))));
}

}  // namespace plist_reading

plist_t ParsePlist(std::string_view bytes) {
  if (bytes.empty() || bytes.size() > kLargestPlistFile) return nullptr;
  if (!bytes.starts_with("bplist")) return plist_reading::ReadXmlPlist(bytes);
  std::vector<uint64_t> negativeWide;
  if (!bytes.starts_with("bplist00") ||
      !plist_reading::BinaryPlistWithinBounds(bytes, negativeWide))
    return nullptr;
  std::string copy;
  if (!negativeWide.empty()) {
    // Each negative sixteen-byte integer becomes an eight-byte one, which libplist reads signed:
    // the marker of eight bytes, then the low eight bytes; the high ones, left behind it, are no
    // object's. A shared object listed twice is rewritten alike.
    copy.assign(bytes);
    for (const uint64_t at : negativeWide) {
      copy[at] = '\x13';
      std::copy_n(copy.begin() + static_cast<ptrdiff_t>(at + 9), 8,
                  copy.begin() + static_cast<ptrdiff_t>(at + 1));
    }
    bytes = copy;
  }
  plist_t root = nullptr;
  plist_from_bin(bytes.data(), static_cast<uint32_t>(bytes.size()), &root);
  return root;
}

std::vector<std::pair<std::string, plist_t>> DictItems(plist_t dict) {
  std::vector<std::pair<std::string, plist_t>> items;
  plist_dict_iter it = nullptr;
  plist_dict_new_iter(dict, &it);
  for (;;) {
    char* key = nullptr;
    plist_t value = nullptr;
    plist_dict_next_item(dict, it, &key, &value);
    if (!key) break;
    items.emplace_back(key, value);
    std::free(key);
  }
  std::free(it);
  return items;
}

std::string PlistToXml(plist_t root) {
  char* xml = nullptr;
  uint32_t length = 0;
  plist_to_xml(root, &xml, &length);
  if (!xml) return {};
  std::string out;
  out.reserve(length);
  const std::string_view text(xml, length);
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\r') {
      // libplist writes a carriage return in a text as it is; an XML reader would read a line
      // feed.
      out += "&#13;";
    } else if (c == '<' && text.substr(i).starts_with("<date>")) {
      // libplist writes a date's year without leading zeros ("1-01-01T00:00:00Z"), which no
      // reader takes. Only a date node writes this element: a text's '<' is written "&lt;".
      out += "<date>";
      i += 5;
      const size_t digits = text.find('-', i + 1) - (i + 1);
      if (digits < 4) out.append(4 - digits, '0');
    } else {
      out += c;
    }
  }
  plist_to_xml_free(xml);
  return out;
}

std::string PlistValueText(plist_t node) {
  const plist_type type = plist_get_node_type(node);
  if (type != PLIST_UINT && type != PLIST_DATE) return {};
  // A lone value is written as the plist element's one element.
  const std::string_view open = type == PLIST_UINT ? "<integer>" : "<date>";
  const std::string xml = PlistToXml(node);
  const size_t at = xml.find(open);
  if (at == std::string::npos) return {};
  const size_t from = at + open.size();
  return xml.substr(from, xml.find('<', from) - from);
}

}  // namespace desk
