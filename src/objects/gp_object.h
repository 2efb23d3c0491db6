#pragma once
// The base of every object placed on a park map: its type, its two resources, the tiles it covers,
// its instance id, loan state and payment, and its record in park saves and in the inventory.
// Objects answer the geometric questions of placement; taking tiles writes their types into the
// grid (AcquireOccupation), and only the concrete classes know which type.
#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <vector>

class CGridElement;
class CIsoMap;
class CJSONObject;
class CLogicRsc;
class CMapObject;
class IGpParkHooks;

namespace Quorvane {
class CChunkFastParser;
template <class T, class... Context>
class TFastRecord;
}  // namespace Quorvane

class CGpObject {
 public:
  // The numbers are stored in saves.
  enum GpType : uint32_t {
    GP_ENCLOSURE = 0,
    GP_ANIMAL = 1,
    GP_VISITOR = 2,
    GP_ROAD = 3,
    GP_DECORATION = 4,
    GP_BUILDING = 5,
    GP_GUIDE = 6,
    GP_LOCKED_ZONE = 7,
    GP_GUARDIAN = 8,
    GP_GARDENER = 9,
    GP_ANY = 11,  // a base object; as a query argument, every type
  };
  enum ELoanState : uint32_t {
    LOAN_NONE = 0,
    LOAN_BORROWED = 1,  // borrowed from a friend
    LOAN_LENT = 2,      // lent to a friend
  };
  // How the object was paid for (the park map's input methods).
  enum EAcquisition : uint32_t {
    ACQUIRED_CASH = 0,
    ACQUIRED_STRONG = 1,
    ACQUIRED_INVENTORY = 2,
    ACQUIRED_UNPAID = 4,
  };
  using TileList = std::list<const CGridElement*>;
  // An older save's reader of the base part of a record (fields up to the flip); true when read.
  using DeserializeFunc = bool (*)(CGpObject& object, Quorvane::CChunkFastParser& parser, bool skipTiles);

  // A record's tile count beyond this (the largest grid) is damaged.
  static constexpr uint32_t kMaxRecordTiles = 255u * 255u;

  explicit CGpObject(CIsoMap* map);
  CGpObject(const CGpObject&) = delete;
  CGpObject& operator=(const CGpObject&) = delete;
  virtual ~CGpObject();

  virtual void Update() {}
  // One record: the type block, id, loan, payment, logic uid, tiles and flip; then the class's own.
  virtual void Serialize(Quorvane::CChunkFastParser& parser) const;
  // False when the record is missing or damaged; what was read stays. With skipTiles (inventory
  // records) the coordinates are read and dropped; otherwise tiles outside the grid are skipped.
  virtual bool Deserialize(Quorvane::CChunkFastParser& parser, bool skipTiles);
  // True when the tile was already one of the object's (then not added again); false for null and
  // for a tile added.
  virtual bool AddGridElement(const CGridElement* tile);
  // The tile is one of the object's, or (adjacent) four-adjacent to one.
  virtual bool Collide(const CGridElement* tile, bool adjacent) const;
  // Over the object's tiles; (0xFFFFFFFF, 0xFFFFFFFF, 0, 0) without tiles.
  virtual void GetBounds(uint32_t& minX, uint32_t& minY, uint32_t& maxX, uint32_t& maxY) const;
  // Shifts every tile, first holding the shift inside the grid (the held values are written back).
  // Tile types are not written.
  virtual void Move(int32_t& dx, int32_t& dy);
  // Writes the object's tile types into the grid.
  virtual void AcquireOccupation() {}
  // The cash a sale gives.
  virtual int GetArgus() const { return 0; }
  // The cash a move costs: a tenth of the cash price.
  virtual int GetMovePrice() const;
  virtual void EndLoan();
  // Id, loan and payment of source (a stored copy taking this object's place).
  virtual void Copy(const CGpObject& source);
  // Takes the resource's footprint at the tile, pulled back inside the grid; nothing when the
  // footprint is larger than the grid. Tile types are not written.
  virtual void Place(const CGridElement* tile);

