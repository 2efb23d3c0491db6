/*
 * Reads a quest from its ITX text and turns its dialog keys into the texts the advisor shows. The
 * parser hands over one attribute at a time, and ParseAttribute stores it in the matching field or
 * passes it to the base class. Bad values don't fail the load: they are logged or replaced by a
 * harmless default. The dialog texts are a second step, as PrepareDialogs needs the keys to have
 * been read, and they are kept until ClearDialogs.
 */
#include "quests/quest_rsc.h"

#include <strings.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "quests/quest_attributes.h"
#include "quests/quest_log.h"
#include "resources/itx_factory.h"
#include "resources/itx_parser.h"
#include "resources/localised_text.h"

namespace {

// One row of a table that turns a word of the data into an enum value.
struct SWord {
  const char* word;
  int32_t value;
};

constexpr SWord kIconWords[] = {{"eva", CQuestRsc::ICON_EVA},
                                {"alan", CQuestRsc::ICON_ALAN},
                                {"animal", CQuestRsc::ICON_ANIMAL},
                                {"plant", CQuestRsc::ICON_PLANT}};
constexpr SWord kTypeWords[] = {
    {"tuto", CQuestRsc::TYPE_TUTO}, {"warn", CQuestRsc::TYPE_WARN}, {"auto", CQuestRsc::TYPE_AUTO}};

// Finds the token in the table without regard to case. A missing or unknown word gives "other", so
// a misspelt icon becomes ICON_NONE and a misspelt type TYPE_NONE.
template <size_t N>
int32_t WordValue(const char* token, const SWord (&words)[N], int32_t other) {
  if (token)
    for (const SWord& entry : words)
      if (strcasecmp(token, entry.word) == 0) return entry.value;
  return other;
}

}  // namespace

void CQuestRsc::ReadListEntry(Quorvane::CITXParser& parser, const char* attribute,
                              std::vector<std::string>& list) {
  TDynString<> value;
  // The value is read before the limit is checked, so a surplus line is consumed too and can be
  // named in the log.
  if (!parser.ReadString(value)) return;
  if (list.size() >= kMaxListEntries) {
    QuestLog("Quest %s: more than %zu \"%s\" lines, \"%s\" ignored", GetName() ? GetName() : "?",
             kMaxListEntries, attribute, value.GetData());
    return;
  }
  list.emplace_back(value.GetData());
}

// Parses by hand so that negative and oversized numbers can be told apart from good ones: "250"
// gives 250, while "-5" and "1000001" are logged and give 0. A line without a value leaves the
// reward as it was.
void CQuestRsc::ReadReward(Quorvane::CITXParser& parser, const char* attribute, uint32_t& reward) {
  const char* token = parser.ParseToken();
  if (!token) return;
  // strtoll sets errno on overflow but doesn't clear it on success, so an old ERANGE would reject
  // a good number.
  errno = 0;
  char* end = nullptr;
  const long long value = std::strtoll(token, &end, 10);
  if (end == token || errno == ERANGE || value < 0 || value > kMaxReward) {
    QuestLog("Quest %s: \"%s %s\" is no reward between 0 and %lld; none is given",
             GetName() ? GetName() : "?", attribute, token, static_cast<long long>(kMaxReward));
    reward = 0;
    return;
  }
  reward = uint32_t(value);
}

// Attribute names are compared with their case, unlike the words of "icon" and "type". A list
// attribute adds one entry per line, while the others overwrite what an earlier line set.
bool CQuestRsc::ParseAttribute(Quorvane::CITXParser& parser, const char* attribute) {
  auto is = [attribute](const char* name) { return std::strcmp(attribute, name) == 0; };
  TDynString<> text;
  if (is("weak")) {
    ReadReward(parser, attribute, m_Weak);
  } else if (is("strong")) {
    ReadReward(parser, attribute, m_Strong);
  } else if (is("popularity")) {
    parser.ReadUInt32(m_Popularity);
  } else if (is("unlock")) {
    if (parser.ReadString(text)) m_Unlock = text.GetData();
  } else if (is("item")) {
    if (parser.ReadString(text)) m_Item = text.GetData();
  } else if (is("available")) {
    ReadListEntry(parser, attribute, m_Available);
  } else if (is("trigger")) {
    ReadListEntry(parser, attribute, m_Triggers);
  } else if (is("nextQuest")) {
    ReadListEntry(parser, attribute, m_NextQuests);
  } else if (is("sisterQuest")) {
    ReadListEntry(parser, attribute, m_SisterQuests);
  } else if (is("dialogStart")) {
    if (parser.ReadString(text)) m_DialogStart = text.GetData();
  } else if (is("dialogEnd") || is("dialogStop")) {
    // Both spellings fill the same field; if a quest has both, the later line wins.
    if (parser.ReadString(text)) m_DialogEnd = text.GetData();
  } else if (is("dialogHelp")) {
    if (parser.ReadString(text)) m_DialogHelp = text.GetData();
  } else if (is("dialogForced")) {
    parser.ReadBool(m_DialogForced);
  } else if (is("icon")) {
    m_Icon = WordValue(parser.ParseToken(), kIconWords, ICON_NONE);
  } else if (is("type")) {
    m_Type = WordValue(parser.ParseToken(), kTypeWords, TYPE_NONE);
  } else if (is("startdelay")) {
    parser.ReadFloat(m_StartDelay);
    // Written as a negated test so that NaN, which fails every comparison, becomes 0 along with
    // the negative delays.
    if (!(m_StartDelay >= 0)) m_StartDelay = 0;
  } else if (is("flurryloggable")) {
    parser.ReadBool(m_FlurryLoggable);
  } else {
    // Whatever isn't a quest attribute is left to the base class, and its answer tells whether the
    // name is known.
    return CITXResource::ParseAttribute(parser, attribute);
  }
  return true;
}

void CQuestRsc::PrepareDialogs(Quorvane::CLocalisedText* texts) {
  auto prepare = [texts](std::string& text, const std::string& key) {
    // A text that is already there is kept, so calling this again is cheap but doesn't pick up new
    // tag values or another language; ClearDialogs has to come first for that. A quest without a
    // key keeps an empty text, which differs from a key whose text is missing.
    if (!text.empty() || key.empty()) return;
    if (texts) {
      const TDynString<> tagged = texts->GetTagged(key.c_str());
      if (!tagged.IsEmpty()) text = tagged.GetData();
    }
    if (text.empty()) text = key;
  };
  prepare(m_StartText, m_DialogStart);
  prepare(m_EndText, m_DialogEnd);
  prepare(m_HelpText, m_DialogHelp);
}

void CQuestRsc::ClearDialogs() {
  m_StartText.clear();
  m_EndText.clear();
  m_HelpText.clear();
}

void RegisterQuestResources() {
  Quorvane::CITXFactory::Register<CQuestRsc>(quest_attributes::kQuestClass);
}
