// The race's map: grass, the fenced track with its start and finish lines and flags, the five
// runners on the start row, and the race's screens.
#include <algorithm>
#include <string>

#include "base/hash.h"
#include "base/system.h"
#include "graphics/sprite_texture.h"
#include "map/drawables/map_ground.h"
#include "map/drawables/map_textures.h"
#include "map/park_builder.h"
#include "map/path_finder.h"
#include "objects/fence_rsc.h"
#include "objects/gp_animal.h"
#include "objects/gp_enclosure.h"
#include "objects/ground_rsc.h"
#include "objects/park_characters.h"
#include "platform/platform.h"
#include "platform/random.h"
#include "race/map_flag.h"
#include "race/race.h"
#include "race/race_config_rsc.h"
#include "race/race_hooks.h"
#include "race/race_ui_common.h"
#include "race/ui_animal_selection.h"
#include "race/ui_race_rewards.h"
#include "race/ui_won_reward.h"
#include "resources/rsc_manager.h"
#include "sim/logic_rsc.h"
#include "ui/ui_handler.h"
#include "ui/ui_picture.h"

namespace {

// The track's fence and ground are the plain pen's.
constexpr const char* kTrackPen = "/pens/plain";
// Each swap picks its two positions independently, so one swap may leave the order as it was; many
// of them mix the list.
constexpr int kShuffleSwaps = 100;

}  // namespace

// The order matters. BuildScreens comes first because BuildRunners fills m_Selection with the
// animals it makes. The grid is sized before the path finder takes its address, and BuildTrack
// must set m_Track before BuildRunners can place an animal in it.
void CRace::Build() {
  BuildScreens();
  CIsoMap::Initialize();
  // The camera follows the runners: the player neither scrolls nor zooms.
  SetScrollEnabled(false);
  SetZoomEnabled(false);
  m_Grid.Initialize(kGridSide, kGridSide);
  SetPathFinder(new CPathFinder(&m_Grid));
  m_Characters = std::make_unique<CParkCharacters>(*this);
  m_Builder = std::make_unique<CParkBuilder>(*this);
  m_Builder->BuildOutsideDecor();

  const std::vector<Quorvane::CITXResource*> grounds =
      g_RscManager.GetRscFromClass("/grounds", "CGround", true);
  // Without a ground resource both grass and texture stay null. The tiles are still created and
  // placed, just without a picture rectangle.
  const auto* grass = grounds.empty() ? nullptr : dynamic_cast<const CGround*>(grounds.front());
  Quorvane::CSpriteTexture* texture =
      grass ? MapTextures::FromFolder(grass->GetFolderKey(), "texture") : nullptr;
  for (int y = 0; y < kGridSide; ++y) {
    for (int x = 0; x < kGridSide; ++x) {
      const CGridElement* tile = m_Grid.GetElementAt(x, y);
      auto* ground = new CMapGround(CMapDrawable::KIND_GROUND, 0);
      ground->ShareTexture(texture);
      if (grass) ground->SetRect(grass->GetRandomUV90());
      ground->SetTile(tile);
      ground->SetMapPosition(MapToScreen(*tile));
      ground->SetPriority(uint32_t(GetPriority(*tile)));
      AddGroundDrawable(ground);
    }
  }
  // Drops the reference held here since FromFolder, once the loop has shared the one texture with
  // the ground tiles.
  if (texture) texture->Release();
  BuildTrack();
  // A failed track or runner does not stop the build; it is only logged, and the map may then hold
  // fewer than five runners.
  if (!BuildRunners()) RaceUI::Log("some runners could not be made from the data set");
}

// Expects m_Builder and the grid to be ready. If the bounds are refused, the enclosure is deleted
// before it reaches the builder, and neither flags nor lines are added. BuildRunners then finds no
// m_Track and makes no animal.
void CRace::BuildTrack() {
  auto* fence = dynamic_cast<CFence*>(g_RscManager.GetRsc(kTrackPen, "drawable", "CFence"));
  auto* logic = dynamic_cast<CLogicRsc*>(g_RscManager.GetRsc(kTrackPen, "logic", nullptr));
  auto* track = new CGpEnclosure(this);
  track->SetResources(logic, fence);
  track->SetBeingPlaced(true);
  if (!track->SetBounds(kTrackX0, kTrackY0, kTrackX1, kTrackY1, kTrackX1 - kTrackX0,
                        kTrackY1 - kTrackY0 - 1)) {
    delete track;
    RaceUI::Log("the track does not fit the map");
    return;
  }
  m_Track = m_Builder->EndEnclosure(track, fence);

  // The flags stand at either end of the finish line, the right one drawn behind its tile.
  const std::pair<int, int> flags[] = {{kTrackX0, kFinishLineRow}, {kTrackX1 - 1, kFinishLineRow}};
  for (size_t i = 0; i < 2; ++i) {
    const CGridElement* tile = m_Grid.GetElementAt(flags[i].first, flags[i].second);
    auto* flag = new CMapFlag;
    flag->SetMapPosition(MapToScreen(*tile));
    flag->SetPriority(uint32_t(GetPriority(*tile) + (i == 0 ? 1 : -1)));
    AddObjectDrawable(flag);
  }
  if (!m_Track) return;
  for (const CGridElement* tile : m_Track->GetInnerTiles()) {
    // Of the inner tiles only those in the start row and the finish row get a line.
    if (tile->m_Y != kStartLineRow && tile->m_Y != kFinishLineRow) continue;
    auto* line = new CMapLine;
    line->SetTile(tile);
    line->SetMapPosition(MapToScreen(*tile));
    line->SetPriority(uint32_t(GetPriority(*tile) - 2));
    // Among the objects, so that it lies over the track's own ground, under the runners.
    AddObjectDrawable(line);
  }
}

