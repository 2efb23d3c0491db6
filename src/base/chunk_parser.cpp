/*
 * Stores values as entries keyed by a hash of their name and looks them up again. Every typed
 * write ends in Write, which appends key, length, payload and padding to the buffer. Every read
 * goes through Find, which walks the entries of the caller's chunk and moves a shared cursor. The
 * order of reads therefore matters unless random access is on.
 */
#include "base/chunk_parser.h"

#include <bit>
#include <cstring>

#include "base/hash.h"

namespace Quorvane {

namespace {
uint32_t KeyOf(const char* name) {
  return name ? s3eHashString(name) : 0;
}
}  // namespace

CChunkParser::CChunkParser(const char* name) : m_Writing(true), m_Buffer(NewChunkBuffer(name)) {}

CChunkParser::CChunkParser(const SSaveChunk* chunk, bool randomAccess)
    : m_Writing(false), m_RandomAccess(randomAccess) {
  // A null body makes Find fail, which is also how reads on a writing parser come back empty.
  if (!chunk) return;
  m_Body = chunk->GetBody();
  m_BodySize = chunk->GetSize();
}

const SSaveChunk* CChunkParser::GetChunk() const {
  return m_Writing ? reinterpret_cast<const SSaveChunk*>(m_Buffer.data()) : nullptr;
}

void CChunkParser::Write(const void* bytes, uint32_t n, const char* name) {
  if (!m_Writing) return;
  uint8_t header[kTaggedEntryHeaderSize];
  WriteU32LE(header, KeyOf(name));
  WriteU32LE(header + 4, n);
  // The size in the chunk header grows with each append; a 5-byte payload adds 8 + 5 + 3 = 16.
  AppendToChunk(m_Buffer, header, sizeof header);
  AppendToChunk(m_Buffer, bytes, n);
  AppendToChunk(m_Buffer, nullptr, PadTo4(n));
}

void CChunkParser::String(const char* text, const char* name) {
  if (!text) text = "";
  // Counting the NUL gives even empty text a 1-byte payload, so it differs from a missing entry.
  Write(text, static_cast<uint32_t>(std::strlen(text) + 1), name);
}

void CChunkParser::F32(float value, const char* name) {
  uint8_t bytes[4];
  WriteU32LE(bytes, std::bit_cast<uint32_t>(value));
  Write(bytes, sizeof bytes, name);
}

void CChunkParser::F64(double value, const char* name) {
  // Splitting the bit pattern, low word first, matches how ReadValue joins it on any byte order.
  const uint64_t bits = std::bit_cast<uint64_t>(value);
  uint8_t bytes[8];
  WriteU32LE(bytes, static_cast<uint32_t>(bits));
  WriteU32LE(bytes + 4, static_cast<uint32_t>(bits >> 32));
  Write(bytes, sizeof bytes, name);
}

bool CChunkParser::Find(const char* name, STaggedEntry& entry) {
  if (!m_Body) return false;
  if (!name) return NextTaggedEntry(m_Body, m_BodySize, m_Cursor, entry);
  // Starting over makes the order of reads irrelevant, but of several entries with one key only
  // the first is ever found by name.
  if (m_RandomAccess) {
    m_Cursor = 0;
  } else if (m_Cursor >= m_BodySize) {
    return false;
  }
  const uint32_t key = KeyOf(name);
  // Entries skipped here are behind the cursor. Without random access, reading C from A, B, C and
  // then asking for A finds nothing and uses up the body.
  while (NextTaggedEntry(m_Body, m_BodySize, m_Cursor, entry))
    if (entry.m_Key == key) return true;
  m_Cursor = m_BodySize;
  return false;
}

const void* CChunkParser::Read(uint32_t* length, const char* name) {
  STaggedEntry entry;
  bool found = Find(name, entry);
  if (length) *length = found ? entry.m_Length : 0;
  return found ? entry.m_Payload : nullptr;
}

bool CChunkParser::Exists(const char* name) {
  // Find moves the cursor even when it fails, so it is put back afterwards.
  const uint32_t cursor = m_Cursor;
  STaggedEntry entry;
  bool found = Find(name, entry);
  m_Cursor = cursor;
  return found;
}

uint64_t CChunkParser::ReadValue(const char* name, uint32_t size) {
  uint32_t length = 0;
  const auto* p = static_cast<const uint8_t*>(Read(&length, name));
  // The length is checked before the bytes are touched. A longer payload is accepted and only its
  // first size bytes count.
  if (!p || length < size) return 0;
  uint64_t value = ReadU32LE(p);
  if (size == 8) value |= uint64_t{ReadU32LE(p + 4)} << 32;
  return value;
}

uint32_t CChunkParser::U32(const char* name) {
  return static_cast<uint32_t>(ReadValue(name, 4));
}
int32_t CChunkParser::S32(const char* name) {
  return static_cast<int32_t>(ReadValue(name, 4));
}
float CChunkParser::F32(const char* name) {
  return std::bit_cast<float>(static_cast<uint32_t>(ReadValue(name, 4)));
}
double CChunkParser::F64(const char* name) {
  return std::bit_cast<double>(ReadValue(name, 8));
}

bool CChunkParser::ReadString(const char* name, char* out, size_t size) {
  if (!out || size == 0) return false;
  out[0] = 0;
  uint32_t length = 0;
  const auto* p = static_cast<const char*>(Read(&length, name));
  if (!p) return false;
  // The payload may hold no NUL, so the search is bounded by its length. With size 4, "hello"
  // becomes "hel".
  size_t n = strnlen(p, length);
  if (n > size - 1) n = size - 1;
  std::memcpy(out, p, n);
  out[n] = 0;
  return true;
}

}  // namespace Quorvane
