// The application entry: reads the command line, runs a tool sub-command or starts the engine
// with the game's application delegate.
#include <cstdio>
#include <iostream>

#include "platform/run_options.h"
#include "platform/sdl/sdl_engine.h"
#include "shell/app_delegate.h"

namespace {

int RunSubCommand(const platform::RunOptions& options) {
  std::cerr << "menagerie: unknown command '" << options.command[0] << "' (see --help)\n";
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

  CAppDelegate delegate;
  return platform::RunSdl(options, delegate);
}
