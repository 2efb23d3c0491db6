/*
 * Builds one upload of the player's save and hands it to the game server. Save checks its
 * conditions, has ShareableText make a Base64 copy with the private profile fields blanked, and
 * sends that with a small JSON description. m_State links the two ends: Save sets it to uploading,
 * and ServerRequestCallBack sets it back to idle, which lets the next Save through.
 */
#include "online/web_save_manager.h"

#include <string>

#include "base/base64.h"
#include "base/save.h"
#include "base/save_record.h"
#include "online/connection_manager.h"
#include "online/game_server.h"
#include "shell/player.h"

namespace {

void PushInt(CJSONObject& object, const char* name, int32_t value) {
  auto* member = new CJSONInteger(name, value);
  object.PushMember(member);
  member->Release();
}

}  // namespace

void CWebSaveManager::Save(const Quorvane::CSave& save, int32_t saveCounter, const SCloudSaveMeta& meta) {
  if (!CConnectionManager::ConnectionAvailable() || m_State != STATE_IDLE || !save.HasData() ||
      !save.CheckSum())
    return;
  // Made before the state changes, so a save whose chunks do not read leaves the manager idle.
  std::string text = ShareableText(save);
  if (text.empty()) return;
  // Set before SaveGame is called, so a callback that ran during that call would still leave the
  // state idle.
  m_State = STATE_UPLOADING;

  const int32_t score = meta.popularity < 0 ? 0 : meta.popularity;
  auto* object = new CJSONObject("meta");
  PushInt(*object, "score", score);
  PushInt(*object, "playtimecycles", meta.playTimeCycles);
  auto* parks = new CJSONArray("parks");
  auto* park = new CJSONObject("");
  PushInt(*park, "popularity", score);
  PushInt(*park, "ticketprice", meta.ticketPrice);
  parks->PushMember(park);
  park->Release();
  object->PushMember(parks);
  parks->Release();

  // The server reads the hash as a 20-byte digest; this client computes none.
  m_Server.SaveGame([this](CGameServerRequest* r) { ServerRequestCallBack(r); }, this, text,
                    std::string(40, '0'), static_cast<uint32_t>(saveCounter), object);
  object->Release();
}

// The blanking is done on a copy, filled by decoding the save's own Base64, so the caller's save
// stays untouched.
std::string CWebSaveManager::ShareableText(const Quorvane::CSave& save) {
  Quorvane::CSave copy(false, save.GetCurrentVersion());
  std::string text(base64_encoded_length(save.GetDataSize()), '\0');
  text.resize(base64_encode(save.GetData(), save.GetDataSize(), text.data()));
  if (!copy.LoadFromB64(text.c_str())) return "";
  CPlayer profile;
  if (CPlayer::Record().Read(profile, copy)) {
    profile.m_ServerToken = "";
    profile.m_SocialToken = "";
    profile.m_GamesServiceToken = "";
    profile.m_Email = "";
    // The same record writes the same keys in the same order, in the chunk's place.
    CPlayer::Record().Write(profile, copy);
  }
  text.assign(base64_encoded_length(copy.GetDataSize()), '\0');
  text.resize(base64_encode(copy.GetData(), copy.GetDataSize(), text.data()));
  return text;
}

void CWebSaveManager::ServerRequestCallBack(CGameServerRequest*) {
  m_State = STATE_IDLE;
}
