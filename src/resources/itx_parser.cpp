/*
 * Converts tokens into typed values for resources to store. Each scalar reader takes exactly one
 * token and then converts it, so the parser moves on even when the word is rejected or the
 * destination is unusable. The array readers share one template that differs only in the
 * conversion, and SkipBlock passes over nested blocks with a counter. All of them advance the same
 * tokenizer, so the order of calls must follow the order of the text.
 */
#include "resources/itx_parser.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

namespace Quorvane {

const char DELIMITERS[] = " \t";
const char COMMENTS[] = "#";
const char SPECIALS[] = "{},";

namespace {

// strnlen stops at length, so the text needs no NUL; a null text becomes an empty one.
std::string Bounded(const char* text, size_t length) {
  return text ? std::string(text, strnlen(text, length)) : std::string();
}

// What atol reads, without its undefined behaviour on overflow (glibc's atol is this call).
long AtoL(const char* token) {
  // Stops at the first character that is not part of a whole number and gives 0 when there is
  // none; values out of range stick at the limits of long.
  return std::strtol(token, nullptr, 10);
}

// A double beyond the float range becomes an infinity, as the hardware conversion would give.
float ToFloat(double value) {
  constexpr double kMax = std::numeric_limits<float>::max();
  if (value > kMax) return std::numeric_limits<float>::infinity();
  if (value < -kMax) return -std::numeric_limits<float>::infinity();
  return static_cast<float>(value);
}

// A first token other than "{" is consumed and gives 0. Otherwise everything up to "}" is read
// even when values is null or full, which leaves the parser after the block: "{ 1, 2, 3 }" with
// capacity 2 stores 1 and 2, answers 2 and drops 3.
template <typename T, typename Convert>
unsigned ReadArray(CITXParser& parser, T* values, unsigned capacity, Convert convert) {
  const char* token = parser.ParseToken();
  if (!token || std::strcmp(token, "{") != 0) return 0;
  unsigned count = 0;
  while ((token = parser.ParseToken()) && std::strcmp(token, "}") != 0) {
    if (std::strcmp(token, ",") == 0) continue;
    if (values && count < capacity) values[count++] = convert(token);
  }
  return count;
}

}  // namespace

CITXParser::CITXParser(const char* text, size_t length)
    : m_Tokenizer(Bounded(text, length).c_str(), DELIMITERS, COMMENTS, SPECIALS) {}

char* CITXParser::ReadString() {
  const char* token = ParseToken();
  if (!token) return nullptr;
  size_t length = std::strlen(token);
  // Allocated with new[] because CITXResource hands the result to a unique_ptr<char[]>, which
  // frees it with delete[].
  char* copy = new char[length + 1];
  std::memcpy(copy, token, length + 1);
  return copy;
}

unsigned CITXParser::ReadString(char* buffer, unsigned capacity) {
  const char* token = ParseToken();
  if (!buffer || capacity == 0) return 0;
  // Emptied before the token is tested, so at the end of the text the buffer holds "".
  buffer[0] = 0;
  if (!token) return 0;
  // One place is kept for the NUL: capacity 4 and "abcdef" give min(6, 3) = 3, so "abc".
  size_t length = std::min<size_t>(std::strlen(token), capacity - 1);
  std::memcpy(buffer, token, length);
  buffer[length] = 0;
  return static_cast<unsigned>(length);
}

bool CITXParser::ReadString(TDynString<>& text) {
  const char* token = ParseToken();
  if (!token) return false;
  text = token;
  return true;
}

bool CITXParser::ReadInt32(int32_t& value) {
  const char* token = ParseToken();
  if (!token) return false;
  value = static_cast<int32_t>(AtoL(token));
  return true;
}

bool CITXParser::ReadInt8(int8_t& value) {
  const char* token = ParseToken();
  if (!token) return false;
  value = static_cast<int8_t>(AtoL(token));
  return true;
}

bool CITXParser::ReadUInt8(uint8_t& value) {
  const char* token = ParseToken();
  if (!token) return false;
  // Keeps the low 8 bits, so "300" gives 44.
  value = static_cast<uint8_t>(AtoL(token));
  return true;
}

bool CITXParser::ReadUInt32(uint32_t& value) {
  const char* token = ParseToken();
  if (!token) return false;
  // strtoul keeps values above 2147483647 even where long has 32 bits.
  value = static_cast<uint32_t>(std::strtoul(token, nullptr, 10));
  return true;
}

bool CITXParser::ReadFloat(float& value) {
  const char* token = ParseToken();
  if (!token) return false;
  value = static_cast<float>(AtoL(token));
  return true;
}

bool CITXParser::ReadBool(bool& value) {
  const char* token = ParseToken();
  if (!token) return false;
  std::string word = token;
  for (char& c : word)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  if (word == "true" || word == "1") {
    value = true;
    return true;
  }
  if (word == "false" || word == "0") {
    value = false;
    return true;
  }
  return false;
}

unsigned CITXParser::ReadInt32Array(int32_t* values, unsigned capacity) {
  return ReadArray(*this, values, capacity, [](const char* t) { return static_cast<int32_t>(AtoL(t)); });
}

unsigned CITXParser::ReadInt8Array(int8_t* values, unsigned capacity) {
  return ReadArray(*this, values, capacity, [](const char* t) { return static_cast<int8_t>(AtoL(t)); });
}

unsigned CITXParser::ReadFloatArray(float* values, unsigned capacity) {
  return ReadArray(*this, values, capacity, [](const char* t) { return ToFloat(std::strtod(t, nullptr)); });
}

// Traced on "{ a { b 1 } c 2 }": the opener sets open to 1, "a" followed by "{" makes it 2, "b 1"
// is a pair, "}" brings it back to 1, "c 2" is a pair, and the last "}" ends the loop at 0. The
// pairing has to match CITXResource::Deserialize, or the caller would resume at the wrong token.
void CITXParser::SkipBlock() {
  if (!ParseToken()) return;  // the opener, taken unchecked as a resource takes it
  unsigned open = 1;
  while (open > 0) {
    const char* token = ParseToken();
    if (!token) return;
    if (token[0] == '}') {
      --open;
      continue;
    }
    // "name" reads its value; any other word skips the token after it, unless that opens a block.
    bool isName = std::strcmp(token, "name") == 0;
    const char* next = ParseToken();
    if (!next) return;
    if (!isName && next[0] == '{') ++open;
  }
}

}  // namespace Quorvane
