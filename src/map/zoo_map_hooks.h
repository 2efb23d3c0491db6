#pragma once
// What the park map asks of the parts around it that a park needs while the player builds: the
// simulator's money and bookkeeping, the statistics, the HUD's menus and signals, the item
// catalogue and the walking characters. Each later part fills its own interface; the map works
// without any of them (then nothing is shown, stored or created).
#include <cstdint>
#include <string>
#include <vector>

class CGpEnclosure;
class CGpObject;
class CGridElement;
class CLogicRsc;
class CMapObject;
class CZooMap;

// The park simulator's side of an edit: its lock, the money and the objects entering or leaving.
class IZooSimulator {
 public:
  virtual ~IZooSimulator() = default;

  virtual void Lock() = 0;
  virtual void Unlock() = 0;
  // False, and nothing taken, when the player cannot pay.
  virtual bool AddExpenses(int32_t amount) = 0;
  virtual void AddIncome(int32_t amount) = 0;
  virtual void AddPopularity(int32_t delta) = 0;
  virtual int32_t GetCash() const = 0;
  virtual int32_t GetStrongCurrency() const = 0;
  // False, and nothing taken, when the player holds less.
  virtual bool SpendStrongCurrency(int32_t amount) = 0;
  // An animal, building, decoration or employee enters or leaves the running park.
  virtual void AddObject(CGpObject& object) = 0;
  virtual void RemoveObject(CGpObject& object) = 0;
  // The entrance's ticket: never below 0.
  virtual int32_t GetTicketPrice() const = 0;
  virtual void IncTicketPrice(int32_t delta) = 0;
};

// The statistics' counters by category.
class IZooStats {
 public:
  static constexpr int kSales = 2;
  static constexpr int kAnimals = 3;
  static constexpr int kDecorations = 4;
  static constexpr int kConstruction = 5;  // enclosures, buildings and zones
  static constexpr int kEmployees = 6;
  static constexpr int kStrongReceived = 56;
  static constexpr int kStrongSpent = 58;

  virtual ~IZooStats() = default;
  virtual void Add(int category, int64_t amount) = 0;
};

// A rectangle in screen pixels (y down).
struct SScreenRect {
  float m_X = 0, m_Y = 0, m_Width = 0, m_Height = 0;
};

// What the information panel shows of a park object: a title (a text key, shown localised), rows
// of an icon with a number or a gauge (0..1), and warning icons. Icons are picture names
// ("ui/ingame/ico_health").
struct SZooInfo {
  struct SRow {
    std::string m_Icon;
    float m_Value = 0;
    bool m_Gauge = false;
    bool m_Inverted = false;
  };
  std::string m_Title;
  std::vector<SRow> m_Rows;
  std::vector<std::string> m_Icons;
};

// The park HUD: edit mode, the object menu, the placement menu, sounds and info-bar signals.
class IZooHud {
 public:
  enum EBlink { BLINK_CASH, BLINK_STRONG, BLINK_POPULARITY };
  // The kinds of the bonus display, every one of its lines (the achievements' included).
  enum EBonus : int32_t {
    BONUS_VARIETY = 0,
    BONUS_VARIETY_NEG = 1,
    BONUS_CASH = 2,
    BONUS_STRONG = 3,
    BONUS_ITEM_AVAILABLE = 4,
    BONUS_ITEM_STORED = 5,
    BONUS_ACHIEVEMENT = 6,
  };

