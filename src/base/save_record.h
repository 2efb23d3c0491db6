#pragma once
// Records described once: a table of key, member and kind that the writer and the reader both walk,
// so that the two can never drift apart. A tagged record stores each field under its key in a chunk
// of its own; a fast record stores bare values in table order inside a chunk its owner writes.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "base/chunk_fast_parser.h"
#include "base/chunk_parser.h"
#include "base/dyn_string.h"
#include "base/save.h"

namespace Quorvane {

// What a tagged payload holds: the payload carries no type, so the table says it.
// Float is 32 bits; a Chunk payload is a whole nested chunk (header and body).
enum class EFieldKind : uint8_t { Byte, Int32, UInt32, Double, Text, Float, Chunk };
const char* FieldKindName(EFieldKind kind);
// Payload bytes of a number kind (0 for text).
uint32_t FieldKindSize(EFieldKind kind);

// What a stored number means to a person (a masked currency, a date), for the save's dump.
using FieldMeaning = std::string (*)(double stored);
// Whole seconds since the epoch as "2024-05-01 12:00:00 UTC".
std::string UtcDateMeaning(double seconds);

struct SFieldInfo {
  const char* m_Key;
  EFieldKind m_Kind;
  FieldMeaning m_Meaning = nullptr;
  bool m_Secret = false;  // a token or an address: the dump shows only its length
};

// Which stored versions a tagged record's reader takes.
enum class EVersionRule : uint8_t { AnyNonZero, Exact };

// A tagged record without its members: what the dump and the content checks need to know.
class CTaggedDescription {
 public:
  static constexpr const char* kVersionKey = "ver";

  // versionKey: the key the record stores its version under; optionalFields: the reader takes
  // the chunk with any field missing (each then keeps its default).
  CTaggedDescription(const char* chunkName, int32_t version, EVersionRule rule,
                     std::vector<SFieldInfo> fields, const char* versionKey = kVersionKey,
                     bool optionalFields = false);

  const char* GetChunkName() const { return m_ChunkName; }
  int32_t GetVersion() const { return m_Version; }
  bool TakesVersion(int32_t stored) const;
  // The field stored under that key (the version entry included), or null.
  const SFieldInfo* FindKey(uint32_t key) const;
  // "" when the record's reader takes the chunk whole: entries that fill the body, a version it
  // reads and every field with a payload of its kind. Otherwise what is wrong, naming the key.
  std::string Check(const SSaveChunk& chunk) const;
  // Only whether the entries fill the body, which every reader of the chunk needs.
  std::string CheckEntries(const SSaveChunk& chunk) const;

 private:
  const char* m_ChunkName;
  int32_t m_Version;
  EVersionRule m_Rule;
  const char* m_VersionKey;
  bool m_OptionalFields;
  std::vector<SFieldInfo> m_Fields;  // the version entry first
  std::vector<uint32_t> m_Keys;      // their hashes
};

// The typed values of a tagged field, written and read alike by both directions.
void WriteTagged(CChunkParser& chunk, const char* key, uint8_t value);
void WriteTagged(CChunkParser& chunk, const char* key, int32_t value);
void WriteTagged(CChunkParser& chunk, const char* key, uint32_t value);
void WriteTagged(CChunkParser& chunk, const char* key, double value);
void WriteTagged(CChunkParser& chunk, const char* key, const TDynString<>& value);
// A missing entry, or one shorter than the value, leaves the value as it was; a text is cut at its
// NUL or at the end of its entry.
void ReadTagged(CChunkParser& chunk, const char* key, uint8_t& value);
void ReadTagged(CChunkParser& chunk, const char* key, int32_t& value);
void ReadTagged(CChunkParser& chunk, const char* key, uint32_t& value);
void ReadTagged(CChunkParser& chunk, const char* key, double& value);
void ReadTagged(CChunkParser& chunk, const char* key, TDynString<>& value);

template <class T>
class TTaggedRecord {
 public:
  // One row of the table. Each row carries the code for its own member's type only.
  class CField {
   public:
    // groups: a read can leave out the fields of some groups.
    template <class V>
    CField(const char* key, V T::*member, uint32_t groups = 0, FieldMeaning meaning = nullptr)
        : m_Info{key, KindOf<V>(), meaning},
          m_Member(member),
          m_Groups(groups),
          m_Write([](const CField& field, const T& object, CChunkParser& chunk) {
            WriteTagged(chunk, field.m_Info.m_Key, object.*std::get<V T::*>(field.m_Member));
          }),
          m_Read([](const CField& field, T& object, CChunkParser& chunk) {
            ReadTagged(chunk, field.m_Info.m_Key, object.*std::get<V T::*>(field.m_Member));
          }) {}

   private:
    friend class TTaggedRecord;
    using Member = std::variant<uint8_t T::*, int32_t T::*, uint32_t T::*, double T::*, TDynString<> T::*>;

    SFieldInfo m_Info;
    Member m_Member;
    uint32_t m_Groups;
    void (*m_Write)(const CField& field, const T& object, CChunkParser& chunk);
    void (*m_Read)(const CField& field, T& object, CChunkParser& chunk);
  };
  // A token or an address: the dump shows only its length.
  static CField Secret(CField field) {
    field.m_Info.m_Secret = true;
    return field;
  }

  TTaggedRecord(const char* chunkName, int32_t version, EVersionRule rule,
                std::initializer_list<CField> fields)
      : m_Fields(fields), m_Description(chunkName, version, rule, Infos(fields)) {}

