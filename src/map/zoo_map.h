#pragma once
// The player's park (or a visited one) as a game state: the tile grid with its path finder and
// objects, selection of what the player taps, and the build mode that places shop and inventory
// items, moves objects, confirms or cancels an edit, pays for it and sells.
//
// Modes: 0 normal, 1 placing an item, 2 moving an object, 4 no park loaded.
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "map/effects/fx_sun_glow.h"
#include "map/iso_map.h"
#include "map/park_builder_hooks.h"
#include "map/park_frame_hooks.h"
#include "map/park_music.h"
#include "map/placement_check.h"
#include "map/zone_signs.h"
#include "map/zoo_map_hooks.h"
#include "objects/gp_park_hooks.h"
#include "resources/localised_text_language.h"

class CGpEnclosure;
class CGpRoad;
class CMapDrawable;
class CParkBuilder;
class CParkCharacters;
class CParkEffects;
class CPlayer;
class CShopItemRsc;
class CSimulator;
class CZooSimPark;
namespace Quorvane {
class CSave;
class CUIObject;
}  // namespace Quorvane

class CZooMap : public CIsoMap, private IParkBuilderHooks {
 public:
  static constexpr uint8_t kNewParkSide = 42;
  // A stored grid smaller than this has no room for the entrance: the chunk is damaged.
  static constexpr uint32_t kMinStoredWidth = 2;
  static constexpr uint32_t kMinStoredHeight = 4;
  static constexpr const char* kChunkName = "ISOMAP";
  // A release after a drag this long (summed squared steps) is no tap.
  static constexpr float kTapScrollLimit = 25.f;

  enum EMode : uint32_t { MODE_NORMAL = 0, MODE_PLACING = 1, MODE_MOVING = 2, MODE_NO_PARK = 4 };
  enum EParkMode : uint32_t { PARK_OWN = 0, PARK_FRIEND = 1, PARK_OTHER = 2 };
  enum InputMethod : uint32_t { INPUT_CASH = 0, INPUT_STRONG = 1, INPUT_INVENTORY = 2, INPUT_NONE = 4 };
  // The content flags of the object menu and the placement menu.
  enum EMenuFlags : uint32_t {
    MENU_CLOSE = 1,
    MENU_ADD_ANIMAL = 2,
    MENU_HEAL = 4,
    MENU_INFO = 8,
    MENU_FEED = 16,
    MENU_MOVE = 32,
    MENU_TICKET_DOWN = 64,
    MENU_TICKET_UP = 128,
    MENU_SELL = 256,
    MENU_STORE = 512,
    MENU_BUY = 1024,
    MENU_WATER = 2048,
    MENU_FIRE = 4096,
    MENU_BORROW = 8192,
    MENU_FLIP = 16384,
    MENU_VALUE = 0x80000000u,
  };

  CZooMap();
  ~CZooMap() override;

  void Initialize() override;
  void Shut() override;
  void Start() override;
  void Update() override;
  void Draw() override;
  void End(const char* next) override;
  void End() override {}

  // An empty park of the new size, the camera on its middle tile; mode 0.
  void NewPark();

  // Saving. Writes the "ISOMAP" chunk of the own loaded park (nothing for a visited park or none).
  void Serialize(Quorvane::CSave& save) override;
  // Reads the "ISOMAP" chunk into a fresh grid; what is whole is kept, the rest skipped and logged.
  void Deserialize(Quorvane::CSave& save) override;
  // False, and no park, when the save has no "ISOMAP" or its grid is damaged.
  bool ReadPark(const Quorvane::CSave& save);
  // The park of the save (or a new one when it holds none), its simulator, pools and drawables;
  // ownerId: a visited park of that player. Mode 0 afterwards. A visited park whose grid or
  // simulator does not read is refused: false, and no park is loaded.
  bool LoadGame(Quorvane::CSave* save, const char* ownerId, bool isFriend);
  // Saves the own park through the save host, then frees what LoadGame built; mode 4.
  void UnloadGame();
  // A new own park made ready to visit: entrance, roads, two pens with animals, a stand, toilets,
  // plants, a guardian and a gardener, placed as the player places items. False when the data set
  // lacks one of them (what could be placed stays).
  bool BuildSamplePark();
  // A new object of a stored type for this map; null for a type the park does not store.
  CGpObject* CreateStoredObject(uint32_t gpType);

