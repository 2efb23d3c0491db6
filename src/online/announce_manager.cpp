/*
 * Carries announcements from the server's reply to the screen as a small state machine. Update
 * sends the request once and later polls the downloads; OnAnnounce fills the list, StartDownloads
 * queues the banners, and ValidateDownloads settles the entries and writes the cache file. Without
 * a server identity, or with nothing to download, the state goes straight to STATE_READY. From
 * STATE_FAILED or STATE_READY, Update does nothing more until Reset.
 */
#include "online/announce_manager.h"

#include "base/chunk.h"
#include "base/file_utils.h"
#include "base/json/json_value.h"
#include "online/game_server.h"
#include "platform/platform.h"
#include "platform/system_ui.h"

using Quorvane::CFileUtils;

CAnnounceManager::~CAnnounceManager() = default;

void CAnnounceManager::Reset() {
  m_Announcements.clear();
  m_State = STATE_START;
  m_Downloads = std::make_unique<CDownloadManager>();
  // Replacing the token drops its only owner, so the weak_ptr held by a request still under way
  // expires and its late reply is ignored.
  m_Run = std::make_shared<int>(0);
}

int64_t CAnnounceManager::Now() const {
  platform::IClock* clock = platform::P().clock;
  return clock ? clock->WallSeconds() : 0;
}

void CAnnounceManager::Update(float step) {
  if (m_State == STATE_START) {
    if (!m_Server.HasIdentity()) {
      m_State = STATE_READY;
      return;
    }
    m_State = STATE_FETCHING;
    std::weak_ptr<int> run = m_Run;
    m_Server.GetActivPromotions(
        [this, run](CGameServerRequest* r) {
          if (!run.expired()) OnAnnounce(r);
        },
        this);
  } else if (m_State == STATE_DOWNLOADING) {
    m_Downloads->Update(step);
    const auto state = m_Downloads->GetState();
    // A failed round is validated too, since some banners may have arrived: each announcement
    // looks for its own.
    if (state == CDownloadManager::STATE_FAILED || state == CDownloadManager::STATE_FINISHED)
      ValidateDownloads();
  }
}

void CAnnounceManager::OnAnnounce(CGameServerRequest* request) {
  CJSONType* data = request->GetStatus() == 0 ? request->GetData() : nullptr;
  if (!data || data->GetType() != JSONType::Array) {
    m_State = STATE_FAILED;
    return;
  }
  const CJSONObject* list = data->AsObject();
  for (size_t i = 0; i < list->GetMemberCount(); ++i) {
    const CJSONObject* element =
        list->GetMemberAt(i)->GetType() == JSONType::Object ? list->GetMemberAt(i)->AsObject() : nullptr;
    if (!element) continue;
    std::unique_ptr<CAnnouncement> a = CPromotion::IsPromotion(element)
                                           ? std::make_unique<CPromotion>(element)
                                           : std::make_unique<CAnnouncement>(element);
    if (a->GetState() != CAnnouncement::STATE_INVALID) AddAnnouncement(std::move(a));
  }
  StartDownloads();
}

void CAnnounceManager::AddAnnouncement(std::unique_ptr<CAnnouncement> announcement) {
  for (auto& held : m_Announcements) {
    if (held->GetId() == announcement->GetId()) {
      // A known id keeps its object and its state, so a repeated entry does not become unshown
      // again by itself.
      held->UpdateFromServer(*announcement);
      return;
    }
  }
  m_Announcements.push_back(std::move(announcement));
}

void CAnnounceManager::StartDownloads() {
  int queued = 0;
  const int64_t now = Now();
  for (auto& a : m_Announcements) {
    a->ValidateState(now);
    if (a->GetState() == CAnnouncement::STATE_TO_SHOW) queued += a->AddDownloads(*m_Downloads);
  }
  if (queued > 0) {
    m_Downloads->Run();
    m_State = STATE_DOWNLOADING;
  } else {
    m_State = STATE_READY;
  }
}

void CAnnounceManager::ValidateDownloads() {
  const int64_t now = Now();
  for (auto& a : m_Announcements) {
    a->ValidateState(now);
    // An entry without a banner has no finished download to find and would be marked invalid here.
    if (a->GetState() == CAnnouncement::STATE_TO_SHOW && !a->GetBannerUrl().empty())
      a->ValidateDownloads(*m_Downloads);
  }
  m_State = STATE_READY;
  // Clear must follow the loop, which copies banners from the downloads' target files; Serialize
  // comes last so that the file holds the settled states.
  m_Downloads->Clear();
  Serialize();
}

bool CAnnounceManager::Serialize() const {
  std::vector<uint8_t> chunk = Quorvane::NewChunkBuffer(kChunkName);
  uint8_t count[4];
  Quorvane::WriteU32LE(count, static_cast<uint32_t>(m_Announcements.size()));
  Quorvane::AppendToChunk(chunk, count, 4);
  for (const auto& a : m_Announcements) a->Serialize(chunk);
  Quorvane::MemoryFile* file = CFileUtils::Open(kCacheFile, "wb");
  if (!file) return false;
  CFileUtils::Write(chunk.data(), chunk.size(), file);
  return CFileUtils::Close(file);
}

CAnnouncement* CAnnounceManager::TakeNextToShow() {
  if (m_State != STATE_READY) return nullptr;
  for (auto& a : m_Announcements) {
    if (a->GetState() != CAnnouncement::STATE_TO_SHOW) continue;
    // Displayed moves the entry out of STATE_TO_SHOW, so the next call goes on to a later one. The
    // list keeps ownership.
    a->Displayed();
    return a.get();
  }
  return nullptr;
}
