// The trigger kinds of the quests: one class whose kind table says when each kind fires and when
// it resolves, with the few fields the kinds keep (a timer, a watch list, a remembered day).
#include <strings.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "quests/quest_flags.h"
#include "quests/trigger.h"
#include "shop/shop_item_rsc.h"

namespace {

// The first number is the wait in seconds, the second the value the timer gets once the wait is
// over. The second must be the larger: 5 is above 3, so later checks don't wait again.
constexpr float kDecorateWait = 3.f, kDecorateAfter = 5.f;
constexpr float kOfferWait = 5.f, kOfferAfter = 8.f;
// The gap between the two keeps a plant from flickering between states: at 0.8 it neither starts
// the warning nor counts as watered.
constexpr float kDryHealth = 0.7f, kWateredHealth = 0.9f;
// Shares of a day. With a day of 200 s, the clock is hurried to 182 s, and a new duration may be
// set only in the first 10 s.
constexpr float kDayHurry = 0.91f, kDayStartShare = 0.05f;
constexpr uint32_t kDurationAfterDay = 17;
constexpr float kMinDuration = 20.f;
constexpr float kDefaultNeedThreshold = 0.8f;
constexpr int kMinGuardianAnimals = 15, kMinGardenerDecorations = 10, kMinDecorations = 3;

// The side-menu buttons the tutorial shows and hides.
enum ESideButton { BT_SHOP = 0, BT_ONE = 1, BT_COLLECTIONS = 2, BT_SOCIAL = 3 };

// The values from NEED_SALTY on are indices into kNeedWords, so the two lists must keep the same
// order.
enum ENeed {
  NEED_NONE = -1,
  NEED_SALTY,
  NEED_SWEET,
  NEED_ANIMALS,
  NEED_DECORATIONS,
  NEED_TOILETS,
  NEED_PRICE
};
constexpr const char* kNeedWords[] = {"salty", "sweet", "animals", "decorations", "toilets", "price"};

class CQuestTrigger;
using Check = bool (*)(CQuestTrigger& trigger, ITriggerOwner& owner);

// One row of the kind tables. The two functions hold all that sets one kind apart from another;
// they may act on the park or the menu as well as test it, so they must not be called just to
// look.
struct SKind {
  const char* name;
  Check fire;
  Check resolve;
  uint32_t flags = 0;
  bool watches = false;  // Reset empties the watch list
};

// A decimal integer held to 32 bits (a huge threshold is never reached); 0 when the text does not
// parse.
int64_t ParseInteger(const char* text) {
  char* end = nullptr;
  // A number too large for 64 bits comes back as the largest one and is then clamped, so
  // "99999999999" gives 2147483647 instead of wrapping to a small threshold that would be reached
  // at once.
  const long long value = std::strtoll(text, &end, 10);
  if (end == text) return 0;
  return std::clamp<long long>(value, INT32_MIN, INT32_MAX);
}

// The single class behind all kinds. It owns the state that must last between two checks, while
// the kind's functions do the work on it; its members are public so that those free functions can
// reach them.
class CQuestTrigger : public ITrigger {
 public:
  CQuestTrigger(const SKind& kind, const char* parameter, const char* definition)
      : ITrigger(kind.name, definition, kind.flags), m_Kind(kind), m_Parameter(parameter ? parameter : "") {
    // Parsed for every kind, though only the numeric ones read it; "salty(0.5)" gives 0 here and
    // is parsed again by NeedOf.
    m_Number = ParseInteger(m_Parameter.c_str());
  }

  // Doesn't look at the current state: while the kind's test fails nothing changes, and the caller
  // decides when to ask. The state moves only after the function has agreed, so any side effects
  // have already happened by then.
  bool Trigger(ITriggerOwner& owner) override {
    if (!m_Kind.fire(*this, owner)) return false;
    SetState(STATE_TRIGGERED);
    return true;
  }
  bool Resolve(ITriggerOwner& owner) override {
    if (!m_Kind.resolve(*this, owner)) return false;
    SetState(STATE_RESOLVED);
    return true;
  }
  // The timer, the day and the tap count are not cleared. InfoClockFire sets the last two afresh,
  // but a timer that has run out stays so, and the wait isn't repeated.
  void Reset() override {
    ITrigger::Reset();
    if (m_Kind.watches) m_Watch.clear();
  }

