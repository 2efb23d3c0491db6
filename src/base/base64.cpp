/*
 * Encodes bytes by pulling fixed-size bit groups through CBitReader and using each as an index
 * into an alphabet; Base64 adds padding on top. Decoding works on groups of four characters,
 * turning each into its index and joining the bits again. The output size is not checked here, so
 * the caller must provide the room.
 */
#include "base/base64.h"

#include <cstring>

const char BASE64_TABLE[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

namespace Quorvane {

CBitReader::CBitReader(const uint8_t* bytes, size_t size) : m_Bytes(bytes), m_Size(bytes ? size : 0) {}

uint32_t CBitReader::ReadNBits(int n) {
  uint32_t value = 0;
  for (int i = 0; i < n; ++i) {
    value <<= 1;
    // Shifting goes on past the end, so missing bits become low zeros: the byte 0xFF read six bits
    // at a time gives 63, then 48 (binary 110000).
    if (AtEnd()) continue;
    value |= (m_Bytes[m_Current] >> (7 - m_Bit)) & 1u;
    if (++m_Bit == 8) {
      m_Bit = 0;
      ++m_Current;
    }
  }
  return value;
}

}  // namespace Quorvane

size_t base_encode(const char* alphabet, const uint8_t* bytes, size_t count, char* out) {
  size_t size = std::strlen(alphabet);
  // Finds the largest bits with 2^bits <= size, so 64 characters give 6. With 0 bits the reader
  // would never advance and the loop below would not end, hence the early return.
  int bits = 0;
  while ((size_t{1} << (bits + 1)) <= size) ++bits;
  if (bits == 0) return 0;
  Quorvane::CBitReader reader(bytes, count);
  size_t written = 0;
  while (!reader.AtEnd()) out[written++] = alphabet[reader.ReadNBits(bits)];
  return written;
}

size_t base64_encoded_length(size_t count) {
  // Rounds up to whole groups: 3 bytes take 4 characters, 4 bytes take 8.
  return (count + 2) / 3 * 4;
}

size_t base64_encode(const uint8_t* bytes, size_t count, char* out) {
  size_t written = base_encode(BASE64_TABLE, bytes, count, out);
  while (written % 4 != 0) out[written++] = '=';
  return written;
}

int GetBaseIndex(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

long base64_decode(const char* text, size_t length, uint8_t* out) {
  if (length % 4 != 0 || (length > 0 && !text)) return -1;
  size_t written = 0;
  for (size_t at = 0; at < length; at += 4) {
    int i[4];
    for (int k = 0; k < 4; ++k) i[k] = GetBaseIndex(text[at + k]);
    bool last = at + 4 == length;
    if (i[0] < 0 || i[1] < 0) return -1;
    int bytes = 3;
    // "=" has index -1, so padding lands here and is accepted only in the last group.
    if (i[2] < 0) {
      if (!last || text[at + 2] != '=' || text[at + 3] != '=') return -1;
      bytes = 1;
    } else if (i[3] < 0) {
      if (!last || text[at + 3] != '=') return -1;
      bytes = 2;
    }
    // "TWE=" has indexes 19, 22, 4: the first byte is 76 | 1 = 77 and the second 96 | 1 = 97.
    out[written++] = static_cast<uint8_t>((i[0] << 2) | ((i[1] >> 4) & 3));
    if (bytes > 1) out[written++] = static_cast<uint8_t>(((i[1] & 15) << 4) | ((i[2] >> 2) & 15));
    if (bytes > 2) out[written++] = static_cast<uint8_t>(((i[2] & 3) << 6) | i[3]);
  }
  return static_cast<long>(written);
}