  bool Collide(const CGpObject& other, bool adjacent) const;
  // Replaces the tiles by the rectangle; false, nothing changed, when it is reversed, smaller than
  // the minimum extents or outside the grid.
  bool SetBounds(int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t minXExtent, int32_t minYExtent);
  // Turns the footprint a quarter about its (maxX, maxY) corner, held inside the grid.
  void SetFlip(bool flip);
  bool IsFlipped() const { return m_Flipped; }
  bool GetSavedFlip() const { return m_SavedFlip; }
  // On the edge of the bounding rectangle.
  bool IsBound(const CGridElement& tile) const;
  // The grid neighbour when it is one of the object's tiles, else null.
  CGridElement* Up(const CGridElement* tile) const;
  CGridElement* Down(const CGridElement* tile) const;
  CGridElement* Left(const CGridElement* tile) const;
  CGridElement* Right(const CGridElement* tile) const;
  // The eight neighbours in the grid's order, each reached through the object's own tiles (null
  // where not). Shared per object and refilled at every call.
  const std::vector<CGridElement*>& GetNeighbors(const CGridElement* tile);
  // A grid neighbour (diagonals included) of one of the tiles belongs to the map's road object.
  bool IsConnectedToRoad() const;
  int CountOverlaps(const CGpObject& other) const;
  int CountAdjacent(const CGpObject& other) const;
  int CountDirectAdjacent(const CGpObject& other) const;
  void GetDirectAdjacentTiles(const CGpObject& other, TileList& out) const;
  void GetOverlappingTiles(const CGpObject& other, TileList& out) const;
  // Every tile back to TILE_FREE.
  void ReleaseOccupation();
  // Forgets every tile it held (the state stays): an object kept off the map, in the inventory,
  // must not outlive the grid it was taken from through its tiles.
  virtual void Unplace();
  // Starts a move or flip: the offset back to (0, 0), the flip remembered.
  void BackupOccupation();
  // The first tile with none of the object's tiles above it or to its right: drawn last.
  const CGridElement* GetPrioTile() const;
  // The first tile with none of the object's tiles below it or to its right: where it is drawn.
  const CGridElement* GetAnchorTile() const;

  // Loans.
  void RequestLoan(CJSONObject* request);
  void HandleLoan(bool accept);
  void SetBorrowed(CJSONObject* details);
  bool IsBorrowDone(float now, float length) const;
  bool IsLentDone(float now, float length) const;

  // Resources, counted while held. The footprint is taken from the map-object resource.
  void SetResources(CLogicRsc* logic, CMapObject* mapObject);
  // The logic resource of the uid and, for types that have one, the "drawable" of its folder.
  void LoadResources(const char* uid);
  // The map-object resource class of a type ("CFence" for enclosures...); null for none.
  static const char* GetMapObjectClass(GpType type);

  CIsoMap* GetMap() const { return m_Map; }
  GpType GetType() const { return m_Type; }
  CMapObject* GetMapObject() const { return m_MapObject; }
  CLogicRsc* GetLogic() const { return m_Logic; }
  // The logic resource's uid; "" without one.
  const char* GetLogicName() const;
  uint8_t GetFootprintWidth() const { return m_FootprintWidth; }
  uint8_t GetFootprintHeight() const { return m_FootprintHeight; }
  const TileList& GetTiles() const { return m_Tiles; }
  size_t GetTileCount() const { return m_Tiles.size(); }
  // The tile at that position of the list (below GetTileCount), at once even on a long road.
  const CGridElement* GetTileAt(size_t index) const;
  int32_t GetMoveOffsetX() const { return m_MoveOffsetX; }
  int32_t GetMoveOffsetY() const { return m_MoveOffsetY; }
  bool IsSelected() const { return m_Selected; }
  void SetSelected(bool selected) { m_Selected = selected; }
  bool IsBeingPlaced() const { return m_BeingPlaced; }
  void SetBeingPlaced(bool placing) { m_BeingPlaced = placing; }
  bool IsValid() const { return m_Valid; }
  void SetValid(bool valid) { m_Valid = valid; }
  uint64_t GetInstanceId() const { return m_InstanceId; }
  void SetInstanceId(uint64_t id) { m_InstanceId = id; }
  CJSONObject* GetLoanRequest() const { return m_LoanRequest; }
  CJSONObject* GetLoanDetails() const { return m_LoanDetails; }
  uint32_t GetLoanState() const { return m_LoanState; }
  void SetLoanState(uint32_t state) { m_LoanState = state; }
  float GetLoanStart() const { return m_LoanStart; }
  void SetLoanStart(float start) { m_LoanStart = start; }
  uint32_t GetAcquisition() const { return m_Acquisition; }
  void SetAcquisition(uint32_t acquisition) { m_Acquisition = acquisition; }
  void SetFlipped(bool flipped) { m_Flipped = flipped; }

