#pragma once
// An animal in its enclosure: it sleeps, shows off, eats, idles or strolls to another tile of the
// pen, and keeps its health and happiness from its last meal, its pen, the crowding and the
// predators beside it. A lent animal only sleeps, and its needs stand still.
#include <cstdint>

#include "objects/gp_ai_object.h"

class CAnimalLogicRsc;
class CGpEnclosure;

class CGpAnimal : public CGpAiObject {
 public:
  // Health at or below this makes the animal sick; healing brings it back to at least kHealedHealth.
  static constexpr float kSickHealth = 0.2f;
  static constexpr float kHealedHealth = 0.75f;

  // The pen deletes its animals; one deleted alone must first leave it (SetEnclosure (null)).
  explicit CGpAnimal(CIsoMap* map);

  // Its behaviours and, while the park's day runs, its needs.
  void Update() override;
  // The base record, then health, happiness, sick, fed day and fed fraction.
  void Serialize(Quorvane::CChunkFastParser& parser) const override;
  bool Deserialize(Quorvane::CChunkFastParser& parser, bool skipTiles) override;
  // Idles, and its tile moves with the offsets (held inside the grid).
  void Move(int32_t& dx, int32_t& dy) override;
  // Joins the enclosure under its tile, if any.
  void AcquireOccupation() override;
  // (0.1 + 0.7 x health) of the cash price.
  int GetArgus() const override;
  int GetMovePrice() const override { return 0; }
  // Back from a loan, it is not hungry for the loan's length.
  void EndLoan() override;
  // Also health, happiness, sickness, the last meal and the one-shot signals.
  void Copy(const CGpObject& source) override;
  // A lent animal sleeps whatever is asked; timed behaviours draw their own length.
  void SetBehavior(Behavior behavior) override;

  // Leaves its pen and joins the new one, standing on one of its inner tiles.
  void SetEnclosure(CGpEnclosure* enclosure);
  CGpEnclosure* GetEnclosure() const { return m_Enclosure; }
  bool IsHungry() const;
  bool IsFrightened() const;
  // 1 in a pen of a kind it likes (or without a pen), 0 in any other.
  float GetEnvSatisfactionRate() const;
  // The room it takes in its pen ("size").
  float GetOccupationRate() const;
  void Feed();
  void Heal();
  // One of the sounds of its folder; false when it has none.
  bool PlayRandomSFX() const;

  const CAnimalLogicRsc* GetAnimalLogic() const;
  bool IsLent() const { return m_LoanState == LOAN_LENT; }
  bool IsAiOn() const { return m_AiOn; }
  void SetAiOn(bool on) { m_AiOn = on; }
  bool AreEmoticonsOn() const { return m_EmoticonsOn; }
  void SetEmoticonsOn(bool on) { m_EmoticonsOn = on; }
  float GetHealth() const { return m_Health; }
  void SetHealth(float health) { m_Health = health; }
  float GetHappiness() const { return m_Happiness; }
  void SetHappiness(float happiness) { m_Happiness = happiness; }
  bool IsSick() const { return m_Sick; }
  void SetSick(bool sick) { m_Sick = sick; }
  uint32_t GetFedDay() const { return m_FedDay; }
  float GetFedFraction() const { return m_FedFraction; }
  void SetFed(uint32_t day, float fraction) {
    m_FedDay = day;
    m_FedFraction = fraction;
  }
  // The one-shot signals for the drawable's effects: answered and cleared.
  bool TakeFedSignal();
  bool TakeHealedSignal();

 private:
  // Health, happiness, sick, fed day and fed fraction.
  static const Quorvane::TFastRecord<CGpAnimal, bool>& ClassRecord();
  // The timed behaviours and the strolls, at a decision step.
  void Decide(float elapsed);
  void UpdateNeeds(float elapsed);
  // The date of now as whole days and the share of the current one.
  void Today(uint32_t& day, float& fraction) const;

  CGpEnclosure* m_Enclosure = nullptr;
  bool m_AiOn = true;
  float m_Health = 1.f;
  float m_Happiness = 1.f;
  bool m_EmoticonsOn = true;
  bool m_Sick = false;
  uint32_t m_FedDay = 0;
  float m_FedFraction = 0;
  bool m_FedSignal = false;
  bool m_HealedSignal = false;
};
