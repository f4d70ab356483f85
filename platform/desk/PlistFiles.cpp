#include "platform/desk/PlistFiles.h"

#include <plist/plist.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/desk/desk.h"

namespace desk {

namespace {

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
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream(path, std::ios::binary | std::ios::trunc) << std::string(data, length);
  if (binary)
    plist_to_bin_free(data);
  else
    plist_to_xml_free(data);
}

std::optional<std::vector<std::string>> DescribePlistFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  const std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  plist_t root = nullptr;
  if (!data.empty()) plist_from_memory(data.data(), static_cast<uint32_t>(data.size()), &root);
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
