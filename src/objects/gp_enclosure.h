#pragma once
// An enclosure (pen): a fenced area whose edge tiles become fence and whose inner tiles hold its
// animals. It owns its animals and stores them inside its record.
#include <vector>

#include "objects/gp_object.h"
#include "sim/logic_rsc.h"

class IPenAnimals;

class CGpEnclosure : public CGpObject {
 public:
  // Sales of pens pay in full while this quest flag is set.
  static constexpr uint32_t kFullPenRefundFlag = 0x200;

  explicit CGpEnclosure(CIsoMap* map);
  ~CGpEnclosure() override;

  // Each animal's update.
  void Update() override;
  // The base record, then the animals' count and records.
  void Serialize(Quorvane::CChunkFastParser& parser) const override;
  // Animals without both resources are dropped.
  bool Deserialize(Quorvane::CChunkFastParser& parser, bool skipTiles) override;
  // Adds the tile, then writes the whole pen's types again.
  bool AddGridElement(const CGridElement* tile) override;
  // The animals move with the pen.
  void Move(int32_t& dx, int32_t& dy) override;
  // Inner tiles TILE_ENCLOSURE, edge tiles TILE_FENCE.
  void AcquireOccupation() override;
  // Also no inner tiles.
  void Unplace() override;
  // Tiles x cash price, 80 % of it unless the quest flag says full.
  int GetArgus() const override;
  int GetMovePrice() const override;

  // Appends unless present; the animals are then owned by the pen.
  void AddAnimal(CGpObject* animal);
  // Takes the animal out without deleting it.
  void RemoveAnimal(CGpObject* animal);
  const std::vector<CGpObject*>& GetAnimals() const { return m_Animals; }
  const std::vector<const CGridElement*>& GetInnerTiles() const { return m_InnerTiles; }
  // A uniformly drawn inner tile; null without one.
  const CGridElement* GetRandomPlace() const;
  // The animals' occupation rates over the pen's tiles.
  float GetOccupationRate() const;
  EPenType GetPenType() const;
  bool ContainsBorrowedOrLentAnimal() const;
  // A new pen holding both pens' tiles and animals when the two touch or overlap and are of the
  // same kind; null otherwise. Both old pens are left empty for the caller to delete.
  CGpEnclosure* Merge(CGpEnclosure& other);

  static void SetPenAnimals(IPenAnimals* animals) { s_PenAnimals = animals; }
  static IPenAnimals* GetPenAnimals() { return s_PenAnimals; }

 private:
  // The animals: their count, then their records.
  static const Quorvane::TFastRecord<CGpEnclosure, bool>& ClassRecord();
  // False when the animals cannot be read, what was read staying in the pen.
  bool ReadAnimals(Quorvane::CChunkFastParser& parser, bool skipTiles);
  // Into this pen, through the animals' own link when installed.
  void Adopt(CGpObject* animal);

  std::vector<CGpObject*> m_Animals;
  std::vector<const CGridElement*> m_InnerTiles;

  static IPenAnimals* s_PenAnimals;
};
