/*
 * Turns the words of the command line and the text of an input script into a RunOptions whose
 * events are sorted by frame. ParseCommandLine walks argv first and reads the script file only
 * after the last option, passing its text to ParseScript, which hands one line at a time to
 * ParseScriptLine. Errors travel up as text: a line's message gains the file name and line number
 * in ParseScript and comes out as a ParseResult. The key table serves both directions, from script
 * name to code and back. No state outlives a call; results go into the caller's out parameters.
 */
#include "platform/common/run_options.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <filesystem>
#include <sstream>
#include <string_view>

#include "platform/input.h"
#include "platform/regular_file.h"

namespace platform {

namespace {

// A script is typed or generated for a test run; anything larger is not one.
constexpr uint64_t kMaxScriptBytes = 16u << 20;
// What the script's words are split on; a line holding only these is blank.
constexpr char kWhiteSpace[] = " \t\n\v\f\r";

// The whole text must be the number: from_chars skips no leading blanks and takes no leading plus
// sign, and a value that does not fit T sets ec. For "12x" it stops at the x, so ptr differs from
// end and the answer is false although out already holds 12. Read out only after a true answer.
template <typename T>
bool ParseNumber(const std::string& text, T& out) {
  if (text.empty()) return false;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end;
}

// Splits at the first x, so "1280x720" gives 1280 and 720, while "1280x720x2" leaves "720x2" for
// the height and is refused. Both sides must lie in 1 to 16384. The locals a and b keep w and h
// untouched until both numbers have passed.
bool ParseSize(const std::string& text, int& w, int& h) {
  size_t x = text.find('x');
  if (x == std::string::npos) return false;
  int a = 0, b = 0;
  if (!ParseNumber(text.substr(0, x), a) || !ParseNumber(text.substr(x + 1), b)) return false;
  if (a <= 0 || b <= 0 || a > 16384 || b > 16384) return false;
  w = a, h = b;
  return true;
}

// The size test asks for at least one character before the ending: "a.png" passes, ".png" alone
// does not. The comparison is case-sensitive, so "a.PNG" is refused.
bool EndsWithPng(const std::string& file) {
  return file.size() > 4 && file.ends_with(".png");
}

ParseResult Fail(std::string message) {
  return {false, std::move(message)};
}

// The words up to a comment ("#"); "#name" right after "tap" or "drag" names a node instead.
std::vector<std::string> Words(const std::string& line) {
  std::vector<std::string> words;
  // Takes "#" as the start of a word only straight after "tap" or "drag" and with a non-blank
  // character behind it. In "tap #hud/x # note" the first "#" passes; the second follows the word
  // "#hud/x", so the line ends there. A "#" inside a word is never looked at, since the test runs
  // only where a word begins.
  auto namesNode = [&](size_t at) {
    return !words.empty() && (words.back() == "tap" || words.back() == "drag") && at + 1 < line.size() &&
           std::string_view(kWhiteSpace).find(line[at + 1]) == std::string_view::npos;
  };
  for (size_t at = line.find_first_not_of(kWhiteSpace);
       at != std::string::npos && (line[at] != '#' || namesNode(at));
       at = line.find_first_not_of(kWhiteSpace, at)) {
    // The last word has no white space after it, so find_first_of answers npos; the min turns that
    // into the end of the line.
    const size_t end = std::min(line.find_first_of(kWhiteSpace, at), line.size());
    words.push_back(line.substr(at, end - at));
    at = end;
  }
  return words;
}

// One script line (no comment, not blank) into event; answers an error text or "".
std::string ParseScriptLine(const std::string& line, ScriptEvent& event) {
  // The caller must have skipped blank and comment lines, because w[0] is read below without a
  // check that a word exists.
  std::vector<std::string> w = Words(line);
  // A line that starts with its command is played in turn, after the lines before it.
  event.inTurn = !w[0].empty() && std::isalpha(static_cast<unsigned char>(w[0][0]));
  // The added "0" gives both forms the same layout: the command is in w[1] and its arguments start
  // at w[2]. It also leaves event.frame at 0, which keeps lines played in turn in their written
  // order through the later stable sorts.
  if (event.inTurn) w.insert(w.begin(), "0");
  if (!ParseNumber(w[0], event.frame) || event.frame < 0) return "bad frame number '" + w[0] + "'";
  if (w.size() < 2) return "missing command after the frame number";
  const std::string& command = w[1];
  const size_t args = w.size() - 2;
  // Answers the usage error, or "" when the number of words after the command is right. The
  // branches store it in error and return it when it is not empty, before they index w, so w[2]
  // and beyond are only read once they exist.
  auto count = [&](size_t wanted, const char* usage) -> std::string {
    if (args != wanted) return "'" + command + "' takes " + usage;
    return "";
  };
  auto number = [&](size_t index, float& out) { return ParseNumber(w[index], out); };
  std::string error;
  // Stores the path without its "#" and answers true, or leaves event.node alone and answers
  // false. A non-empty event.node is what later tells the player to look up a position instead of
  // using x and y.
  auto node = [&](size_t index) {
    if (w[index].size() < 2 || w[index][0] != '#') return false;
    event.node = w[index].substr(1);
    return true;
  };
  // These three have no numbered form. A tap of a node has both: "40 tap #a/b" and "tap #a/b" are
  // each accepted below.
  const bool inTurnOnly = command == "wait" || command == "check" || command == "drag";
  if (inTurnOnly && !event.inTurn)
    return "'" + command + "' of this form takes no frame number: it is played in turn";
  // A single argument means a node. In turn, "tap 5" comes here too and gets the message that
  // names both forms; "7 tap 5" falls through to the plain tap branch, which asks for X Y.
  if (command == "tap" && args == 1 && (event.inTurn || w[2][0] == '#')) {
    event.kind = ScriptEvent::Kind::Tap;
    if (!node(2)) return "'tap' takes X Y or #NODE/PATH";
  } else if (command == "drag") {
    event.kind = ScriptEvent::Kind::Drag;
    // The count of words picks the form: "drag #a/b 10 20" has three arguments, with the end point
    // in w[3] and w[4], and "drag 1 2 10 20" has four. Three arguments without a node name end in
    // the usage error.
    if (args == 3 && node(2)) {
      if (!number(3, event.toX) || !number(4, event.toY)) return "bad end point in 'drag'";
    } else if (args == 4) {
      if (!number(2, event.x) || !number(3, event.y) || !number(4, event.toX) || !number(5, event.toY))
        return "bad coordinates in 'drag'";
    } else {
      return "'drag' takes X Y TO_X TO_Y or #NODE TO_X TO_Y";
    }
  } else if (command == "wait" || command == "check") {
    event.kind = command == "wait" ? ScriptEvent::Kind::Wait : ScriptEvent::Kind::Check;
    std::vector<std::string> rest(w.begin() + 2, w.end());
    // A last word of a number and "s" is the time-out of a wait.
    const std::string last = rest.empty() ? "" : rest.back();
    // For "wait day 10s" the last word becomes a time-out of 10 and is dropped, leaving "day" as
    // the event. At least two words are needed, so the event name itself is never taken for a
    // time-out. A leading minus is let in so that "-1s" is refused as a bad time-out instead of
    // passing as an argument. A check has no time-out and keeps such a word as its argument.
    if (command == "wait" && rest.size() > 1 && last.size() > 1 && last.back() == 's' &&
        (std::isdigit(static_cast<unsigned char>(last[0])) || last[0] == '-')) {
      if (!ParseNumber(last.substr(0, last.size() - 1), event.timeout) || event.timeout <= 0)
        return "bad time-out '" + last + "'";
      rest.pop_back();
    }
    if (rest.empty() || rest.size() > 2)
      return "'" + command + "' takes EVENT [ARGUMENT]" + (command == "wait" ? " [SECONDSs]" : "");
    // The event name is not verified here, so a misspelt one is only reported when the line is
    // played and the probe does not know it.
    event.text = rest[0];
    if (rest.size() == 2) event.argument = rest[1];
  } else if (command == "tap") {
    event.kind = ScriptEvent::Kind::Tap;
    if (!(error = count(2, "X Y")).empty()) return error;
    if (!number(2, event.x) || !number(3, event.y)) return "bad coordinates in 'tap'";
  } else if (command == "down" || command == "move" || command == "up") {
    event.kind = command == "down"   ? ScriptEvent::Kind::Down
                 : command == "move" ? ScriptEvent::Kind::Move
                                     : ScriptEvent::Kind::Up;
    if (!(error = count(3, "ID X Y")).empty()) return error;
    // Touch ids run from 0 to 9, and the same id ties a down to its moves and its up.
    if (!ParseNumber(w[2], event.id) || event.id < 0 || event.id > 9) return "bad touch id '" + w[2] + "'";
    if (!number(3, event.x) || !number(4, event.y)) return "bad coordinates in '" + command + "'";
  } else if (command == "key" || command == "press" || command == "release") {
    // "key" presses and releases a frame later; "press" and "release" hold a key between them.
    event.kind = command == "key"     ? ScriptEvent::Kind::Key
                 : command == "press" ? ScriptEvent::Kind::Press
                                      : ScriptEvent::Kind::Release;
    if (!(error = count(1, "a key name")).empty()) return error;
    event.keyCode = KeyCodeByName(w[2]);
    // KeyCodeByName answers -1 for a name it does not know, so a key code in the table must not be
    // negative or its name would be refused here.
    if (event.keyCode < 0) return "unknown key '" + w[2] + "'";
  } else if (command == "wheel") {
    event.kind = ScriptEvent::Kind::Wheel;
    if (!(error = count(1, "D (notches)")).empty()) return error;
    if (!number(2, event.wheel)) return "bad wheel notches '" + w[2] + "'";
  } else if (command == "text") {
    event.kind = ScriptEvent::Kind::Text;
    // The rest of the line after one separator, kept as typed (comments included).
    size_t at = line.find("text") + 4;
    // Only a number and white space can stand before the command, so the first "text" in the line
    // is the command and at is the index just past it. One separator is skipped and the rest is
    // kept: "7 text  hi #1", with two spaces, types " hi #1".
    event.text = at < line.size() ? line.substr(at + 1) : "";
    if (event.text.empty()) return "'text' takes the text to type";
  } else if (command == "screenshot") {
    event.kind = ScriptEvent::Kind::Screenshot;
    if (!(error = count(1, "FILE.png")).empty()) return error;
    event.text = w[2];
    if (!EndsWithPng(event.text)) return "screenshot file '" + event.text + "' does not end with .png";
  } else if (command == "quit") {
    event.kind = ScriptEvent::Kind::Quit;
    if (!(error = count(0, "no arguments")).empty()) return error;
  } else {
    return "unknown command '" + command + "'";
  }
  return "";
}

}  // namespace

namespace {

// Where two names share a code, the order matters: KeyNameByCode answers the first match, so
// key::Back is named "back" and key::Enter "enter". A new alias belongs after the name that should
// be written out.
const std::pair<const char*, int> kKeys[] = {{"back", key::Back},
                                             {"escape", key::Back},
                                             {"menu", key::Menu},
                                             {"home", key::Home},
                                             {"left", key::Left},
                                             {"right", key::Right},
                                             {"up", key::Up},
                                             {"down", key::Down},
                                             {"enter", key::Enter},
                                             {"return", key::Enter},
                                             {"backspace", key::Backspace},
                                             {"tab", key::Tab},
                                             {"f11", key::F11},
                                             {"delete", key::Delete},
                                             {"i", key::LetterI},
                                             {"r", key::LetterR},
                                             {"s", key::LetterS}};

}  // namespace

// Names match exactly, in lower case as the table has them: "F11" answers -1.
int KeyCodeByName(const std::string& name) {
  for (const auto& [n, code] : kKeys)
    if (name == n) return code;
  return -1;
}

std::string KeyNameByCode(int code) {
  for (const auto& [n, c] : kKeys)
    if (c == code) return n;
  return "";
}

// Events are gathered in a local list and appended to out only when each line has parsed, so a bad
// script leaves out as it was. Events already in out stay ahead of new ones with the same frame.
ParseResult ParseScript(const std::string& text, const std::string& fileName, std::vector<ScriptEvent>& out) {
  std::istringstream in(text);
  std::vector<ScriptEvent> events;
  int number = 0;
  for (std::string line; std::getline(in, line);) {
    // Blank and comment lines count too, so the number in an error matches what a text editor
    // shows.
    ++number;
    // getline strips only the line feed. Without this, the text of a "text" line from a script
    // with CRLF line ends would carry a carriage return.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    size_t first = line.find_first_not_of(kWhiteSpace);
    if (first == std::string::npos || line[first] == '#') continue;
    ScriptEvent event;
    event.line = number;
    std::string error = ParseScriptLine(line.substr(first), event);
    if (!error.empty()) return Fail(fileName + ":" + std::to_string(number) + ": " + error);
    events.push_back(std::move(event));
  }
  out.insert(out.end(), events.begin(), events.end());
  // The sort has to be stable: events of the same frame, such as a down and a move of one finger,
  // must be played in the order they were written.
  std::stable_sort(out.begin(), out.end(),
                   [](const ScriptEvent& a, const ScriptEvent& b) { return a.frame < b.frame; });
  return {};
}

bool PacedByWallClock(const RunOptions& options) {
  return !options.headless;
}

// Stops at the first error, and out then keeps what was read before it. An option given twice
// takes its last value, except --screenshot, which adds one event each time. --help and --version
// only set their flag; the words after them are still parsed and can still fail.
ParseResult ParseCommandLine(int argc, const char* const* argv, RunOptions& out) {
  int i = 1;
  // A leading sub-command: every word before the first option.
  for (; i < argc && argv[i][0] != '-'; ++i) out.command.push_back(argv[i]);
  std::vector<ScriptEvent> screenshots;
  for (; i < argc; ++i) {
    std::string option = argv[i], value;
    bool inlineValue = false;
    // Cuts at the first "=", so "--server=URL?a=b" keeps "URL?a=b" as its value. Only options that
    // start with "--" are split.
    if (size_t eq = option.find('='); option.rfind("--", 0) == 0 && eq != std::string::npos) {
      value = option.substr(eq + 1);
      option.resize(eq);
      inlineValue = true;
    }
    // A switch refuses an inline value, so "--headless=0" is an error rather than being read as
    // on.
    auto flag = [&](bool& target) {
      if (inlineValue) return false;
      target = true;
      return true;
    };
    // Without an inline value the next word is consumed, whatever it starts with, and the loop's
    // own i moves past it. So "--frames -5" reports a bad frame count, not an unknown option.
    auto take = [&]() -> bool {
      if (inlineValue) return true;
      if (i + 1 >= argc) return false;
      value = argv[++i];
      return true;
    };
    const std::string needsValue = "option '" + option + "' needs a value";
    if (option == "--fullscreen") {
      if (!flag(out.fullscreen)) return Fail("option '--fullscreen' takes no value");
    } else if (option == "--headless") {
      if (!flag(out.headless)) return Fail("option '--headless' takes no value");
    } else if (option == "--fixed-step") {
      if (!flag(out.fixedStep)) return Fail("option '--fixed-step' takes no value");
    } else if (option == "--park") {
      if (!flag(out.park)) return Fail("option '--park' takes no value");
    } else if (option == "--sample-park") {
      if (!flag(out.samplePark)) return Fail("option '--sample-park' takes no value");
    } else if (option == "--version") {
      if (!flag(out.showVersion)) return Fail("option '--version' takes no value");
    } else if (option == "--help" || option == "-h") {
      if (!flag(out.showHelp)) return Fail("option '--help' takes no value");
    } else if (option == "--data" || option == "--home" || option == "--lang" || option == "--script" ||
               option == "--record" || option == "--state" || option == "--server" ||
               option == "--frame-times") {
      // An empty value is refused too, as in "--data=", because an empty string in these fields
      // stands for an option that was not given.
      if (!take() || value.empty()) return Fail(needsValue);
      (option == "--data"          ? out.dataDir
       : option == "--home"        ? out.homeDir
       : option == "--lang"        ? out.language
       : option == "--record"      ? out.recordFile
       : option == "--state"       ? out.state
       : option == "--server"      ? out.server
       : option == "--frame-times" ? out.frameTimesFile
                                   : out.scriptFile) = value;
    } else if (option == "--size") {
      if (!take()) return Fail(needsValue);
      if (!ParseSize(value, out.width, out.height))
        return Fail("bad size '" + value + "' (expected WxH, e.g. 1280x720)");
    } else if (option == "--frames") {
      if (!take()) return Fail(needsValue);
      if (!ParseNumber(value, out.frames) || out.frames < 0) return Fail("bad frame count '" + value + "'");
    } else if (option == "--seed") {
      // An unsigned type makes from_chars refuse a minus sign, so the range is 0 to 4294967295.
      // The field is optional, so a seed of 0 differs from no seed.
      uint32_t seed = 0;
      if (!take()) return Fail(needsValue);
      if (!ParseNumber(value, seed)) return Fail("bad seed '" + value + "'");
      out.seed = seed;
    } else if (option == "--screenshot") {
      if (!take()) return Fail(needsValue);
      // Only the first colon separates, so the file name may hold more of them: "120:C:/a.png"
      // means frame 120 and the file "C:/a.png".
      size_t colon = value.find(':');
      ScriptEvent shot;
      shot.kind = ScriptEvent::Kind::Screenshot;
      if (colon == std::string::npos || !ParseNumber(value.substr(0, colon), shot.frame) || shot.frame < 0 ||
          !EndsWithPng(value.substr(colon + 1)))
        return Fail("bad screenshot '" + value + "' (expected FRAME:FILE.png)");
      shot.text = value.substr(colon + 1);
      screenshots.push_back(std::move(shot));
    } else if (option[0] == '-') {
      return Fail("unknown option '" + option + "' (see --help)");
    } else {
      return Fail("unexpected argument '" + option + "' (see --help)");
    }
  }
  if (!out.homeDir.empty()) {
    // Made absolute once: the folders are made from here, and files are found from the package.
    std::error_code ec;
    out.homeDir = std::filesystem::absolute(out.homeDir, ec).string();
    if (ec) return Fail("bad home '" + out.homeDir + "': " + ec.message());
  }
  // Read after the loop, so the place of --script among the other options makes no difference.
  if (!out.scriptFile.empty()) {
    std::vector<uint8_t> bytes;
    std::string why;
    if (!ReadRegularFile(out.scriptFile, kMaxScriptBytes, bytes, &why))
      return Fail("cannot read script '" + out.scriptFile + "': " + why);
    ParseResult script = ParseScript(std::string(bytes.begin(), bytes.end()), out.scriptFile, out.script);
    if (!script.ok) return script;
  }
  // Screenshots go in behind the script's events and the stable sort keeps them there within a
  // frame: for frame 120, the script's input comes before the command line's picture.
  out.script.insert(out.script.end(), screenshots.begin(), screenshots.end());
  std::stable_sort(out.script.begin(), out.script.end(),
                   [](const ScriptEvent& a, const ScriptEvent& b) { return a.frame < b.frame; });
  return {};
}

// The defaults named here, such as 1280x720 and 30 s, are plain text apart from the initializers
// in RunOptions and ScriptEvent. A new option, command or key has to be added here by hand as well
// as in the parser.
std::string HelpText() {
  return "Usage: menagerie [options]\n"
         "       menagerie save dump [FILE] [--home DIR]   print what a save holds\n"
         "       menagerie save check [FILE] [--home DIR]  say whether a save is whole\n"
         "\n"
         "  --data DIR                 the package directory (default: the data next to the program)\n"
         "  --home DIR                 keep the save, cache and temporary files under DIR\n"
         "  --server URL               play online with the game server at URL (https://, or http:// to\n"
         "                             127.0.0.1, localhost or [::1]); kept in the options for later\n"
         "                             runs, where the options panel can switch it off. Without it\n"
         "                             the game is offline and sends nothing\n"
         "  --size WxH                 window size (default 1280x720)\n"
         "  --fullscreen               full screen window\n"
         "  --headless                 no window and no audio; draws off screen\n"
         "  --frames N                 quit after N frames\n"
         "  --fixed-step               every frame advances the clocks by exactly 1/60 s\n"
         "  --seed N                   seed every random generator\n"
         "  --lang CODE                language code such as fr_FR (default: the desktop's)\n"
         "  --park                     start in the player's park (skips the splash and the menus)\n"
         "  --state NAME               start in that state: splash (the default), mainmenu, map, or\n"
         "                             enginetest (the engine's own test scene)\n"
         "  --sample-park              with --park and no saved park: build a small ready park (roads,\n"
         "                             two pens with animals, a stand, toilets, plants, a guardian and\n"
         "                             a gardener) to look at\n"
         "  --script FILE              replay input from FILE\n"
         "  --record FILE              write this run's input to FILE as a script: with --fixed-step and\n"
         "                             the same --seed, --script FILE replays it to the same screenshots\n"
         "  --screenshot FRAME:FILE.png  write a screenshot after frame FRAME (may repeat)\n"
         "  --frame-times FILE         write one line per frame to FILE: the frame number, then the\n"
         "                             microseconds of its update and of its drawing\n"
         "  --version                  print the version and exit\n"
         "  --help                     print this help and exit\n"
         "\n"
         "Script lines: FRAME tap X Y | FRAME tap #NODE/PATH | FRAME down ID X Y | FRAME move ID X Y |\n"
         "  FRAME up ID X Y | FRAME key NAME | FRAME press NAME | FRAME release NAME | FRAME wheel D |\n"
         "  FRAME text STRING | FRAME screenshot FILE.png | FRAME quit\n"
         "  A line without FRAME is played once the line before it is done, and may also be:\n"
         "  tap #NODE/PATH | drag X Y TO_X TO_Y | drag #NODE TO_X TO_Y | wait EVENT [ARG] [SECONDSs] |\n"
         "  check EVENT [ARG] (events: state NAME, quest UID, done UID, dialog, nodialog, day, gift,\n"
         "  page N, selected pen|zone|none, forsale X/Y (the locked zone there can be bought), prompt UID,\n"
         "  frames N, uncovered, popup (the advisor's words or the day's gift), social (the social map\n"
         "  shows, its answers in), mail (a mail waits on the bell's closed list), acked (every mail opened\n"
         "  is acknowledged); nodes: a path of node names such as hud/sidemenu/bt_shop1 or\n"
         "  hud/objectmenu/valid, or tile/X/Y; a wait fails the run after 30 s unless told otherwise)\n"
         "  (window pixels, y down; # starts a comment; keys: back menu home left right up down enter\n"
         "  backspace tab f11 delete i r s)\n"
         "\n"
         "Keys in the park: the mouse taps and drags like a finger; the wheel zooms the park and scrolls\n"
         "  the shop and the inventory; Escape goes back (closes a menu, a panel or a page, cancels a\n"
         "  placement; on the bare park it leaves for the title screen); S the shop; I the inventory;\n"
         "  Tab the race page; Delete sells (or stores) the selected object, as its menu's sell button\n"
         "  does; Enter confirms a placement; R flips the object being placed.\n";
}

}  // namespace platform
