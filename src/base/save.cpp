#include "base/save.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <thread>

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
bool ReadReal(platform::IFileSystem& files, const std::string& real, std::vector<uint8_t>& bytes) {
  bytes.clear();
  if (!files.Exists(real) || files.Size(real) > CSave::kMaxFileBytes) return false;
  return files.ReadAll(real, bytes);
}

bool ReadDisk(const char* path, std::vector<uint8_t>& bytes) {
  bytes.clear();
  platform::IFileSystem* files = platform::P().files;
  return files && ReadReal(*files, CFileUtils::GetPlatformPath(path), bytes);
}

}  // namespace

// The files of the default save, as real paths: worked out on the game's thread, so that writing
// needs nothing but the file system.
struct CSave::SDiskWrite {
  std::string m_Save, m_Temp, m_Backup, m_Damaged, m_Directory;
  std::vector<uint8_t> m_Image;
  const CSaveSchema* m_Schema = nullptr;
};

CSave::SDiskWrite CSave::PrepareDiskWrite(std::vector<uint8_t> image) const {
  SDiskWrite write;
  write.m_Save = CFileUtils::GetPlatformPath(kSavePath);
  write.m_Temp = CFileUtils::GetPlatformPath(kTempPath);
  write.m_Backup = CFileUtils::GetPlatformPath(kBackupPath);
  write.m_Damaged = CFileUtils::GetPlatformPath(kDamagedPath);
  write.m_Directory = write.m_Save.substr(0, write.m_Save.rfind('/') + 1);
  write.m_Image = std::move(image);
  write.m_Schema = m_Schema;
  return write;
}

// The whole safe sequence: a synced and verified temporary copy, the current save kept as the
// backup (never a damaged one), the atomic rename, the synced directory. "" when the new save is
// in place; otherwise why not, with the previous save still on disk. Touches nothing but the file
// system and the write itself, so it may run on a worker.
std::string CSave::WriteToDisk(platform::IFileSystem& files, const SDiskWrite& write) {
  const std::vector<uint8_t>& image = write.m_Image;
  auto dropTemp = [&](const char* error) {
    // What a failed write left (often an empty file on a full disk) is of no use to anyone.
    if (files.Exists(write.m_Temp)) files.Remove(write.m_Temp);
    return std::string(error);
  };
  std::vector<uint8_t> current;
  const bool saveWhole =
      ReadReal(files, write.m_Save, current) && FaultOfImage(current, write.m_Schema).empty();
  if (files.Exists(write.m_Temp)) {
    // A whole ".tmp" beside no whole save is the only copy of a save killed before its rename: it
    // becomes the backup, in one rename, before anything is written. Any other ".tmp" is stale, and
    // must never pass for the new save.
    std::vector<uint8_t> stale;
    if (!saveWhole && ReadReal(files, write.m_Temp, stale) && FaultOfImage(stale, write.m_Schema).empty()) {
      if (!files.Rename(write.m_Temp, write.m_Backup) || !files.SyncDirectory(write.m_Directory))
        return "Can't rename to create backup saved game!";
    } else {
      files.Remove(write.m_Temp);
    }
  }
  if (StopAfter(SAVE_STEP_STALE_TEMP_DELETED)) return "stopped";
  if (!files.WriteAll(write.m_Temp, image.data(), image.size()))
    return dropTemp("Could not write save file.");
  if (StopAfter(SAVE_STEP_TEMP_WRITTEN)) return "stopped";
  std::vector<uint8_t> back;
  if (!ReadReal(files, write.m_Temp, back) || back != image) return dropTemp("Could not write save file.");
  if (StopAfter(SAVE_STEP_TEMP_VERIFIED)) return "stopped";
  // ".old" becomes a copy of the current save, so that the save itself never leaves the disk. A
  // damaged save (cut chunks, or a record the game cannot read) never replaces the backup: it is
  // kept aside instead.
  if (!current.empty()) {
    if (!saveWhole) {
      files.WriteAll(write.m_Damaged, current.data(), current.size());
    } else if (!files.Link(write.m_Save, write.m_Backup) &&
               !files.WriteAll(write.m_Backup, current.data(), current.size())) {
      // A link keeps the whole current save as the backup without writing it again.
      return "Can't rename to create backup saved game!";
    }
  }
  if (StopAfter(SAVE_STEP_BACKUP_WRITTEN)) return "stopped";
  // rename(2) replaces the save atomically: on failure the old one is still in place.
  if (!files.Rename(write.m_Temp, write.m_Save)) return "Can't write new saved game!";
  if (StopAfter(SAVE_STEP_RENAMED)) return "stopped";
  // Until the directory is synced, a power cut may bring back the previous name.
  if (!files.SyncDirectory(write.m_Directory)) return "Could not write save file.";
  return "";
}

