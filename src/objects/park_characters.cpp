/*
 * Creates, recycles and deletes the park's characters and coin effects, keeping each game object
 * and its drawable in step on m_Map. BuildPools fills m_Visitors and m_Coins, the full lists,
 * while the two pools hold just the idle entries. SpawnVisitor and SpawnCoins take from the front
 * of a pool; RemoveVisitor and UpdateLeavers give back at its end. Animals and employees are not
 * pooled but made one by one. Effects are attached only when a drawable is made, so SetEffects has
 * to come before BuildPools and before animals are added.
 */
#include "objects/park_characters.h"

#include <algorithm>

#include "graphics/sprite_anim_rsc.h"
#include "graphics/sprite_texture.h"
#include "map/drawables/map_animal.h"
#include "map/drawables/map_character.h"
#include "map/drawables/map_character_effects.h"
#include "map/drawables/map_coins.h"
#include "map/drawables/map_textures.h"
#include "map/drawables/map_visitor.h"
#include "map/iso_map.h"
#include "objects/gp_animal.h"
#include "objects/gp_employee.h"
#include "objects/gp_enclosure.h"
#include "objects/sprite_object_rsc.h"
#include "resources/rsc_manager.h"

namespace {

// Null when the manager gives nothing or a resource of another class.
Quorvane::CSpriteAnimRsc* AnimationOf(uint32_t folderKey, const char* name) {
  return dynamic_cast<Quorvane::CSpriteAnimRsc*>(g_RscManager.GetRsc(folderKey, name, "CSpriteAnimRsc"));
}

// The resource's picture, cut by the drawable with the named animations of its folder.
template <class TDrawable>
void SetPicture(TDrawable& drawable, const CMapObject* resource, const char* animationName) {
  // A null resource, or one without a picture such as a ground, leaves the drawable as it was.
  const auto* sprite = dynamic_cast<const CSpriteMapObject*>(resource);
  if (!sprite) return;
  Quorvane::CSpriteTexture* texture = MapTextures::FromFolder(sprite->GetFolderKey(), sprite->GetTexture());
  drawable.SetAnimation(texture, AnimationOf(sprite->GetFolderKey(), animationName));
  // FromFolder's reference is given back here, after SetAnimation has had the texture.
  if (texture) texture->Release();
}

// The static_cast rests on the type tag alone, so only a CGpAnimal may report GP_ANIMAL. For other
// objects the result is null, which callers turn into 0, false or no action.
CGpAnimal* AsAnimal(CGpObject& object) {
  return object.GetType() == CGpObject::GP_ANIMAL ? static_cast<CGpAnimal*>(&object) : nullptr;
}

const CGpAnimal* AsAnimal(const CGpObject& object) {
  return object.GetType() == CGpObject::GP_ANIMAL ? static_cast<const CGpAnimal*>(&object) : nullptr;
}

// A new kind of employee must be added to this list, or RemoveVisitor, UpdateLeavers and Fire will
// pass it over.
bool IsEmployee(const CGpObject& object) {
  const CGpObject::GpType type = object.GetType();
  return type == CGpObject::GP_GUIDE || type == CGpObject::GP_GUARDIAN || type == CGpObject::GP_GARDENER;
}

}  // namespace

CParkCharacters::CParkCharacters(CIsoMap& map) : m_Map(map) {}

// After Unload the pool is empty, so nothing is freed twice.
CParkCharacters::~CParkCharacters() {
  // Idle visitors are ours; the spawned ones and every drawable belong to the map.
  for (CGpVisitor* visitor : m_VisitorPool) delete visitor;
}

// Walks m_Visitors rather than the pool, so visitors out in the park are freed too. Each drawable
// goes before its visitor, which it was given by SetCharacter. The pools hold the same pointers
// and must be cleared along with the full lists.
void CParkCharacters::Unload() {
  for (auto [visitor, drawable] : m_Visitors) {
    m_Map.RemoveDrawable(drawable);
    delete drawable;
    m_Map.RemoveObject(visitor);
    delete visitor;
  }
  m_Visitors.clear();
  m_VisitorPool.clear();
  for (CMapCoins* coins : m_Coins) {
    m_Map.RemoveDrawable(coins);
    delete coins;
  }
  m_Coins.clear();
  m_CoinPool.clear();
}