  // The chunk: the version entry, then every field in table order, replacing the save's chunk.
  void Write(const T& object, CSave& save) const {
    CChunkParser chunk(m_Description.GetChunkName());
    WriteTagged(chunk, CTaggedDescription::kVersionKey, m_Description.GetVersion());
    for (const CField& field : m_Fields) field.m_Write(field, object, chunk);
    save.AddChunk(chunk.GetChunk(), true);
  }

  // False, changing nothing, when the save has no such chunk or its version is not one this reader
  // takes. Fields of the groups in skipGroups are not read.
  bool Read(T& object, const CSave& save, uint32_t skipGroups = 0) const {
    const SSaveChunk* stored = save.FindChunk(m_Description.GetChunkName());
    if (!stored) return false;
    CChunkParser chunk(stored, true);
    if (!m_Description.TakesVersion(chunk.S32(CTaggedDescription::kVersionKey))) return false;
    for (const CField& field : m_Fields)
      if (!(field.m_Groups & skipGroups)) field.m_Read(field, object, chunk);
    return true;
  }

  const CTaggedDescription& Description() const { return m_Description; }

 private:
  template <class V>
  static constexpr EFieldKind KindOf() {
    if constexpr (std::is_same_v<V, uint8_t>) return EFieldKind::Byte;
    if constexpr (std::is_same_v<V, int32_t>) return EFieldKind::Int32;
    if constexpr (std::is_same_v<V, uint32_t>) return EFieldKind::UInt32;
    if constexpr (std::is_same_v<V, double>) return EFieldKind::Double;
    return EFieldKind::Text;
  }
  static std::vector<SFieldInfo> Infos(std::initializer_list<CField> fields) {
    std::vector<SFieldInfo> infos;
    for (const CField& field : fields) infos.push_back(field.m_Info);
    return infos;
  }

  std::vector<CField> m_Fields;
  CTaggedDescription m_Description;
};

// How a field of a fast record with its own code read.
enum class EFieldRead : uint8_t {
  Whole,
  Damaged,  // read, but the record is not whole; the fields after it are still read
  Missing,  // not there: neither is the rest of the record
};

// The bare values of a fast field.
inline void WriteFast(CChunkFastParser& parser, bool value) {
  parser.Bool(value);
}
inline void WriteFast(CChunkFastParser& parser, uint32_t value) {
  parser.U32(value);
}
inline void WriteFast(CChunkFastParser& parser, uint64_t value) {
  parser.U64(value);
}
inline void WriteFast(CChunkFastParser& parser, float value) {
  parser.F32(value);
}
inline void ReadFast(CChunkFastParser& parser, bool& value) {
  value = parser.Bool();
}
inline void ReadFast(CChunkFastParser& parser, uint32_t& value) {
  value = parser.U32();
}
inline void ReadFast(CChunkFastParser& parser, uint64_t& value) {
  value = parser.U64();
}
inline void ReadFast(CChunkFastParser& parser, float& value) {
  value = parser.F32();
}

// Fast records: values back to back in table order, each as CChunkFastParser stores it. Fields
// that are more than one value (a list, a text with a side effect) bring their own code. Context
// is what those readers need to know besides the record.
template <class T, class... Context>
class TFastRecord {
 public:
  struct SCustom {
    void (*m_Write)(const T& object, CChunkFastParser& parser);
    EFieldRead (*m_Read)(T& object, CChunkFastParser& parser, Context... context);
  };
  // One row of the table; the name is for people, the bytes carry no names.
  class CField {
   public:
    template <class V>
    CField(const char* name, V T::*member)
        : m_Name(name),
          m_Member(member),
          m_Write([](const CField& field, const T& object, CChunkFastParser& parser) {
            WriteFast(parser, object.*std::get<V T::*>(field.m_Member));
          }),
          m_Read([](const CField& field, T& object, CChunkFastParser& parser, Context...) {
            ReadFast(parser, object.*std::get<V T::*>(field.m_Member));
            return EFieldRead::Whole;
          }) {}
    CField(const char* name, SCustom custom)
        : m_Name(name),
          m_Member(custom),
          m_Write([](const CField& field, const T& object, CChunkFastParser& parser) {
            std::get<SCustom>(field.m_Member).m_Write(object, parser);
          }),
          m_Read([](const CField& field, T& object, CChunkFastParser& parser, Context... context) {
            return std::get<SCustom>(field.m_Member).m_Read(object, parser, context...);
          }) {}

   private:
    friend class TFastRecord;
    using Member = std::variant<bool T::*, uint32_t T::*, uint64_t T::*, float T::*, SCustom>;

    const char* m_Name;
    Member m_Member;
    void (*m_Write)(const CField& field, const T& object, CChunkFastParser& parser);
    EFieldRead (*m_Read)(const CField& field, T& object, CChunkFastParser& parser, Context... context);
  };

  TFastRecord(std::initializer_list<CField> fields) : m_Fields(fields) {}
  // Rows put together from parts, for records whose versions share most of their fields.
  explicit TFastRecord(std::vector<CField> fields) : m_Fields(std::move(fields)) {}

  void Write(const T& object, CChunkFastParser& parser) const {
    for (const CField& field : m_Fields) field.m_Write(field, object, parser);
  }

  // True when every field read whole. A missing field ends the reading; what was read stays.
  bool Read(T& object, CChunkFastParser& parser, Context... context) const {
    bool whole = true;
    for (const CField& field : m_Fields) {
      const EFieldRead read = field.m_Read(field, object, parser, context...);
      if (read == EFieldRead::Missing) return false;
      if (read == EFieldRead::Damaged) whole = false;
    }
    return whole;
  }

 private:
  std::vector<CField> m_Fields;
};

}  // namespace Quorvane
