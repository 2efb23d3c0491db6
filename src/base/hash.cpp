/*
 * Hashes names and lowers text in place, both folding only ASCII A to Z.
 */
#include "base/hash.h"

uint32_t s3eHashString(const char* text, uint32_t seed) {
  uint32_t h = seed;
  if (!text) return h;
  for (const char* p = text; *p; ++p) {
    int32_t c = static_cast<int8_t>(*p);
    if (c >= 'A' && c <= 'Z') c += 32;
    // With the default seed, "A" and "a" both give 5381 * 33 + 97 = 177670.
    h = h * 33u + static_cast<uint32_t>(c);
  }
  return h;
}

namespace Quorvane {

void StrLowerCase(char* text) {
  if (!text) return;
  for (char* p = text; *p; ++p)
    if (*p >= 'A' && *p <= 'Z') *p = static_cast<char>(*p + 32);
}

}  // namespace Quorvane
