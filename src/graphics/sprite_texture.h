#pragma once
// One picture as the game sees it: the engine's texture, the picture's logical size inside it and
// how it is addressed. Records are shared by name through CSpriteTextureManager.
#include <cstdint>
#include <memory>

#include "base/dyn_string.h"
#include "base/ref_object.h"
#include "platform/renderer.h"

namespace Quorvane {

class CSpriteTextureManager;

class CSpriteTexture : public CRefObject {
 public:
  enum EFlags : uint32_t {
    FLAG_ALPHA = 1u << 0,      // blend it: the pixels or the ".meta" file carry alpha
    FLAG_REPEAT = 1u << 1,     // wrap addressing
    FLAG_BOTTOM_UP = 1u << 2,  // a ".tga": rows stored bottom-up, so v is mirrored when drawn
  };

  // Leaves the manager's list with the last reference.
  void Release() override;

  uint32_t GetFlags() const { return m_Flags; }
  bool HasAlpha() const { return (m_Flags & FLAG_ALPHA) != 0; }
  bool IsRepeat() const { return (m_Flags & FLAG_REPEAT) != 0; }
  bool IsBottomUp() const { return (m_Flags & FLAG_BOTTOM_UP) != 0; }
  // Null when no image file could be loaded.
  const std::shared_ptr<platform::ITexture>& GetEngineTexture() const { return m_Texture; }
  const TDynString<>& GetName() const { return m_Name; }
  int32_t GetWidth() const { return m_Width; }
  int32_t GetHeight() const { return m_Height; }
  float GetUScale() const { return m_UScale; }
  float GetVScale() const { return m_VScale; }

 private:
  friend class CSpriteTextureManager;
  explicit CSpriteTexture(CSpriteTextureManager* manager) : m_Manager(manager) {}
  ~CSpriteTexture() override = default;

  uint32_t m_Flags = 0;
  std::shared_ptr<platform::ITexture> m_Texture;
  TDynString<> m_Name;
  int32_t m_Width = 0, m_Height = 0;
  // Logical size over pixel size: maps 0..1 of the picture into a padded image.
  float m_UScale = 1, m_VScale = 1;
  // Cleared by the manager's destructor, so that a texture outliving it releases safely.
  CSpriteTextureManager* m_Manager;
};

}  // namespace Quorvane
