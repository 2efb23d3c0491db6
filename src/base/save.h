#pragma once
// One save in memory: chunks back to back in the order first added, written to disk with a
// trailer of 20 zero bytes. The default file is written through a temporary copy that is synced and
// read back before it replaces the save, so that a whole save is on disk at every moment.
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/chunk.h"

namespace platform {
class IFileSystem;
}

namespace Quorvane {

class CSaveSchema;

class CSave {
 public:
  typedef bool (*AfterLoadFunc)(void* user, CSave* save);
  typedef void (*BeforeSaveFunc)(void* user, CSave* save);

  static constexpr const char* kSavePath = "ram://savegame.dat";
  static constexpr const char* kTempPath = "ram://savegame.tmp";
  static constexpr const char* kBackupPath = "ram://savegame.old";
  // A damaged save kept aside before the first save over it.
  static constexpr const char* kDamagedPath = "ram://savegame.bad";
  static constexpr const char* kVersionChunk = "savever";
  static constexpr uint32_t kTrailerSize = 20;
  // Larger files are refused unread; a cut chunk is padded with at most kMaxPadBytes zeros.
  static constexpr uint64_t kMaxFileBytes = 64u << 20;
  static constexpr uint64_t kMaxPadBytes = 1u << 20;

  // The steps of the default SaveToDisk, for the crash test hook.
  enum ESaveStep {
    SAVE_STEP_STALE_TEMP_DELETED = 1,
    SAVE_STEP_TEMP_WRITTEN,
    SAVE_STEP_TEMP_VERIFIED,
    SAVE_STEP_BACKUP_WRITTEN,
    SAVE_STEP_RENAMED,
    SAVE_STEP_COUNT = SAVE_STEP_RENAMED
  };
  // Tests only: called after each step; answering true stops the save there, as a kill would.
  static bool (*s_TestStopAfterStep)(int step);

  CSave(bool readOnly, uint32_t currentVersion);
  // Waits for a background write still running.
  ~CSave();
  CSave(const CSave&) = delete;
  CSave& operator=(const CSave&) = delete;
  CSave(CSave&&) noexcept;
  CSave& operator=(CSave&&) = delete;

  // The first whole chunk of that name, or null. Valid until the data changes.
  const SSaveChunk* FindChunk(const char* name) const;
  // Replaces the chunk of the same name in place (replace set) or appends; empty chunks are ignored.
  void AddChunk(const SSaveChunk* chunk, bool replace);
  // Puts the chunks of those names first, in that order; the others follow in the order they had.
  void Arrange(std::initializer_list<const char*> order);
  bool HasData() const { return !m_Data.empty(); }
  int CheckSum() const { return m_Valid; }
  // True when the chunks fill the data exactly. Otherwise the data is mended and false answered: a
  // cut chunk is padded with zeros (up to kMaxPadBytes), a cut header or a larger claim is cut off.
  bool CheckSize();

  // Null path: the default file. False on any failure (nothing is written for a read-only save or
  // data of 20 bytes or less); the previous save then survives on disk, and GetLastError says why.
  bool SaveToDisk(const char* path, bool showErrors, bool writeVersion);
  // The default file written away from the game's thread, with the same safety: the image is taken
  // now, the disk work runs on a worker. While one write runs, a newer image waits (replacing any
  // older one waiting). False, with GetLastError, when there was nothing to take.
  bool SaveToDiskInBackground(bool writeVersion);
  // Collects a finished background write: true when one finished since the last call, with its
  // success in `saved` (GetLastError says why not); the waiting image, if any, starts then.
  bool PollBackgroundSave(bool& saved);
  // Waits until every background write, the waiting one included, is on disk; true when the last
  // succeeded (or none ran).
  bool FinishBackgroundSave();
  // Why the last SaveToDisk failed; "" after one that succeeded.
  const std::string& GetLastError() const { return m_LastError; }
  // Null path: the start-up load. The first whole file among ".dat", ".tmp" and ".old"; a damaged
  // one only when none is whole. True when the data is whole and every after-load callback agreed.
  // A file that is there but cannot be read, or that a newer build wrote, stops the load at once:
  // nothing is loaded and GetRefusal says why (the save folder must then be left as it is).
  bool LoadFromDisk(const char* path);
  // Why the last start-up load refused the save folder ("" when it did not).
  const std::string& GetRefusal() const { return m_Refusal; }
  // The game's records: a file whose required records do not read is not whole. It also keeps such
  // a file from ever replacing the backup. Null: chunks are all that is checked.
  void SetSchema(const CSaveSchema* schema) { m_Schema = schema; }
  // Loads a file image (chunks and trailer) from memory, as LoadFromDisk does with a file.
  bool LoadFromMemory(const void* bytes, size_t size);
  // The chunk data as Base64 (no trailer), allocated with malloc; null without data or when invalid.
  char* SaveToB64(uint32_t* length);
  // Accepts only a text that decodes and whose chunks fill it exactly; otherwise the data is kept.
  bool LoadFromB64(const char* text);
  // Whether anything stands under the name of the save or one of its copies.
  bool Exists() const;

