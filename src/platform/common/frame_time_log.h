#pragma once
// --frame-times: one line per frame, "frame update_us draw_us", for anyone measuring a run.
#include <cstdint>
#include <cstdio>
#include <string>

namespace platform {

class FrameTimeLog {
 public:
  FrameTimeLog() = default;
  FrameTimeLog(const FrameTimeLog&) = delete;
  FrameTimeLog& operator=(const FrameTimeLog&) = delete;
  ~FrameTimeLog() { Close(); }

  // False with the reason when the file cannot be written; an empty path logs nothing.
  bool Open(const std::string& path, std::string* why);
  bool IsOpen() const { return m_file != nullptr; }
  void Add(int64_t frame, int64_t updateMicros, int64_t drawMicros);
  void Close();

 private:
  std::FILE* m_file = nullptr;
};

}  // namespace platform
