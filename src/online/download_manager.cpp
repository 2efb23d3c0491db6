/*
 * Works through a queue of downloads one at a time. AddDownload prepares the folder and appends to
 * the pending items, Run starts the first, and each Update polls the current one, files it under
 * the finished items and starts the next. A single failure halts the batch until Clear. Every
 * download owns its temporary file and deletes it when destroyed, so results must be copied before
 * Clear.
 */
#include "online/download_manager.h"

#include "base/file_utils.h"
#include "platform/platform.h"

using Quorvane::CFileUtils;

CFileDownload::~CFileDownload() {
  // The transfer's call-back holds this object, so it is cancelled before the file it would write
  // to is closed.
  if (m_Transfer && platform::P().http) platform::P().http->Cancel(m_Transfer);
  if (m_File) CFileUtils::Close(m_File);
  CFileUtils::Delete(m_Target.c_str());
}

void CFileDownload::Start() {
  m_File = CFileUtils::Open(m_Target.c_str(), "wb");
  platform::IHttpClient* http = platform::P().http;
  if (!m_File || !http) {
    if (m_File) CFileUtils::Close(m_File);
    m_File = nullptr;
    m_Status = STATUS_FAILED;
    return;
  }
  m_Status = STATUS_RUNNING;
  m_Elapsed = 0;
  platform::HttpRequest request;
  request.url = m_URL;
  m_Transfer =
      http->SendImmediate(std::move(request), [this](const platform::HttpResponse* r) { OnResponse(r); });
}

// A null response counts as a failure, like an error code or an empty body.
void CFileDownload::OnResponse(const platform::HttpResponse* response) {
  m_Transfer = 0;
  // An error page is no picture: only a success with a body of a sane size counts as the file.
  const bool ok = response && response->code >= 200 && response->code < 300 && !response->body.empty() &&
                  response->body.size() <= kMaxBytes;
  if (ok) CFileUtils::Write(response->body.data(), response->body.size(), m_File);
  // The file is closed on failure too, and a failed close turns even a good answer into
  // STATUS_FAILED.
  const bool written = CFileUtils::Close(m_File);
  m_File = nullptr;
  m_Elapsed = 0;
  m_Status = ok && written ? STATUS_DONE : STATUS_FAILED;
}

void CFileDownload::Update(float step) {
  if (m_Status == STATUS_RUNNING) m_Elapsed += step;
}

bool CDownloadManager::AddDownload(const std::string& url, const std::string& relativePath,
                                   const void* user) {
  if (relativePath.empty() || relativePath.size() > kMaxPath) return false;
  const std::string target = std::string(CFileUtils::kTmpPrefix) + relativePath;
  if (CFileUtils::GetPlatformPath(target.c_str()).empty()) return false;
  const size_t slash = target.rfind('/');
  // A slash within the prefix itself needs no folder: "ann/a.png" creates "ann" below the
  // temporary directory, "a.png" creates nothing.
  if (slash != std::string::npos && slash >= std::string(CFileUtils::kTmpPrefix).size()) {
    const std::string folder = target.substr(0, slash);
    if (!CFileUtils::Exists(folder.c_str())) CFileUtils::MakeDirs(folder.c_str());
  }
  auto item = std::make_unique<DownloadItem>();
  item->download = std::make_unique<CFileDownload>(url, target);
  item->user = user;
  item->relativePath = relativePath;
  m_Pending.push_back(std::move(item));
  return true;
}

void CDownloadManager::Run() {
  // A finished or failed batch must be cleared before Run works again. With nothing pending, the
  // next Update goes straight to STATE_FINISHED.
  if (m_Current || m_State != STATE_IDLE) return;
  m_State = STATE_RUNNING;
  DownloadNextFile();
}

void CDownloadManager::DownloadNextFile() {
  if (m_Current || m_Pending.empty()) return;
  m_Current = std::move(m_Pending.front());
  m_Pending.pop_front();
  m_Current->download->Start();
}

void CDownloadManager::Update(float step) {
  if (m_Current && m_State != STATE_FAILED) {
    m_Current->download->Update(step);
    switch (m_Current->download->GetStatus()) {
      case CFileDownload::STATUS_FAILED:
        // The failed item stays current and the pending ones stay queued until Clear.
        m_State = STATE_FAILED;
        return;
      case CFileDownload::STATUS_DONE:
        // The move leaves m_Current null, which DownloadNextFile requires before it starts
        // another.
        m_Finished.push_back(std::move(m_Current));
        DownloadNextFile();
        break;
      default:
        break;
    }
  }
  if (!m_Current && m_State == STATE_RUNNING) m_State = STATE_FINISHED;
}

float CDownloadManager::GetCompletion() const {
  if (m_State == STATE_FINISHED) return 1.f;
  if (m_State != STATE_RUNNING) return 0.f;
  const float done =
      static_cast<float>(m_Finished.size()) + (m_Current ? m_Current->download->GetCompletion() : 0.f);
  const float all = static_cast<float>((m_Current ? 1 : 0) + m_Finished.size() + m_Pending.size());
  // Running covers only the lower half of the range: one file done of four gives 1 / 4 * 0.5 =
  // 0.125. The jump to 1 comes with STATE_FINISHED.
  return all > 0 ? done / all * 0.5f : 0.f;
}

void CDownloadManager::Clear() {
  m_Pending.clear();
  m_Finished.clear();
  m_Current.reset();
  m_State = STATE_IDLE;
}

const CDownloadManager::DownloadItem* CDownloadManager::FindFinished(const void* user) const {
  // Users are compared by address; if one asked for several files, the first to finish is
  // returned.
  for (const auto& item : m_Finished)
    if (item->user == user) return item.get();
  return nullptr;
}