void CParkCharacters::BuildPools() {
  Unload();
  CFileCatalog* catalog = g_RscManager.GetCatalog();
  const CFileCatalog::CCatalogEntry* folder = catalog ? catalog->FindFolder("/visitors") : nullptr;
  const size_t looks = folder ? folder->GetFolders().size() : 0;
  // Looks are dealt out in turn: with 5 looks, i = 7 takes look 2, and 64 visitors give the first
  // four looks 13 each and the last one 12. A slot whose look is skipped is not refilled, so the
  // pool can end up smaller than kVisitorPoolSize.
  for (int i = 0; looks > 0 && i < kVisitorPoolSize; ++i) {
    const CFileCatalog::CCatalogEntry* look = folder->GetFolders()[size_t(i) % looks].get();
    if (!look) continue;
    auto* resource = dynamic_cast<CMapObject*>(g_RscManager.GetRsc(*look, "drawable", "CVisitor"));
    // A look without its picture or its animation would walk the park unseen.
    if (!resource || !g_RscManager.GetRsc(*look, "anim", "CSpriteAnimRsc")) continue;
    auto* visitor = new CGpVisitor(&m_Map);
    visitor->SetResources(nullptr, resource);
    visitor->SetHooks(this);
    auto* drawable = new CMapVisitor;
    SetPicture(*drawable, resource, "anim");
    drawable->SetCharacter(visitor);
    if (m_Effects) {
      drawable->SetEmoticon(m_Effects->CreateEmoticon());
      drawable->SetAction(m_Effects->CreateAction());
    }
    // Only the drawable joins the map now; the visitor itself enters the object list in
    // SpawnVisitor.
    m_Map.AddObjectDrawable(drawable);
    m_Visitors.emplace_back(visitor, drawable);
    m_VisitorPool.push_back(visitor);
  }
  // Coins are made even when there are no visitor looks. Each one goes into both the full list and
  // the pool, since all start idle.
  for (int i = 0; i < kCoinPoolSize; ++i) {
    auto* coins = new CMapCoins;
    if (m_Effects) coins->SetEffect(m_Effects->CreateCoins());
    m_Map.AddObjectDrawable(coins);
    m_Coins.push_back(coins);
    m_CoinPool.push_back(coins);
  }
}

CMapAnimal* CParkCharacters::AddMapAnimal(CGpAnimal& animal) {
  auto* drawable = new CMapAnimal;
  SetPicture(*drawable, animal.GetMapObject(), "animation");
  drawable->SetCharacter(&animal);
  const CMapObject* resource = animal.GetMapObject();
  if (m_Effects) {
    drawable->SetEmoticon(m_Effects->CreateEmoticon());
    drawable->SetAction(m_Effects->CreateAction());
    // Footprints are optional: only a folder with a "groundfx" animation gets them, and their
    // texture is named by that animation, not by the animal's resource.
    if (Quorvane::CSpriteAnimRsc* trail =
            resource ? AnimationOf(resource->GetFolderKey(), "groundfx") : nullptr) {
      Quorvane::CSpriteTexture* texture =
          MapTextures::FromFolder(resource->GetFolderKey(), trail->GetTextureName().GetData());
      drawable->SetTrailAnimation(m_Effects->CreateTrail(texture, trail));
      if (texture) texture->Release();
    }
  }
  m_Map.AddObjectDrawable(drawable);
  drawable->Update(m_Map);
  return drawable;
}

// Unlike animals and visitors, employees get no emoticon, action or trail.
CMapWalker* CParkCharacters::AddMapEmployee(CGpEmployee& employee) {
  auto* drawable = new CMapCharacter;
  SetPicture(*drawable, employee.GetMapObject(), "anim");
  drawable->SetCharacter(&employee);
  m_Map.AddObjectDrawable(drawable);
  drawable->Update(m_Map);
  return drawable;
}

// The map argument is ignored; the animal goes to the map given at construction.
CGpObject* CParkCharacters::CreateAnimal(CZooMap& /*map*/, CGpEnclosure* enclosure, CMapObject* drawable,
                                         CLogicRsc* logic) {
  return AddAnimalByRsc(enclosure, drawable, logic);
}

CGpAnimal* CParkCharacters::AddAnimalByRsc(CGpEnclosure* enclosure, CMapObject* drawable, CLogicRsc* logic) {
  auto* animal = new CGpAnimal(&m_Map);
  // Resources are set before AddMapAnimal, which reads the picture's folder from them.
  animal->SetResources(logic, drawable);
  animal->SetEnclosure(enclosure);
  AddMapAnimal(*animal);
  return animal;
}

CGpObject* CParkCharacters::CreateEmployee(CZooMap& /*map*/, int32_t gpType, CLogicRsc* logic,
                                           CMapObject* drawable) {
  return AddEmployee(gpType, logic, drawable);
}

CGpEmployee* CParkCharacters::AddEmployee(int32_t gpType, CLogicRsc* logic, CMapObject* drawable) {
  CGpEmployee* employee = CGpEmployee::Create(&m_Map, gpType);
  // Tested before anything is set or drawn, so an unknown type leaves no trace on the map.
  if (!employee) return nullptr;
  employee->SetResources(logic, drawable);
  AddMapEmployee(*employee);
  return employee;
}

