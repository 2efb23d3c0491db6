/*
 * Reads a whole file into memory, judging the opened descriptor and not the path, so the file that
 * was checked is the file that is read. Type and size are tested before the first byte is read,
 * and failures leave through Refuse, which empties the output.
 */
#include "platform/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace platform {

namespace {

bool Refuse(std::vector<uint8_t>& out, std::string* why, std::string reason) {
  out.clear();
  if (why) *why = std::move(reason);
  return false;
}

class Descriptor {
 public:
  explicit Descriptor(int fd) : m_fd(fd) {}
  ~Descriptor() {
    if (m_fd >= 0) ::close(m_fd);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int Get() const { return m_fd; }

 private:
  int m_fd;
};

}  // namespace

bool ReadRegularFile(const std::string& path, uint64_t maxBytes, std::vector<uint8_t>& out,
                     std::string* why) {
  out.clear();
  // Without O_NONBLOCK, opening a FIFO waits for a writer that may never come.
  Descriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
  if (file.Get() < 0) return Refuse(out, why, std::strerror(errno));
  struct stat status {};
  if (::fstat(file.Get(), &status) != 0) return Refuse(out, why, std::strerror(errno));
  if (!S_ISREG(status.st_mode)) return Refuse(out, why, "not a regular file");
  const uint64_t size = static_cast<uint64_t>(status.st_size);
  if (size > maxBytes) return Refuse(out, why, "larger than " + std::to_string(maxBytes) + " bytes");

  // One byte more than the file holds, to notice a file that grows while it is read.
  out.resize(static_cast<size_t>(size) + 1);
  size_t have = 0;
  while (have < out.size()) {
    const ssize_t n = ::read(file.Get(), out.data() + have, out.size() - have);
    // A signal that arrived before any data is no failure: the same read is tried again.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return Refuse(out, why, std::strerror(errno));
    if (n == 0) break;
    have += static_cast<size_t>(n);
  }
  // A 10-byte file gets an 11-byte buffer: 11 bytes read mean it grew and is refused, while 7 mean
  // it shrank and those 7 are returned.
  if (have > size) return Refuse(out, why, "changed while it was read");
  out.resize(have);
  return true;
}

}  // namespace platform