// Takes up to five runners from the shuffled configuration and puts them side by side on the start
// row. True only if five were made and none was skipped.
bool CRace::BuildRunners() {
  std::vector<std::string> folders;
  for (const TDynString<>& uid : m_Config->GetRunners())
    folders.push_back(CRscManager::UID2CatalogPath(uid.GetData()));
  platform::SharedRandom* random = platform::P().random;
  const int count = int(folders.size());
  // Runners are taken from the back of this list, so with more than five configured the shuffle
  // also decides which ones take part. Without a random source the configured order stays.
  for (int swap = 0; swap < kShuffleSwaps && random; ++swap)
    std::swap(folders[size_t(random->Int(0, count - 1))], folders[size_t(random->Int(0, count - 1))]);

  bool whole = true;
  std::vector<uint32_t> uids;
  std::vector<const char*> names;
  for (int column = kFirstColumn; column < kFirstColumn + RaceRules::kRunnerCount && !folders.empty();
       ++column) {
    const std::string folder = folders.back();
    folders.pop_back();
    auto* drawable = dynamic_cast<CMapObject*>(g_RscManager.GetRsc(folder.c_str(), "drawable", "CAnimal"));
    auto* logic = dynamic_cast<CLogicRsc*>(g_RscManager.GetRsc(folder.c_str(), "logic", "CAnimalLogicRsc"));
    const CGridElement* start = m_Grid.GetElementAt(column, kStartRow);
    // A runner that cannot be made uses up its column and its folder: the start row keeps a gap
    // there, and no other runner takes its place.
    if (!drawable || !logic || !logic->GetUID() || !m_Track || !start) {
      whole = false;
      continue;
    }
    CGpAnimal* animal = m_Characters->AddAnimalByRsc(m_Track, drawable, logic);
    animal->SetAiOn(false);
    animal->SetEmoticonsOn(false);
    animal->SetCurrentPlace(start);
    animal->SetDirection(CMapObject::ORIENTATION_FRONT);
    animal->SetBehavior(CGpAiObject::BEHAVIOR_IDLE);
    animal->SetTileChangeCallback(&CRace::OnAnimalChangeTile, this);
    m_Pool.push_back(animal);
    // The random speed belongs to the record, not to the animal made in the same pass. The sort
    // below reorders m_Runners but not m_Pool, so equal indexes in the two do not mean the same
    // runner.
    m_Runners.push_back({nullptr, 2.f + 2.f * Draw31()});
    uids.push_back(s3eHashString(logic->GetUID()));
    names.push_back(logic->GetUID());
  }
  // The two lists grow together and hold only runners that were really made, so the panel offers
  // no button for a skipped one.
  if (m_Selection) m_Selection->SetAnimals(uids, names);
  // Slowest first, the order PlayerRecordIndex relies on: with five records, place 0 maps to index
  // 5 - 0 - 1 = 4, the fastest.
  std::sort(m_Runners.begin(), m_Runners.end(), &AnimalRaceInfos::LowerThan);

  const Quorvane::SUISubRect marker{0, 0.5f, 0.2f, 0.5f};
  RaceUI::SetSpritePicture(m_Marker, "gotcha/icons", &marker);
  m_RankIcons.clear();
  const int runners = int(m_Runners.size());
  // Must follow the sort, as the badge depends on the record's index. With five runners, j = 4
  // starts its slice at 0 and j = 0 starts it at 0.8.
  for (int j = 0; j < runners; ++j) {
    auto icon = std::make_unique<Quorvane::CSprite>();
    // The fastest record shows the first place's badge.
    const Quorvane::SUISubRect badge{float(runners - j - 1) / 5.f, 0, 0.2f, 0.5f};
    RaceUI::SetSpritePicture(*icon, "gotcha/icons", &badge);
    m_RankIcons.push_back(std::move(icon));
  }
  return whole && runners == RaceRules::kRunnerCount;
}

void CRace::BuildScreens() {
  Quorvane::CUIHandler* handler = Quorvane::CUIHandler::Get();
  m_Selection = new CUIAnimalSelection;
  m_Selection->BuildUI();
  handler->RegisterUI(m_Selection, 1);
  m_WonReward = new CUIWonReward;
  m_WonReward->SetName("wonprize");
  m_WonReward->BuildUI();
  // The callback captures this race, so it must not be called after the race is gone; ReleaseUI
  // drops it. m_Hooks is tested when the callback runs, not when it is set.
  m_WonReward->SetOnItemShown([this] {
    if (m_Hooks) m_Hooks->ShowBonus(IRaceHooks::BONUS_ITEM, 0);
  });
  handler->RegisterUI(m_WonReward, 1);
  m_RewardList = new CUIRaceRewards;
  // Fill builds its rows once, so m_Rewards has to hold the prizes by now.
  m_RewardList->Fill(m_Rewards);
}
