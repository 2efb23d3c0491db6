#pragma once
// The rules of a player's nickname: how a typed name is cleaned and when it is accepted.
#include <string>

namespace nickname {

constexpr size_t kMinLength = 2;
constexpr size_t kMaxLength = 20;

enum class EVerdict { Accepted, TooShort, TooLong };

// Leading blanks, line breaks and quotes dropped; line breaks, TABs and other control characters
// inside dropped; quotes inside turned into spaces; trailing spaces removed.
std::string Clean(const std::string& typed);
// Characters, not bytes: an accented name counts as many letters as it shows.
size_t Length(const std::string& text);
EVerdict Judge(const std::string& cleaned);

}  // namespace nickname
