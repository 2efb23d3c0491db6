#pragma once
// One quest of the folder "quests": its triggers, the advisor's dialogs, its rewards and the
// quests that follow it. Its name is the quest's uid ("quest_start").
#include <cstdint>
#include <string>
#include <vector>

#include "resources/itx_resource.h"

namespace Quorvane {
class CLocalisedText;
}

class CQuestRsc : public Quorvane::CITXResource {
 public:
  static constexpr const char* kClassName = "CQuestRsc";
  static constexpr const char* kFolder = "quests";
  // Each list holds at most this many entries; further lines are ignored.
  static constexpr size_t kMaxListEntries = 4;
  // A cash or AP reward above this is a typing error: the reward is dropped.
  static constexpr int64_t kMaxReward = 1000000;

  enum EType : int32_t { TYPE_NONE = -1, TYPE_TUTO = 0, TYPE_WARN = 1, TYPE_AUTO = 2 };
  // The side-notification button: 1 Eva, 2 Alan, 3 animal, 4 plant, 8 none.
  enum EIcon : int32_t { ICON_EVA = 1, ICON_ALAN = 2, ICON_ANIMAL = 3, ICON_PLANT = 4, ICON_NONE = 8 };

  bool ParseAttribute(Quorvane::CITXParser& parser, const char* attribute) override;

  // The start, end and help texts from their keys, with the tags filled in (the key itself when
  // its text is empty, or without texts); texts already prepared stay.
  void PrepareDialogs(Quorvane::CLocalisedText* texts);
  void ClearDialogs();

  const char* GetUID() const override { return GetName(); }
  uint32_t GetWeak() const { return m_Weak; }
  uint32_t GetStrong() const { return m_Strong; }
  const std::string& GetUnlock() const { return m_Unlock; }
  const std::string& GetItem() const { return m_Item; }
  const std::vector<std::string>& GetAvailable() const { return m_Available; }
  const std::vector<std::string>& GetTriggers() const { return m_Triggers; }
  const std::vector<std::string>& GetNextQuests() const { return m_NextQuests; }
  const std::vector<std::string>& GetSisterQuests() const { return m_SisterQuests; }
  const std::string& GetDialogStartKey() const { return m_DialogStart; }
  const std::string& GetDialogEndKey() const { return m_DialogEnd; }
  const std::string& GetDialogHelpKey() const { return m_DialogHelp; }
  const std::string& GetStartText() const { return m_StartText; }
  const std::string& GetEndText() const { return m_EndText; }
  const std::string& GetHelpText() const { return m_HelpText; }
  bool IsDialogForced() const { return m_DialogForced; }
  int32_t GetIcon() const { return m_Icon; }
  int32_t GetType() const { return m_Type; }
  float GetStartDelay() const { return m_StartDelay; }

 protected:
  ~CQuestRsc() override = default;

 private:
  void ReadListEntry(Quorvane::CITXParser& parser, const char* attribute, std::vector<std::string>& list);
  void ReadReward(Quorvane::CITXParser& parser, const char* attribute, uint32_t& reward);

  uint32_t m_Weak = 0;
  uint32_t m_Strong = 0;
  uint32_t m_Popularity = 0;
  std::string m_Unlock, m_Item;
  std::vector<std::string> m_Available, m_Triggers, m_NextQuests, m_SisterQuests;
  std::string m_DialogStart, m_DialogEnd, m_DialogHelp;
  std::string m_StartText, m_EndText, m_HelpText;
  bool m_DialogForced = false;
  int32_t m_Icon = ICON_NONE;
  int32_t m_Type = TYPE_NONE;
  float m_StartDelay = 0;
  bool m_FlurryLoggable = false;
};

// Registers "CQuestRsc" with the ITX factory; once at start, before the data set loads.
void RegisterQuestResources();
