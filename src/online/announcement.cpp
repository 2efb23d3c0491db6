/*
 * Parses announcements and promotions from JSON, tracks whether each may be shown, and writes them
 * to the cache chunk. The constructors leave an object either to show or invalid. After that
 * ValidateState applies the date window, AddDownloads queues the banner and ValidateDownloads
 * copies it into the cache folder, in that order. CPromotion builds on the same steps and also
 * discounts its item while its window is open.
 */
#include "online/announcement.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "base/chunk.h"
#include "base/file_utils.h"
#include "base/json/json_value.h"
#include "online/download_manager.h"
#include "resources/rsc_manager.h"
#include "sim/logic_rsc.h"

using Quorvane::CFileUtils;

namespace {

// A missing member and one that is not a string both give empty text; present tells them from a
// string that is really empty.
std::string TextMember(const CJSONObject* object, const char* name, bool* present = nullptr) {
  const CJSONType* value = object ? object->GetObject(name) : nullptr;
  const bool isText = value && value->GetType() == JSONType::String;
  if (present) *present = isText;
  return isText ? static_cast<const CJSONString*>(value)->GetValue() : std::string();
}

void AppendU32(std::vector<uint8_t>& chunk, uint32_t value) {
  uint8_t bytes[4];
  Quorvane::WriteU32LE(bytes, value);
  Quorvane::AppendToChunk(chunk, bytes, 4);
}

// The low half goes first, which makes the eight bytes little-endian throughout. The cast to
// unsigned keeps the shift well defined for negative values.
void AppendS64(std::vector<uint8_t>& chunk, int64_t value) {
  AppendU32(chunk, static_cast<uint32_t>(static_cast<uint64_t>(value)));
  AppendU32(chunk, static_cast<uint32_t>(static_cast<uint64_t>(value) >> 32));
}

// The length counts the terminating zero: "abc" is written as 4 and then four bytes.
void AppendText(std::vector<uint8_t>& chunk, const std::string& text) {
  AppendU32(chunk, static_cast<uint32_t>(text.size() + 1));
  Quorvane::AppendToChunk(chunk, text.c_str(), static_cast<uint32_t>(text.size() + 1));
}

}  // namespace

CAnnouncement::CAnnouncement(const CJSONObject* object) : CAnnouncement(object, 0) {
  m_State = ParseJSON(object) ? STATE_TO_SHOW : STATE_INVALID;
}

CAnnouncement::CAnnouncement(const CJSONObject*, uint32_t kind) : m_Kind(kind) {}

bool CAnnouncement::ParseJSON(const CJSONObject* object) {
  bool hasId = false, hasLabel = false;
  m_Id = TextMember(object, "id", &hasId);
  m_Label = TextMember(object, "label", &hasLabel);
  if (!hasId || !hasLabel) return false;
  m_Start = ParseDate(TextMember(object, "startDate"));
  m_End = ParseDate(TextMember(object, "endDate"));
  m_BannerUrl = TextMember(object, "bannerUrl");
  return true;
}

// Gives 0 for text without all six date and time fields, and when mktime fails. For
// "2024-05-01T09:30:00" the tm holds year 124 and month 4, as mktime counts from 1900 and from
// January = 0.
int64_t CAnnouncement::ParseDate(const std::string& text) {
  std::tm tm{};
  int offset = 0;
  if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%d", &tm.tm_year, &tm.tm_mon, &tm.tm_mday,
                  &tm.tm_hour, &tm.tm_min, &tm.tm_sec, &offset) < 6)
    return 0;
  tm.tm_year -= 1900;
  tm.tm_mon -= 1;
  tm.tm_isdst = -1;
  const std::time_t t = std::mktime(&tm);
  return t == static_cast<std::time_t>(-1) ? 0 : static_cast<int64_t>(t);
}

// Id "7" with a URL ending in "/sale.png?v=2" gives "7sale.png_v_2". The filter runs over the id
// as well, so a slash in it cannot add a folder. An empty result becomes "banner", and "a..b"
// becomes "a_.b".
std::string CAnnouncement::BannerFileName(const std::string& id, const std::string& url) {
  const size_t slash = url.rfind('/');
  std::string name = id + (slash == std::string::npos ? url : url.substr(slash + 1));
  for (char& c : name) {
    const bool safe = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                      c == '.' || c == '_' || c == '-';
    if (!safe) c = '_';
  }
  if (name.size() > kMaxBannerName) name.resize(kMaxBannerName);
  // Dots alone would name the folder itself or its parent.
  if (name.find_first_not_of('.') == std::string::npos) name = "banner" + name.substr(0, 2);
  while (name.find("..") != std::string::npos) name.replace(name.find(".."), 2, "_.");
  return name;
}

void CAnnouncement::Displayed() {
  if (m_State == STATE_TO_SHOW) m_State = STATE_OUT;
}

