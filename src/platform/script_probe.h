#pragma once
// What a run's script asks the game while it plays: whether something has happened yet ("wait
// state map", "wait dialog", "wait quest quest_help_pen") and where a named node of the interface
// is ("tap #hud/sidemenu/bt_shop"). The engine declares it; the game answers it.
#include <string>

namespace platform {

class IScriptProbe {
 public:
  enum class Answer { Yes, No, Unknown };  // Unknown: the game knows no such event or node
  struct Box {
    float x = 0, y = 0, width = 0, height = 0;  // window pixels, origin top left, y down
  };

  virtual ~IScriptProbe() = default;
  // first is true on the first ask of a script line, so that an event counted from the line
  // ("day": the next day began) can take its start there.
  virtual Answer Holds(const std::string& event, const std::string& argument, bool first) = 0;
  // The node named by a path of node names ("hud/sidemenu/bt_shop"): Yes with its box when it is
  // on screen, No while it is hidden.
  virtual Answer FindNode(const std::string& path, Box& box) = 0;
};

}  // namespace platform
