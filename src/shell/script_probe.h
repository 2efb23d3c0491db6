#pragma once
// The game's answers to a run's script: the state, quest, dialog, day and online (social map, mail)
// events its waits name, and the interface nodes its taps name by path ("hud/sidemenu/bt_shop": each
// name a node inside the one before, the first one a registered tree or any node in one).
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/script_probe.h"

class CGameScriptProbe : public platform::IScriptProbe {
 public:
  // "check prompt UID": a quest step must be done this soon after its instruction.
  static constexpr double kPromptSeconds = 30;

  Answer Holds(const std::string& event, const std::string& argument, bool first) override;
  Answer FindNode(const std::string& path, Box& box) override;

 private:
  Answer Quest(const std::string& uid, bool done);
  Answer DialogUncovered();
  Answer ZoneForSale(const std::string& tile);
  Answer Tile(const std::vector<std::string>& names, Box& box);
  void NoteQuests();

  std::set<std::string> m_SeenQuests;  // quests seen on the list, so that "done" knows they came
  std::map<std::string, double> m_StartedAt, m_DoneAt;  // game seconds
  uint32_t m_DayAtStart = 0;
};