  // The parts around the park; not owned. The map runs its own simulator unless given another.
  void SetPlayer(CPlayer* player);
  // Null: the park's own simulator again.
  void SetSimulator(IZooSimulator* simulator);
  void SetSaveHost(IZooSaveHost* host) { m_SaveHost = host; }
  // The catalogue's and the quests' chunks of the own park; null until they exist.
  void SetCatalogSave(IParkSaveSection* section) { m_CatalogSave = section; }
  void SetQuestSave(IParkSaveSection* section) { m_QuestSave = section; }
  void SetStats(IZooStats* stats) { m_Stats = stats; }
  void SetHud(IZooHud* hud) { m_Hud = hud; }
  void SetCatalog(IZooCatalog* catalog) { m_Catalog = catalog; }
  void SetCharacters(IZooCharacters* characters) { m_Characters = characters; }
  // Loans between parks; null until the online part exists.
  void SetLoans(IZooLoans* loans) { m_Loans = loans; }
  IZooSimulator& GetSimulator();
  // The park's own simulator (the day, the visitors, the "SIM" chunk).
  CSimulator& GetParkSimulator() { return *m_ParkSimulator; }
  // The park's walking characters and their pools.
  CParkCharacters& GetCharacters() { return *m_ParkCharacters; }

  // Build mode.
  void ShopItemInput(CShopItemRsc* item, uint32_t method, const CGridElement* tile);
  void InventoryItemInput(CShopItemRsc* item, CGpObject* stored);
  void EndEdit();
  void CancelEdit();
  void OnOpenShop();
  void StartMoving(CGpObject* object);
  void MoveObject(CGpObject* object, int32_t dx, int32_t dy);
  void UpdateMove(CGpObject* object);
  void SellObject(CGpObject* object);
  // Takes the object off the map without deleting it (the caller keeps it).
  void RemoveObjectFromPark(CGpObject* object);

  // Selection.
  void SelectObject(CGpObject* object, CMapDrawable* drawable);
  void DeselectObject();
  // The object menu's and the placement menu's buttons.
  void HandleContextMenuClick(uint32_t flags);
  void HandleContextMenuClickFlat(uint32_t flags);
  static bool ContextMenuCallback(void* map, uint32_t flags);
  static bool ContextMenuCallbackFlat(void* map, uint32_t flags);

  // Queries.
  int GetNbObjects(const CLogicRsc* logic) const;
  int GetEnclosureCount() const;
  CGpEnclosure* GetEnclosureAt(const CGridElement* tile) const;
  // Tile (1, height / 2), in front of the entrance; null when a road is required and it has none.
  CGridElement* GetSpawnTile(bool roadRequired) override;
  // The drawables and the joining of pens and roads.
  CParkBuilder& GetBuilder() { return *m_Builder; }

  uint32_t GetMode() const { return m_Mode; }
  uint32_t GetParkMode() const { return m_ParkMode; }
  void SetParkMode(uint32_t mode, const char* ownerId);
  uint32_t GetInputMethod() const { return m_InputMethod; }
  CGpObject* GetEditObject() const { return m_EditObject; }
  CGpObject* GetSelectedObject() const { return m_SelectedObject; }
  CMapDrawable* GetSelectedDrawable() const { return m_SelectedDrawable; }
  CShopItemRsc* GetShopItem() const { return m_ShopItem; }
  int32_t GetEditCost() const { return m_EditCost; }
  int32_t GetEditPopularity() const { return m_EditPopularity; }
  // The last check of the object being placed or moved: done, or why it stays red.
  SPlaceCheck GetEditCheck() const { return m_EditCheck; }
  // The screen rectangle of the object's standing drawables (for a road, its last tile); false
  // when it has none.
  bool ObjectScreenRect(const CGpObject& object, SScreenRect& rect) const;
  uint32_t GetMenuFlags() const { return m_MenuFlags; }
  int32_t GetMenuValue() const { return m_MenuValue; }

