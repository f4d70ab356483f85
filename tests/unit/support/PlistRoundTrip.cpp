/*
 * Checks bytes read as a property list: the tree must stay within the desk's nesting, value and
 * text limits, be written as XML of bounded size, and read back as an equal tree.
 * CheckPlistRoundTrip runs these steps in order, using MeasurePlist for the limits and SamePlist
 * for the comparison. Both of those walk the tree with an explicit stack of pending nodes. Both
 * get a container's children through Children, so dictionary entries come in the order
 * desk::DictItems gives.
 */
#include "tests/unit/support/PlistRoundTrip.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

#include "platform/desk/PlistReading.h"

namespace testing_support {
namespace {

using Node = desk::PlistPtr;

// Releases, with free, the strings that libplist hands back.
struct CharFree {
  void operator()(char* s) const { std::free(s); }
};
using Chars = std::unique_ptr<char, CharFree>;

// A string or key node's text: libplist asserts there that it holds no NUL.
std::string StringOf(plist_t node) {
  char* s = nullptr;
  if (plist_get_node_type(node) == PLIST_KEY)
    plist_get_key_val(node, &s);
  else
    plist_get_string_val(node, &s);
  // Owns the returned string so it is freed on every path; a null result gives an empty string.
  const Chars owned(s);
  return s ? std::string(s) : std::string();
}

// A container's children: a dictionary's as key and value, in order.
std::vector<std::pair<std::string, plist_t>> Children(plist_t node) {
  if (plist_get_node_type(node) == PLIST_DICT) return desk::DictItems(node);
  std::vector<std::pair<std::string, plist_t>> children;
  if (plist_get_node_type(node) == PLIST_ARRAY)
    for (uint32_t i = 0; i < plist_array_get_size(node); ++i)
      children.emplace_back(std::string(), plist_array_get_item(node, i));
  return children;
}

bool SameLeaf(plist_t a, plist_t b) {
  // Only reached after SamePlist has matched the two types, so b is read with the getter chosen
  // for a.
  switch (plist_get_node_type(a)) {
    case PLIST_BOOLEAN: {
      uint8_t x = 0, y = 0;
      plist_get_bool_val(a, &x);
      plist_get_bool_val(b, &y);
      return x == y;
    }
    // As written: 2^64 - 1 and -1 hold the same 64 bits, and the getter refuses a date
    // outside 32-bit seconds.
    case PLIST_UINT:
    case PLIST_DATE:
      return desk::PlistValueText(a) == desk::PlistValueText(b);
    case PLIST_REAL: {
      double x = 0, y = 0;
      plist_get_real_val(a, &x);
      plist_get_real_val(b, &y);
      // NaN never equals itself, so two NaNs are accepted explicitly.
      return x == y || (std::isnan(x) && std::isnan(y));
    }
    case PLIST_DATA: {
      char* x = nullptr;
      char* y = nullptr;
      uint64_t xn = 0, yn = 0;
      plist_get_data_val(a, &x, &xn);
      plist_get_data_val(b, &y, &yn);
      // Two empty data values match without memcmp ever being called on their possibly null
      // buffers.
      const bool same = xn == yn && (xn == 0 || std::memcmp(x, y, xn) == 0);
      std::free(x);
      std::free(y);
      return same;
    }
    case PLIST_STRING:
    case PLIST_KEY:
      return StringOf(a) == StringOf(b);
    // Any leaf type not listed compares unequal, which makes SamePlist fail.
    default:
      return false;
  }
}

}  // namespace

bool SamePlist(plist_t a, plist_t b) {
  std::vector<std::pair<plist_t, plist_t>> pending = {{a, b}};
  while (!pending.empty()) {
    // Pairs are taken from the back, so the walk is depth-first; any mismatch returns at once, so
    // visiting order cannot change the answer.
    const auto [x, y] = pending.back();
    pending.pop_back();
    const plist_type type = plist_get_node_type(x);
    if (type != plist_get_node_type(y)) return false;
    if (type != PLIST_ARRAY && type != PLIST_DICT) {
      if (!SameLeaf(x, y)) return false;
      continue;
    }
    const auto xs = Children(x), ys = Children(y);
    if (xs.size() != ys.size()) return false;
    for (size_t i = 0; i < xs.size(); ++i) {
      if (xs[i].first != ys[i].first) return false;
      pending.emplace_back(xs[i].second, ys[i].second);
    }
  }
  return true;
}

PlistSize MeasurePlist(plist_t root) {
  PlistSize size;
  std::vector<std::pair<plist_t, size_t>> pending = {{root, 0}};
  while (!pending.empty()) {
    const auto [node, depth] = pending.back();
    pending.pop_back();
    // Each node counts once, and a dictionary adds one more per key: {a: 1} counts three values
    // and one byte of text.
    ++size.values;
    switch (plist_get_node_type(node)) {
      case PLIST_ARRAY:
      case PLIST_DICT:
        // Depth counts containers on the path: a root array holding an array of integers gives 2,
        // and a leaf root leaves 0.
        size.depth = std::max(size.depth, depth + 1);
        for (const auto& [key, child] : Children(node)) {
          if (plist_get_node_type(node) == PLIST_DICT) {
            ++size.values;
            size.text += key.size();
          }
          pending.emplace_back(child, depth + 1);
        }
        break;
      case PLIST_STRING:
        size.text += StringOf(node).size();
        break;
      case PLIST_DATA: {
        char* data = nullptr;
        uint64_t length = 0;
        plist_get_data_val(node, &data, &length);
        std::free(data);
        // Only the length is needed, so the copied buffer is freed at once.
        size.text += length;
        break;
      }
      default:
        break;
    }
  }
  return size;
}

std::string CheckPlistRoundTrip(std::string_view bytes) {
  const Node read(desk::ParsePlist(bytes));
  // Bytes that do not parse are not a failure: the empty answer means all holds.
  if (!read) return {};
  const PlistSize size = MeasurePlist(read.get());
  if (size.depth > desk::kPlistNestingLimit) return "read nested " + std::to_string(size.depth);
  if (size.values > desk::kPlistValueLimit)
    return "read " + std::to_string(size.values) + " values";
  if (size.text > desk::kPlistTextLimit) return "read " + std::to_string(size.text) + " bytes";
  const std::string xml = desk::PlistToXml(read.get());
  // An empty result from PlistToXml counts as a failure, as does one larger than
  // kLargestPlistFile.
  if (xml.empty() || xml.size() > desk::kLargestPlistFile)
    return "written as " + std::to_string(xml.size()) + " bytes";
  const Node again(desk::ParsePlist(xml));
  // The written XML is put in the message so that the failing output can be seen.
  if (!again) return "what was written does not read:\n" + xml;
  if (!SamePlist(read.get(), again.get())) return "what was written reads otherwise:\n" + xml;
  return {};
}

}  // namespace testing_support