const CGridElement* CParkCharacters::GetCurrentPlace(const CGpObject& character) const {
  const auto* walker = dynamic_cast<const CGpAiObject*>(&character);
  return walker ? walker->GetCurrentPlace() : nullptr;
}

void CParkCharacters::SetCurrentPlace(CGpObject& character, const CGridElement* tile) {
  if (auto* walker = dynamic_cast<CGpAiObject*>(&character)) walker->SetCurrentPlace(tile);
}

// Makes a bare animal on the caller's map, without resources, pen or drawable. AddAnimalDrawable
// can supply the last two, once the resources are set.
CGpObject* CParkCharacters::CreateAnimal(CIsoMap* map) {
  return new CGpAnimal(map);
}

float CParkCharacters::GetOccupationRate(const CGpObject& animal) const {
  const CGpAnimal* typed = AsAnimal(animal);
  return typed ? typed->GetOccupationRate() : 0.f;
}

// An animal is told its pen, and null takes it out of one. Any other object is handed to the pen
// directly, and with a null pen nothing happens.
void CParkCharacters::SetEnclosure(CGpObject& animal, CGpEnclosure* pen) {
  if (CGpAnimal* typed = AsAnimal(animal)) {
    typed->SetEnclosure(pen);
  } else if (pen) {
    pen->AddAnimal(&animal);
  }
}

void CParkCharacters::AddAnimalDrawable(CGpEnclosure& pen, CGpObject& animal) {
  CGpAnimal* typed = AsAnimal(animal);
  if (!typed) return;
  typed->SetEnclosure(&pen);
  AddMapAnimal(*typed);
}

void CParkCharacters::AddCharacterDrawable(CGpObject& employee) {
  if (!IsEmployee(employee)) return;
  AddMapEmployee(static_cast<CGpEmployee&>(employee));
}

void CParkCharacters::SpawnCoins(const CGridElement& tile) {
  // With all 8 coins in use the request is dropped; no playing effect is cut short.
  if (m_CoinPool.empty()) return;
  CMapCoins* coins = m_CoinPool.front();
  m_CoinPool.pop_front();
  coins->Spawn(m_Map, tile);
}

// Without a source this is false and out is left untouched.
bool CParkCharacters::GetVisitorSatisfaction(CGpVisitor::Satisfaction& out) const {
  return m_Satisfaction && m_Satisfaction(m_SatisfactionUser, out);
}

CMapVisitor* CParkCharacters::DrawableOf(const CGpVisitor& visitor) const {
  for (const auto& [pooled, drawable] : m_Visitors)
    if (pooled == &visitor) return drawable;
  return nullptr;
}

void CParkCharacters::SpawnVisitor(const CGpVisitor::Satisfaction& satisfaction) {
  CGridElement* spawn = m_Map.GetSpawnTile(false);
  // All conditions are checked before the pool is touched, so a failed spawn does not lose a
  // visitor from it.
  if (m_VisitorPool.empty() || !spawn || spawn->m_Type != CGrid::TILE_ROAD) return;
  CGpVisitor* visitor = m_VisitorPool.front();
  m_VisitorPool.pop_front();
  m_Map.AddObject(visitor);
  // The visitor needs its tile before it is spawned and updated, and the drawable is updated last
  // so that it follows the finished state.
  visitor->SetCurrentPlace(spawn);
  visitor->Spawn(satisfaction);
  visitor->SetDirection(CMapObject::ORIENTATION_RIGHT);
  visitor->Update();
  if (CMapVisitor* drawable = DrawableOf(*visitor)) drawable->Update(m_Map);
}

// With 64 visitors made and 60 idle, 4 are walking. This holds only while no visitor is in the
// pool twice.
uint32_t CParkCharacters::CountWalkingVisitors() const {
  return uint32_t(m_Visitors.size() - m_VisitorPool.size());
}

void CParkCharacters::ReturnVisitor(CGpVisitor& visitor) {
  m_Map.RemoveObject(&visitor);
  visitor.SetCurrentPlace(nullptr);
  visitor.SetBehavior(CGpAiObject::BEHAVIOR_IDLE);
  // A second entry for the same visitor would let it be spawned while already walking, so the pool
  // is searched first.
  if (std::find(m_VisitorPool.begin(), m_VisitorPool.end(), &visitor) == m_VisitorPool.end())
    m_VisitorPool.push_back(&visitor);
}

