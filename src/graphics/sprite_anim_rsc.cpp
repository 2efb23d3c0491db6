#include "graphics/sprite_anim_rsc.h"

#include <strings.h>

#include <cstring>
#include <utility>

#include "resources/itx_parser.h"

namespace Quorvane {

namespace {

// Takes the separator when it is there; anything else is left for the next reader.
void SkipToken(CITXParser& parser, const char* separator) {
  const char* token = parser.ParseToken();
  if (token && std::strcmp(token, separator) != 0) parser.UngetToken();
}

}  // namespace

bool CSpriteAnimRsc::ParseAttribute(CITXParser& parser, const char* attribute) {
  if (std::strcmp(attribute, "texture") == 0) {
    parser.ReadString(m_TextureName);
  } else if (std::strcmp(attribute, "slices") == 0) {
    ParseSlices(parser);
  } else if (std::strcmp(attribute, "blending") == 0) {
    ParseBlending(parser);
  } else if (std::strcmp(attribute, "default") == 0) {
    parser.ReadString(m_DefaultAnimName);
  } else if (std::strcmp(attribute, "anim") == 0) {
    ParseAnim(parser);
  } else {
    return CITXResource::ParseAttribute(parser, attribute);
  }
  return true;
}

void CSpriteAnimRsc::ParseSlices(CITXParser& parser) {
  // Each count is kept to its low 16 bits, as signed: the sheet refuses what is not positive.
  int32_t values[2] = {0, 0};
  const unsigned count = parser.ReadInt32Array(values, 2);
  if (count >= 1) m_Columns = static_cast<int16_t>(values[0]);
  if (count >= 2) m_Rows = static_cast<int16_t>(values[1]);
}

void CSpriteAnimRsc::ParseBlending(CITXParser& parser) {
  TDynString<> mode;
  if (!parser.ReadString(mode)) return;
  if (strcasecmp(mode.GetData(), "add") == 0 || strcasecmp(mode.GetData(), "sub") == 0)
    m_BlendMode = BLEND_ADDITIVE;
}

void CSpriteAnimRsc::ParseAnim(CITXParser& parser) {
  // { "name", {frame indices}, {durations in ms} }
  const char* open = parser.ParseToken();
  if (!open) return;
  if (std::strcmp(open, "{") != 0) {
    parser.UngetToken();
    return;
  }
  CSpriteAnimation::SpriteAnimData anim;
  parser.ReadString(anim.m_Name, sizeof anim.m_Name);
  SkipToken(parser, ",");
  int32_t indices[kMaxSteps];
  const unsigned steps = parser.ReadInt32Array(indices, kMaxSteps);
  SkipToken(parser, ",");
  float durations[kMaxSteps];
  const unsigned timed = parser.ReadFloatArray(durations, kMaxSteps);
  SkipToken(parser, "}");

  anim.m_Frames.reserve(steps);
  for (unsigned k = 0; k < steps; ++k) {
    // A step without a duration of its own lasts -1 ms: it is left at the next update.
    const double milliseconds = k < timed ? durations[k] : -1.0;
    anim.m_Frames.push_back({static_cast<uint32_t>(indices[k]), static_cast<float>(milliseconds * 0.001)});
  }
  m_Animations.push_back(std::move(anim));
}

const CSpriteAnimation::SpriteAnimData* CSpriteAnimRsc::GetData(const char* name) const {
  if (!name) return nullptr;
  for (const CSpriteAnimation::SpriteAnimData& anim : m_Animations)
    if (std::strcmp(anim.m_Name, name) == 0) return &anim;
  return nullptr;
}

const CSpriteAnimation::SpriteAnimData* CSpriteAnimRsc::GetDefaultAnim() const {
  return m_DefaultAnimName.IsEmpty() ? nullptr : GetData(m_DefaultAnimName.GetData());
}

}  // namespace Quorvane
