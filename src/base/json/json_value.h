#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/ref_object.h"

// The kinds of JSON value; the numbers are part of the value model.
enum class JSONType : int32_t {
  Integer = 0,
  Float = 1,
  Bool = 2,
  String = 3,
  Array = 4,
  Object = 5,
  Null = 6,
};

class CJSONObject;

// One JSON value with the name it has as a member (empty for array elements and the root).
class CJSONType : public Quorvane::CRefObject {
 public:
  JSONType GetType() const { return m_Type; }
  const std::string& GetName() const { return m_Name; }
  void SetName(std::string_view name) { m_Name = name; }

  // The conversions behind CJSONObject's typed getters, usable on array elements too.
  int32_t AsInt() const;
  double AsFloat() const;
  bool AsBool() const;
  std::string AsString() const;
  // This value as an object or array, or null for any other kind.
  CJSONObject* AsObject();
  const CJSONObject* AsObject() const;

 protected:
  CJSONType(JSONType type, std::string_view name) : m_Type(type), m_Name(name) {}

 private:
  JSONType m_Type;
  std::string m_Name;
};

class CJSONInteger : public CJSONType {
 public:
  CJSONInteger(std::string_view name, int32_t value) : CJSONType(JSONType::Integer, name), m_Value(value) {}
  int32_t GetValue() const { return m_Value; }

 private:
  int32_t m_Value;
};

class CJSONFloat : public CJSONType {
 public:
  CJSONFloat(std::string_view name, double value) : CJSONType(JSONType::Float, name), m_Value(value) {}
  double GetValue() const { return m_Value; }

 private:
  double m_Value;
};

class CJSONBool : public CJSONType {
 public:
  CJSONBool(std::string_view name, bool value) : CJSONType(JSONType::Bool, name), m_Value(value) {}
  bool GetValue() const { return m_Value; }

 private:
  bool m_Value;
};

class CJSONString : public CJSONType {
 public:
  CJSONString(std::string_view name, std::string_view value)
      : CJSONType(JSONType::String, name), m_Value(value) {}
  const std::string& GetValue() const { return m_Value; }

 private:
  std::string m_Value;
};

class CJSONNull : public CJSONType {
 public:
  explicit CJSONNull(std::string_view name) : CJSONType(JSONType::Null, name) {}
};

// Members in the order they were added; each member holds one reference.
class CJSONObject : public CJSONType {
 public:
  explicit CJSONObject(std::string_view name) : CJSONObject(JSONType::Object, name) {}

  // Takes a reference to the value: the creator still releases its own.
  virtual void PushMember(CJSONType* value);

  size_t GetMemberCount() const { return m_Members.size(); }
  CJSONType* GetMemberAt(size_t index) const { return index < m_Members.size() ? m_Members[index] : nullptr; }

  // The first member with exactly this name, or null.
  CJSONType* GetMember(std::string_view name) const;
  int32_t GetInt(std::string_view name) const;
  double GetFloat(std::string_view name) const;
  bool GetBool(std::string_view name) const;
  // The member as text; the caller owns the result.
  std::string GetString(std::string_view name) const;
  // The member of whatever kind, or null when it is missing or a JSON null.
  CJSONType* GetObject(std::string_view name) const;

 protected:
  CJSONObject(JSONType type, std::string_view name) : CJSONType(type, name) {}
  ~CJSONObject() override;

 private:
  std::vector<CJSONType*> m_Members;
};

// An array keeps its elements nameless.
class CJSONArray : public CJSONObject {
 public:
  explicit CJSONArray(std::string_view name) : CJSONObject(JSONType::Array, name) {}
  void PushMember(CJSONType* value) override;
};