  // ---- Locked zones (zoo_map_zones.cpp) ----
  static constexpr int32_t kLockedZoneCount = 30;
  static constexpr uint32_t kLockedZoneSide = 7;
  static constexpr float kFirstZonePrice = 2500.f;
  // The quest flag that keeps every zone closed (the tutorial's early steps).
  static constexpr uint32_t kZonesClosedFlag = 0x400;
  // The price of the next zone after that many were bought: 2500, 3000, 3600, 4300, 5100...
  static int32_t ZonePrice(int32_t zonesBought);
  int32_t GetUnlockZonePrice() const;
  // Every ground drawable on the zone's tiles shows it (and selects it when tapped).
  void RefreshLockedZone(CGpLockedZone& zone) override;
  // A locked zone one of whose corners touches the part of the park walkable from the entrance;
  // never while the quests keep the zones closed.
  bool CanUnlockZone(const CGpLockedZone* zone);
  // The zone that may be bought whose ground holds the screen point (own park only); null for none.
  // A locked zone there that cannot be bought yet has the HUD say why (LockedZoneRefusal).
  CGpLockedZone* HitLockedZone(const Vec2f& position);
  // Why a locked zone cannot be bought now: "zone_closed" while the quests keep them closed, else
  // "zone_needs_path" (no walk from the entrance reaches its corners: the land between is locked).
  const char* LockedZoneRefusal() const;
  // Selected with the object menu's buy button and the price shown.
  void SelectLockedZone(CGpLockedZone& zone);
  // The object menu's buy button on the selected zone: paid, opened and deselected; false (nothing
  // paid) when no zone is selected or the cash does not reach its price.
  bool BuySelectedZone();
  // ---- end of locked zones ----

  // ---- The frame: music, loans, keys (zoo_map_frame.cpp, zoo_map_loans.cpp) ----
  // Not owned; each may stay null (no music, no loan requests, the pages taken as the map's).
  void SetMusicPlayer(IZooMusic* player);
  void SetLoanRequests(IZooLoanRequests* requests) { m_LoanRequests = requests; }
  void SetFrameHud(IZooFrameHud* hud) { m_FrameHud = hud; }
  void SetExits(IZooExits* exits) { m_Exits = exits; }
  CParkMusic& GetMusic() { return m_Music; }
  // The options switched music on: the next track plays at once.
  void ForceStartMusic() { m_Music.ForceStart(); }
  // The loan answer dialog's accept or refuse, on the selected animal; then deselected.
  void HandleLoan(bool accept);
  // The visited park's back button: unloaded, back to the social map.
  void OnBackRelease();
  // ---- A visited park (zoo_map_visit.cpp) ----
  // The fonts of the owner's name.
  void SetFonts(const TFontSettings* fonts) { m_Fonts = fonts; }
  // The own park's simulator, whose date a visited park's objects live by; null: the park's own.
  void SetDateSource(const IGpParkHooks* own);
  // The owner's name from the visited save in a panel, with the back button beside it.
  void BuildVisitPanel(Quorvane::CSave* save);
  Quorvane::CUIObject* GetVisitPanel() const { return m_VisitPanel; }
  const std::string& GetOwnerName() const { return m_OwnerName; }
  const CFXSunGlow* GetSunGlow() const { return m_SunGlow.get(); }
  // The locked zones' price signs (own park only); null before the first frame of a park.
  const CZoneSigns* GetZoneSigns() const { return m_ZoneSigns.get(); }
  // ---- end of the frame ----

