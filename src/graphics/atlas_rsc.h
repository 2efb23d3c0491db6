#pragma once
// Atlases: one texture holding many pictures, each element naming its region. An element's name
// stands in for a picture name in CSpriteTextureManager::GetSpriteData.
#include <vector>

#include "base/dyn_string.h"
#include "resources/itx_resource.h"

namespace Quorvane {

class CAtlasRsc;

class CAtlasElementRsc : public CITXResource {
 public:
  bool ParseAttribute(CITXParser& parser, const char* attribute) override;

  // u, v, width, height in the atlas texture's 0..1 coordinates.
  const float* GetUV() const { return m_UV; }
  CAtlasRsc* GetParent() const { return m_Parent; }
  void SetParent(CAtlasRsc* parent) { m_Parent = parent; }

 protected:
  ~CAtlasElementRsc() override = default;

 private:
  float m_UV[4] = {0, 0, 0, 0};
  CAtlasRsc* m_Parent = nullptr;  // not held
};

class CAtlasRsc : public CITXResource {
 public:
  bool ParseAttribute(CITXParser& parser, const char* attribute) override;
  // Keeps the element children, in file order.
  void ParseCloseChild(CITXParser& parser, CITXResource* child) override;

  // The first element of exactly that name, or null.
  const CAtlasElementRsc* Find(const char* name) const;
  const TDynString<>& GetTextureName() const { return m_TextureName; }
  const std::vector<CAtlasElementRsc*>& GetElements() const { return m_Elements; }

 protected:
  ~CAtlasRsc() override;

 private:
  TDynString<> m_TextureName;
  std::vector<CAtlasElementRsc*> m_Elements;  // one reference each
};

}  // namespace Quorvane
