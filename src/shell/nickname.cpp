/*
 * Turns typed text into a nickname and grades its length. Judge counts exactly what it is handed,
 * so typed text goes through Clean first.
 */
#include "shell/nickname.h"

namespace nickname {

namespace {

bool IsQuote(unsigned char c) {
  return c == '\'' || c == '"';
}

bool IsControl(unsigned char c) {
  return c < 0x20 || c == 0x7F;
}

}  // namespace

std::string Clean(const std::string& typed) {
  size_t start = 0;
  while (start < typed.size()) {
    const unsigned char c = static_cast<unsigned char>(typed[start]);
    if (c != ' ' && !IsControl(c) && !IsQuote(c)) break;
    ++start;
  }
  std::string cleaned;
  for (size_t i = start; i < typed.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(typed[i]);
    if (IsControl(c)) continue;
    cleaned += IsQuote(c) ? ' ' : char(c);
  }
  while (!cleaned.empty() && cleaned.back() == ' ') cleaned.pop_back();
  return cleaned;
}

size_t Length(const std::string& text) {
  size_t count = 0;
  // UTF-8 continuation bytes have the form 10xxxxxx and are skipped, so a character counts once,
  // at its first byte: é is C3 A9, where C3 counts and A9 does not.
  for (unsigned char c : text) count += (c & 0xC0) != 0x80;
  return count;
}

EVerdict Judge(const std::string& cleaned) {
  const size_t length = Length(cleaned);
  if (length < kMinLength) return EVerdict::TooShort;
  if (length > kMaxLength) return EVerdict::TooLong;
  return EVerdict::Accepted;
}

}  // namespace nickname
