#pragma once
// The command line and the input script of a run. Parsing is shared so that tests can check it.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform {

struct ScriptEvent {
  enum class Kind {
    Tap,
    Down,
    Move,
    Up,
    Key,
    Press,
    Release,
    Wheel,
    Text,
    Screenshot,
    Quit,
    Drag,
    Wait,
    Check
  };
  // A line without a frame number is played in turn: after the line before it is done.
  bool inTurn = false;
  int line = 0;  // in the script file
  int64_t frame = 0;
  Kind kind = Kind::Tap;
  int id = 0;
  float x = 0, y = 0;      // window pixels, origin top left, y down (as a user reads a screenshot)
  int keyCode = 0;         // for Key, Press and Release
  float wheel = 0;         // notches; positive = up
  std::string text;        // Text: the typed text; Screenshot: the file; Wait, Check: the event
  std::string node;        // Tap, Drag: the named node ("hud/sidemenu/bt_shop") instead of X Y
  std::string argument;    // Wait, Check
  float toX = 0, toY = 0;  // Drag: where it ends
  float timeout = 30;      // Wait, and a Tap of a node that is not shown yet: seconds at 60 frames
};

struct RunOptions {
  std::string dataDir;
  std::string homeDir;
  int width = 1280, height = 720;
  bool fullscreen = false;
  bool headless = false;
  int64_t frames = -1;  // -1: until quit
  bool fixedStep = false;
  std::optional<uint32_t> seed;
  std::string language;
  std::string scriptFile;
  std::string recordFile;           // --record: the run's input is written there as a script
  std::string frameTimesFile;       // --frame-times: one line per frame with its update and draw times
  std::string state;                // --state: the first game state (empty: the game's own start)
  std::string server;               // --server: the game server to play online with (empty: offline)
  std::vector<ScriptEvent> script;  // from --script and --screenshot, sorted by frame
  bool park = false;                // start in the player's park
  bool samplePark = false;          // with --park: a small ready park when none is saved
  bool showVersion = false, showHelp = false;
  std::vector<std::string> command;  // a sub-command such as "save dump FILE"
};

struct ParseResult {
  bool ok = true;
  std::string error;  // one line
};

// Key names of the script: back, menu, home, left, right, up, down, enter, backspace, tab.
int KeyCodeByName(const std::string& name);
// The script's name of an engine key code; empty for a key the script cannot name.
std::string KeyNameByCode(int code);

ParseResult ParseCommandLine(int argc, const char* const* argv, RunOptions& out);
// Whether frames wait for the wall clock. A window always does, a fixed step only fixes what the
// clocks advance: a player recording a run must see the game at its own speed. Headless races.
bool PacedByWallClock(const RunOptions& options);
// Reads script lines into out; errors name the file and the line.
ParseResult ParseScript(const std::string& text, const std::string& fileName, std::vector<ScriptEvent>& out);
std::string HelpText();

}  // namespace platform