void CParkCharacters::RemoveVisitor(const CGridElement& tile) {
  std::vector<CGpVisitor*> leaving;
  for (CGpObject* object : m_Map.GetObjects()) {
    const bool visitor = object->GetType() == CGpObject::GP_VISITOR;
    // Leaves only visitors and employees, which makes the cast to CGpAiObject below valid.
    if (!visitor && !IsEmployee(*object)) continue;
    auto* walker = static_cast<CGpAiObject*>(object);
    if (walker->GetCurrentPlace() == &tile || walker->GetNextPlace() == &tile) {
      if (visitor) {
        // ReturnVisitor changes the object list being walked here, so visitors are only collected.
        leaving.push_back(static_cast<CGpVisitor*>(walker));
        continue;
      }
      walker->SetCurrentPlace(m_Map.GetSpawnTile(false));
    } else if (walker->IsOnPath(&tile)) {
      // The walker is not on the tile yet, so it keeps its place and loses just the route through
      // it.
      walker->ClearPath();
      walker->SetBehavior(CGpAiObject::BEHAVIOR_IDLE);
    }
  }
  // Taken out of the object list after the walk over it.
  for (CGpVisitor* visitor : leaving) ReturnVisitor(*visitor);
}

void CParkCharacters::DismissEmployee(CGpObject& employee) {
  // Iterates over a copy, because RemoveDrawable may change the map's own list.
  for (CMapDrawable* drawable : std::vector<CMapDrawable*>(m_Map.GetDrawables(&employee))) {
    m_Map.RemoveDrawable(drawable);
    delete drawable;
  }
  m_Map.RemoveObject(&employee);
  // The simulator gets a reference, so it must be told before the delete.
  if (m_Simulator) m_Simulator->RemoveObject(employee);
  delete &employee;
}

void CParkCharacters::UpdateLeavers() {
  m_LeaverPhase = (m_LeaverPhase + 1) % kLeaverPhases;
  const CGridElement* spawn = m_Map.GetSpawnTile(false);
  std::vector<CGpVisitor*> visitors;
  std::vector<CGpObject*> dismissed;
  uint32_t index = 0;
  for (CGpObject* object : m_Map.GetObjects()) {
    // The index counts all objects, not just characters. In phase 2 the objects at 2, 7, 12 and so
    // on are looked at, and five calls cover the list if it does not change meanwhile.
    if (index++ % kLeaverPhases != m_LeaverPhase) continue;
    if (object->GetType() == CGpObject::GP_VISITOR) {
      auto* visitor = static_cast<CGpVisitor*>(object);
      if (visitor->IsLeaving()) visitors.push_back(visitor);
    } else if (IsEmployee(*object)) {
      auto* employee = static_cast<CGpEmployee*>(object);
      // A fired employee stays in the park until its current tile is the entrance.
      if (employee->IsFired() && employee->GetCurrentPlace() == spawn) dismissed.push_back(employee);
    }
  }
  for (CGpVisitor* visitor : visitors) ReturnVisitor(*visitor);
  for (CGpObject* employee : dismissed) DismissEmployee(*employee);
  // Coins are checked on every call, not by phase. The loop also meets those already pooled, so
  // IsDone must be false for them or they would be queued twice.
  for (CMapCoins* coins : m_Coins) {
    if (!coins->IsDone()) continue;
    coins->Stop();
    m_CoinPool.push_back(coins);
  }
}

bool CParkCharacters::IsHungry(const CGpObject& animal) const {
  const CGpAnimal* typed = AsAnimal(animal);
  return typed && typed->IsHungry();
}

void CParkCharacters::Feed(CGpObject& animal) {
  if (CGpAnimal* typed = AsAnimal(animal)) typed->Feed();
}

void CParkCharacters::Heal(CGpObject& animal) {
  if (CGpAnimal* typed = AsAnimal(animal)) typed->Heal();
}

float CParkCharacters::GetHealth(const CGpObject& animal) const {
  const CGpAnimal* typed = AsAnimal(animal);
  return typed ? typed->GetHealth() : 0.f;
}

float CParkCharacters::GetHappiness(const CGpObject& animal) const {
  const CGpAnimal* typed = AsAnimal(animal);
  return typed ? typed->GetHappiness() : 0.f;
}

// Tells whether the employee has been fired, wherever it stands; the object is still in the park
// then.
bool CParkCharacters::IsLeaving(const CGpObject& employee) const {
  return IsEmployee(employee) && static_cast<const CGpEmployee&>(employee).IsFired();
}

// Deletes nothing itself: UpdateLeavers removes the employee later, so the reference stays valid
// after this call.
void CParkCharacters::Fire(CGpObject& employee) {
  if (IsEmployee(employee)) static_cast<CGpEmployee&>(employee).Fire();
}

bool CParkCharacters::PlayRandomSFX(const CGpObject& animal) const {
  const CGpAnimal* typed = AsAnimal(animal);
  return typed && typed->PlayRandomSFX();
}
