#pragma once
// The animations of one picture, read from ITX: the grid the texture is cut into and named
// sequences of sheet frames with their durations.
#include <cstdint>
#include <vector>

#include "base/dyn_string.h"
#include "graphics/sprite_animation.h"
#include "graphics/sprite_data.h"
#include "resources/itx_resource.h"

namespace Quorvane {

class CSpriteAnimRsc : public CITXResource {
 public:
  // Steps of one sequence; further frame indices and durations are read and dropped.
  static constexpr unsigned kMaxSteps = 32;

  bool ParseAttribute(CITXParser& parser, const char* attribute) override;

  // The first sequence of exactly that name, or null.
  const CSpriteAnimation::SpriteAnimData* GetData(const char* name) const;
  // The sequence named by "default"; null when none is named.
  const CSpriteAnimation::SpriteAnimData* GetDefaultAnim() const;

  const TDynString<>& GetTextureName() const { return m_TextureName; }
  EBlendMode GetBlendMode() const { return m_BlendMode; }
  int32_t GetColumns() const { return m_Columns; }
  int32_t GetRows() const { return m_Rows; }
  const TDynString<>& GetDefaultAnimName() const { return m_DefaultAnimName; }
  const std::vector<CSpriteAnimation::SpriteAnimData>& GetAnimations() const { return m_Animations; }

 protected:
  ~CSpriteAnimRsc() override = default;

 private:
  void ParseSlices(CITXParser& parser);
  void ParseBlending(CITXParser& parser);
  void ParseAnim(CITXParser& parser);

  TDynString<> m_TextureName;
  EBlendMode m_BlendMode = BLEND_OPAQUE;
  int32_t m_Columns = 0, m_Rows = 0;
  TDynString<> m_DefaultAnimName;
  std::vector<CSpriteAnimation::SpriteAnimData> m_Animations;  // in file order
};

}  // namespace Quorvane