  void RegisterAfterLoad(void* user, AfterLoadFunc function);
  void RegisterBeforeSave(void* user, BeforeSaveFunc function);
  void Update() {}

  // Set by the park's writer once the park is in the current format.
  void SetUpgradeFlag() { m_Upgrade = true; }
  bool GetUpgradeFlag() const { return m_Upgrade; }
  uint32_t GetLoadedVersion() const { return m_LoadedVersion; }
  uint32_t GetCurrentVersion() const { return m_CurrentVersion; }
  bool IsReadOnly() const { return m_ReadOnly; }
  const uint8_t* GetData() const { return m_Data.data(); }
  size_t GetDataSize() const { return m_Data.size(); }
  // The file the last LoadFromDisk read ("" when none).
  const std::string& GetLoadedFile() const { return m_LoadedFile; }

  // True when the file image holds whole chunks and a zero trailer.
  static bool IsWholeImage(const std::vector<uint8_t>& image);
  // The one judgement of a file image, for the loader, the backup and the save tools alike: what
  // keeps it from being a whole save ("" when nothing does). Whole chunks, a zero trailer, the
  // version chunk that ends every save, and the records the schema asks for.
  static std::string FaultOfImage(const std::vector<uint8_t>& image, const CSaveSchema* schema);
  // Mends data as CheckSize describes.
  static bool CheckSizeOf(std::vector<uint8_t>& data);

 private:
  bool Adopt(std::vector<uint8_t> image, const std::string& from);
  bool ContentIsWhole() const;
  bool RunAfterLoad(bool whole);
  void ReadVersion();
  bool Refuse(std::string why);
  bool Fail(const char* error, bool showErrors);
  // The before-save callbacks, the version chunk and the file image; false when nothing to write.
  bool TakeImage(bool writeVersion, std::vector<uint8_t>& image);
  struct SDiskWrite;
  SDiskWrite PrepareDiskWrite(std::vector<uint8_t> image) const;
  static std::string WriteToDisk(platform::IFileSystem& files, const SDiskWrite& write);
  struct SWriter;
  // Under the writer's mutex.
  static void StartWriter(SWriter& writer, platform::IFileSystem& files, SDiskWrite write);
  // Takes the result of a writer that has ended, and starts the image waiting for it.
  void CollectWriter();

  bool m_ReadOnly;
  uint32_t m_CurrentVersion;
  uint32_t m_LoadedVersion;
  std::vector<uint8_t> m_Data;
  uint8_t m_Reserved[kTrailerSize] = {};
  int m_Valid = 1;
  bool m_Upgrade = false;
  std::vector<std::pair<void*, AfterLoadFunc>> m_AfterLoad;
  std::vector<std::pair<void*, BeforeSaveFunc>> m_BeforeSave;
  std::string m_LoadedFile;
  std::string m_LastError;
  std::string m_Refusal;
  const CSaveSchema* m_Schema = nullptr;
  // The background writer, made on first use; apart, so that a save can move while it runs.
  std::unique_ptr<SWriter> m_Writer;
};

}  // namespace Quorvane
