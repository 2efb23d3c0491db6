/*
 * Converts JSON values from one kind to another and looks members up by name. An object's typed
 * getters find the first member of that name and hand it to the matching As conversion, which
 * switches on the stored kind and casts to the class that carries it. A missing member gives the
 * same zero, false or empty text as a kind with no conversion. Containers hold a reference to each
 * member from the moment it is pushed until their destructor.
 */
#include "base/json/json_value.h"

#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

int32_t ClampToInt32(double value) {
  // NaN fails both range tests below, and casting it or an out-of-range double to int32_t is
  // undefined. In range the fraction is cut toward zero: -2.9 gives -2.
  if (std::isnan(value)) return 0;
  if (value <= static_cast<double>(INT32_MIN)) return INT32_MIN;
  if (value >= static_cast<double>(INT32_MAX)) return INT32_MAX;
  return static_cast<int32_t>(value);
}

// Leading decimal integer as atoi reads it, but clamped instead of undefined when out of range.
int32_t LeadingInt(const std::string& text) {
  long value = std::strtol(text.c_str(), nullptr, 10);
  if (value < INT32_MIN) return INT32_MIN;
  if (value > INT32_MAX) return INT32_MAX;
  return static_cast<int32_t>(value);
}

// Capitals are folded, but blanks are not skipped: "TRUE" passes, " true" does not. The size test
// keeps the index inside kTrue. Text "2" is false, though the integer 2 is true.
bool IsTrueText(const std::string& text) {
  if (text == "1") return true;
  static constexpr char kTrue[] = "true";
  if (text.size() != sizeof(kTrue) - 1) return false;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != kTrue[i]) return false;
  }
  return true;
}

template <typename T>
std::string Format(const char* format, T value) {
  // The first call only measures; the second may write length + 1 bytes, because the string keeps
  // room for the closing NUL.
  int length = std::snprintf(nullptr, 0, format, value);
  if (length <= 0) return {};
  std::string text(static_cast<size_t>(length), '\0');
  std::snprintf(text.data(), text.size() + 1, format, value);
  return text;
}

}  // namespace

int32_t CJSONType::AsInt() const {
  switch (m_Type) {
    case JSONType::Integer:
      return static_cast<const CJSONInteger*>(this)->GetValue();
    case JSONType::Float:
      return ClampToInt32(static_cast<const CJSONFloat*>(this)->GetValue());
    case JSONType::Bool:
      return static_cast<const CJSONBool*>(this)->GetValue() ? 1 : 0;
    case JSONType::String:
      // Reading stops at the first character that is not a digit: "1e3" gives 1 here but 1000.0
      // from AsFloat, and text without a leading number gives 0.
      return LeadingInt(static_cast<const CJSONString*>(this)->GetValue());
    default:
      return 0;
  }
}

double CJSONType::AsFloat() const {
  switch (m_Type) {
    case JSONType::Integer:
      return static_cast<const CJSONInteger*>(this)->GetValue();
    case JSONType::Float:
      return static_cast<const CJSONFloat*>(this)->GetValue();
    case JSONType::Bool:
      return static_cast<const CJSONBool*>(this)->GetValue() ? 1.0 : 0.0;
    case JSONType::String:
      // Text numbers are read whole: "2.75" gives 2.0, which data written for the game expects.
      return std::trunc(std::strtod(static_cast<const CJSONString*>(this)->GetValue().c_str(), nullptr));
    default:
      return 0.0;
  }
}

bool CJSONType::AsBool() const {
  switch (m_Type) {
    case JSONType::Integer:
      // Only the lowest byte counts: 2 is true, 256 is false.
      return static_cast<uint8_t>(static_cast<const CJSONInteger*>(this)->GetValue()) != 0;
    case JSONType::Float:
      return static_cast<const CJSONFloat*>(this)->GetValue() != 0.0;
    case JSONType::Bool:
      return static_cast<const CJSONBool*>(this)->GetValue();
    case JSONType::String:
      return IsTrueText(static_cast<const CJSONString*>(this)->GetValue());
    default:
      return false;
  }
}

std::string CJSONType::AsString() const {
  switch (m_Type) {
    case JSONType::Integer:
      return Format("%d", static_cast<const CJSONInteger*>(this)->GetValue());
    case JSONType::Float:
      // Always six decimals, so small values are lost: 0.5 gives "0.500000" and 1e-7 gives
      // "0.000000".
      return Format("%f", static_cast<const CJSONFloat*>(this)->GetValue());
    case JSONType::Bool:
      return Format("%d", static_cast<const CJSONBool*>(this)->GetValue() ? 1 : 0);
    case JSONType::String:
      return static_cast<const CJSONString*>(this)->GetValue();
    default:
      return {};
  }
}

CJSONObject* CJSONType::AsObject() {
  // Arrays pass too, since CJSONArray derives from CJSONObject. The static casts here rely on
  // m_Type matching the real class.
  return m_Type == JSONType::Object || m_Type == JSONType::Array ? static_cast<CJSONObject*>(this) : nullptr;
}

const CJSONObject* CJSONType::AsObject() const {
  return m_Type == JSONType::Object || m_Type == JSONType::Array ? static_cast<const CJSONObject*>(this)
                                                                 : nullptr;
}

CJSONObject::~CJSONObject() {
  for (CJSONType* member : m_Members) member->Release();
}

void CJSONObject::PushMember(CJSONType* value) {
  if (!value) return;
  value->AddRef();
  m_Members.push_back(value);
}

CJSONType* CJSONObject::GetMember(std::string_view name) const {
  // A linear, case-sensitive search in insertion order. PushMember keeps duplicates, so
  // {"a":1,"a":2} answers 1 for "a".
  for (CJSONType* member : m_Members)
    if (member->GetName() == name) return member;
  return nullptr;
}

int32_t CJSONObject::GetInt(std::string_view name) const {
  const CJSONType* member = GetMember(name);
  return member ? member->AsInt() : 0;
}

double CJSONObject::GetFloat(std::string_view name) const {
  const CJSONType* member = GetMember(name);
  return member ? member->AsFloat() : 0.0;
}

bool CJSONObject::GetBool(std::string_view name) const {
  const CJSONType* member = GetMember(name);
  return member ? member->AsBool() : false;
}

std::string CJSONObject::GetString(std::string_view name) const {
  const CJSONType* member = GetMember(name);
  return member ? member->AsString() : std::string();
}

CJSONType* CJSONObject::GetObject(std::string_view name) const {
  CJSONType* member = GetMember(name);
  return member && member->GetType() != JSONType::Null ? member : nullptr;
}

void CJSONArray::PushMember(CJSONType* value) {
  if (!value) return;
  // The name is cleared on the value itself, not on a copy: an object already holding this value
  // can no longer find it by its old name.
  value->SetName({});
  CJSONObject::PushMember(value);
}
