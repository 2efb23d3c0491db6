#pragma once
// A decoration; plants ("alive") need water: a plant dries over a simulated day and then loses
// health, and recovers quickly once watered.
#include "objects/gp_object.h"

class CGpDecoration : public CGpObject {
 public:
  explicit CGpDecoration(CIsoMap* map);

  // The water and health of a plant while the park's day runs.
  void Update() override;
  // The base record, then health and water.
  void Serialize(Quorvane::CChunkFastParser& parser) const override;
  bool Deserialize(Quorvane::CChunkFastParser& parser, bool skipTiles) override;
  bool AddGridElement(const CGridElement* tile) override;
  void AcquireOccupation() override;
  // (0.1 + 0.7 x health) of the cash price.
  int GetArgus() const override;
  // Also water, health and the watering signal.
  void Copy(const CGpObject& source) override;

  // Full water, and the signal for the watering effect.
  void Water();
  float GetWater() const { return m_Water; }
  float GetHealth() const { return m_Health; }
  void SetWater(float water) { m_Water = water; }
  void SetHealth(float health) { m_Health = health; }
  bool IsJustWatered() const { return m_JustWatered; }
  // Answers the one-shot watering signal and clears it.
  bool TakeJustWatered();

 private:
  // Health, then water.
  static const Quorvane::TFastRecord<CGpDecoration, bool>& ClassRecord();

  float m_Water = 1.f;
  float m_Health = 1.f;
  bool m_JustWatered = false;
};
