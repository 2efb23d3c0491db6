/*
 * Stores typed values as keyed entries of a tagged chunk, reads them back, and checks a stored
 * chunk against the table describing it. Entries carry the hash of a key, not its text, so a
 * description hashes its keys once and finds fields by hash. The readers are lenient, leaving a
 * value alone when its entry is missing or too short, while Check reports such entries unless the
 * field is optional and absent. Check works in a fixed order: the entries must fill the body
 * before fields are looked up, and the version is judged last.
 */
#include "base/save_record.h"

#include <bit>
#include <cmath>
#include <cstring>
#include <ctime>

#include "base/hash.h"

namespace Quorvane {

namespace {

// The bytes of a number kind, little-endian.
template <class V>
void WriteNumber(CChunkParser& chunk, const char* key, V value) {
  // V must be unsigned. Shifting out each byte gives the same file on any host: the uint32_t
  // 0x01020304 is stored as 04 03 02 01.
  uint8_t bytes[sizeof(V)];
  for (size_t i = 0; i < sizeof(V); ++i) bytes[i] = static_cast<uint8_t>(value >> (8 * i));
  chunk.Write(bytes, sizeof bytes, key);
}

template <class V>
void ReadNumber(CChunkParser& chunk, const char* key, V& value) {
  uint32_t length = 0;
  const auto* bytes = static_cast<const uint8_t*>(chunk.Read(&length, key));
  // A longer payload is accepted and its first bytes are used. The value is assigned only after a
  // full read, so the caller's default survives a failure.
  if (!bytes || length < sizeof(V)) return;
  V read = 0;
  // Each byte is widened to V before the shift; as a plain int it could not be shifted by 56 for a
  // 64-bit value.
  for (size_t i = 0; i < sizeof(V); ++i) read |= static_cast<V>(V{bytes[i]} << (8 * i));
  value = read;
}

std::string Quoted(const char* key) {
  return std::string("\"") + key + "\"";
}

}  // namespace

const char* FieldKindName(EFieldKind kind) {
  switch (kind) {
    case EFieldKind::Byte:
      return "byte";
    case EFieldKind::Int32:
      return "int32";
    case EFieldKind::UInt32:
      return "u32";
    case EFieldKind::Double:
      return "double";
    case EFieldKind::Float:
      return "float";
    case EFieldKind::Chunk:
      return "chunk";
    case EFieldKind::Text:
      break;
  }
  // Text arrives here, as would a number outside the enum, so the answer is never null.
  return "text";
}

uint32_t FieldKindSize(EFieldKind kind) {
  switch (kind) {
    case EFieldKind::Byte:
      return 1;
    case EFieldKind::Int32:
    case EFieldKind::UInt32:
    case EFieldKind::Float:
      return 4;
    case EFieldKind::Double:
      return 8;
    case EFieldKind::Text:
    case EFieldKind::Chunk:
      break;
  }
  // Text and chunks have no fixed size. Callers must handle those kinds before comparing a length
  // with this.
  return 0;
}

std::string UtcDateMeaning(double seconds) {
  // The range test must come before the cast, since converting a double that time_t cannot hold is
  // undefined. The cast then drops the fraction: 86400.9 gives "1970-01-02 00:00:00 UTC".
  if (!std::isfinite(seconds) || std::fabs(seconds) > 1e12) return "not a date";
  const std::time_t time = static_cast<std::time_t>(seconds);
  std::tm utc{};
  char text[32] = {};
  if (!gmtime_r(&time, &utc) || !std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S UTC", &utc))
    return "not a date";
  return text;
}

// The name and key pointers are kept, not copied, so the strings must outlive the description;
// literals do.
CTaggedDescription::CTaggedDescription(const char* chunkName, int32_t version, EVersionRule rule,
                                       std::vector<SFieldInfo> fields, const char* versionKey,
                                       bool optionalFields)
    : m_ChunkName(chunkName),
      m_Version(version),
      m_Rule(rule),
      m_VersionKey(versionKey),
      m_OptionalFields(optionalFields) {
  // The version entry must stay first: Check recognises it by its place. m_Keys is filled in the
  // same order, and FindKey uses one index for both lists.
  m_Fields.push_back({m_VersionKey, EFieldKind::Int32});
  m_Fields.insert(m_Fields.end(), fields.begin(), fields.end());
  for (const SFieldInfo& field : m_Fields) m_Keys.push_back(s3eHashString(field.m_Key));
}

bool CTaggedDescription::TakesVersion(int32_t stored) const {
  // Exact with version 3 takes only 3; the other rule takes anything but 0, negative numbers
  // included.
  return m_Rule == EVersionRule::Exact ? stored == m_Version : stored != 0;
}

const SFieldInfo* CTaggedDescription::FindKey(uint32_t key) const {
  for (size_t i = 0; i < m_Keys.size(); ++i)
    if (m_Keys[i] == key) return &m_Fields[i];
  return nullptr;
}

std::string CTaggedDescription::CheckEntries(const SSaveChunk& chunk) const {
  uint32_t offset = 0;
  STaggedEntry entry;
  while (NextTaggedEntry(chunk.GetBody(), chunk.GetSize(), offset, entry)) {
  }
  if (offset != chunk.GetSize()) {
    std::string what = "the entry at body offset " + std::to_string(offset);
    // With a full header left, the length must be the fault: a claim of 50 with 10 bytes after the
    // header reads "claims 50 bytes but 10 remain". With less, not even the key can be read.
    if (chunk.GetSize() - offset >= kTaggedEntryHeaderSize) {
      const uint8_t* header = chunk.GetBody() + offset;
      if (const SFieldInfo* field = FindKey(ReadU32LE(header))) what = "the entry " + Quoted(field->m_Key);
      what += " claims " + std::to_string(ReadU32LE(header + 4)) + " bytes but " +
              std::to_string(chunk.GetSize() - offset - kTaggedEntryHeaderSize) + " remain";
    } else {
      what += " is cut";
    }
    return what;
  }
  return "";
}

std::string CTaggedDescription::Check(const SSaveChunk& chunk) const {
  if (std::string fault = CheckEntries(chunk); !fault.empty()) return fault;
  CChunkParser reader(&chunk, true);
  for (const SFieldInfo& field : m_Fields) {
    uint32_t length = 0;
    const auto* payload = static_cast<const char*>(reader.Read(&length, field.m_Key));
    // Optional fields may be absent, but never the version entry at the front. A field that is
    // present is still checked.
    if (!payload && m_OptionalFields && &field != &m_Fields.front()) continue;
    if (!payload) return "no " + Quoted(field.m_Key) + " entry";
    const uint32_t size = FieldKindSize(field.m_Kind);
    if (field.m_Kind == EFieldKind::Chunk) {
      const auto* nested = reinterpret_cast<const SSaveChunk*>(payload);
      // The length is tested first because GetTotalSize reads the nested header.
      if (length < kChunkHeaderSize || nested->GetTotalSize() != length)
        return Quoted(field.m_Key) + " is not a whole chunk (" + std::to_string(length) + " bytes)";
      continue;
    }
    // Numbers must have their exact size here, stricter than ReadNumber, which takes longer
    // payloads. A text needs a NUL inside its entry.
    if (field.m_Kind == EFieldKind::Text ? std::memchr(payload, 0, length) == nullptr : length != size)
      return Quoted(field.m_Key) + " is not a " + FieldKindName(field.m_Kind) + " (" +
             std::to_string(length) + " bytes)";
  }
  // Read only now, when the loop has shown that the version entry exists and has four bytes.
  const int32_t version = reader.S32(m_VersionKey);
  if (!TakesVersion(version))
    return "version " + std::to_string(version) + " is not one its reader takes (it reads " +
           (m_Rule == EVersionRule::Exact ? std::to_string(m_Version) : std::string("any but 0")) + ")";
  return "";
}

void WriteTagged(CChunkParser& chunk, const char* key, uint8_t value) {
  chunk.Write(&value, 1, key);
}
void WriteTagged(CChunkParser& chunk, const char* key, int32_t value) {
  // Goes through the unsigned type so the bit pattern is kept: -1 is stored as FF FF FF FF.
  WriteNumber(chunk, key, static_cast<uint32_t>(value));
}
void WriteTagged(CChunkParser& chunk, const char* key, uint32_t value) {
  WriteNumber(chunk, key, value);
}
void WriteTagged(CChunkParser& chunk, const char* key, double value) {
  // The matching ReadTagged takes this entry as eight little-endian bytes, so the two must agree
  // on that layout.
  chunk.F64(value, key);
}
void WriteTagged(CChunkParser& chunk, const char* key, const TDynString<>& value) {
  chunk.String(value.GetData(), key);
}

void ReadTagged(CChunkParser& chunk, const char* key, uint8_t& value) {
  ReadNumber(chunk, key, value);
}
void ReadTagged(CChunkParser& chunk, const char* key, int32_t& value) {
  // Starts from the current value, so that a missing or short entry writes the same number back.
  uint32_t bits = static_cast<uint32_t>(value);
  ReadNumber(chunk, key, bits);
  value = static_cast<int32_t>(bits);
}
void ReadTagged(CChunkParser& chunk, const char* key, uint32_t& value) {
  ReadNumber(chunk, key, value);
}
void ReadTagged(CChunkParser& chunk, const char* key, double& value) {
  // The bits are carried as an integer, starting from the current value for the same reason as in
  // the int32_t reader.
  uint64_t bits = std::bit_cast<uint64_t>(value);
  ReadNumber(chunk, key, bits);
  value = std::bit_cast<double>(bits);
}
void ReadTagged(CChunkParser& chunk, const char* key, TDynString<>& value) {
  uint32_t length = 0;
  const auto* text = static_cast<const char*>(chunk.Read(&length, key));
  // A missing entry keeps the old text, whereas a stored empty text replaces it.
  if (!text) return;
  // The payload may lack a NUL. The bounded copy stops at the end of the entry and supplies the
  // terminator that c_str() needs.
  value = std::string(text, strnlen(text, length)).c_str();
}

}  // namespace Quorvane
