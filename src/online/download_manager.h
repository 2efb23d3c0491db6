#pragma once
// Fetches files from the web into the temporary directory, one after another; the owner copies
// the finished files where it wants them before clearing the manager, which deletes them.
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "platform/http.h"

namespace Quorvane {
struct MemoryFile;
}

class CFileDownload {
 public:
  enum EStatus : int32_t { STATUS_NOT_STARTED = 0, STATUS_RUNNING = 1, STATUS_FAILED = 2, STATUS_DONE = 3 };
  // The most bytes a downloaded file may have: a larger answer fails the download.
  static constexpr size_t kMaxBytes = 8u << 20;

  CFileDownload(std::string url, std::string target) : m_URL(std::move(url)), m_Target(std::move(target)) {}
  // Deletes the target file: copy it first.
  ~CFileDownload();
  CFileDownload(const CFileDownload&) = delete;
  CFileDownload& operator=(const CFileDownload&) = delete;

  void Start();
  void Update(float step);
  EStatus GetStatus() const { return m_Status; }
  const std::string& GetTarget() const { return m_Target; }
  const std::string& GetURL() const { return m_URL; }
  float GetCompletion() const { return 0; }

 private:
  void OnResponse(const platform::HttpResponse* response);

  std::string m_URL, m_Target;
  Quorvane::MemoryFile* m_File = nullptr;
  EStatus m_Status = STATUS_NOT_STARTED;
  float m_Elapsed = 0;
  platform::HttpHandle m_Transfer = 0;
};

class CDownloadManager {
 public:
  enum EState : int32_t { STATE_IDLE = 0, STATE_RUNNING = 1, STATE_FAILED = 2, STATE_FINISHED = 3 };
  static constexpr size_t kMaxPath = 255;

  struct DownloadItem {
    std::unique_ptr<CFileDownload> download;
    const void* user = nullptr;
    std::string relativePath;
  };

  ~CDownloadManager() { Clear(); }

  // relativePath lies under the temporary directory; a path that is too long or climbs out of
  // it is refused (false).
  bool AddDownload(const std::string& url, const std::string& relativePath, const void* user);
  void Run();
  void Update(float step);
  float GetCompletion() const;
  void Clear();

  EState GetState() const { return m_State; }
  const std::vector<std::unique_ptr<DownloadItem>>& GetFinished() const { return m_Finished; }
  // The finished item asked for by this user, or null.
  const DownloadItem* FindFinished(const void* user) const;

 private:
  void DownloadNextFile();

  std::deque<std::unique_ptr<DownloadItem>> m_Pending;
  std::vector<std::unique_ptr<DownloadItem>> m_Finished;
  std::unique_ptr<DownloadItem> m_Current;
  EState m_State = STATE_IDLE;
};
