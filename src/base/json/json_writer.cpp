#include <cmath>
#include <cstdio>
#include <string_view>

#include "base/json/json.h"

namespace {

// Standard JSON escaping, so that no text can end a string early or break the request around it.
// Text without quotes, backslashes or control bytes is written as it is.
void AppendQuoted(std::string& out, std::string_view text) {
  out += '"';
  for (char c : text) {
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\b':
        out += "\\b";
        break;
      case '\f':
        out += "\\f";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (static_cast<unsigned char>(c) < 0x20) {
          char escape[8];
          std::snprintf(escape, sizeof(escape), "\\u%04x", static_cast<unsigned>(c));
          out += escape;
        } else {
          out += c;
        }
    }
  }
  out += '"';
}

void AppendValue(std::string& out, const CJSONType& value) {
  char number[400];  // "%lf" of the largest double needs 316 characters
  switch (value.GetType()) {
    case JSONType::Integer:
      std::snprintf(number, sizeof(number), "%d", static_cast<const CJSONInteger&>(value).GetValue());
      out += number;
      break;
    case JSONType::Float: {
      const double real = static_cast<const CJSONFloat&>(value).GetValue();
      // "inf" and "nan" are not JSON: the one value a reader takes for "no number" is null.
      if (!std::isfinite(real)) {
        out += "null";
        break;
      }
      std::snprintf(number, sizeof(number), "%lf", real);
      out += number;
      break;
    }
    case JSONType::Bool:
      out += static_cast<const CJSONBool&>(value).GetValue() ? "true" : "false";
      break;
    case JSONType::String:
      AppendQuoted(out, static_cast<const CJSONString&>(value).GetValue());
      break;
    case JSONType::Null:
      out += "null";
      break;
    case JSONType::Object:
    case JSONType::Array: {
      const auto& container = static_cast<const CJSONObject&>(value);
      const bool isObject = value.GetType() == JSONType::Object;
      out += isObject ? '{' : '[';
      for (size_t i = 0; i < container.GetMemberCount(); ++i) {
        if (i > 0) out += ',';
        const CJSONType& member = *container.GetMemberAt(i);
        if (isObject) {
          AppendQuoted(out, member.GetName());
          out += ':';
        }
        AppendValue(out, member);
      }
      out += isObject ? '}' : ']';
      break;
    }
  }
}

}  // namespace

void CJSON::Serialize(const CJSONType* value, std::string& out) {
  if (value) AppendValue(out, *value);
}
