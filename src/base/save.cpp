#include "base/save.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "base/base64.h"
#include "base/chunk_fast_parser.h"
#include "base/file_utils.h"
#include "base/save_schema.h"
#include "platform/platform.h"

namespace Quorvane {

bool (*CSave::s_TestStopAfterStep)(int step) = nullptr;

namespace {

constexpr const char* kFileErrorTitle = "File error";

bool StopAfter(int step) {
  return CSave::s_TestStopAfterStep && CSave::s_TestStopAfterStep(step);
}

// Reads what is really on disk, bypassing any memory file open for the same path.
bool ReadDisk(const char* path, std::vector<uint8_t>& bytes) {
  bytes.clear();
  platform::IFileSystem* files = platform::P().files;
  if (!files) return false;
  const std::string real = CFileUtils::GetPlatformPath(path);
  if (!files->Exists(real) || files->Size(real) > CSave::kMaxFileBytes) return false;
  return files->ReadAll(real, bytes);
}

bool SyncDirectoryOf(const char* path) {
  platform::IFileSystem* files = platform::P().files;
  const std::string real = CFileUtils::GetPlatformPath(path);
  return files && files->SyncDirectory(real.substr(0, real.rfind('/') + 1));
}

bool WriteFile(const char* path, const std::vector<uint8_t>& bytes) {
  MemoryFile* file = CFileUtils::Open(path, "wb");
  if (!file) return false;
  bool written = CFileUtils::Write(bytes.data(), bytes.size(), file) == bytes.size();
  return CFileUtils::Close(file) && written;
}

}  // namespace

CSave::CSave(bool readOnly, uint32_t currentVersion)
    : m_ReadOnly(readOnly), m_CurrentVersion(currentVersion), m_LoadedVersion(currentVersion) {}

const SSaveChunk* CSave::FindChunk(const char* name) const {
  return m_Data.empty() ? nullptr : FindChunkIn(m_Data.data(), m_Data.size(), name);
}

void CSave::AddChunk(const SSaveChunk* chunk, bool replace) {
  if (!chunk || chunk->GetSize() == 0) return;
  // Copied first: the chunk may lie inside this save's own data.
  const auto* begin = reinterpret_cast<const uint8_t*>(chunk);
  std::vector<uint8_t> bytes(begin, begin + chunk->GetTotalSize());
  char name[kChunkNameSize + 1] = {};
  std::memcpy(name, chunk->m_Name, kChunkNameSize);

  const SSaveChunk* old = replace ? FindChunk(name) : nullptr;
  if (!old) {
    m_Data.insert(m_Data.end(), bytes.begin(), bytes.end());
    return;
  }
  const size_t at = reinterpret_cast<const uint8_t*>(old) - m_Data.data();
  const size_t oldSize = old->GetTotalSize();
  auto first = m_Data.begin() + static_cast<std::ptrdiff_t>(at);
  m_Data.erase(first, first + static_cast<std::ptrdiff_t>(oldSize));
  m_Data.insert(m_Data.begin() + static_cast<std::ptrdiff_t>(at), bytes.begin(), bytes.end());
}

bool CSave::CheckSizeOf(std::vector<uint8_t>& data) {
  const SChunkScan scan = ScanChunks(data.data(), data.size());
  switch (scan.m_End) {
    case SChunkScan::END_EXACT:
      return true;
    case SChunkScan::END_CUT_BODY:
      if (scan.m_ClaimedBytes - data.size() <= kMaxPadBytes) {
        data.resize(scan.m_ClaimedBytes, 0);
        return false;
      }
      break;
    case SChunkScan::END_CUT_HEADER:
      break;
  }
  // A claim beyond any save the game writes is never allocated: the chunk is dropped.
  data.resize(scan.m_WholeBytes);
  return false;
}

bool CSave::CheckSize() {
  return CheckSizeOf(m_Data);
}

bool CSave::IsWholeImage(const std::vector<uint8_t>& image) {
  if (image.size() <= kTrailerSize) return false;
  const size_t dataSize = image.size() - kTrailerSize;
  if (std::any_of(image.begin() + static_cast<std::ptrdiff_t>(dataSize), image.end(),
                  [](uint8_t b) { return b != 0; }))
    return false;
  return ScanChunks(image.data(), dataSize).m_End == SChunkScan::END_EXACT;
}

void CSave::ReadVersion() {
  const SSaveChunk* version = FindChunk(kVersionChunk);
  if (version && version->GetSize() >= 4) m_LoadedVersion = CChunkFastParser(version).U32();
}

bool CSave::RunAfterLoad(bool whole) {
  bool agreed = true;
  for (const auto& [user, function] : m_AfterLoad)
    if (!function(user, this)) agreed = false;
  return whole && agreed;
}

bool CSave::ContentIsWhole() const {
  return !m_Schema || m_Schema->CheckContent(m_Data.data(), m_Data.size()).empty();
}

bool CSave::Adopt(std::vector<uint8_t> image, const std::string& from) {
  if (image.size() <= kTrailerSize) return false;  // no chunks
  image.resize(image.size() - kTrailerSize);
  m_Data = std::move(image);
  m_Valid = 1;
  m_LoadedFile = from;
  ReadVersion();
  const bool whole = CheckSize();
  return RunAfterLoad(whole && ContentIsWhole());
}

std::string CSave::FaultOf(const std::vector<uint8_t>& image, bool mustHaveVersion) const {
  if (!IsWholeImage(image)) return "its chunks do not fill it";
  const uint8_t* data = image.data();
  const size_t size = image.size() - kTrailerSize;
  if (mustHaveVersion && !FindChunkIn(data, size, kVersionChunk)) return "it was never finished";
  return m_Schema ? m_Schema->CheckContent(data, size) : "";
}

bool CSave::LoadFromMemory(const void* bytes, size_t size) {
  m_Valid = 0;
  if (!bytes || size == 0 || size > kMaxFileBytes) return false;
  const auto* begin = static_cast<const uint8_t*>(bytes);
  return Adopt(std::vector<uint8_t>(begin, begin + size), "");
}

bool CSave::LoadFromDisk(const char* path) {
  m_Valid = 0;
  std::vector<uint8_t> image;
  if (path) return ReadDisk(path, image) && Adopt(std::move(image), path);

  // A kill in the middle of a save leaves the new copy in ".tmp" or the last one in ".old".
  const char* const candidates[] = {kSavePath, kTempPath, kBackupPath};
  const char* damaged = nullptr;
  for (const char* candidate : candidates) {
    if (!ReadDisk(candidate, image)) continue;
    const std::string fault = FaultOf(image, std::strcmp(candidate, kTempPath) == 0);
    if (fault.empty()) return Adopt(std::move(image), candidate);
    if (platform::ISystemUI* ui = platform::P().ui)
      ui->Log("Save: %s is not used: %s", candidate, fault.c_str());
    if (!damaged && image.size() > kTrailerSize) damaged = candidate;
  }
  // Only damaged copies: load as much of the best one as is safe.
  return damaged && ReadDisk(damaged, image) && Adopt(std::move(image), damaged);
}

bool CSave::Fail(const char* error, bool showErrors) {
  m_LastError = error;
  if (showErrors && platform::P().ui) platform::P().ui->MessageBox(error, kFileErrorTitle);
  return false;
}

bool CSave::WriteImage(const char* path, const std::vector<uint8_t>& image, bool showErrors) {
  MemoryFile* file = CFileUtils::Open(path, "wb");
  if (!file) return Fail("Unable to open file for writing.", showErrors);
  bool written = CFileUtils::Write(image.data(), image.size(), file) == image.size();
  written = CFileUtils::Close(file) && written;
  return written || Fail("Could not write save file.", showErrors);
}

bool CSave::Verify(const char* path, const std::vector<uint8_t>& image, bool showErrors) {
  std::vector<uint8_t> back;
  return (ReadDisk(path, back) && back == image) || Fail("Could not write save file.", showErrors);
}

// ".old" becomes a copy of the current save, so that the save itself never leaves the disk. A
// damaged save (cut chunks, or a record the game cannot read) never replaces the backup: it is
// kept aside instead.
bool CSave::KeepBackup(bool showErrors) {
  std::vector<uint8_t> current;
  if (!ReadDisk(kSavePath, current)) return true;
  if (!FaultOf(current, false).empty()) {
    WriteFile(kDamagedPath, current);
    return true;
  }
  // A link keeps the whole current save as the backup without writing it again.
  if (CFileUtils::Link(kSavePath, kBackupPath)) return true;
  if (!WriteFile(kBackupPath, current)) return Fail("Can't rename to create backup saved game!", showErrors);
  return true;
}

bool CSave::SaveToDisk(const char* path, bool showErrors, bool writeVersion) {
  m_LastError.clear();
  if (m_ReadOnly) return Fail("The save is read-only.", false);
  for (const auto& [user, function] : m_BeforeSave) function(user, this);
  if (writeVersion) {
    if (m_Upgrade) m_LoadedVersion = m_CurrentVersion;
    CChunkFastParser version(kVersionChunk);
    version.U32(m_LoadedVersion);
    AddChunk(version.GetChunk(), true);
  }
  CheckSize();
  if (m_Data.size() <= kTrailerSize) return Fail("The save holds nothing to write.", false);

  std::vector<uint8_t> image(m_Data);
  image.insert(image.end(), m_Reserved, m_Reserved + kTrailerSize);
  if (path) return WriteImage(path, image, showErrors) && Verify(path, image, showErrors);

  // A stale ".tmp" of the right size must never pass for the new save.
  if (CFileUtils::Exists(kTempPath)) CFileUtils::Delete(kTempPath);
  if (StopAfter(SAVE_STEP_STALE_TEMP_DELETED)) return false;
  // What a failed write left (often an empty file on a full disk) is of no use to anyone.
  if (!WriteImage(kTempPath, image, showErrors)) return DeleteTemp();
  if (StopAfter(SAVE_STEP_TEMP_WRITTEN)) return false;
  if (!Verify(kTempPath, image, showErrors)) return DeleteTemp();
  if (StopAfter(SAVE_STEP_TEMP_VERIFIED)) return false;
  if (!KeepBackup(showErrors)) return false;
  if (StopAfter(SAVE_STEP_BACKUP_WRITTEN)) return false;
  // rename(2) replaces the save atomically: on failure the old one is still in place.
  if (!CFileUtils::Rename(kTempPath, kSavePath)) return Fail("Can't write new saved game!", showErrors);
  if (StopAfter(SAVE_STEP_RENAMED)) return false;
  // Until the directory is synced, a power cut may bring back the previous name.
  if (!SyncDirectoryOf(kSavePath)) return Fail("Could not write save file.", showErrors);
  return true;
}

bool CSave::DeleteTemp() {
  if (CFileUtils::Exists(kTempPath)) CFileUtils::Delete(kTempPath);
  return false;
}

char* CSave::SaveToB64(uint32_t* length) {
  for (const auto& [user, function] : m_BeforeSave) function(user, this);
  if (length) *length = 0;
  if (m_Data.empty() || !m_Valid) return nullptr;
  const size_t size = m_Data.size();
  char* text = static_cast<char*>(std::calloc((size + 3) * 4 / 3 + 1, 1));
  if (!text) return nullptr;
  const size_t written = base64_encode(m_Data.data(), size, text);
  if (length) *length = static_cast<uint32_t>(written);
  return text;
}

bool CSave::LoadFromB64(const char* text) {
  if (!text) return false;
  const size_t length = strnlen(text, kMaxFileBytes / 3 * 4 + 1);
  if (length == 0 || length > kMaxFileBytes / 3 * 4) return false;
  std::vector<uint8_t> data((length + 3) / 4 * 3);
  const long decoded = base64_decode(text, length, data.data());
  if (decoded <= 0) return false;
  data.resize(static_cast<size_t>(decoded));
  // A text that does not hold whole chunks never replaces the data the game has.
  if (!CheckSizeOf(data)) return false;
  m_Data = std::move(data);
  ReadVersion();
  return RunAfterLoad(true);
}

bool CSave::Exists() const {
  return CFileUtils::Exists(kSavePath) || CFileUtils::Exists(kTempPath) || CFileUtils::Exists(kBackupPath);
}

void CSave::RegisterAfterLoad(void* user, AfterLoadFunc function) {
  if (function) m_AfterLoad.emplace_back(user, function);
}

void CSave::RegisterBeforeSave(void* user, BeforeSaveFunc function) {
  if (function) m_BeforeSave.emplace_back(user, function);
}

}  // namespace Quorvane
