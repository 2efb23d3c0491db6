#pragma once
// Base64 as RFC 4648 (standard alphabet, "=" padding), built on a most-significant-bit-first bit reader.
#include <cstddef>
#include <cstdint>

extern const char BASE64_TABLE[];

namespace Quorvane {

class CBitReader {
 public:
  CBitReader(const uint8_t* bytes, size_t size);
  // The next n bits (n at most 32), the first read being the most significant. At the end of the
  // buffer the read stops early and the bits not read are 0.
  uint32_t ReadNBits(int n);
  bool AtEnd() const { return m_Current >= m_Size; }

 private:
  const uint8_t* m_Bytes;
  size_t m_Size;
  size_t m_Current = 0;  // index of the current byte
  int m_Bit = 0;         // 0 to 7 within it
};

}  // namespace Quorvane

// Encodes with any alphabet whose size is a power of two; answers the characters written (no NUL).
size_t base_encode(const char* alphabet, const uint8_t* bytes, size_t count, char* out);
// Encodes and pads with "=" to a multiple of 4. out needs 4 * ceil(count / 3) bytes; no NUL is written.
size_t base64_encode(const uint8_t* bytes, size_t count, char* out);
// Characters an encoding of count bytes takes.
size_t base64_encoded_length(size_t count);

// Index of c in the alphabet, or -1 ("=" included).
int GetBaseIndex(char c);
// Decodes complete groups of four. A length that is not a multiple of 4, a character outside the
// alphabet, or "=" anywhere but the end of the last group answers -1 (out may then hold part of the
// result). Otherwise answers the bytes written; out needs 3 bytes per group.
long base64_decode(const char* text, size_t length, uint8_t* out);
