/*
 * Writes frame timings as text lines to an optional file: Open starts a log, Add appends to it and
 * Close ends it; with no file open, Add does nothing.
 */
#include "platform/common/frame_time_log.h"

#include <cerrno>
#include <cinttypes>
#include <cstring>

namespace platform {

bool FrameTimeLog::Open(const std::string& path, std::string* why) {
  // Closing first means an empty path also ends a log that was running.
  Close();
  if (path.empty()) return true;
  m_file = std::fopen(path.c_str(), "w");
  if (!m_file && why) *why = std::strerror(errno);
  return m_file != nullptr;
}

void FrameTimeLog::Add(int64_t frame, int64_t updateMicros, int64_t drawMicros) {
  if (m_file) std::fprintf(m_file, "%" PRId64 " %" PRId64 " %" PRId64 "\n", frame, updateMicros, drawMicros);
}

void FrameTimeLog::Close() {
  if (m_file) std::fclose(m_file);
  m_file = nullptr;
}

}  // namespace platform
