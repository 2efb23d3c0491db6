#include "shell/data_showcase.h"

#include "base/system.h"
#include "graphics/sprite_anim_rsc.h"
#include "graphics/sprite_texture.h"
#include "graphics/sprite_texture_manager.h"
#include "platform/platform.h"
#include "resources/localised_text.h"
#include "resources/rsc_manager.h"
#include "shell/config/screen.h"
#include "shell/game.h"

using Quorvane::g_System;

namespace {

constexpr const char* kAnimalFolder = "/animals/redpanda";
constexpr const char* kAnimalSheet = "animals/redpanda/redpanda";
// The panda's five walking directions: the two drawn views and their mirror images, then a rest.
struct SWalkerPose {
  const char* animation;
  bool mirrored;
};
constexpr SWalkerPose kPoses[] = {
    {"Walk_SN", true}, {"Walk_WE", false}, {"Idle", false}, {"Walk_WE", true}, {"Walk_SN", false}};
// Texts of the table shown under the pictures, in the player's language.
constexpr const char* kTextKeys[] = {"game_title", "play", "question_quit_game"};

float Ref() { return CScreen::s_ScreenSizeF.height / 480.f; }

}  // namespace

CDataShowcase::CDataShowcase() {
  Quorvane::CSpriteTextureManager* textures = g_System.GetSpriteTextureManager();
  if (!textures) return;
  Quorvane::SSpriteData data;
  textures->GetSpriteData("white.png", data);
  m_Panel.SetData(data);
  m_Panel.SetColor({255, 243, 212, 255});
  m_Panel.SetBlending(Quorvane::BLEND_ALPHA);
  m_Panel.SetAlpha(0.9f);

  textures->GetSpriteData(g_RscManager.GetRscPath("splash/logo_quorvane").c_str(), data);
  m_Logo.SetData(data);

  auto* anims = dynamic_cast<Quorvane::CSpriteAnimRsc*>(g_RscManager.GetRsc(kAnimalFolder, "animation", "CSpriteAnimRsc"));
  Quorvane::CSpriteTexture* sheet = textures->GetTexture(g_RscManager.GetRscPath(kAnimalSheet).c_str(), false);
  if (anims) m_Sheet.LoadSheet(sheet, anims->GetColumns(), anims->GetRows());
  sheet->Release();
  for (const SWalkerPose& pose : kPoses) {
    const Quorvane::CSpriteAnimation::SpriteAnimData* animation = anims ? anims->GetData(pose.animation) : nullptr;
    if (!animation) continue;
    auto walker = std::make_unique<SWalker>();
    walker->m_Animation.Initialize(&m_Sheet, *animation);
    walker->m_Mirrored = pose.mirrored;
    walker->m_Sprite.SetBlending(Quorvane::BLEND_ALPHA);
    m_Walkers.push_back(std::move(walker));
  }

  Quorvane::CLocalisedText* texts = g_GamePtr ? g_GamePtr->GetLocalisedText() : nullptr;
  if (!texts || !platform::P().text) return;
  for (size_t i = 0; i < std::size(kTextKeys); ++i) {
    const platform::TtfConfig& font = g_GamePtr->GetFonts()[i == 0 ? 3 : 2];
    auto label = platform::P().text->CreateTtf(font, texts->Get(kTextKeys[i]));
    if (!label) continue;
    label->SetTextColor({74, 47, 31, 255});
    m_Labels.push_back(std::move(label));
  }
}

CDataShowcase::~CDataShowcase() = default;

void CDataShowcase::Update() {
  for (auto& walker : m_Walkers) walker->m_Animation.Update();
}

void CDataShowcase::Draw() {
  const float w = CScreen::s_ScreenSizeF.width, h = CScreen::s_ScreenSizeF.height, ref = Ref();
  const float top = h - 96 * ref;
  m_Panel.SetPosition(0, top);
  m_Panel.SetSize(w, 96 * ref);
  m_Panel.Draw();

  m_Logo.SetPosition(8 * ref, top + 8 * ref);
  m_Logo.SetSize(80 * ref, 80 * ref);
  m_Logo.Draw();

  float x = 100 * ref;
  for (auto& walker : m_Walkers) {
    if (const Quorvane::SSpriteData* frame = walker->m_Animation.GetCurrentFrameData())
      walker->m_Sprite.SetData(*frame);
    walker->m_Sprite.SetMirrorX(walker->m_Mirrored);
    walker->m_Sprite.SetPosition(x, top + 16 * ref);
    walker->m_Sprite.SetSize(64 * ref, 64 * ref);
    walker->m_Sprite.Draw();
    x += 68 * ref;
  }

  platform::IRenderer* renderer = g_System.GetRenderer();
  float y = top + 14 * ref;
  for (auto& label : m_Labels) {
    if (!renderer) break;
    label->SetPosition({x + 12 * ref, h - y});
    label->Draw(*renderer, platform::Mat4::Identity());
    y += label->LineHeight() + 4 * ref;
  }
}
