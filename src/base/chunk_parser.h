#pragma once
// Tagged chunk bodies: each value under the hash of its name, so fields can be read in any order and
// added or dropped between versions. Entry: key, payload length n, n bytes, zeros to a multiple of 4.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "base/chunk.h"

namespace Quorvane {

class CChunkParser {
 public:
  // Writing: a new chunk with that name (at most 11 characters are kept) and an empty body.
  explicit CChunkParser(const char* name);
  // Reading an existing chunk in place. With random access every named read searches the whole
  // body; without, named reads only look forward from the cursor. A null chunk reads nothing.
  CChunkParser(const SSaveChunk* chunk, bool randomAccess);

  // Appends an entry (a null name gives key 0). Null bytes with n > 0 store zeros.
  void Write(const void* bytes, uint32_t n, const char* name);
  void String(const char* text, const char* name);  // with its NUL
  void F32(float value, const char* name);
  void F64(double value, const char* name);
  // The finished chunk, for CSave::AddChunk; null on a reading parser.
  const SSaveChunk* GetChunk() const;

  // The payload of the named entry (null name: the entry at the cursor), or null. The cursor moves
  // past the entry returned; when none is found it is left at the end.
  const void* Read(uint32_t* length, const char* name);
  // 0 when the entry is missing or shorter than the value.
  uint32_t U32(const char* name);
  int32_t S32(const char* name);
  float F32(const char* name);
  double F64(const char* name);
  // Copies a text entry into out, cut to size - 1 bytes and always terminated; false (out = "")
  // when the entry is missing.
  bool ReadString(const char* name, char* out, size_t size);
  // Like a named read, but the cursor stays where it was.
  bool Exists(const char* name);

 private:
  bool Find(const char* name, STaggedEntry& entry);
  uint64_t ReadValue(const char* name, uint32_t size);

  bool m_Writing;
  std::vector<uint8_t> m_Buffer;    // writing: header and body
  const uint8_t* m_Body = nullptr;  // reading
  uint32_t m_BodySize = 0;
  uint32_t m_Cursor = 0;  // offset in the body
  bool m_RandomAccess = false;
};

}  // namespace Quorvane