CSave::CSave(bool readOnly, uint32_t currentVersion)
    : m_ReadOnly(readOnly), m_CurrentVersion(currentVersion), m_LoadedVersion(currentVersion) {}

CSave::~CSave() {
  FinishBackgroundSave();
}

const SSaveChunk* CSave::FindChunk(const char* name) const {
  return m_Data.empty() ? nullptr : FindChunkIn(m_Data.data(), m_Data.size(), name);
}

void CSave::AddChunk(const SSaveChunk* chunk, bool replace) {
  if (!chunk || chunk->GetSize() == 0) return;
  char name[kChunkNameSize + 1] = {};
  std::memcpy(name, chunk->m_Name, kChunkNameSize);
  const auto* begin = reinterpret_cast<const uint8_t*>(chunk);
  const SSaveChunk* old = replace ? FindChunk(name) : nullptr;
  // A chunk of the size it replaces (the park saved again) is written over it where it lies.
  if (old && old->GetTotalSize() == chunk->GetTotalSize()) {
    std::memmove(const_cast<SSaveChunk*>(old), begin, chunk->GetTotalSize());
    return;
  }
  // Copied first: the chunk may lie inside this save's own data.
  std::vector<uint8_t> bytes(begin, begin + chunk->GetTotalSize());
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

void CSave::Arrange(std::initializer_list<const char*> order) {
  std::vector<uint8_t> arranged;
  arranged.reserve(m_Data.size());
  std::vector<const SSaveChunk*> placed;
  for (const char* name : order) {
    const SSaveChunk* chunk = FindChunk(name);
    if (!chunk) continue;
    const auto* begin = reinterpret_cast<const uint8_t*>(chunk);
    arranged.insert(arranged.end(), begin, begin + chunk->GetTotalSize());
    placed.push_back(chunk);
  }
  const SChunkScan scan = ScanChunks(m_Data.data(), m_Data.size());
  for (uint64_t at = 0; at < scan.m_WholeBytes;) {
    const auto* chunk = reinterpret_cast<const SSaveChunk*>(m_Data.data() + at);
    const auto* begin = reinterpret_cast<const uint8_t*>(chunk);
    if (std::find(placed.begin(), placed.end(), chunk) == placed.end())
      arranged.insert(arranged.end(), begin, begin + chunk->GetTotalSize());
    at += chunk->GetTotalSize();
  }
  // Whatever follows the whole chunks (a cut one) stays at the end.
  arranged.insert(arranged.end(), m_Data.begin() + static_cast<std::ptrdiff_t>(scan.m_WholeBytes),
                  m_Data.end());
  m_Data = std::move(arranged);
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

std::string CSave::FaultOfImage(const std::vector<uint8_t>& image, const CSaveSchema* schema) {
  if (!IsWholeImage(image)) return "its chunks do not fill it";
  const uint8_t* data = image.data();
  const size_t size = image.size() - kTrailerSize;
  // Every save is written with its version last: without it the file was never finished, or has
  // lost its end.
  if (!FindChunkIn(data, size, kVersionChunk)) return "it has no \"savever\" chunk (it was never finished)";
  return schema ? schema->CheckContent(data, size) : "";
}

bool CSave::LoadFromMemory(const void* bytes, size_t size) {
  m_Valid = 0;
  if (!bytes || size == 0 || size > kMaxFileBytes) return false;
  const auto* begin = static_cast<const uint8_t*>(bytes);
  return Adopt(std::vector<uint8_t>(begin, begin + size), "");
}

bool CSave::Refuse(std::string why) {
  m_Refusal = std::move(why);
  if (platform::ISystemUI* ui = platform::P().ui) ui->Log("Save: %s", m_Refusal.c_str());
  return false;
}

bool CSave::LoadFromDisk(const char* path) {
  FinishBackgroundSave();
  m_Valid = 0;
  m_Refusal.clear();
  std::vector<uint8_t> image;
  if (path) return ReadDisk(path, image) && Adopt(std::move(image), path);
  platform::IFileSystem* files = platform::P().files;
  if (!files) return false;

  // A kill in the middle of a save leaves the new copy in ".tmp" or the last one in ".old".
  const char* const candidates[] = {kSavePath, kTempPath, kBackupPath};
  const char* damaged = nullptr;
  for (const char* candidate : candidates) {
    const std::string real = CFileUtils::GetPlatformPath(candidate);
    if (!files->Occupied(real)) continue;
    // Something that cannot be read may still be the player's park: it is never taken for no save.
    if (files->Size(real) > kMaxFileBytes) {
      if (platform::ISystemUI* ui = platform::P().ui)
        ui->Log("Save: %s is not used: it is larger than any save (%llu bytes)", candidate,
                static_cast<unsigned long long>(files->Size(real)));
      continue;
    }
    if (!files->Exists(real) || !ReadReal(*files, real, image))
      return Refuse("cannot read " + real + " (" + (files->Exists(real) ? "a read error" : "not a file") +
                    "): mend its permissions or move it aside to start; the save folder is left as it is");
    // What a newer build stored would be lost if this build wrote the save again.
    if (const uint32_t version =
            SavedVersionIn(image.data(), image.size() - std::min<size_t>(image.size(), kTrailerSize));
        version > m_CurrentVersion)
      return Refuse(real + " holds save version " + std::to_string(version) +
                    ", written by a newer build; this build is older (it reads up to version " +
                    std::to_string(m_CurrentVersion) +
                    "): play it with the newer build; the save folder is left as it is");
    const std::string fault = FaultOfImage(image, m_Schema);
    if (fault.empty()) return Adopt(std::move(image), candidate);
    if (platform::ISystemUI* ui = platform::P().ui)
      ui->Log("Save: %s is not used: %s", candidate, fault.c_str());
    if (!damaged && image.size() > kTrailerSize) damaged = candidate;
  }
  // Only damaged copies: load as much of the best one as is safe, and keep it aside. The save file
  // itself is kept aside by the first save over it; a copy would be rotated away, so it goes now.
  if (!damaged || !ReadDisk(damaged, image)) return false;
  if (std::strcmp(damaged, kSavePath) != 0)
    files->WriteAll(CFileUtils::GetPlatformPath(kDamagedPath), image.data(), image.size());
  if (platform::ISystemUI* ui = platform::P().ui)
    ui->Log("Save: no whole copy; %s is read as far as it holds, and kept as %s", damaged, kDamagedPath);
  return Adopt(std::move(image), damaged);
}

bool CSave::Fail(const char* error, bool showErrors) {
  m_LastError = error;
  if (showErrors && platform::P().ui) platform::P().ui->MessageBox(error, kFileErrorTitle);
  return false;
}

bool CSave::TakeImage(bool writeVersion, std::vector<uint8_t>& image) {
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
  image = m_Data;
  image.insert(image.end(), m_Reserved, m_Reserved + kTrailerSize);
  return true;
}

bool CSave::SaveToDisk(const char* path, bool showErrors, bool writeVersion) {
  // A write still running away from this thread goes first: the files are written in order.
  FinishBackgroundSave();
  std::vector<uint8_t> image;
  if (!TakeImage(writeVersion, image)) return false;
  platform::IFileSystem* files = platform::P().files;
  if (!files) return Fail("Unable to open file for writing.", showErrors);
  if (path) {
    const std::string real = CFileUtils::GetPlatformPath(path);
    std::vector<uint8_t> back;
    const bool written = !real.empty() && files->WriteAll(real, image.data(), image.size()) &&
                         ReadReal(*files, real, back) && back == image;
    return written || Fail("Could not write save file.", showErrors);
  }
  const std::string error = WriteToDisk(*files, PrepareDiskWrite(std::move(image)));
  return error.empty() || Fail(error.c_str(), showErrors && error != "stopped");
}

#ifdef __EMSCRIPTEN__
// A page without cross-origin isolation has no threads: the writer does its work at once, on the
// main thread, and is then joined like a thread that has finished.
struct SInlineWriter {
  bool m_Ran = false;
  SInlineWriter() = default;
  template <class Work>
  explicit SInlineWriter(Work&& work) : m_Ran(true) {
    work();
  }
  bool joinable() const { return m_Ran; }
  void join() { m_Ran = false; }
};
using WriterThread = SInlineWriter;
#else
using WriterThread = std::thread;
#endif

struct CSave::SWriter {
  std::mutex m_Mutex;
  WriterThread m_Thread;
  bool m_Finished = false;
  std::string m_Error;
  std::unique_ptr<SDiskWrite> m_Waiting;
};

CSave::CSave(CSave&&) noexcept = default;

bool CSave::SaveToDiskInBackground(bool writeVersion) {
  std::vector<uint8_t> image;
  if (!TakeImage(writeVersion, image)) return false;
  platform::IFileSystem* files = platform::P().files;
  if (!files) return Fail("Unable to open file for writing.", false);
  SDiskWrite write = PrepareDiskWrite(std::move(image));
  if (!m_Writer) m_Writer = std::make_unique<SWriter>();
  std::lock_guard<std::mutex> lock(m_Writer->m_Mutex);
  if (m_Writer->m_Thread.joinable()) {
    // The newest image replaces any older one still waiting: the disk only needs the last.
    m_Writer->m_Waiting = std::make_unique<SDiskWrite>(std::move(write));
    return true;
  }
  StartWriter(*m_Writer, *files, std::move(write));
  return true;
}

void CSave::StartWriter(SWriter& writer, platform::IFileSystem& files, SDiskWrite write) {
  writer.m_Finished = false;
  writer.m_Thread = WriterThread([&writer, &files, write = std::move(write)] {
    std::string error = WriteToDisk(files, write);
    std::lock_guard<std::mutex> lock(writer.m_Mutex);
    writer.m_Error = std::move(error);
    writer.m_Finished = true;
  });
}

void CSave::CollectWriter() {
  m_Writer->m_Thread.join();
  std::lock_guard<std::mutex> lock(m_Writer->m_Mutex);
  m_LastError = m_Writer->m_Error;
  m_Writer->m_Finished = false;
  if (!m_Writer->m_Waiting) return;
  std::unique_ptr<SDiskWrite> next = std::move(m_Writer->m_Waiting);
  if (platform::IFileSystem* files = platform::P().files) StartWriter(*m_Writer, *files, std::move(*next));
}

bool CSave::PollBackgroundSave(bool& saved) {
  if (!m_Writer) return false;
  {
    std::lock_guard<std::mutex> lock(m_Writer->m_Mutex);
    if (!m_Writer->m_Thread.joinable() || !m_Writer->m_Finished) return false;
  }
  CollectWriter();
  saved = m_LastError.empty();
  return true;
}

bool CSave::FinishBackgroundSave() {
  if (!m_Writer) return m_LastError.empty();
  // Each collection may start the waiting image: wait until none is left.
  while (m_Writer->m_Thread.joinable()) CollectWriter();
  return m_LastError.empty();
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
  platform::IFileSystem* files = platform::P().files;
  if (!files) return false;
  // Anything under a save's name counts, a file that cannot be read included.
  for (const char* path : {kSavePath, kTempPath, kBackupPath})
    if (files->Occupied(CFileUtils::GetPlatformPath(path))) return true;
  return false;
}

void CSave::RegisterAfterLoad(void* user, AfterLoadFunc function) {
  if (function) m_AfterLoad.emplace_back(user, function);
}

void CSave::RegisterBeforeSave(void* user, BeforeSaveFunc function) {
  if (function) m_BeforeSave.emplace_back(user, function);
}

}  // namespace Quorvane
