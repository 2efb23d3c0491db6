#pragma once
// Looks inside a save file: every chunk with its entries, or a one-line verdict on whether it is whole.
#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace Quorvane {

class CSaveSchema;

// path is a real file path. Both answer 0 for a whole save, non-zero otherwise. With the game's
// schema the entries of its records are shown by name and meaning, and a save whose required
// records do not read is damaged.
int DumpSave(const std::string& path, std::ostream& out, const CSaveSchema* schema = nullptr);
int CheckSave(const std::string& path, std::ostream& out, const CSaveSchema* schema = nullptr);

// Text from a save in double quotes, safe to print: quotes and backslashes escaped, and every byte
// that is a control character or not part of valid UTF-8 written as \xNN.
std::string QuotedForDump(std::string_view text);

// The same on a file image already in memory.
int DumpSaveImage(const std::vector<uint8_t>& image, std::ostream& out, const CSaveSchema* schema = nullptr);
int CheckSaveImage(const std::vector<uint8_t>& image, std::ostream& out, const CSaveSchema* schema = nullptr);

}  // namespace Quorvane
