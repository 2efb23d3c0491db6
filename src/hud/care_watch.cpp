/*
 * Turns the state of the park's objects into at most two side notifications. Update counts the
 * needs at intervals, stores them, and adds or removes a notification where it differs from the
 * counts. The tap callbacks come later and read the stored counts and notice through the pointer
 * registered with them, so the watch must outlive its notifications.
 */
#include "hud/care_watch.h"

#include "hud/hud_notice.h"
#include "hud/hud_text.h"
#include "hud/side_notif.h"
#include "objects/gp_animal.h"
#include "objects/gp_decoration.h"
#include "objects/gp_enclosure.h"
#include "sim/logic_rsc.h"

CCareWatch::SNeeds CCareWatch::Find(const std::list<CGpObject*>& objects) {
  SNeeds needs;
  for (const CGpObject* object : objects) {
    if (object->GetType() == CGpObject::GP_ENCLOSURE) {
      for (const CGpObject* animal : static_cast<const CGpEnclosure*>(object)->GetAnimals()) {
        if (animal->GetType() != CGpObject::GP_ANIMAL) continue;
        const auto* pet = static_cast<const CGpAnimal*>(animal);
        // A sick animal is counted as sick only, even if it is hungry too.
        if (pet->IsSick())
          ++needs.m_Sick;
        else if (pet->IsHungry())
          ++needs.m_Hungry;
      }
    } else if (object->GetType() == CGpObject::GP_DECORATION && object->GetLogic() &&
               object->GetLogic()->IsAlive() &&
               static_cast<const CGpDecoration*>(object)->GetWater() < kThirstyWater) {
      ++needs.m_Thirsty;
    }
  }
  return needs;
}

const char* CCareWatch::AnimalTextKey(const SNeeds& needs) {
  if (needs.m_Sick > 0) return "care_animals_sick";
  return needs.m_Hungry > 0 ? "care_animals_hungry" : nullptr;
}

const char* CCareWatch::PlantTextKey(const SNeeds& needs) {
  return needs.m_Thirsty > 0 ? "care_plants_thirsty" : nullptr;
}

void CCareWatch::Update(const std::list<CGpObject*>& objects, float step, CUISideNotif& notifs,
                        CUIHudNotice* notice) {
  // Taken over on every call, before the wait is checked, so that a tap does not use an older
  // notice.
  m_Notice = notice;
  m_Wait -= step;
  if (m_Wait > 0) return;
  // The wait starts afresh and drops any overshoot: with steps of 0.4 s a check comes every third
  // call, after 1.2 s.
  m_Wait = kCheckSeconds;
  m_Needs = Find(objects);
  // While the ended day's summary waits, it is the one thing to look at; the needs come back
  // once it has been read.
  const bool summaryWaits = notifs.Count(NOTIF_DAY_SUMMARY) > 0;
  const struct {
    int m_Type;
    bool m_Needed;
    CUISideNotif::NotifCallback m_Callback;
  } kinds[] = {{NOTIF_ANIMAL, !summaryWaits && AnimalTextKey(m_Needs) != nullptr, &OnAnimalsTapped},
               {NOTIF_PLANT, !summaryWaits && PlantTextKey(m_Needs) != nullptr, &OnPlantsTapped}};
  for (const auto& kind : kinds) {
    // Asking what is already up makes repeated checks harmless: an unchanged need neither adds a
    // second notification nor removes one.
    const bool shown = notifs.Count(kind.m_Type) > 0;
    if (kind.m_Needed && !shown)
      notifs.AddNotif(kind.m_Type, kind.m_Callback, this, nullptr);
    else if (!kind.m_Needed && shown)
      notifs.RemoveNotif(kind.m_Type, kind.m_Callback, this, nullptr);
  }
}

bool CCareWatch::OnAnimalsTapped(void* watch, void*) {
  auto* self = static_cast<CCareWatch*>(watch);
  // The key is null if the need was met at a later check; the tap then shows nothing.
  if (const char* key = AnimalTextKey(self->m_Needs); key && self->m_Notice)
    self->m_Notice->Show(HudText(key));
  return true;
}

bool CCareWatch::OnPlantsTapped(void* watch, void*) {
  auto* self = static_cast<CCareWatch*>(watch);
  if (const char* key = PlantTextKey(self->m_Needs); key && self->m_Notice)
    self->m_Notice->Show(HudText(key));
  return true;
}
