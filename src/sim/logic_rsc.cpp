#include "sim/logic_rsc.h"

#include <strings.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <limits>

#include "resources/itx_parser.h"

namespace {

constexpr int64_t kMaxPrice = std::numeric_limits<int32_t>::max();

// A price as a whole number held to 0 .. 2^31 - 1: beyond that, money arithmetic would see it
// negative.
void ReadPrice(Quorvane::CITXParser& parser, uint32_t& price) {
  const char* token = parser.ParseToken();
  if (!token) return;
  long long value = std::strtoll(token, nullptr, 10);
  price = uint32_t(value < 0 ? 0 : value > kMaxPrice ? kMaxPrice : value);
}

// One decimal field of a date and the separator after it.
bool ReadDateField(const char*& text, char separator, int& field) {
  char* end = nullptr;
  errno = 0;
  long value = std::strtol(text, &end, 10);
  if (end == text || errno == ERANGE || value < std::numeric_limits<int>::min() ||
      value > std::numeric_limits<int>::max() || *end != separator)
    return false;
  field = int(value);
  text = separator ? end + 1 : end;
  return true;
}

// "d/m/yyyy" as the local time of that day's midnight, daylight saving left to the calendar.
bool ReadDate(const char* text, int64_t& time) {
  int day = 0, month = 0, year = 0;
  if (!ReadDateField(text, '/', day) || !ReadDateField(text, '/', month) || !ReadDateField(text, 0, year))
    return false;
  // A date the calendar cannot hold is no date (and keeps the arithmetic below in range).
  if (day < 1 || day > 31 || month < 1 || month > 12 || year < 1900 || year > 9999) return false;
  std::tm local{};
  local.tm_mday = day;
  local.tm_mon = month - 1;
  local.tm_year = year - 1900;
  local.tm_isdst = -1;
  time = int64_t(std::mktime(&local));
  return true;
}

struct SPenKeyword {
  const char* m_Keyword;
  EPenType m_Type;
};

constexpr SPenKeyword kPenKeywords[] = {
    {"plain", PEN_PLAIN}, {"savanna", PEN_SAVANNA}, {"mountain", PEN_MOUNTAIN},
    {"polar", PEN_POLAR}, {"jungle", PEN_JUNGLE},   {"swamp", PEN_SWAMP},
};

}  // namespace

bool CLogicRsc::ParseAttribute(Quorvane::CITXParser& parser, const char* attribute) {
  if (std::strcmp(attribute, "uid") == 0) return parser.ReadString(m_UID, kUIDCapacity), true;
  if (std::strcmp(attribute, "priceweak") == 0) return ReadPrice(parser, m_PriceWeak), true;
  if (std::strcmp(attribute, "pricestrong") == 0) return ReadPrice(parser, m_PriceStrong), true;
  if (std::strcmp(attribute, "pricedaily") == 0) return ReadPrice(parser, m_PriceDaily), true;
  if (std::strcmp(attribute, "popularity") == 0) return parser.ReadUInt32(m_Popularity), true;
  if (std::strcmp(attribute, "alive") == 0) return parser.ReadBool(m_Alive), true;
  if (std::strcmp(attribute, "lock") == 0) {
    if (const char* word = parser.ParseToken()) m_LockType = GetLockTypeFromString(word);
    return true;
  }
  if (std::strcmp(attribute, "lock_start") == 0) {
    // A date, or a plain number such as a popularity threshold.
    const char* word = parser.ParseToken();
    if (word && std::strchr(word, '/'))
      ReadDate(word, m_LockStart);
    else if (word)
      m_LockStart = std::strtoll(word, nullptr, 10);
    return true;
  }
  if (std::strcmp(attribute, "lock_stop") == 0) {
    if (const char* word = parser.ParseToken()) ReadDate(word, m_LockStop);
    return true;
  }
  return CITXResource::ParseAttribute(parser, attribute);
}

ELockType CLogicRsc::GetLockTypeFromString(const char* text) {
  if (!text) return LOCK_LIMITED;
  if (strcasecmp(text, "none") == 0) return LOCK_NONE;
  if (strcasecmp(text, "pop") == 0 || strcasecmp(text, "popularity") == 0) return LOCK_POPULARITY;
  if (strcasecmp(text, "quest") == 0) return LOCK_QUEST;
  if (strcasecmp(text, "daily") == 0) return LOCK_DAILY;
  if (strncasecmp(text, "friend", 6) == 0) return LOCK_FRIEND;
  if (strncasecmp(text, "cross", 5) == 0) return LOCK_CROSS;
  if (strcasecmp(text, "date") == 0) return LOCK_DATE;
  return LOCK_LIMITED;
}

bool CLogicRsc::FindPenType(const char* text, EPenType& type) {
  if (!text) return false;
  for (const SPenKeyword& keyword : kPenKeywords) {
    if (strcasecmp(text, keyword.m_Keyword) != 0) continue;
    type = keyword.m_Type;
    return true;
  }
  return false;
}

bool CLogicRsc::ApplyDiscount(float discount, uint32_t currencies) {
  if (m_Discount > 0 || !(discount > 0 && discount <= 1)) return false;
  m_Discount = discount;
  // At most the whole price comes off, so the prices never wrap.
  if (currencies & 1) m_PriceWeak -= uint32_t(double(m_PriceWeak) * discount);
  if (currencies & 2) m_PriceStrong -= uint32_t(double(m_PriceStrong) * discount);
  return true;
}