 private:
  // One frame of the build mode or of selection.
  void UpdateInput();
  void UpdateSelection();
  bool ReadTap(Vec2f& position) const;
  CGridElement* TappedTile() const;
  bool IsInputHeld() const;
  // The frame's keys; true when the park was left.
  bool UpdateKeys();
  bool IsMapPageShown() const;
  void LeaveVisitedPark();
  void ReleaseVisitPanel();
  static std::unique_ptr<IGpParkHooks> MakeVisitDate(const IGpParkHooks& own, const IGpParkHooks& visited);
  static bool OnVisitBackCB(void* map, Quorvane::CUIObject* button, int32_t x, int32_t y);
  // Each pending request to the animal it names, when it may be lent; every request is dropped.
  void UpdateLoanRequests();
  CGpObject* LoanRequestTarget(const CJSONObject& request) const;
  // Borrowed objects whose loan is over leave; lent animals come back.
  void UpdateLoanEnds();

  // Input per item type.
  void InputAnimal(CGpEnclosure* enclosure);
  void InputBuilding();
  void InputDecoration(const CGridElement* tile);
  void StartEmployeeInput();
  void InputEnclosure();
  void InputRoad();
  // A footprint object whose far corner is the tile; false (deleted) when it does not fit.
  bool PlaceFootprint(CGpObject* object, const CGridElement& tile);
  void ShowPlacement(bool flip);
  bool HasSquareFootprint(const CGpObject& object) const;

  // Validity of the edit object.
  void CheckEditObject();
  // The object menu follows the selected object (or the selected road tile or zone) on screen.
  void PlaceObjectMenu();
  void CheckBuilding(CGpObject& building);
  void CheckDecoration(CGpObject& decoration);
  void CheckAnimal(CGpObject& animal);
  void ValidateEnclosure(CGpEnclosure& enclosure);
  void ValidateRoad(CGpRoad& road);
  // Marks the object valid or not and keeps the answer for the placement menu.
  void SetCheck(CGpObject& object, SPlaceCheck check);
  // The first own tile that cannot take it says why; none for free, bought land.
  EPlaceRefusal OwnTilesRefusal(const CGpObject& object) const;
  bool CoversSpawnTile(const CGpObject& object);
  bool CanPayCash(int64_t amount) const;

  // Confirming.
  bool PayEdit();
  void EndItem();
  void EndMove();
  void EndAnimalInput(CGpObject& animal);
  void OfferNextDecoration(const CGpObject& placed);

  // Drawables.
  void RefreshDrawables(CGpObject& object);
  // The drawables of a moved object follow it by the (clamped) shift.
  void FollowMove(const CGpObject& object, int32_t dx, int32_t dy);
  void DeleteDrawables(const CGpObject& object);
  // The road and enclosure ends that join the new piece with its neighbours.
  void EndEnclosureInput(CGpEnclosure& enclosure);
  void EndRoadInput(CGpRoad& road);
  // The map-object resource "drawable" of the item's folder, of that class.
  CMapObject* ItemDrawable(const char* className) const;
  void Play(const char* sfx);
  void Blink(IZooHud::EBlink what);
  void AddStat(int category, int64_t amount);
  CGpObject* HitObject(const Vec2f& position, CMapDrawable*& drawable);
  void SelectionMenu(CGpObject& object, CMapDrawable* drawable);
  void SellRoadTile();
  void RebuildRoads();
  // The object menu's panels and care (zoo_map_info.cpp): the information panel of an object, an
  // animal fed or healed, the sound of a tapped animal or employee.
  void ShowObjectInfo(CGpObject& object);
  void CareForAnimal(CGpObject& animal, bool heal);
  void PlayCharacterSound(CGpObject& character);
  // The placement menu over the object being placed.
  void PlaceEditMenu();
  // The simulator and the characters wired to this park and to each other.
  void WireParkParts();
  // The effects of "/sounds", loaded with a park and let go with it.
  void PreloadSounds();
  void UnloadSounds();
  // One shop item placed as a player would: the taps in turn, then confirmed; free of charge.
  bool PlaceSampleItem(const char* uid, std::initializer_list<std::pair<int, int>> taps);

