#pragma once
// Watches the park for care it needs before harm is done: hungry or sick animals and plants
// running dry. Each need puts one side notification up (the animal's or the plant's); tapping it
// says what is wrong and what fixes it. The notification goes when the need is met, and waits
// while the ended day's summary does.
#include <cstdint>
#include <list>

class CGpObject;
class CUISideNotif;
class CUIHudNotice;

class CCareWatch {
 public:
  // A plant below this much water is shown as needing it, well before it dries out.
  static constexpr float kThirstyWater = 0.35f;
  static constexpr float kCheckSeconds = 1.f;

  struct SNeeds {
    int m_Hungry = 0, m_Sick = 0, m_Thirsty = 0;
  };
  // What the park's objects need now (animals are found inside their pens).
  static SNeeds Find(const std::list<CGpObject*>& objects);
  // The localised text key that says what is wrong and what fixes it, for the animals (sick
  // first) or the plants; null when nothing is needed.
  static const char* AnimalTextKey(const SNeeds& needs);
  static const char* PlantTextKey(const SNeeds& needs);

  // Every kCheckSeconds of step: the notifications follow the needs of the objects.
  void Update(const std::list<CGpObject*>& objects, float step, CUISideNotif& notifs, CUIHudNotice* notice);
  const SNeeds& GetNeeds() const { return m_Needs; }

 private:
  static bool OnAnimalsTapped(void* watch, void* data);
  static bool OnPlantsTapped(void* watch, void* data);

  SNeeds m_Needs;
  float m_Wait = 0;
  CUIHudNotice* m_Notice = nullptr;
};
