/*
 * Fills an achievement resource one attribute at a time, leaves names it does not know to the base
 * class, and registers the class with the resource factory.
 */
#include "quests/achievement_rsc.h"

#include <cstring>

#include "quests/quest_attributes.h"
#include "resources/itx_factory.h"
#include "resources/itx_parser.h"

namespace {

void ReadText(Quorvane::CITXParser& parser, std::string& text) {
  TDynString<> value;
  // A failed read leaves the text as it was; null data becomes an empty string, because a
  // std::string cannot be assigned from null.
  if (parser.ReadString(value)) text = value.GetData() ? value.GetData() : "";
}

}  // namespace

bool CAchievementRsc::ParseAttribute(Quorvane::CITXParser& parser, const char* attribute) {
  if (std::strcmp(attribute, "uid") == 0) return ReadText(parser, m_UID), true;
  if (std::strcmp(attribute, "gpgid") == 0) return ReadText(parser, m_GpgId), true;
  if (std::strcmp(attribute, "gcid") == 0) return ReadText(parser, m_GcId), true;
  if (std::strcmp(attribute, "trigger") == 0) {
    std::string text;
    ReadText(parser, text);
    if (m_Triggers.size() < kMaxTriggers) m_Triggers.push_back(text);
    return true;
  }
  return CITXResource::ParseAttribute(parser, attribute);
}

void RegisterAchievementResources() {
  Quorvane::CITXFactory::Register<CAchievementRsc>(quest_attributes::kAchievementClass);
}
