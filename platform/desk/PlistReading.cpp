#include "platform/desk/PlistReading.h"

#include <cstdlib>

#include "platform/desk/PlistReaders.h"

namespace desk {

plist_t ParsePlist(std::string_view bytes) {
  if (bytes.empty() || bytes.size() > kLargestPlistFile) return nullptr;
  if (!bytes.starts_with("bplist")) return plist_reading::ReadXmlPlist(bytes);
  plist_t root = nullptr;
  if (bytes.starts_with("bplist00") && plist_reading::BinaryPlistWithinBounds(bytes))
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
  // libplist writes a carriage return in a text as it is; an XML reader would read a line feed.
  for (const char c : std::string_view(xml, length)) {
    if (c == '\r')
      out += "&#13;";
    else
      out += c;
  }
  plist_to_xml_free(xml);
  return out;
}

}  // namespace desk
