#pragma once
// Whole-file reads that a hostile path cannot stall or swell: only a regular file of a bounded size
// is read, and a FIFO or a device is refused before anything waits on it.
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// The whole file into out, or false with out empty and why set to a few words ("not a regular
// file", "larger than N bytes", or the system's reason).
bool ReadRegularFile(const std::string& path, uint64_t maxBytes, std::vector<uint8_t>& out,
                     std::string* why = nullptr);

}  // namespace platform
