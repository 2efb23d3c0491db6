#pragma once
// Random identifiers and tokens from the system's random source, and the hash under which a
// token is kept: the store never holds a token itself.
#include <cstddef>
#include <string>

namespace menagerie_server {

// bytes random bytes as lower-case hex (a token of 16 bytes holds 128 bits).
std::string RandomHex(size_t bytes);
// Random text of length characters drawn from alphabet.
std::string RandomText(size_t length, const std::string& alphabet);
// SHA-256 as lower-case hex.
std::string Sha256Hex(const std::string& text);

}  // namespace menagerie_server
