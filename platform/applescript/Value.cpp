/*
 * Each factory sets the kind and exactly one payload field, leaving the rest at their defaults.
 * Describe turns a value back into script literal form, quoting only texts, and operator==
 * compares kind before payload, so a text and a class of the same name stay distinct.
 */
#include "platform/applescript/Value.h"

namespace applescript {

Value Value::MakeBoolean(bool b) {
  Value v;
  v.kind = Kind::Boolean;
  v.boolean = b;
  return v;
}

Value Value::MakeInteger(int64_t i) {
  Value v;
  v.kind = Kind::Integer;
  v.integer = i;
  return v;
}

Value Value::MakeText(std::string t) {
  Value v;
  v.kind = Kind::Text;
  v.text = std::move(t);
  return v;
}

Value Value::MakeList(std::vector<Value> items) {
  Value v;
  v.kind = Kind::List;
  v.items = std::move(items);
  return v;
}

Value Value::MakeClass(std::string name) {
  Value v;
  v.kind = Kind::Class;
  v.text = std::move(name);
  return v;
}

// Escapes only quotes, backslashes, tabs and line ends and copies every other byte as is, so a"b
// becomes "a\"b".
std::string QuoteText(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\t':
        out += "\\t";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      default:
        out += c;
    }
  }
  return out + "\"";
}

std::string Value::Describe() const {
  switch (kind) {
    case Kind::Nothing:
      return "missing value";
    case Kind::Boolean:
      return boolean ? "true" : "false";
    case Kind::Integer:
      return std::to_string(integer);
    case Kind::Text:
      return QuoteText(text);
    case Kind::Class:
      // Class names are written bare, e.g. insertion point, unlike texts.
      return text;
    case Kind::List: {
      std::string out = "{";
      // The separator goes before every item but the first, giving {1, "a"}.
      for (size_t i = 0; i < items.size(); ++i) out += (i ? ", " : "") + items[i].Describe();
      return out + "}";
    }
  }
  // Reached only when kind holds a value outside the enum.
  return "";
}

bool Value::operator==(const Value& other) const {
  if (kind != other.kind) return false;
  switch (kind) {
    case Kind::Nothing:
      return true;
    case Kind::Boolean:
      return boolean == other.boolean;
    case Kind::Integer:
      return integer == other.integer;
    case Kind::Text:
    case Kind::Class:
      return text == other.text;
    case Kind::List:
      // Vector equality checks sizes, then compares item by item with this operator, recursing
      // into nested lists.
      return items == other.items;
  }
  return false;
}

}  // namespace applescript