  virtual ~IZooHud() = default;
  virtual void OpenEditMode(bool open) = 0;
  virtual void PlaySFX(const char* name) = 0;
  virtual void Blink(EBlink what) = 0;
  // The object menu with its content flags and the value it shows.
  virtual void ShowObjectMenu(uint32_t flags, int32_t value) = 0;
  virtual void HideObjectMenu() = 0;
  virtual bool IsObjectMenuVisible() const = 0;
  virtual bool IsObjectMenuBusy() const = 0;
  // The object menu around the selected object, whose drawables cover the rectangle.
  virtual void PlaceObjectMenu(const SScreenRect& rect) = 0;
  virtual bool IsInfoPanelVisible() const = 0;
  // The placement menu, with or without its flip button, and the price it shows.
  virtual void ShowPlacementMenu(bool flip) = 0;
  virtual void HidePlacementMenu() = 0;
  virtual void SetPlacementPrice(int32_t amount, bool inCash) = 0;
  // Why the object being placed stays red (a localised text key); null while it may be placed.
  virtual void SetPlacementRefusal(const char* textKey) = 0;
  // The placement menu over (or under) the object being placed, whose drawables cover the rectangle.
  virtual void PlacePlacementMenu(const SScreenRect& rect) = 0;
  // A short line telling the player why a tap did nothing (a localised text key).
  virtual void ShowNotice(const char* textKey) = 0;
  // The information panel, filled and opened.
  virtual void ShowInfoPanel(const SZooInfo& info) = 0;
  // The shop page on one of its tabs (1: animals).
  virtual void OpenShop(int tab) = 0;
  // The bonus display: what the player was just given.
  virtual void ShowBonus(EBonus type, int32_t amount) = 0;
  // The sound option: animals and employees make their own sounds only while it is on.
  virtual bool AreSoundsOn() const = 0;
};

// Animal loans between parks: the game server's request and the answer to a friend's request.
class IZooLoans {
 public:
  virtual ~IZooLoans() = default;
  // Asks the owner of the visited park to lend the animal (its instance id, its logic uid).
  virtual void AskLoan(const char* ownerId, const char* instanceId, const char* logicUid) = 0;
  // Opens the dialog that answers the animal's pending loan request.
  virtual void OpenLoanResponse(CGpObject& animal) = 0;
};

// The item catalogue's inventory and collection.
class IZooCatalog {
 public:
  virtual ~IZooCatalog() = default;
  // The catalogue takes the object (null: a count only); false for an unknown uid.
  virtual bool StoreItem(const char* uid, CGpObject* object) = 0;
  virtual void DumpItem(CLogicRsc& logic) = 0;
  // An animal of this kind was placed in the park.
  virtual void MarkCollected(CLogicRsc& logic) = 0;
};

// The walking characters: animals and employees are made and placed by their own module.
class IZooCharacters {
 public:
  virtual ~IZooCharacters() = default;
  // A new animal of the park in the enclosure (not yet in the object list); null when none.
  virtual CGpObject* CreateAnimal(CZooMap& map, CGpEnclosure* enclosure, CMapObject* drawable,
                                  CLogicRsc* logic) = 0;
  // A new guide (6), guardian (8) or gardener (9), with its drawable; null for another type.
  virtual CGpObject* CreateEmployee(CZooMap& map, int32_t gpType, CLogicRsc* logic, CMapObject* drawable) = 0;
  virtual const CGridElement* GetCurrentPlace(const CGpObject& character) const = 0;
  virtual void SetCurrentPlace(CGpObject& character, const CGridElement* tile) = 0;
};

namespace Quorvane {
class CSave;
}

// A part of the player's own park that keeps its own chunk in the save beside the park's (the item
// catalogue's inventory, the quests): a new park starts it anew, a loaded one reads it back.
class IParkSaveSection {
 public:
  virtual ~IParkSaveSection() = default;
  virtual void NewGame() = 0;
  virtual void Serialize(Quorvane::CSave& save) = 0;
  virtual void Deserialize(Quorvane::CSave& save) = 0;
};

// The game that keeps the save: leaving the own park writes it.
class IZooSaveHost {
 public:
  virtual ~IZooSaveHost() = default;
  // Writes the whole save now (the park included), as the automatic save does.
  virtual void SaveOwnPark() = 0;
  // The save the own park is loaded from; null without one.
  virtual Quorvane::CSave* GetParkSave() = 0;
};
