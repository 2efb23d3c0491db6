#pragma once
// The chunk: a 12-byte NUL-padded name, a little-endian u32 body size, then the body. Chunks lie
// back to back in a save at any byte offset, so the header is read byte by byte, never as a u32.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Quorvane {

constexpr size_t kChunkNameSize = 12;
constexpr size_t kChunkHeaderSize = 16;
constexpr size_t kTaggedEntryHeaderSize = 8;

uint32_t ReadU32LE(const uint8_t* p);
void WriteU32LE(uint8_t* p, uint32_t value);
// Bytes of zero padding after n bytes, up to a multiple of 4.
constexpr uint32_t PadTo4(uint64_t n) {
  return static_cast<uint32_t>((4 - n % 4) % 4);
}

struct SSaveChunk {
  char m_Name[kChunkNameSize];
  uint8_t m_Size[4];

  uint32_t GetSize() const { return ReadU32LE(m_Size); }
  const uint8_t* GetBody() const { return reinterpret_cast<const uint8_t*>(this) + kChunkHeaderSize; }
  uint64_t GetTotalSize() const { return kChunkHeaderSize + uint64_t{GetSize()}; }
  // Exactly 12 bytes are compared; longer names never match.
  bool HasName(const char* name) const;
};
static_assert(sizeof(SSaveChunk) == kChunkHeaderSize && alignof(SSaveChunk) == 1);

// How a byte range splits into chunks.
struct SChunkScan {
  enum EEnd { END_EXACT, END_CUT_HEADER, END_CUT_BODY };
  EEnd m_End = END_EXACT;
  size_t m_Count = 0;           // whole chunks
  uint64_t m_WholeBytes = 0;    // bytes taken by the whole chunks
  uint64_t m_ClaimedBytes = 0;  // END_CUT_BODY: where the cut chunk claims to end
};
SChunkScan ScanChunks(const uint8_t* data, uint64_t size);
// The first whole chunk of that name among chunks back to back, or null.
const SSaveChunk* FindChunkIn(const uint8_t* data, uint64_t size, const char* name);

// One entry of a tagged body.
struct STaggedEntry {
  uint32_t m_Key = 0;
  uint32_t m_Length = 0;
  const uint8_t* m_Payload = nullptr;
};
// Reads the entry at offset and moves offset past it (its padding may be missing at the very end).
// False, leaving offset as it was, when no whole entry starts there.
bool NextTaggedEntry(const uint8_t* body, uint32_t bodySize, uint32_t& offset, STaggedEntry& entry);

// The growing buffer both chunk writers fill: a header with the name (at most 11 characters kept),
// then the body.
std::vector<uint8_t> NewChunkBuffer(const char* name);
// Appends n bytes (zeros for null), updates the body size in the header; answers their offset.
size_t AppendToChunk(std::vector<uint8_t>& buffer, const void* bytes, uint32_t n);

}  // namespace Quorvane
