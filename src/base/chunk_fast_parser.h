#pragma once
// Positional chunk bodies: bare values in a fixed order, each taking a multiple of 4 bytes. The body
// carries no layout, so a reader reads exactly what its writer wrote, in the same order. Reads past
// the end of the body answer 0, null or "" and never reach outside the chunk.
#include <cstdint>
#include <string>
#include <vector>

#include "base/chunk.h"

namespace Quorvane {

class CChunkFastParser {
 public:
  // Writing: a new chunk with that name (at most 11 characters are kept).
  explicit CChunkFastParser(const char* name);
  // Reading an existing chunk in place (null reads nothing).
  explicit CChunkFastParser(const SSaveChunk* chunk);

  void U8(uint8_t value);  // 4 bytes: the value, then 3 zeros
  void Bool(bool value);
  void S32(int32_t value);
  void U32(uint32_t value);
  void F32(float value);
  void S64(int64_t value);  // 8 bytes, low word first
  void U64(uint64_t value);
  void F64(double value);
  // Length n, the bytes (zeros for null, to be filled in place), zeros to a multiple of 4. n = 0
  // writes nothing and answers null. The pointer lives until the next write.
  void* Object(const void* bytes, uint32_t n);
  // n bytes of the text (zeros past its NUL); callers pass strlen + 1.
  void String(const char* text, uint32_t n);
  const SSaveChunk* GetChunk() const;

  uint8_t U8();
  bool Bool();
  int32_t S32();
  uint32_t U32();
  float F32();
  int64_t S64();
  uint64_t U64();
  double F64();
  // The next object's bytes and length, or null when none fits in the body.
  const void* Object(uint32_t* length);
  // The next stored string; one without a NUL inside its length is copied and terminated (valid
  // until the next String). "" past the end.
  const char* String();
  // Reading: the body bytes not read yet.
  uint32_t Remaining() const { return m_BodySize - m_Cursor; }
  // Reading: a read wanted more than was left; it answered 0 and the body is used up.
  bool WasCut() const { return m_Cut; }

 private:
  void Put(const void* bytes, uint32_t n);
  uint64_t Take(uint32_t size);

  bool m_Writing;
  std::vector<uint8_t> m_Buffer;  // writing: header and body
  const uint8_t* m_Body = nullptr;
  uint32_t m_BodySize = 0;
  uint32_t m_Cursor = 0;
  bool m_Cut = false;
  std::string m_Scratch;
};

}  // namespace Quorvane
