#pragma once
// The walking characters of one park: it makes animals and employees with their drawables, keeps
// the pool of 64 visitors that the simulator sends in and the pool of coin effects they pay with,
// sends visitors and employees off a road tile that disappears, and takes back the visitors that
// have left and the fired employees that have reached the entrance.
//
// The park map owns one per loaded park and answers through it the map's and the builder's
// questions about characters (IZooCharacters, IParkBuilderHooks' animal and employee drawables)
// and the enclosures' (IPenAnimals); the simulator asks it for animals' needs and visitors.
#include <cstdint>
#include <list>
#include <utility>
#include <vector>

#include "map/zoo_map_hooks.h"
#include "objects/character_hooks.h"
#include "objects/gp_pen_animals.h"
#include "objects/gp_visitor.h"

class CGpAnimal;
class CGpEmployee;
class CIsoMap;
class CMapAnimal;
class CMapCoins;
class CMapVisitor;
class CMapWalker;
class ICharacterEffects;

class CParkCharacters : public IZooCharacters, public IPenAnimals, public ICharacterHooks {
 public:
  static constexpr int kVisitorPoolSize = 64;
  static constexpr int kCoinPoolSize = 8;
  // The leavers are looked at in this many phases, one per frame.
  static constexpr uint32_t kLeaverPhases = 5;
  // The running park's figures for visitors; false when there are none.
  using SatisfactionFunc = bool (*)(void* user, CGpVisitor::Satisfaction& out);

  explicit CParkCharacters(CIsoMap& map);
  ~CParkCharacters() override;
  CParkCharacters(const CParkCharacters&) = delete;
  CParkCharacters& operator=(const CParkCharacters&) = delete;

  // Not owned; null: no mood icons, coins effects or footprints.
  void SetEffects(ICharacterEffects* effects) { m_Effects = effects; }
  // Null: visitors keep the figures they came in with.
  void SetSatisfactionSource(SatisfactionFunc function, void* user) {
    m_Satisfaction = function;
    m_SatisfactionUser = user;
  }
  // Told when a fired employee leaves the park; not owned, may be null.
  void SetSimulator(IZooSimulator* simulator) { m_Simulator = simulator; }

  // The pools of a loaded park: a visitor per look of "/visitors" in turn, and the coins, their
  // drawables among the map's object drawables. Building again first unloads the old pools.
  void BuildPools();
  // Takes every visitor (pooled or walking) and the coins off the map and frees them with their
  // drawables. Call before the map frees its objects and drawables, and before this dies while
  // the map still draws.
  void Unload();

  // A new animal of the resources in the pen (or none), with its drawable.
  CGpAnimal* AddAnimalByRsc(CGpEnclosure* enclosure, CMapObject* drawable, CLogicRsc* logic);
  // A new guide, guardian or gardener with its drawable, on no tile yet; null for another type.
  CGpEmployee* AddEmployee(int32_t gpType, CLogicRsc* logic, CMapObject* drawable);

  // IZooCharacters.
  CGpObject* CreateAnimal(CZooMap& map, CGpEnclosure* enclosure, CMapObject* drawable,
                          CLogicRsc* logic) override;
  CGpObject* CreateEmployee(CZooMap& map, int32_t gpType, CLogicRsc* logic, CMapObject* drawable) override;
  const CGridElement* GetCurrentPlace(const CGpObject& character) const override;
  void SetCurrentPlace(CGpObject& character, const CGridElement* tile) override;

  // IPenAnimals.
  CGpObject* CreateAnimal(CIsoMap* map) override;
  float GetOccupationRate(const CGpObject& animal) const override;
  void SetEnclosure(CGpObject& animal, CGpEnclosure* pen) override;

  // ICharacterHooks.
  void SpawnCoins(const CGridElement& tile) override;
  bool GetVisitorSatisfaction(CGpVisitor::Satisfaction& out) const override;

  // The park builder's: the drawables of a loaded animal (into its pen) and employee.
  void AddAnimalDrawable(CGpEnclosure& pen, CGpObject& animal);
  void AddCharacterDrawable(CGpObject& employee);
  // A road tile disappears: visitors on it or stepping onto it go back to the pool, employees go
  // to the entrance, and whoever meant to walk over it stops to choose again.
  void RemoveVisitor(const CGridElement& tile);

  // The simulator's: one more visitor on the entrance's road; nothing when the pool is empty or
  // the entrance has no road.
  void SpawnVisitor(const CGpVisitor::Satisfaction& satisfaction);
  uint32_t CountWalkingVisitors() const;
  bool IsHungry(const CGpObject& animal) const;
  void Feed(CGpObject& animal);
  void Heal(CGpObject& animal);
  float GetHealth(const CGpObject& animal) const;
  float GetHappiness(const CGpObject& animal) const;
  bool IsLeaving(const CGpObject& employee) const;
  void Fire(CGpObject& employee);
  // The map's: the animal's sound, false when it has none (the map then plays another).
  bool PlayRandomSFX(const CGpObject& animal) const;

  // The frame's part of the park's object update: a fifth of the objects is looked at; visitors
  // that have left go back to the pool, fired employees on the entrance leave the park (deleted);
  // coins whose effect is done go back to their pool.
  void UpdateLeavers();

  size_t GetPooledVisitorCount() const { return m_VisitorPool.size(); }
  size_t GetPooledCoinCount() const { return m_CoinPool.size(); }

 private:
  // An animal's or employee's drawable of the resource's folder, added to the map and updated once.
  CMapAnimal* AddMapAnimal(CGpAnimal& animal);
  CMapWalker* AddMapEmployee(CGpEmployee& employee);
  void ReturnVisitor(CGpVisitor& visitor);
  // Takes the fired employee off the map with its drawables and deletes it.
  void DismissEmployee(CGpObject& employee);
  CMapVisitor* DrawableOf(const CGpVisitor& visitor) const;

  CIsoMap& m_Map;
  ICharacterEffects* m_Effects = nullptr;
  SatisfactionFunc m_Satisfaction = nullptr;
  void* m_SatisfactionUser = nullptr;
  IZooSimulator* m_Simulator = nullptr;
  // Every visitor made for this park with its drawable; the idle ones in the pool.
  std::vector<std::pair<CGpVisitor*, CMapVisitor*>> m_Visitors;
  std::list<CGpVisitor*> m_VisitorPool;
  std::vector<CMapCoins*> m_Coins;
  std::list<CMapCoins*> m_CoinPool;
  uint32_t m_LeaverPhase = 0;
};
