/*
 * Decides before the park loads whether the server's save replaces the local one. Check asks for
 * the save's description alone; only when the account changed or the server's play time is greater
 * does OnDescription ask again, this time for the save text. OnSave hands that text to the host if
 * IsTakeable accepts it, then continues. The request call-backs hold a weak copy of m_Alive, so an
 * answer that comes after this object is gone is dropped.
 */
#include "online/cloud_restore.h"

#include "base/save.h"
#include "online/connection_manager.h"
#include "online/game_server.h"

namespace {

constexpr uint32_t kNewestSave = 3;

}  // namespace

CCloudRestore::~CCloudRestore() = default;

void CCloudRestore::Check() {
  if (!CConnectionManager::ConnectionAvailable()) return m_Host.Continue();
  std::weak_ptr<int> alive = m_Alive;
  m_Server.GetMySaveGame(
      [this, alive](CGameServerRequest* r) {
        if (!alive.expired()) OnDescription(r);
      },
      this, false);
}

void CCloudRestore::OnDescription(CGameServerRequest* request) {
  if (request->GetStatus() != 0) {
    // A no-save code is a normal answer and the game goes on; other failures offer a retry.
    if (request->GetRequestError() == GSR_ERROR_SERVER && IsNoSaveCode(request->GetErrorCode()))
      return m_Host.Continue();
    return m_Host.ShowRetry("webview_checksave_fail");
  }
  const CJSONType* data = request->GetData();
  const CJSONObject* fields = data && data->GetType() == JSONType::Object ? data->AsObject() : nullptr;
  const CJSONType* meta = fields ? fields->GetObject("meta") : nullptr;
  // Without a meta object the server's time counts as 0.
  const int32_t serverTime =
      meta && meta->GetType() == JSONType::Object ? meta->AsObject()->GetInt("playtimecycles") : 0;
  // A tie keeps the local save: 500 against 500 continues, 499 against 500 fetches.
  if (!m_Host.AccountChanged() && m_Host.GetLocalPlayTime() >= serverTime) return m_Host.Continue();
  std::weak_ptr<int> alive = m_Alive;
  m_Server.GetMySaveGame(
      [this, alive](CGameServerRequest* r) {
        if (!alive.expired()) OnSave(r);
      },
      this, true);
}

void CCloudRestore::OnSave(CGameServerRequest* request) {
  if (request->GetStatus() != 0) return m_Host.ShowRetry("webview_checksave_fetch_fail");
  const CJSONType* data = request->GetData();
  const CJSONObject* fields = data && data->GetType() == JSONType::Object ? data->AsObject() : nullptr;
  const CJSONType* raw = fields ? fields->GetObject("rawData") : nullptr;
  if (raw && raw->GetType() == JSONType::String) {
    const std::string& text = static_cast<const CJSONString*>(raw)->GetValue();
    if (IsTakeable(text)) m_Host.Restore(text);
  }
  m_Host.Continue();
}

bool CCloudRestore::IsTakeable(const std::string& base64) {
  Quorvane::CSave save(true, kNewestSave);
  // The checks run in order: the version and chunks are read only from a save that decoded whole.
  if (!save.LoadFromB64(base64.c_str()) || !save.CheckSum() || !save.CheckSize()) return false;
  const uint32_t version = save.GetLoadedVersion();
  if (version < 1 || version > kNewestSave) return false;
  if (!save.FindChunk("play") || !save.FindChunk("ISOMAP") || !save.FindChunk("SIM")) return false;
  return m_Host.IsAtLeastLocal(save);
}
