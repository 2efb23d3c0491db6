// One frame of an interface tree of 2,000 nodes (sprites and labels in panels): the update that
// lays it out, and its drawing into a renderer that only counts the commands.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>

#include "base/system.h"
#include "bench_text.h"
#include "graphics/sprite_texture_manager.h"
#include "null_platform.h"
#include "platform/platform.h"
#include "ui/ui_label.h"
#include "ui/ui_sprite.h"
#include "ui/ui_textures.h"

namespace {

using Quorvane::CUIDisplayParam;

// The panels form a grid of 8 columns and 5 rows; the divisors in the panel's display parameters
// must follow this count.
constexpr int kPanels = 40;
constexpr int kPerPanel = 49;  // 25 sprites and 24 labels: 40 x (1 + 49) = 2,000 nodes
constexpr float kWidth = 1280, kHeight = 720;

struct Fixture {
  // The platform, the system and the texture manager hook are given pointers to these members, so
  // the fixture must stay alive and in place while they are installed.
  bench::NullApp app{kWidth, kHeight};
  bench::NullTextures textures{64, 64};
  bench::BenchText text;
  bench::NullRenderer renderer;
  Quorvane::CSpriteTextureManager manager;
  Quorvane::CUIObject* root = nullptr;

  Fixture() {
    platform::Platform services;
    services.app = &app;
    services.textures = &textures;
    services.text = &text;
    platform::SetPlatform(services);
    // Runs after SetPlatform, so that the screen size is computed with the benchmark's own app in
    // place.
    Quorvane::g_System.ComputeScreenSize();
    Quorvane::g_System.SetRenderer(&renderer);
    Quorvane::SetUITextureManager(&manager);

    root = new Quorvane::CUIObject();
    root->AddDisplayParam(CUIDisplayParam::FillParent(CUIDisplayParam::ALL_FLAGS));
    for (int p = 0; p < kPanels; ++p) {
      auto* panel = new Quorvane::CUISprite();
      panel->SetTexture("ui/panel.png");
      // Column and row come from whole-number division before the fraction is taken: panel 13 is
      // in column 5, row 1, so it starts at 5 / 8 = 0.625 across and 1 / 5 = 0.2 down.
      panel->AddDisplayParam(
          CUIDisplayParam(CUIDisplayParam::ALL_FLAGS, (p % 8) / 8.f, (p / 8) / 5.f, 1 / 8.f, 1 / 5.f, true));
      for (int i = 0; i < kPerPanel; ++i) {
        // The 49 children fill a 7 x 7 grid within the panel: child 10 is in column 3, row 1.
        const CUIDisplayParam cell(CUIDisplayParam::ALL_FLAGS, (i % 7) / 7.f, (i / 7) / 7.f, 1 / 7.f, 1 / 7.f,
                                   true);
        Quorvane::CUIObject* node;
        if (i % 2 == 0) {
          auto* sprite = new Quorvane::CUISprite();
          sprite->SetTexture(i % 4 ? "ui/icon_a.png" : "ui/icon_b.png");
          node = sprite;
        } else {
          auto* label = new Quorvane::CUILabel();
          label->SetFont("fonts/game.ttf", 12);
          // Each label has its own text, as i stays below 100: panel 3, child 7 shows "307".
          label->SetText(std::to_string(p * 100 + i).c_str());
          label->m_ShrinkToFit = i % 3 == 0;
          node = label;
        }
        node->AddDisplayParam(cell);
        panel->AddChild(node);
        // Drops the creator's reference once the panel has the child; the tree keeps it from here
        // on.
        node->Release();
      }
      root->AddChild(panel);
      panel->Release();
    }
  }

  // The tree is released while the renderer and texture manager are still installed. The global
  // pointers are then cleared before the members they point to are destroyed.
  ~Fixture() {
    root->Release();
    Quorvane::SetUITextureManager(nullptr);
    Quorvane::g_System.SetRenderer(nullptr);
    platform::SetPlatform({});
  }
};

// Divides the totals by the iterations: 1,040,000 over 1,000 frames is reported as 1,040.
void Report(benchmark::State& state, const Fixture& f) {
  state.counters["sprites/frame"] =
      benchmark::Counter(static_cast<double>(f.renderer.m_Triangles), benchmark::Counter::kAvgIterations);
  state.counters["labels/frame"] =
      benchmark::Counter(static_cast<double>(f.renderer.m_Texts), benchmark::Counter::kAvgIterations);
}

// The usual frame: the tree is laid out, so the update only walks it.
void BM_UITreeFrame(benchmark::State& state) {
  Fixture f;
  f.root->Update();
  // Clears the counts of the set-up so that only timed frames are averaged. The assignment keeps
  // the object's address, which the system still holds.
  f.renderer = {};
  for (auto _ : state) {
    f.root->Update();
    f.root->Draw();
  }
  Report(state, f);
}
BENCHMARK(BM_UITreeFrame)->Unit(benchmark::kMicrosecond);

// A frame after the whole tree was invalidated (a resize, an animation on the root).
void BM_UITreeRelayoutFrame(benchmark::State& state) {
  Fixture f;
  f.root->Update();
  f.renderer = {};
  for (auto _ : state) {
    // Invalidating again in each iteration is needed, since the update that follows lays the tree
    // out.
    f.root->Invalidate(true);
    f.root->Update();
    f.root->Draw();
  }
  Report(state, f);
}
BENCHMARK(BM_UITreeRelayoutFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