  static uint64_t s_INTANCE_COUNTER;
  static DeserializeFunc s_DeserializeFunc;
  // The readers of the first two save formats, for s_DeserializeFunc.
  static bool Deserialize_V1(CGpObject& object, Quorvane::CChunkFastParser& parser, bool skipTiles);
  static bool Deserialize_V2(CGpObject& object, Quorvane::CChunkFastParser& parser, bool skipTiles);
  // Counts every change of the tile list: equal counts, same tiles.
  uint64_t GetTilesVersion() const { return m_TilesVersion; }

 protected:
  // The map's grid tile for one of this object's tiles, to write its type; null when the tile is
  // not in the map's grid.
  CGridElement* GridTile(const CGridElement* tile) const;
  // Every tile to that type.
  void SetTileTypes(uint32_t type);
  bool Owns(const CGridElement* tile) const;
  // The cash price ("priceweak"); 0 without a logic resource.
  double GetPrice() const;
  // The sale value of a living thing, (0.1 + health x 0.7) x the cash price in 32-bit floats,
  // truncated: the figures the shop's players know.
  int GetLivingArgus(float health) const;
  const IGpParkHooks* GetHooks() const;
  float CurrentDate() const;
  // Fields up to the flip, by the current format: described once for writing and reading (the
  // reader's context is skipTiles).
  struct SRecordFields;
  static const Quorvane::TFastRecord<CGpObject, bool>& BaseRecord();
  // The record as the first two save formats wrote it (version 1 or 2).
  static const Quorvane::TFastRecord<CGpObject, bool>& LegacyRecord(uint32_t version);
  bool ReadBaseRecord(Quorvane::CChunkFastParser& parser, bool skipTiles);
  // The record's tile list: added, or with skipTiles read and dropped. False when capped.
  bool ReadTiles(Quorvane::CChunkFastParser& parser, bool skipTiles);
  // Appends without writing any type (the base AddGridElement).
  bool AppendTile(const CGridElement* tile);
  // Every change of the tile list counts, for the lookups that index it.
  void TilesChanged() { ++m_TilesVersion; }

  CIsoMap* m_Map;
  GpType m_Type = GP_ANY;
  CMapObject* m_MapObject = nullptr;
  CLogicRsc* m_Logic = nullptr;
  uint8_t m_FootprintWidth = 0;
  uint8_t m_FootprintHeight = 0;
  bool m_Flipped = false;
  bool m_SavedFlip = false;
  TileList m_Tiles;
  uint64_t m_TilesVersion = 0;

 private:
  // For an object of many tiles (a road): which grid tiles it owns and its tiles in list order,
  // made again when the list changes, grown in place when a tile is appended.
  struct STileIndex {
    uint64_t m_Version = 0;
    const CGridElement* m_GridBase = nullptr;
    int m_Width = 0, m_Height = 0;
    std::vector<uint8_t> m_Owned;  // by y * width + x
    size_t m_Outside = 0;          // tiles of the list not in the grid
    std::vector<const CGridElement*> m_Order;
  };
  static constexpr size_t kIndexFrom = 256;  // fewer tiles are quicker to walk than to index
  // The index when it is worth having and is up to date, made if need be; null otherwise.
  const STileIndex* TileIndex() const;
  mutable std::unique_ptr<STileIndex> m_TileIndex;

 protected:
  int32_t m_MoveOffsetX = 0;
  int32_t m_MoveOffsetY = 0;
  bool m_Selected = false;
  bool m_BeingPlaced = false;
  bool m_Valid = false;
  uint64_t m_InstanceId;
  CJSONObject* m_LoanRequest = nullptr;
  CJSONObject* m_LoanDetails = nullptr;
  uint32_t m_LoanState = LOAN_NONE;
  float m_LoanStart = 0;
  uint32_t m_Acquisition = ACQUIRED_UNPAID;
  std::vector<CGridElement*> m_Neighbors;
};
