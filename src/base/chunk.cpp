/*
 * Reads and builds length-prefixed chunks and the tagged entries inside their bodies. The scanning
 * functions walk from header to header, checking each claimed size against the bytes left before
 * stepping over it. The building functions share one growing vector whose header is kept in step
 * with its body. Results of a search point into the caller's bytes, which must outlive them.
 */
#include "base/chunk.h"

#include <algorithm>
#include <cstring>

namespace Quorvane {

uint32_t ReadU32LE(const uint8_t* p) {
  return uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
}

void WriteU32LE(uint8_t* p, uint32_t value) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(value >> (8 * i));
}

bool SSaveChunk::HasName(const char* name) const {
  if (!name) return false;
  char padded[kChunkNameSize] = {};
  size_t n = strnlen(name, kChunkNameSize + 1);
  // A name needs room for at least one NUL, so 12 characters or more are refused. The zeros after
  // the name are compared too, so "AB" does not match "ABC".
  if (n >= kChunkNameSize) return false;
  std::memcpy(padded, name, n);
  return std::memcmp(m_Name, padded, kChunkNameSize) == 0;
}

SChunkScan ScanChunks(const uint8_t* data, uint64_t size) {
  SChunkScan scan;
  uint64_t at = 0;
  while (at < size) {
    if (size - at < kChunkHeaderSize) {
      scan.m_End = SChunkScan::END_CUT_HEADER;
      return scan;
    }
    const auto* chunk = reinterpret_cast<const SSaveChunk*>(data + at);
    // The total is 64 bits wide, so a claimed body near 2^32 cannot wrap to a small step.
    uint64_t total = chunk->GetTotalSize();
    if (total > size - at) {
      scan.m_End = SChunkScan::END_CUT_BODY;
      scan.m_ClaimedBytes = at + total;
      return scan;
    }
    at += total;
    scan.m_WholeBytes = at;
    ++scan.m_Count;
  }
  return scan;
}

const SSaveChunk* FindChunkIn(const uint8_t* data, uint64_t size, const char* name) {
  if (!data || !name) return nullptr;
  uint64_t at = 0;
  // at never passes size, because each step was checked first, so the subtraction cannot wrap.
  while (size - at >= kChunkHeaderSize) {
    const auto* chunk = reinterpret_cast<const SSaveChunk*>(data + at);
    if (chunk->GetTotalSize() > size - at) return nullptr;
    if (chunk->HasName(name)) return chunk;
    at += chunk->GetTotalSize();
  }
  return nullptr;
}

bool NextTaggedEntry(const uint8_t* body, uint32_t bodySize, uint32_t& offset, STaggedEntry& entry) {
  if (offset >= bodySize || bodySize - offset < kTaggedEntryHeaderSize) return false;
  const uint8_t* p = body + offset;
  const uint32_t length = ReadU32LE(p + 4);
  const uint64_t left = bodySize - offset - kTaggedEntryHeaderSize;
  if (length > left) return false;
  entry.m_Key = ReadU32LE(p);
  entry.m_Length = length;
  entry.m_Payload = p + kTaggedEntryHeaderSize;
  // A 5-byte payload steps 8 + 5 + 3 = 16. The minimum below covers a last entry whose padding is
  // missing.
  const uint64_t step = kTaggedEntryHeaderSize + uint64_t{length} + PadTo4(length);
  offset = static_cast<uint32_t>(std::min<uint64_t>(offset + step, bodySize));
  return true;
}

std::vector<uint8_t> NewChunkBuffer(const char* name) {
  std::vector<uint8_t> buffer(kChunkHeaderSize, 0);
  if (name) std::memcpy(buffer.data(), name, strnlen(name, kChunkNameSize - 1));
  buffer.reserve(256);
  return buffer;
}

size_t AppendToChunk(std::vector<uint8_t>& buffer, const void* bytes, uint32_t n) {
  // An offset survives the growth below, which may move the buffer and invalidate pointers.
  const size_t at = buffer.size();
  if (bytes) {
    const auto* begin = static_cast<const uint8_t*>(bytes);
    buffer.insert(buffer.end(), begin, begin + n);
  } else {
    buffer.resize(at + n, 0);
  }
  // Recomputed from the whole buffer, so the header is right after every append: 28 bytes in all
  // means a body of 12.
  WriteU32LE(buffer.data() + kChunkNameSize, static_cast<uint32_t>(buffer.size() - kChunkHeaderSize));
  return at;
}

}  // namespace Quorvane
