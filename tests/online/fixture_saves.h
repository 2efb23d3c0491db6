#pragma once
// Parks of other players for the loopback server, written with the game's own save writer: the
// owner's profile (its "sid" names the owner) and small park and simulator chunks.
#include <string>
#include <vector>

#include "base/base64.h"
#include "base/chunk.h"
#include "base/save.h"
#include "shell/player.h"

namespace online_test {

struct SFixturePark {
  uint32_t version = 3;
  bool withPark = true;
};

inline void AddRawChunk(Quorvane::CSave& save, const char* name, const std::vector<uint8_t>& body) {
  std::vector<uint8_t> chunk = Quorvane::NewChunkBuffer(name);
  Quorvane::AppendToChunk(chunk, body.data(), static_cast<uint32_t>(body.size()));
  save.AddChunk(reinterpret_cast<const Quorvane::SSaveChunk*>(chunk.data()), true);
}

inline Quorvane::CSave MakeParkSave(const std::string& ownerId, SFixturePark park = {}) {
  Quorvane::CSave save(false, 3);
  std::vector<uint8_t> version(4);
  Quorvane::WriteU32LE(version.data(), park.version);
  AddRawChunk(save, Quorvane::CSave::kVersionChunk, version);
  CPlayer owner;
  owner.m_ServerId = ownerId.c_str();
  owner.m_Nickname = "Owner";
  owner.Serialize(&save);
  if (park.withPark) AddRawChunk(save, "ISOMAP", {1, 2, 3, 4});
  AddRawChunk(save, "SIM", {5, 6, 7, 8});
  return save;
}

inline std::string ToBase64(const Quorvane::CSave& save) {
  std::string text(base64_encoded_length(save.GetDataSize()), '\0');
  text.resize(base64_encode(save.GetData(), save.GetDataSize(), text.data()));
  return text;
}

inline std::string MakeParkBase64(const std::string& ownerId, SFixturePark park = {}) {
  return ToBase64(MakeParkSave(ownerId, park));
}

}  // namespace online_test
