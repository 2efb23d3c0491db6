// The application entry: reads the command line, runs a tool sub-command or starts the engine
// with the game's application delegate.
#include <cstdlib>
#include <iostream>
#include <string>

#include "base/save_dump.h"
#include "platform/common/posix_file_system.h"
#include "platform/common/run_options.h"
#include "platform/sdl/sdl_engine.h"
#include "shell/app_delegate.h"
#include "shell/game.h"

namespace {

// The exit status of a run whose last save failed, so that a script notices the lost progress.
constexpr int kLastSaveFailedStatus = 3;

// The save file of this machine's profile, or of --home.
std::string DefaultSavePath(const platform::RunOptions& options) {
  const platform::DirectoryLayout layout =
      options.homeDir.empty()
          ? platform::PosixFileSystem::XdgLayout("", MENAGERIE_PACKAGE_NAME, std::getenv("XDG_DATA_HOME"),
                                                 std::getenv("XDG_CACHE_HOME"), std::getenv("HOME"))
          : platform::PosixFileSystem::HomeLayout("", options.homeDir);
  return layout.save + "savegame.dat";
}

// "save dump [FILE]" prints what a save holds, the game's records by key; "save check [FILE]" says whether
// it is whole and its profile reads.
int RunSubCommand(const platform::RunOptions& options) {
  const std::vector<std::string>& words = options.command;
  if (words[0] == "save" && words.size() >= 2 && words.size() <= 3 &&
      (words[1] == "dump" || words[1] == "check")) {
    const std::string path = words.size() == 3 ? words[2] : DefaultSavePath(options);
    if (words[1] == "dump") return Quorvane::DumpSave(path, std::cout, &CGame::SaveSchema());
    return Quorvane::CheckSave(path, std::cout, &CGame::SaveSchema());
  }
  std::cerr << "menagerie: unknown command '";
  for (size_t i = 0; i < words.size(); ++i) std::cerr << (i ? " " : "") << words[i];
  std::cerr << "' (see --help)\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  platform::RunOptions options;
  platform::ParseResult parsed = platform::ParseCommandLine(argc, argv, options);
  if (!parsed.ok) {
    std::cerr << "menagerie: " << parsed.error << "\n";
    return 2;
  }
  if (options.showHelp) {
    std::cout << platform::HelpText();
    return 0;
  }
  if (options.showVersion) {
    std::cout << "menagerie " << MENAGERIE_VERSION << "\n";
    return 0;
  }
  if (!options.command.empty()) return RunSubCommand(options);

  const char* firstState = options.park ? CGame::kParkState : CGame::kFirstState;
  if (!options.state.empty()) {
    const std::string& name = options.state;
    if (name != "splash" && name != "mainmenu" && name != CGame::kParkState &&
        name != CGame::kEngineTestState) {
      std::cerr << "menagerie: unknown state '" << name << "' (splash, mainmenu, map or enginetest)\n";
      return 2;
    }
    firstState = name.c_str();
  }
  CAppDelegate delegate(firstState, options.samplePark);
  const int status = platform::RunSdl(options, delegate);
  return status == 0 && g_LastSaveFailed ? kLastSaveFailedStatus : status;
}
