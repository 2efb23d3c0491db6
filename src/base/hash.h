#pragma once
// The case-folding name hash that keys states, chunk entries and catalogue entries. Bytes are taken
// as signed and sign-extended: stored hashes depend on it, so it must not change.
#include <cstdint>

constexpr uint32_t kHashSeed = 5381;

uint32_t s3eHashString(const char* text, uint32_t seed = kHashSeed);

namespace Quorvane {

// ASCII capitals to small letters in place, up to the NUL; null is allowed.
void StrLowerCase(char* text);

}  // namespace Quorvane
