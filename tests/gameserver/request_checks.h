#pragma once
// The server's strict reading of one request body: every way it deviates from the protocol, in
// words that name the member at fault.
#include <cstdint>
#include <string>
#include <vector>

#include "gameserver/test_world.h"

namespace gameserver {

struct SCheckedRequest {
  bool parsed = false;  // strict JSON with an object at the top
  std::string method, requestId;
  Json params = Json::object(), custom = Json::object();
  std::vector<std::string> violations;
};

// lastRequestId: the highest id seen so far; ids must grow.
SCheckedRequest CheckRequest(const std::string& body, uint64_t& lastRequestId);

// Base64 of whole chunks (12-byte name, u32 size, body) holding "play", "ISOMAP" and "SIM"; the
// fault in words, or "".
std::string SaveImageFault(const std::string& base64);

}  // namespace gameserver
