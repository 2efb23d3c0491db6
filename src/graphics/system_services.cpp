/*
 * Connects the system object to the texture manager, the resource types and the debug drawing.
 * InitializeSystem registers the one service object, which owns the manager from Start to Shut and
 * lends it to the resource manager as its texture source.
 */
#include "graphics/system_services.h"

#include <memory>

#include "base/system.h"
#include "graphics/debug_draw.h"
#include "graphics/graphics_resources.h"
#include "graphics/sprite_texture_manager.h"
#include "resources/localised_text_rsc.h"
#include "resources/rsc_manager.h"
#include "resources/texture_source.h"

namespace Quorvane {

namespace {

class CFrameworkServices final : public ISystemServices, public ITextureSource {
 public:
  CSpriteTextureManager* Start() override {
    m_Textures = std::make_unique<CSpriteTextureManager>();
    g_RscManager.SetTextureSource(this);
    return m_Textures.get();
  }

  void RegisterResources() override {
    RegisterGraphicsResources();
    RegisterLocalisedResources();
  }

  void Shut() override {
    // Withdrawn before the manager is destroyed, the reverse of Start.
    g_RscManager.SetTextureSource(nullptr);
    m_Textures.reset();
  }

  void EndFrame(platform::IRenderer* renderer) override { CDebugDraw::Get().Draw(renderer); }

  void Update() override {
    if (m_Textures) m_Textures->TrimKept();
  }

  CSpriteTexture* GetTexture(const char* path) override {
    // Gives null before Start and after Shut; resources get clamped textures, not repeating ones.
    return m_Textures ? m_Textures->GetTexture(path, false) : nullptr;
  }

 private:
  std::unique_ptr<CSpriteTextureManager> m_Textures;
};

// Static, because g_System is given only its address.
CFrameworkServices s_Services;

}  // namespace

int InitializeSystem() {
  g_System.SetServices(&s_Services);
  return g_System.Initialize();
}

}  // namespace Quorvane
