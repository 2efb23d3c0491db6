#pragma once
// Looks inside a save file: every chunk with its entries, or a one-line verdict on whether it is whole.
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace Quorvane {

// path is a real file path. Both answer 0 for a whole save, non-zero otherwise.
int DumpSave(const std::string& path, std::ostream& out);
int CheckSave(const std::string& path, std::ostream& out);

// The same on a file image already in memory.
int DumpSaveImage(const std::vector<uint8_t>& image, std::ostream& out);
int CheckSaveImage(const std::vector<uint8_t>& image, std::ostream& out);

}  // namespace Quorvane
