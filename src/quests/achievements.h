#pragma once
// The achievements of the player's own park: one record per achievement resource, the goals of
// those still locked watched every frame, an unlock when all of an achievement's goals have
// resolved, its report to the games service, and the "ACHV" chunk.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "quests/achievement_triggers.h"
#include "sim/sim_hooks.h"

class CAchievementRsc;
class CGooglePlayGames;
class IAchievementPark;

namespace Quorvane {
class CITXResource;
}

class CAchievements : public ISimAchievements {
 public:
  enum EFlags : uint32_t { UNLOCKED = 0x1, REPORTED = 0x2, FROM_RESOURCE = 0x10000 };
  static constexpr const char* kChunkName = "ACHV";
  static constexpr uint32_t kChunkVersion = 1;
  static constexpr const char* kFolder = "/achievements";

  struct SAchievement {
    const char* m_UID = "";  // the resource's
    uint32_t m_Id = 0;
    uint32_t m_Flags = 0;
    uint32_t m_TriggerIds[2] = {0, 0};
    CAchievementRsc* m_Resource = nullptr;  // one reference
  };
  // Told of every unlock, once.
  using UnlockFunc = void (*)(void* user, const SAchievement& achievement);

  // The achievement resources to keep records of; by default the catalogue's folder.
  using ResourceList = std::function<std::vector<Quorvane::CITXResource*>()>;

  // park: what the goals read; games: the Android games service (null elsewhere). Both outlive it.
  explicit CAchievements(const IAchievementPark& park, CGooglePlayGames* games = nullptr,
                         ResourceList resources = {});
  ~CAchievements() override;

  void SetUnlockListener(UnlockFunc func, void* user) { m_OnUnlock = func, m_OnUnlockUser = user; }

  void NewGame() override;
  void Reset();
  // One record per achievement resource, in catalogue order.
  void ParseResources();
  void RegisterTriggers();
  void Update() override;
  void Acquire(SAchievement* achievement);
  SAchievement* Find(uint32_t id);
  SAchievement* FindFromTrigger(uint32_t triggerId);
  const std::vector<SAchievement>& GetAchievements() const { return m_Achievements; }
  // The goal watched under that id, or null once it has resolved and left.
  const CAcTrigger* GetTrigger(uint32_t id) const;

  void Serialize(Quorvane::CSave& save) override;
  void Deserialize(Quorvane::CSave& save) override;

 private:
  struct SWatched {
    uint32_t m_Id;
    std::unique_ptr<CAcTrigger> m_Trigger;
  };
  // An achievement's goal moved on; true: the step is taken.
  bool OnTriggerAnd(const CAcTrigger& trigger, uint32_t id);
  bool IsSignedIn() const;
  void ReportUnlock(const SAchievement& achievement);

  const IAchievementPark& m_Park;
  CGooglePlayGames* m_Games;
  ResourceList m_Resources;
  UnlockFunc m_OnUnlock = nullptr;
  void* m_OnUnlockUser = nullptr;
  std::vector<SAchievement> m_Achievements;
  std::vector<SWatched> m_Watched;  // in the order armed
};
