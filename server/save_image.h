#pragma once
// An uploaded park: Base64 of whole chunks (12-byte name, u32 size, body). What the server keeps
// of it never holds the player's secrets: the "token", "fbtoken", "googletoken" and "email"
// entries of every "play" chunk are blanked, keeping each entry's key and the chunks' order.
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "base/chunk.h"

namespace menagerie_server {

struct CleanedSave {
  std::string base64;  // empty when refused
  std::string fault;   // why it was refused
};

// maxBytes: the largest decoded save taken.
CleanedSave CleanSaveImage(const std::string& base64, size_t maxBytes);

// The upload's text of whole chunks, in the order given.
std::string SaveImageText(std::initializer_list<const Quorvane::SSaveChunk*> chunks);

}  // namespace menagerie_server
