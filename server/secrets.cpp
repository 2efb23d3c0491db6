/*
 * Makes random hex and random text from the kernel's random source, and hashes text with SHA-256;
 * both kinds of random output draw through Fill, which aborts the process when no bytes come.
 */
#include "server/secrets.h"

#include <openssl/evp.h>
#include <sys/random.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

namespace menagerie_server {

namespace {

void Fill(uint8_t* out, size_t n) {
  while (n > 0) {
    // getrandom may give fewer bytes than asked, so the loop asks for the rest.
    const ssize_t got = getrandom(out, n, 0);
    if (got <= 0) std::abort();  // no random source: never hand out guessable tokens
    out += got;
    n -= static_cast<size_t>(got);
  }
}

std::string Hex(const uint8_t* bytes, size_t n) {
  static const char digits[] = "0123456789abcdef";
  std::string out;
  out.reserve(n * 2);
  for (size_t i = 0; i < n; ++i) {
    out += digits[bytes[i] >> 4];
    out += digits[bytes[i] & 15];
  }
  return out;
}

}  // namespace

std::string RandomHex(size_t bytes) {
  std::vector<uint8_t> raw(bytes);
  Fill(raw.data(), raw.size());
  return Hex(raw.data(), raw.size());
}

// alphabet must hold 1 to 256 characters. With 10, the bytes 250 to 255 are drawn again, since
// they would favour the first 6.
std::string RandomText(size_t length, const std::string& alphabet) {
  std::string out;
  while (out.size() < length) {
    uint8_t b;
    Fill(&b, 1);
    // Rejecting the top of the byte range keeps every letter equally likely.
    if (b < 256 - 256 % alphabet.size()) out += alphabet[b % alphabet.size()];
  }
  return out;
}

std::string Sha256Hex(const std::string& text) {
  uint8_t digest[EVP_MAX_MD_SIZE];
  unsigned int n = 0;
  EVP_Digest(text.data(), text.size(), digest, &n, EVP_sha256(), nullptr);
  return Hex(digest, n);
}

}  // namespace menagerie_server