  // Refers to a row of the static tables, which outlive the triggers; a kind built on the stack
  // would leave it dangling.
  const SKind& m_Kind;
  std::string m_Parameter;
  int64_t m_Number = 0;
  // Seconds waited so far; once the wait is over, a fixed value above it.
  float m_Timer = 0;
  // The day and the number of clock taps when the clock quest fired; resolving compares against
  // them.
  uint32_t m_Day = 0;
  int m_ClockTaps = 0;
  // Addresses of the animals or plants seen in trouble. They are only compared, never followed,
  // since the object may have left the park.
  std::vector<const void*> m_Watch;
};

// The parts the kinds read.
IQuestPark* Park(ITriggerOwner& owner) {
  return owner.GetHooks().m_Park;
}
IQuestHud* Hud(ITriggerOwner& owner) {
  return owner.GetHooks().m_Hud;
}
// The dialog checks are skipped while a save is read.
bool DialogOpen(ITriggerOwner& owner) {
  // Without a HUD no dialog counts as open, so the triggers still work where there is no
  // interface.
  return !owner.IsLoading() && Hud(owner) && Hud(owner)->IsActorDialogOpened();
}
// True while the player is still placing an object. The kinds that wait for a purchase check it so
// that they don't resolve before the object is set down.
bool Placing(ITriggerOwner& owner) {
  return Hud(owner) && Hud(owner)->IsPlacing();
}
// Without a catalogue nothing is locked.
bool ItemOffered(ITriggerOwner& owner, const char* uid) {
  const IQuestCatalog* catalog = owner.GetHooks().m_Catalog;
  return !catalog || (catalog->ItemExists(uid) && !catalog->IsItemLocked(uid));
}
void MakeAvailable(ITriggerOwner& owner, const char* uid) {
  if (IQuestCatalog* catalog = owner.GetHooks().m_Catalog) catalog->MakeAvailable(uid);
}
// For kinds whose work is all in the other function, or that have nothing to wait for.
bool Always(CQuestTrigger&, ITriggerOwner&) {
  return true;
}

bool Idle(CQuestTrigger&, ITriggerOwner& owner) {
  const IQuestPark* park = Park(owner);
  const IQuestHud* hud = Hud(owner);
  return park && park->GetSimState() == 4 && !DialogOpen(owner) && !(hud && hud->IsAnnouncementVisible());
}

// False without a park as well as without a matching pen, which lets callers use Park(owner) after
// a true answer without checking it.
bool AnyPen(ITriggerOwner& owner, bool (*test)(const SQuestPen&)) {
  if (!Park(owner)) return false;
  const std::vector<SQuestPen> pens = Park(owner)->GetPens();
  return std::any_of(pens.begin(), pens.end(), test);
}

// Leaves the player one way to go: the other three buttons are hidden and the shop blinks.
// BuyAnimalFire brings two of them back; the social one returns with SocialMapFire.
bool BuyPenFire(CQuestTrigger&, ITriggerOwner& owner) {
  for (int button : {BT_COLLECTIONS, BT_ONE, BT_SOCIAL}) owner.SetSideMenuButton(button, false, false);
  owner.SetSideMenuButton(BT_SHOP, true, true);
  return true;
}
bool BuyPenResolve(CQuestTrigger&, ITriggerOwner& owner) {
  // Any pen will do, including one that stood before the quest started.
  return !Placing(owner) && AnyPen(owner, [](const SQuestPen&) { return true; });
}

bool BuyAnimalFire(CQuestTrigger&, ITriggerOwner& owner) {
  owner.SetSideMenuButton(BT_ONE, true, false);
  owner.SetSideMenuButton(BT_COLLECTIONS, true, false);
  owner.SetSideMenuButton(BT_SHOP, true, true);
  return true;
}
bool BuyAnimalResolve(CQuestTrigger&, ITriggerOwner& owner) {
  return !Placing(owner) && AnyPen(owner, [](const SQuestPen& pen) { return pen.m_HasAnimal; });
}

bool BuyRoadFire(CQuestTrigger&, ITriggerOwner& owner) {
  // The hints are optional: without a HUD the trigger still fires.
  if (IQuestHud* hud = Hud(owner)) {
    hud->BlinkSideMenuButton(BT_SHOP);
    hud->ScrollShopTo("roads_road");
  }
  return true;
}
bool BuyRoadResolve(CQuestTrigger&, ITriggerOwner& owner) {
  if (Placing(owner) || !AnyPen(owner, [](const SQuestPen& pen) { return pen.m_ConnectedToRoad; }))
    return false;
  // Done in the step that resolves, so it happens once; visitors come today instead of only on the
  // next day.
  Park(owner)->StartVisitorsNow();
  return true;
}

bool DecorateFire(CQuestTrigger& trigger, ITriggerOwner& owner) {
  // Time is counted even while a dialog is open, so the trigger can fire as soon as the dialog
  // closes. With checks 0.5 s apart, the sixth brings the timer to 3 and passes.
  trigger.m_Timer += owner.GetFrameSeconds();
  if (!owner.IsLoading() && (trigger.m_Timer < kDecorateWait || DialogOpen(owner))) return false;
  trigger.m_Timer = kDecorateAfter;
  // Comes after the timer is set, so while the palm is locked the shop is asked again at each
  // check without a new wait.
  if (!ItemOffered(owner, "decorations_palm")) return false;
  if (IQuestHud* hud = Hud(owner)) {
    hud->BlinkSideMenuButton(BT_SHOP);
    hud->ScrollShopTo("decorations_palm");
  }
  return true;
}
bool DecorateResolve(CQuestTrigger&, ITriggerOwner& owner) {
  return !Placing(owner) && Park(owner) && Park(owner)->GetDecorations().size() >= size_t(kMinDecorations);
}

bool ShopOpenedFire(CQuestTrigger&, ITriggerOwner& owner) {
  // Fires on the shop page and resolves on the park page, so the pair stands for a full visit to
  // the shop. The kind is evaluated always, even when the simulator isn't running.
  return Hud(owner) && Hud(owner)->GetCurrentPage() == IQuestHud::kShopPage;
}
bool ShopOpenedResolve(CQuestTrigger&, ITriggerOwner& owner) {
  return Hud(owner) && Hud(owner)->GetCurrentPage() == IQuestHud::kParkPage;
}

bool Editing(ITriggerOwner& owner) {
  // Without a park the mode is 0, which isn't editing. BuildModeResolve tests the park on its own,
  // or a missing park would pass for having left the build mode.
  const uint32_t mode = Park(owner) ? Park(owner)->GetEditMode() : 0;
  return mode == 1 || mode == 2;
}
bool BuildModeFire(CQuestTrigger&, ITriggerOwner& owner) {
  return Editing(owner);
}
bool BuildModeResolve(CQuestTrigger&, ITriggerOwner& owner) {
  return Park(owner) && !Editing(owner);
}

// The offers that come a few seconds after the park shows: the timer waits 5 s, then 8 s pass.
bool OfferReady(CQuestTrigger& trigger, ITriggerOwner& owner) {
  // Checked before the timer moves, so time spent under a dialog doesn't count towards the wait,
  // unlike in DecorateFire.
  if (DialogOpen(owner)) return false;
  if (!owner.IsLoading()) {
    if (trigger.m_Timer < kOfferWait) trigger.m_Timer += owner.GetFrameSeconds();
    if (trigger.m_Timer < kOfferWait) return false;
  }
  // Above the wait, so if the simulator isn't in the right state yet, the next checks test only
  // that state.
  trigger.m_Timer = kOfferAfter;
  // Without a park the state is 0 and the answer is no; GatchaFire relies on this when it uses the
  // park unchecked.
  const uint32_t state = Park(owner) ? Park(owner)->GetSimState() : 0;
  return state == 3 || state == 4;
}
bool SocialMapFire(CQuestTrigger& trigger, ITriggerOwner& owner) {
  if (!OfferReady(trigger, owner)) return false;
  // Without social features the button isn't touched and SocialMapResolve is true at once, so the
  // quest passes instead of blocking those that follow.
  if (owner.GetHooks().m_SocialFeatures) owner.SetSideMenuButton(BT_SOCIAL, true, true);
  return true;
}
bool SocialMapResolve(CQuestTrigger&, ITriggerOwner& owner) {
  return !owner.GetHooks().m_SocialFeatures || (Hud(owner) && Hud(owner)->IsHidden());
}
bool GatchaFire(CQuestTrigger& trigger, ITriggerOwner& owner) {
  if (!OfferReady(trigger, owner)) return false;
  IQuestPark* park = Park(owner);
  park->MakeTokenReady();
  // The token given before the save is still there: do not give a second one.
  if (owner.IsLoading() && park->GetRaceTokens() > 0) park->TakeRaceToken();
  owner.SetSideMenuButton(BT_ONE, true, true);
  return true;
}
bool GatchaResolve(CQuestTrigger&, ITriggerOwner& owner) {
  return Park(owner) && !Park(owner)->TokenReady();
}

// The warnings with a watch list: an animal (or plant) that was in trouble and is no longer
// resolves the warning; newcomers in trouble join the list.
template <bool SQuestAnimal::*Flag>
bool AnimalWatchFire(CQuestTrigger& trigger, ITriggerOwner& owner) {
  if (!Park(owner)) return false;
  // Records every animal in trouble at this moment, not just the first. The trigger fires in the
  // same call, so the list is filled once and only AnimalWatchResolve adds to it afterwards.
  for (const SQuestAnimal& animal : Park(owner)->GetPenAnimals())
    if (animal.*Flag) trigger.m_Watch.push_back(animal.m_Id);
  return !trigger.m_Watch.empty();
}
bool Watched(const CQuestTrigger& trigger, const void* id) {
  return std::find(trigger.m_Watch.begin(), trigger.m_Watch.end(), id) != trigger.m_Watch.end();
}
// One recovered animal is enough: if A and B are hungry and A is fed, the warning resolves though
// B still waits. An animal that was never in trouble can't resolve it, because only the watched
// ones count.
template <bool SQuestAnimal::*Flag>
bool AnimalWatchResolve(CQuestTrigger& trigger, ITriggerOwner& owner) {
  if (!Park(owner)) return false;
  for (const SQuestAnimal& animal : Park(owner)->GetPenAnimals()) {
    const bool watched = Watched(trigger, animal.m_Id);
    if (watched && !(animal.*Flag) && !Placing(owner)) return true;
    // The watched test keeps the list free of duplicates, as this runs at each check for as long
    // as the warning lasts.
    if (!watched && animal.*Flag) trigger.m_Watch.push_back(animal.m_Id);
  }
  return false;
}
// The same pattern as the animal warnings, with a health level in place of a flag; a plant below
// 0.7 joins the list.
bool WaterFire(CQuestTrigger& trigger, ITriggerOwner& owner) {
  if (!Park(owner)) return false;
  for (const SQuestDecoration& decoration : Park(owner)->GetDecorations())
    if (decoration.m_Health < kDryHealth) trigger.m_Watch.push_back(decoration.m_Id);
  return !trigger.m_Watch.empty();
}
bool WaterResolve(CQuestTrigger& trigger, ITriggerOwner& owner) {
  if (!Park(owner)) return false;
  for (const SQuestDecoration& decoration : Park(owner)->GetDecorations()) {
    const bool watched = Watched(trigger, decoration.m_Id);
    // The plant must rise above 0.9, not merely back over 0.7, so a slight recovery doesn't end
    // the warning.
    if (watched && decoration.m_Health > kWateredHealth && !Placing(owner)) return true;
    if (!watched && decoration.m_Health < kDryHealth) trigger.m_Watch.push_back(decoration.m_Id);
  }
  return false;
}

// The test is a plain function pointer and can't capture anything, so the limit is handed through
// as an argument; tests that need none ignore it.
bool AnyAnimal(ITriggerOwner& owner, bool (*test)(const SQuestAnimal&, float), float limit) {
  if (!Park(owner)) return false;
  const std::vector<SQuestAnimal> animals = Park(owner)->GetPenAnimals();
  return std::any_of(animals.begin(), animals.end(), [&](const SQuestAnimal& a) { return test(a, limit); });
}
bool FearFire(CQuestTrigger&, ITriggerOwner& owner) {
  return AnyAnimal(
      owner, [](const SQuestAnimal& a, float) { return a.m_Frightened; }, 0);
}
// Needs no watch list: it resolves when no animal in the pens is frightened, which includes pens
// without animals. The park is checked first because FearFire is also false without one.
bool FearResolve(CQuestTrigger& trigger, ITriggerOwner& owner) {
  return Park(owner) && !FearFire(trigger, owner);
}

bool NextDayFire(CQuestTrigger&, ITriggerOwner& owner) {
  IQuestHud* hud = Hud(owner);
  if (hud && hud->HasDaySummaryNotif()) {
    hud->PointAtDaySummaryNotif();
    return true;
  }
  // Repeated at each check until the summary appears, which is harmless because the clock is never
  // moved back. The player thus waits for the last 9% of the day at most.
  if (IQuestPark* park = Park(owner)) park->HurryDayTo(kDayHurry);
  return false;
}
bool NextDayResolve(CQuestTrigger&, ITriggerOwner& owner) {
  return Hud(owner) && !Hud(owner)->HasDaySummaryNotif();
}

bool TicketLowFire(CQuestTrigger&, ITriggerOwner& owner) {
  return Park(owner) && Park(owner)->GetTicketPrice() < Park(owner)->GetOptimalTicketPrice();
}
// The milder kind fires at any price below the best one, this one below 60% of it, rounded. For a
// best price of 10 the limit is 6: a price of 5 fires, 6 doesn't.
bool TicketLowWarnFire(CQuestTrigger&, ITriggerOwner& owner) {
  return Park(owner) &&
         Park(owner)->GetTicketPrice() < lroundf(0.6f * float(Park(owner)->GetOptimalTicketPrice()));
}
// Shared by both ticket kinds, so even the warning that fired below 60% resolves only at the full
// best price.
bool TicketResolve(CQuestTrigger&, ITriggerOwner& owner) {
  return Park(owner) && Park(owner)->GetTicketPrice() >= Park(owner)->GetOptimalTicketPrice();
}

bool HireGardenerFire(CQuestTrigger&, ITriggerOwner& owner) {
  if (!Park(owner) || Park(owner)->GetDecorations().size() < size_t(kMinGardenerDecorations)) return false;
  // Done only once there are enough decorations, so the gardener is offered at the moment the
  // advisor suggests one. HireGuardianFire does the same with 15 animals in pens.
  MakeAvailable(owner, "employees_gardener");
  return true;
}
bool HireGuardianFire(CQuestTrigger&, ITriggerOwner& owner) {
  if (!Park(owner) || Park(owner)->GetPenAnimals().size() < size_t(kMinGuardianAnimals)) return false;
  MakeAvailable(owner, "employees_guardian");
  return true;
}
// The type is a template argument so that each version is a plain function that fits into a table
// row. One such employee is enough, even one hired earlier.
template <uint32_t GpType>
bool EmployeeHired(CQuestTrigger&, ITriggerOwner& owner) {
  return !Placing(owner) && Park(owner) && Park(owner)->CountObjects(GpType) > 0;
}

bool InfoClockFire(CQuestTrigger& trigger, ITriggerOwner& owner) {
  if (DialogOpen(owner) || !Park(owner)) return false;
  // Remembers the starting point, so that taps made before the quest don't count. With 3 taps
  // noted, the fourth resolves it.
  trigger.m_Day = Park(owner)->GetDay();
  trigger.m_ClockTaps = Hud(owner) ? Hud(owner)->GetClockTaps() : 0;
  return true;
}
// A tap on the clock, or a player who never taps it living through to the next day.
bool InfoClockResolve(CQuestTrigger& trigger, ITriggerOwner& owner) {
  if (Hud(owner) && Hud(owner)->GetClockTaps() > trigger.m_ClockTaps) return true;
  return Park(owner) && Park(owner)->GetDay() > trigger.m_Day;
}

bool HasInventoryFire(CQuestTrigger&, ITriggerOwner& owner) {
  const IQuestCatalog* catalog = owner.GetHooks().m_Catalog;
  // Requires the map to be the current state, so that the button isn't lit while another screen is
  // in front.
  if (!Park(owner) || !Park(owner)->IsMapState() || DialogOpen(owner) || !catalog ||
      catalog->IsInventoryEmpty())
    return false;
  owner.SetSideMenuButton(BT_COLLECTIONS, true, true);
  return true;
}

// Uses the park unchecked: callers must test InMap first, as both crowded kinds do through the
// order of their &&. A pen exactly at the limit counts as crowded.
bool AnyCrowded(ITriggerOwner& owner) {
  const float limit = Park(owner)->GetPenCrowdedWarning();
  const std::vector<SQuestPen> pens = Park(owner)->GetPens();
  return std::any_of(pens.begin(), pens.end(),
                     [limit](const SQuestPen& pen) { return pen.m_Occupation >= limit; });
}
bool InMap(ITriggerOwner& owner) {
  return Park(owner) && Park(owner)->IsMapState();
}
bool CrowdedFire(CQuestTrigger&, ITriggerOwner& owner) {
  return InMap(owner) && AnyCrowded(owner);
}
bool CrowdedResolve(CQuestTrigger&, ITriggerOwner& owner) {
  // InMap is repeated here because a negated test alone would run without a park. A park without
  // pens has none that is crowded, so it resolves.
  return InMap(owner) && !AnyCrowded(owner);
}
// Has the same need for a prior InMap as AnyCrowded, since the limit is read from the park before
// AnyAnimal checks it.
bool AnyWrongPen(ITriggerOwner& owner) {
  return AnyAnimal(
      owner, [](const SQuestAnimal& a, float limit) { return a.m_EnvSatisfaction < limit; },
      Park(owner)->GetPenWrongWarning());
}
bool WrongPenFire(CQuestTrigger&, ITriggerOwner& owner) {
  return InMap(owner) && AnyWrongPen(owner);
}
bool WrongPenResolve(CQuestTrigger&, ITriggerOwner& owner) {
  return InMap(owner) && !AnyWrongPen(owner);
}

// Kinds with a parameter.
bool BuyItemFire(CQuestTrigger& trigger, ITriggerOwner&) {
  // A uid of no known item type never fires, so such a quest stays unstarted instead of asking for
  // something that can't be bought.
  return GetItemTypeFromUID(trigger.m_Parameter.c_str()) != ITEM_UNKNOWN;
}
bool BuyItemResolve(CQuestTrigger& trigger, ITriggerOwner& owner) {
  return !Placing(owner) && Park(owner) && Park(owner)->HasItem(trigger.m_Parameter.c_str());
}

// "salty(0.5)": the need and its threshold (0.8 without one); the last listed word that the
// parameter begins with wins.
ENeed NeedOf(const std::string& parameter, float& threshold) {
  // Only the beginning is compared, without regard to case, so that the threshold may follow:
  // "salty(0.5)" gives NEED_SALTY and 0.5, plain "salty" gives 0.8.
  int need = NEED_NONE;
  for (int i = 0; i < int(std::size(kNeedWords)); ++i)
    if (strncasecmp(parameter.c_str(), kNeedWords[i], std::strlen(kNeedWords[i])) == 0) need = i;
  threshold = kDefaultNeedThreshold;
  const size_t open = parameter.find('(');
  if (open != std::string::npos) {
    char* end = nullptr;
    const float value = std::strtof(parameter.c_str() + open + 1, &end);
    // The end pointer tells "(0)" from "()": the first sets a threshold of 0, the second keeps the
    // default, as do "inf" and "nan".
    if (end != parameter.c_str() + open + 1 && std::isfinite(value)) threshold = value;
  }
  return ENeed(need);
}
float Satisfaction(const SVisitorSatisfaction& s, ENeed need) {
  switch (need) {
    case NEED_SALTY:
      return s.m_SaltyFood;
    case NEED_SWEET:
      return s.m_SweetFood;
    case NEED_ANIMALS:
      return s.m_Animals;
    case NEED_DECORATIONS:
      return s.m_Decorations;
    case NEED_TOILETS:
      return s.m_Toilets;
    case NEED_PRICE:
      return s.m_Ticket;
    default:
      return 0;
  }
}
bool NeedFire(CQuestTrigger& trigger, ITriggerOwner& owner) {
  float threshold = 0;
  const ENeed need = NeedOf(trigger.m_Parameter, threshold);
  // A word that names no need can't fire during play, and NeedResolve never accepts it.
  if (need == NEED_NONE) return owner.IsLoading();
  // A saved quest that had started must fire again on loading even if visitors are content by now,
  // so neither the park nor the satisfaction is looked at.
  if (!owner.IsLoading()) {
    if (!Park(owner) || DialogOpen(owner)) return false;
    // Fires strictly below the threshold, and NeedResolve asks for strictly above. At exactly 0.5
    // with "salty(0.5)" neither happens. The negated form also refuses NaN.
    if (!(threshold > Satisfaction(Park(owner)->GetSatisfaction(), need))) return false;
  }
  // The building that meets the need is unlocked along with the advice to buy it; the other needs
  // have nothing to unlock here.
  if (need == NEED_SALTY) MakeAvailable(owner, "buildings_frenchfries");
  if (need == NEED_SWEET) MakeAvailable(owner, "buildings_icecream");
  if (need == NEED_TOILETS) MakeAvailable(owner, "buildings_toilets");
  return true;
}
bool NeedResolve(CQuestTrigger& trigger, ITriggerOwner& owner) {
  float threshold = 0;
  const ENeed need = NeedOf(trigger.m_Parameter, threshold);
  return need != NEED_NONE && Park(owner) && threshold < Satisfaction(Park(owner)->GetSatisfaction(), need);
}

// The threshold plays no part in firing: the quest starts as soon as no dialog is in the way, and
// the popularity is the goal that resolves it.
bool PopularityFire(CQuestTrigger&, ITriggerOwner& owner) {
  return !DialogOpen(owner);
}
bool PopularityResolve(CQuestTrigger& trigger, ITriggerOwner& owner) {
  return Park(owner) && Park(owner)->GetPopularity() >= trigger.m_Number;
}
bool DayResolve(CQuestTrigger& trigger, ITriggerOwner& owner) {
  return Park(owner) && int64_t(Park(owner)->GetDay()) >= trigger.m_Number;
}
// Uses the resolve test for firing too, so once "day 5" has fired, its goal is already met, as
// days only need to be at or past the number.
bool DayFire(CQuestTrigger& trigger, ITriggerOwner& owner) {
  return !DialogOpen(owner) && DayResolve(trigger, owner);
}
bool LowCashFire(CQuestTrigger& trigger, ITriggerOwner& owner) {
  // Strictly below: "lowCash 500" fires at 499, not at 500. It has no second condition, so it
  // warns without waiting for the cash to recover.
  return !DialogOpen(owner) && Park(owner) && Park(owner)->GetCash() < trigger.m_Number;
}
bool IncomeReached(CQuestTrigger& trigger, ITriggerOwner& owner) {
  constexpr int kAllTimeIncome = 51;
  return Park(owner) && Park(owner)->GetStatistic(kAllTimeIncome) >= trigger.m_Number;
}
bool SetDurationResolve(CQuestTrigger& trigger, ITriggerOwner& owner) {
  IQuestPark* park = Park(owner);
  // Waits for day 18 or later and for the start of a day. Changing the length later in the day
  // would shift the share already gone: 50 s of 100 s is half a day, but of 50 s a whole one. The
  // check for a positive duration must come before the division.
  if (!park || park->GetDay() <= kDurationAfterDay || park->GetDayDuration() <= 0 ||
      park->GetTime() / park->GetDayDuration() >= kDayStartShare)
    return false;
  char* end = nullptr;
  const float seconds = std::strtof(trigger.m_Parameter.c_str(), &end);
  // Never below 20 s: "setDuration 5" gives 20, and so does a text that isn't a number, since
  // strtof returns 0 for it.
  park->SetDayDuration(std::isfinite(seconds) ? std::max(seconds, kMinDuration) : kMinDuration);
  return true;
}
// Tells the owner to set the flag as the trigger resolves, not as it fires; the kind fires through
// Always, so the two steps stay separate.
bool SetFlagResolve(CQuestTrigger& trigger, ITriggerOwner& owner) {
  owner.SetQuestFlags(GetQuestFlagFromStr(trigger.m_Parameter.c_str()));
  return true;
}
bool ClearFlagResolve(CQuestTrigger& trigger, ITriggerOwner& owner) {
  const uint32_t flags = GetQuestFlagFromStr(trigger.m_Parameter.c_str());
  owner.ClearQuestFlags(flags);
  // Clearing this flag also brings the shop button back and makes it blink; clearing other flags
  // leaves the menu alone.
  if (flags & QUEST_FLAG_ALAN) owner.SetSideMenuButton(BT_SHOP, true, true);
  return true;
}

// Searched only when the text has a parameter, so "popularity" alone names no kind. Rows without
// flags or a watch mark use the defaults of SKind.
const SKind kParameterKinds[] = {
    {"buyItem", BuyItemFire, BuyItemResolve},
    {"need", NeedFire, NeedResolve},
    {"popularity", PopularityFire, PopularityResolve},
    {"day", DayFire, DayResolve},
    {"lowCash", LowCashFire, Always},
    {"setDuration", Always, SetDurationResolve},
    {"income", IncomeReached, IncomeReached},
    {"setFlag", Always, SetFlagResolve},
    {"clearFlag", Always, ClearFlagResolve},
};

// Searched only when the text has no parameter. The kinds with a trailing true are those that fill
// m_Watch; without the mark, Reset would keep old addresses and the warning would fire again at
// once.
const SKind kPlainKinds[] = {
    {"idle", Idle, Idle},
    {"buyPen", BuyPenFire, BuyPenResolve},
    {"hungry", AnimalWatchFire<&SQuestAnimal::m_Hungry>, AnimalWatchResolve<&SQuestAnimal::m_Hungry>, 0,
     true},
    {"sick", AnimalWatchFire<&SQuestAnimal::m_Sick>, AnimalWatchResolve<&SQuestAnimal::m_Sick>, 0, true},
    {"fear", FearFire, FearResolve},
    {"buyAnimal", BuyAnimalFire, BuyAnimalResolve},
    {"buyRoad", BuyRoadFire, BuyRoadResolve},
    {"shopOpened", ShopOpenedFire, ShopOpenedResolve, ITrigger::kEvaluateAlways},
    {"decorate", DecorateFire, DecorateResolve},
    {"nextDay", NextDayFire, NextDayResolve},
    {"water", WaterFire, WaterResolve, 0, true},
    {"socialMap", SocialMapFire, SocialMapResolve, ITrigger::kEvaluateAlways},
    {"buildMode", BuildModeFire, BuildModeResolve, ITrigger::kEvaluateAlways},
    {"ticketPriceLow", TicketLowFire, TicketResolve},
    {"ticketPriceLowWarn", TicketLowWarnFire, TicketResolve},
    {"gatcha", GatchaFire, GatchaResolve},
    {"hireGardener", HireGardenerFire, EmployeeHired<9>},
    {"hireGuardian", HireGuardianFire, EmployeeHired<8>},
    {"infoClock", InfoClockFire, InfoClockResolve},
    {"hasInventory", HasInventoryFire, Always},
    {"crowdedPen", CrowdedFire, CrowdedResolve},
    {"wrongPen", WrongPenFire, WrongPenResolve},
};

}  // namespace

// Splits the text at its first space: "popularity 500" gives a name of 10 characters and the
// parameter "500". The whole text is kept as the definition, because the save writes it and
// Deserialize passes it back here to make the trigger again.
std::unique_ptr<ITrigger> TRIGGER(const char* text) {
  if (!text) return nullptr;
  const char* space = std::strchr(text, ' ');
  const char* parameter = space;
  while (parameter && *parameter == ' ') ++parameter;
  if (parameter && *parameter) {
    // The name isn't zero-terminated inside the text, so its length has to be handed to the match.
    const size_t length = size_t(space - text);
    for (const SKind& kind : kParameterKinds)
      if (TriggerNameMatch(text, kind.name, length))
        return std::make_unique<CQuestTrigger>(kind, parameter, text);
    // A parameter after a plain kind's name gives null; the plain table isn't tried as a second
    // choice.
    return nullptr;
  }
  for (const SKind& kind : kPlainKinds)
    if (strcasecmp(text, kind.name) == 0) return std::make_unique<CQuestTrigger>(kind, nullptr, text);
  return nullptr;
}
