#pragma once
// The engine, the system object and a texture manager for the interface tests, and frames that
// run as the game's do: events, the clock, the UI handler, the trees' update, then their drawing.
#include <gtest/gtest.h>

#include <vector>

#include "base/system.h"
#include "graphics/sprite_texture_manager.h"
#include "graphics/system_services.h"
#include "support/fake_platform.h"
#include "support/framework_guard.h"
#include "ui/screen.h"
#include "ui/ui_adapt.h"
#include "ui/ui_handler.h"
#include "ui/ui_object.h"
#include "ui/ui_textures.h"

namespace ui_test {

// Creates a node of type T (reference count 1, released by Release()).
template <typename T = Quorvane::CUIObject>
T* Make(const char* name = "") {
  T* node = new T();
  node->SetName(name);
  return node;
}

// A node placed by one display parameter in screen pixels.
template <typename T = Quorvane::CUIObject>
T* MakeAt(int x, int y, int w, int h, const char* name = "") {
  T* node = Make<T>(name);
  const float sw = Quorvane::g_System.GetScreenWidthF(), sh = Quorvane::g_System.GetScreenHeightF();
  node->AddDisplayParam(
      Quorvane::CUIDisplayParam(Quorvane::CUIDisplayParam::ALL_FLAGS, x / sw, y / sh, w / sw, h / sh, false));
  return node;
}

class UIFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    m_Fake.App().SetWindowSize({800, 480});
    ASSERT_EQ(Quorvane::InitializeSystem(), 0);
    Quorvane::g_System.Update();
    Quorvane::SetUITextureManager(&m_Textures);
  }

  void TearDown() override {
    for (Quorvane::CUIObject* root : m_Roots) root->Release();
    m_Roots.clear();
    testing_support::ShutFramework();
  }

  // Updated and drawn by every Frame, in this order; released at the end of the test.
  void AddRoot(Quorvane::CUIObject* root) { m_Roots.push_back(root); }

  void Frame(double dt = 1.0 / 60) {
    m_Fake.Step(1, dt);
    Quorvane::g_System.Update();
    Quorvane::CUIHandler::Get()->Update();
    for (Quorvane::CUIObject* root : m_Roots) root->Update();
    m_Fake.Renderer().BeginFrame();
    Quorvane::g_System.SetRenderer(&m_Fake.Renderer());
    for (Quorvane::CUIObject* root : m_Roots) root->Draw();
    Quorvane::g_System.Flush();
  }

  const testing_support::DrawFrame& Drawn() { return m_Fake.Renderer().Current(); }

  void Down(int x, int y, int id = 0) { m_Fake.Touch(platform::TouchPhase::Began, id, x, y); }
  void MoveTo(int x, int y, int id = 0) { m_Fake.Touch(platform::TouchPhase::Moved, id, x, y); }
  void Up(int x, int y, int id = 0) { m_Fake.Touch(platform::TouchPhase::Ended, id, x, y); }

  testing_support::FakePlatform m_Fake;
  Quorvane::CSpriteTextureManager m_Textures;
  std::vector<Quorvane::CUIObject*> m_Roots;
};

}  // namespace ui_test
