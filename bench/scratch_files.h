#pragma once
// Real files for the benchmarks that write saves: a scratch home and package folder under /tmp,
// served by the POSIX file system as the engine's files, removed at the end.
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/common/posix_file_system.h"
#include "platform/platform.h"

namespace bench_support {

class ScratchFiles {
 public:
  ScratchFiles() {
    char pattern[] = "/tmp/menagerie-bench-XXXXXX";
    m_Root = mkdtemp(pattern) ? pattern : "/tmp/menagerie-bench";
    m_Files = std::make_unique<platform::PosixFileSystem>(
        platform::PosixFileSystem::HomeLayout(m_Root + "/package", m_Root), "bench");
    platform::Platform services;
    services.files = m_Files.get();
    platform::SetPlatform(services);
  }
  ~ScratchFiles() {
    platform::SetPlatform({});
    std::error_code ec;
    std::filesystem::remove_all(m_Root, ec);
  }
  ScratchFiles(const ScratchFiles&) = delete;
  ScratchFiles& operator=(const ScratchFiles&) = delete;

 private:
  std::string m_Root;
  std::unique_ptr<platform::PosixFileSystem> m_Files;
};

}  // namespace bench_support