  // What the park builder asks of the park while it builds a park and repairs its entrance.
  void Sell(CGpObject& object) override;
  void PayForRoadTile(const CGpRoad& road) override;
  void GiveEntranceGift(int amount) override;
  void AddAnimalDrawable(CGpEnclosure& pen, CGpObject& animal) override;
  void AddCharacterDrawable(CGpObject& employee) override;
  void ClearCharacters(const CGridElement& tile) override;
  // The thirty zones of a new park, each locked and its ground shown locked (zoo_map_zones.cpp).
  void BuildLockedZones() override;
  void StartSunGlow() override;

  std::unique_ptr<CParkBuilder> m_Builder;

  CGpObject* m_SelectedObject = nullptr;
  CMapDrawable* m_SelectedDrawable = nullptr;
  std::string m_OwnerId;
  uint32_t m_ParkMode = PARK_OWN;
  CGpObject* m_EditObject = nullptr;
  CGpObject* m_InventorySource = nullptr;
  uint32_t m_Mode = MODE_NO_PARK;
  // The instance counter when the own park was left loaded (a visit renumbers from its own ids).
  uint64_t m_NextInstanceId = 0;
  // A visited park: its panel (owned, registered with the UI handler while loaded), the owner's
  // name, the back button's press waiting for the frame, and the date its objects read.
  Quorvane::CUIObject* m_VisitPanel = nullptr;
  std::string m_OwnerName;
  bool m_VisitBackPressed = false;
  const TFontSettings* m_Fonts = nullptr;
  const IGpParkHooks* m_DateSource = nullptr;
  std::unique_ptr<IGpParkHooks> m_VisitDate;
  int32_t m_EditCost = 0;
  int32_t m_EditPopularity = 0;
  SPlaceCheck m_EditCheck;
  CShopItemRsc* m_ShopItem = nullptr;
  uint32_t m_InputMethod = INPUT_NONE;
  bool m_Dragging = false;
  Vec2f m_AutoPlaceLastTile;
  Vec2f m_AutoPlaceStep;
  const CGridElement* m_OfferedTile = nullptr;  // where the next decoration is offered
  uint32_t m_MenuFlags = 0;
  int32_t m_MenuValue = 0;
  // A tap given by code (the sample park) instead of the touches.
  CGridElement* m_ScriptedTap = nullptr;

  CPlayer* m_Player = nullptr;
  IZooSimulator* m_Simulator = nullptr;
  IZooStats* m_Stats = nullptr;
  IZooHud* m_Hud = nullptr;
  IZooCatalog* m_Catalog = nullptr;
  IZooCharacters* m_Characters = nullptr;
  IZooSaveHost* m_SaveHost = nullptr;
  IZooLoans* m_Loans = nullptr;
  IParkSaveSection* m_CatalogSave = nullptr;
  IParkSaveSection* m_QuestSave = nullptr;
  std::unique_ptr<CParkEffects> m_ParkEffects;
  std::unique_ptr<CParkCharacters> m_ParkCharacters;
  std::unique_ptr<CSimulator> m_ParkSimulator;
  std::unique_ptr<CZooSimPark> m_SimPark;
  std::vector<std::string> m_Sounds;
  // The frame's parts.
  CParkMusic m_Music;
  IZooMusic* m_MusicPlayer = nullptr;
  IZooLoanRequests* m_LoanRequests = nullptr;
  IZooFrameHud* m_FrameHud = nullptr;
  IZooExits* m_Exits = nullptr;
  std::unique_ptr<CFXSunGlow> m_SunGlow;
  std::unique_ptr<CZoneSigns> m_ZoneSigns;
};
