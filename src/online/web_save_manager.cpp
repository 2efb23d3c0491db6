/*
 * Packs the save as base64 text, describes the park in a small JSON object and hands both to the
 * game server. The state admits one upload at a time: Save sets it, and the server's answer clears
 * it.
 */
#include "online/web_save_manager.h"

#include <string>

#include "base/base64.h"
#include "base/save.h"
#include "online/connection_manager.h"
#include "online/game_server.h"

namespace {

void PushInt(CJSONObject& object, const char* name, int32_t value) {
  auto* member = new CJSONInteger(name, value);
  object.PushMember(member);
  member->Release();
}

}  // namespace

void CWebSaveManager::Save(const Quorvane::CSave& save, int32_t saveCounter, const SCloudSaveMeta& meta) {
  // A call that fails one of these tests is dropped, not queued, so the caller has to save again
  // later.
  if (!CConnectionManager::ConnectionAvailable() || m_State != STATE_IDLE || !save.HasData() ||
      !save.CheckSum())
    return;
  m_State = STATE_UPLOADING;
  std::string text(base64_encoded_length(save.GetDataSize()), '\0');
  // The string is first sized for the encoder to write into, then cut to the length it reports.
  text.resize(base64_encode(save.GetData(), save.GetDataSize(), text.data()));

  // A negative popularity is sent as 0: -5 gives 0 in both places the score appears.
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

void CWebSaveManager::ServerRequestCallBack(CGameServerRequest*) {
  // The request's result is not looked at: a failed upload also frees the manager for the next
  // one, and nothing is retried here.
  m_State = STATE_IDLE;
}
