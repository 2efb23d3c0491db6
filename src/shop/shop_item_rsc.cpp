/*
 * Tells an item's kind from its uid or itemType word, copies prices from the matching logic
 * resource and orders items for the shop. Parsing sets the type, Setup uses it to find the logic
 * resource and takes one reference, and the destructor gives that back. Setup takes effect once,
 * so it must follow parsing; it must also precede sorting, because Comparer reads the copied
 * prices and the lock of that resource.
 */
#include "shop/shop_item_rsc.h"

#include <strings.h>

#include <cstring>

#include "resources/itx_factory.h"
#include "resources/itx_parser.h"
#include "resources/rsc_manager.h"
#include "shop/shop_item_attributes.h"
#include "sim/logic_rsc.h"

namespace {

struct SItemWord {
  const char* word;
  EItemType type;
};

constexpr SItemWord kUIDPrefixes[] = {{"pens", ITEM_PEN},           {"animals", ITEM_ANIMAL},
                                      {"buildings", ITEM_BUILDING}, {"decorations", ITEM_DECORATION},
                                      {"employees", ITEM_EMPLOYEE}, {"roads", ITEM_ROAD}};
constexpr SItemWord kItemTypeWords[] = {{"pen", ITEM_PEN},
                                        {"animal", ITEM_ANIMAL},
                                        {"building", ITEM_BUILDING},
                                        {"decoration", ITEM_DECORATION},
                                        {"employee", ITEM_EMPLOYEE}};

// The shop's sorting value: AP prices weigh a hundred cash.
int64_t SortValue(const CShopItemRsc& item) {
  // Widened before multiplying, so a large price cannot overflow. A price of 5 AP sorts as 500,
  // and a cash price beside it is ignored.
  return item.GetPriceStrong() != 0 ? int64_t(item.GetPriceStrong()) * 100 : int64_t(item.GetPriceWeak());
}

ELockType LockOf(const CShopItemRsc& item) {
  return item.GetLogic() ? item.GetLogic()->GetLockType() : LOCK_NONE;
}

}  // namespace

EItemType GetItemTypeFromUID(const char* uid) {
  if (!uid) return ITEM_UNKNOWN;
  const char* bar = std::strchr(uid, '_');
  if (!bar) return ITEM_UNKNOWN;
  const size_t length = size_t(bar - uid);
  // Lengths must match too: "pens_plain" gives 4 and finds "pens", while "pen_plain" gives 3 and
  // finds nothing, though its letters begin "pens".
  for (const SItemWord& prefix : kUIDPrefixes)
    if (std::strlen(prefix.word) == length && strncasecmp(uid, prefix.word, length) == 0) return prefix.type;
  return ITEM_UNKNOWN;
}

CShopItemRsc::~CShopItemRsc() {
  if (m_Logic) m_Logic->Release();
}

bool CShopItemRsc::ParseAttribute(Quorvane::CITXParser& parser, const char* attribute) {
  if (std::strcmp(attribute, "itemType") == 0) {
    const char* word = parser.ParseToken();
    for (const SItemWord& known : kItemTypeWords)
      if (word && strcasecmp(word, known.word) == 0) m_ItemType = known.type;
    // True even for an unknown word, because the attribute itself was handled here.
    return true;
  }
  return CITXResource::ParseAttribute(parser, attribute);
}

const char* CShopItemRsc::GetLogicClass(int32_t itemType) {
  switch (itemType) {
    case ITEM_PEN:
      return "CPenLogicRsc";
    case ITEM_ANIMAL:
      return "CAnimalLogicRsc";
    case ITEM_BUILDING:
      return "CBuildingLogicRsc";
    case ITEM_DECORATION:
      return "CLogicRsc";
    case ITEM_EMPLOYEE:
      return "CEmployeeLogicRsc";
    default:
      return nullptr;
  }
}

void CShopItemRsc::Setup() {
  if (m_SetUp) return;
  const char* className = GetLogicClass(m_ItemType);
  Setup(className ? dynamic_cast<CLogicRsc*>(g_RscManager.GetLogicRsc(GetFolderKey(), className)) : nullptr);
}

void CShopItemRsc::Setup(CLogicRsc* logic) {
  if (m_SetUp) return;
  // Set before the checks, so a missing logic resource is not looked up again and the prices stay
  // 0.
  m_SetUp = true;
  if (!logic || !GetLogicClass(m_ItemType)) return;
  logic->AddRef();
  m_Logic = logic;
  m_PriceWeak = logic->GetPriceWeak();
  m_PriceDaily = logic->GetPriceDaily();
  m_Popularity = logic->GetPopularity();
  m_PriceStrong = logic->GetPriceStrong();
}

bool CShopItemRsc::IsRoad() const {
  return m_ItemType == ITEM_BUILDING && GetName() && strcasecmp(GetName(), kRoadItemName) == 0;
}

// Quest locks come first, then date, popularity and the rest, so a quest item at 900 cash precedes
// a date item at 100. Equal items return false both ways, as standard sorting requires.
bool CShopItemRsc::Comparer(const CShopItemRsc* a, const CShopItemRsc* b) {
  const ELockType la = LockOf(*a), lb = LockOf(*b);
  for (ELockType first : {LOCK_QUEST, LOCK_DATE}) {
    if (la == first && lb == first) return SortValue(*a) < SortValue(*b);
    if (la == first || lb == first) return la == first;
  }
  // The threshold decides here, not the price. LockOf reports this lock only with a logic
  // resource, so neither pointer is null.
  if (la == LOCK_POPULARITY && lb == LOCK_POPULARITY)
    return a->GetLogic()->GetLockStart() < b->GetLogic()->GetLockStart();
  if (la == LOCK_POPULARITY || lb == LOCK_POPULARITY) return la == LOCK_POPULARITY;
  return SortValue(*a) < SortValue(*b);
}

void RegisterShopResources() {
  Quorvane::CITXFactory::Register<CShopItemRsc>(shop_item_attributes::kShopItemClass);
}
