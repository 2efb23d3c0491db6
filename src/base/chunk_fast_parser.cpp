/*
 * Writes and reads chunk bodies whose values are known only by their position. An object is in one
 * mode from construction: writes go through Put into the buffer, reads go through Take or Object,
 * which advance a cursor over the caller's chunk. Writes on a reader do nothing, and reads on a
 * writer count as cut. Once a read fails, the cursor sits at the end, so later reads fail as well
 * instead of picking up misplaced values.
 */
#include "base/chunk_fast_parser.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace Quorvane {

CChunkFastParser::CChunkFastParser(const char* name) : m_Writing(true), m_Buffer(NewChunkBuffer(name)) {}

CChunkFastParser::CChunkFastParser(const SSaveChunk* chunk) : m_Writing(false) {
  // Without a chunk the body stays null, and the first read marks the parser as cut.
  if (!chunk) return;
  m_Body = chunk->GetBody();
  m_BodySize = chunk->GetSize();
}

const SSaveChunk* CChunkFastParser::GetChunk() const {
  // Points into the growing buffer, so a later write can invalidate it.
  return m_Writing ? reinterpret_cast<const SSaveChunk*>(m_Buffer.data()) : nullptr;
}

void CChunkFastParser::Put(const void* bytes, uint32_t n) {
  if (m_Writing) AppendToChunk(m_Buffer, bytes, n);
}

void CChunkFastParser::U8(uint8_t value) {
  const uint8_t bytes[4] = {value, 0, 0, 0};
  Put(bytes, 4);
}
void CChunkFastParser::Bool(bool value) {
  U8(value ? 1 : 0);
}
void CChunkFastParser::S32(int32_t value) {
  U32(static_cast<uint32_t>(value));
}
void CChunkFastParser::U32(uint32_t value) {
  uint8_t bytes[4];
  WriteU32LE(bytes, value);
  Put(bytes, 4);
}
void CChunkFastParser::F32(float value) {
  U32(std::bit_cast<uint32_t>(value));
}
void CChunkFastParser::S64(int64_t value) {
  U64(static_cast<uint64_t>(value));
}
void CChunkFastParser::U64(uint64_t value) {
  // Take(8) joins the words in this same order: 0x0000000100000002 is stored as 2, then 1.
  U32(static_cast<uint32_t>(value));
  U32(static_cast<uint32_t>(value >> 32));
}
void CChunkFastParser::F64(double value) {
  U64(std::bit_cast<uint64_t>(value));
}

void* CChunkFastParser::Object(const void* bytes, uint32_t n) {
  if (!m_Writing || n == 0) return nullptr;
  U32(n);
  // Kept as an offset because appending the padding can move the buffer; the pointer is formed
  // only afterwards.
  const size_t at = AppendToChunk(m_Buffer, bytes, n);
  AppendToChunk(m_Buffer, nullptr, PadTo4(n));
  return m_Buffer.data() + at;
}

void CChunkFastParser::String(const char* text, uint32_t n) {
  if (!m_Writing || n == 0) return;
  // The zeros come first, so short text needs no terminator of its own. "ab" with n = 3 takes 4 +
  // 3 + 1 = 8 bytes.
  void* stored = Object(nullptr, n);
  if (text) std::memcpy(stored, text, strnlen(text, n));
}

uint64_t CChunkFastParser::Take(uint32_t size) {
  // The cursor never exceeds the body size, so the difference cannot wrap.
  if (m_Writing || !m_Body || m_BodySize - m_Cursor < size) {
    m_Cursor = m_BodySize;
    m_Cut = true;
    return 0;
  }
  const uint8_t* p = m_Body + m_Cursor;
  uint64_t value = ReadU32LE(p);
  if (size == 8) value |= uint64_t{ReadU32LE(p + 4)} << 32;
  m_Cursor += size;
  return value;
}

uint8_t CChunkFastParser::U8() {
  return static_cast<uint8_t>(Take(4));
}
bool CChunkFastParser::Bool() {
  return U8() != 0;
}
int32_t CChunkFastParser::S32() {
  return static_cast<int32_t>(Take(4));
}
uint32_t CChunkFastParser::U32() {
  return static_cast<uint32_t>(Take(4));
}
float CChunkFastParser::F32() {
  return std::bit_cast<float>(U32());
}
int64_t CChunkFastParser::S64() {
  return static_cast<int64_t>(Take(8));
}
uint64_t CChunkFastParser::U64() {
  return Take(8);
}
double CChunkFastParser::F64() {
  return std::bit_cast<double>(Take(8));
}

const void* CChunkFastParser::Object(uint32_t* length) {
  if (length) *length = 0;
  if (m_Writing || !m_Body || m_BodySize - m_Cursor < 4) {
    m_Cursor = m_BodySize;
    m_Cut = true;
    return nullptr;
  }
  const uint32_t n = U32();
  if (n > m_BodySize - m_Cursor) {
    m_Cursor = m_BodySize;
    m_Cut = true;
    return nullptr;
  }
  const uint8_t* p = m_Body + m_Cursor;
  // The sum is 64 bits wide because adding the padding could pass 2^32. The minimum allows for
  // missing padding at the end of the body.
  m_Cursor = static_cast<uint32_t>(std::min<uint64_t>(uint64_t{m_Cursor} + n + PadTo4(n), m_BodySize));
  if (length) *length = n;
  return p;
}

const char* CChunkFastParser::String() {
  uint32_t n = 0;
  const auto* p = static_cast<const char*>(Object(&n));
  if (!p) return "";
  // With a NUL inside the length the text is returned in place and lives as long as the chunk's
  // bytes.
  if (std::memchr(p, 0, n)) return p;
  m_Scratch.assign(p, n);
  return m_Scratch.c_str();
}

}  // namespace Quorvane