void CAnnouncement::ValidateState(int64_t now) {
  // A start not before the end means no window: with both dates missing, 0 >= 0 leaves the state
  // alone. With only the start missing, the entry runs until its end.
  if (m_State == STATE_INVALID || m_Start >= m_End) return;
  if (now <= m_Start || now >= m_End)
    m_State = STATE_OUT;
  else if (m_State == STATE_OUT)
    m_State = STATE_TO_SHOW;
}

int CAnnouncement::AddDownloads(CDownloadManager& downloads) {
  if (m_BannerUrl.empty()) return 0;
  m_BannerFileName = BannerFileName(m_Id, m_BannerUrl);
  // This object's address is the key that FindFinished gets later, so the object must not move
  // between the two calls.
  return downloads.AddDownload(m_BannerUrl, m_BannerFileName, this) ? 1 : 0;
}

void CAnnouncement::ValidateDownloads(const CDownloadManager& downloads) {
  const std::string folder = std::string(CFileUtils::kCachePrefix) + "ann";
  if (!CFileUtils::Exists(folder.c_str())) CFileUtils::MakeDirs(folder.c_str());
  const CDownloadManager::DownloadItem* item = downloads.FindFinished(this);
  const std::string target = folder + "/" + m_BannerFileName;
  // The target comes first in CopyFile, then the source. Invalid is final, because ValidateState
  // returns at once for it.
  if (!item || !CFileUtils::CopyFile(target.c_str(), item->download->GetTarget().c_str()))
    m_State = STATE_INVALID;
}

void CAnnouncement::UpdateFromServer(const CAnnouncement& newer) {
  m_Start = newer.m_Start;
  m_End = newer.m_End;
  m_BannerUrl = newer.m_BannerUrl;
}

// The order of the fields is the file format. The kind leads, since a promotion appends further
// fields after these.
void CAnnouncement::Serialize(std::vector<uint8_t>& chunk) const {
  AppendU32(chunk, m_Kind);
  AppendU32(chunk, static_cast<uint32_t>(m_State));
  AppendText(chunk, m_Id);
  AppendText(chunk, m_Label);
  AppendText(chunk, m_BannerUrl);
  AppendText(chunk, m_BannerFileName);
  AppendS64(chunk, m_Start);
  AppendS64(chunk, m_End);
}

bool CPromotion::IsPromotion(const CJSONObject* object) {
  return object && !TextMember(object, "itemId").empty() && object->GetFloat("discount") > 0;
}

CPromotion::CPromotion(const CJSONObject* object) : CAnnouncement(object, 1) {
  // Set before the first check, so that every early return leaves the promotion invalid.
  m_State = STATE_INVALID;
  if (!ParseJSON(object)) return;
  const double percent = object->GetFloat("discount");
  // A discount is a whole percentage of at most 100: anything else takes nothing off, or more
  // than the price.
  const double whole = std::nearbyint(percent);
  // 24.7 rounds to 25 and is stored as 0.25; 0.4 passes IsPromotion but rounds to 0 and is refused
  // here. The negated test also catches NaN.
  if (!(whole > 0) || whole > 100) return;
  m_Discount = static_cast<float>(whole / 100.0);
  m_ItemId = TextMember(object, "itemId");
  const std::string money = TextMember(object, "moneyType");
  if (money == "all")
    m_Currencies = CURRENCY_CASH | CURRENCY_AP;
  else if (money == "coins")
    m_Currencies = CURRENCY_CASH;
  else if (money == "zoocash")
    m_Currencies = CURRENCY_AP;
  else
    return;
  m_State = STATE_TO_SHOW;
}

void CPromotion::Displayed() {
  // Unlike STATE_OUT, STATE_SHOWN is not turned back into STATE_TO_SHOW while the window is open.
  if (m_State == STATE_TO_SHOW) m_State = STATE_SHOWN;
}

void CPromotion::ValidateState(int64_t now) {
  CAnnouncement::ValidateState(now);
  // Only an entry still to show goes on to the discount, so outside its window a promotion leaves
  // the prices alone.
  if (m_State != STATE_TO_SHOW) return;
  auto* logic = dynamic_cast<CLogicRsc*>(g_RscManager.GetLogicRsc(m_ItemId.c_str()));
  if (!logic) {
    m_State = STATE_INVALID;
    return;
  }
  // At most once per run: an item already discounted keeps its prices.
  if (logic->GetDiscount() <= 0) logic->ApplyDiscount(m_Discount, m_Currencies);
}

void CPromotion::Serialize(std::vector<uint8_t>& chunk) const {
  CAnnouncement::Serialize(chunk);
  uint32_t bits;
  static_assert(sizeof(bits) == sizeof(m_Discount));
  // Copies the float's bit pattern, so the value is stored exactly: 0.25 becomes 0x3E800000.
  std::memcpy(&bits, &m_Discount, sizeof(bits));
  AppendU32(chunk, bits);
  AppendText(chunk, m_ItemId);
  AppendU32(chunk, m_Currencies);
}
