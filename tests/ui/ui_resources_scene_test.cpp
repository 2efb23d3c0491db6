/*
 * Resource texts held in the tests are parsed, turned into node trees or layouts, and compared
 * with expected names, counts and rectangles. Load makes a resource that the fixture holds for the
 * whole test. Instantiate builds nodes from a scene, putting texture names under a prefix, while
 * InstantiateLayout turns reference-size pixels into fractions of a parent item. InstantiateScene
 * joins both, and its nodes have pixel rectangles only once the root has a display parameter and a
 * Frame has run. kScene and kPanelScene serve more than one test, so changing either moves
 * expectations in several places.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>

#include "resources/itx_factory.h"
#include "ui/ui_button.h"
#include "ui/ui_label.h"
#include "ui/ui_layout.h"
#include "ui/ui_nine_patch.h"
#include "ui/ui_resources.h"
#include "ui/ui_resources_layout.h"
#include "ui/ui_scene.h"
#include "ui/ui_sprite.h"
#include "ui_fixture.h"

namespace {

using Quorvane::CITXFactory;
using Quorvane::CUILayout_Rsc;
using Quorvane::CUIObject;
using Quorvane::CUIObject_Rsc;

// Each entry covers one rule: "lost" and "lost2" sit under nodes that make no children,
// "dummy_take" under one that does, "stranger" has a class that is not kept, and "deep" needs a
// search below the first level. The mixed case of TEXTURE and Zone shows that attribute names are
// read whatever their case.
const char kScene[] = R"(CUIObject_Rsc
{
  name "gift"
  CUISprite_Rsc { name "BG" texture "bg_gift" CUIObject_Rsc { name "lost" } }
  CUIButton_Rsc
  {
    name "btn_take" ontexture "bt_on" pressedtexture "bt_p" offtexture "bt_off"
    CUIObject_Rsc { name "dummy_take" }
  }
  CUINinePatch_Rsc { name "frame" TEXTURE "frame9" Zone {0.25, 0.25, 0.75, 0.75} CUIObject_Rsc { name "lost2" } }
  CUnknownRsc { name "stranger" }
  CUIObject_Rsc { name "dummy_title" CUIObject_Rsc { name "deep" } }
}
)";

// Positions are absolute pixels in the 800 x 480 reference, even for an item with a parent: "ok"
// at 400 lies 300 to the right of "panel" at 100. "flat" and "orphan" cover a parent without area
// and a parent that does not exist.
const char kLayout[] = R"(CUILayout_Rsc
{
  name "gift_layout"
  width 800
  height 480
  CUILayoutParam_Rsc { name "panel" position {100, 40} size {600, 400} }
  CUILayoutParam_Rsc { name "ok" parent "panel" position {400, 360} size {200, 60} }
  CUILayoutParam_Rsc { name "flat" position {10, 10} size {0, 0} }
  CUILayoutParam_Rsc { name "inflat" parent "flat" position {20, 30} size {40, 50} }
  CUILayoutParam_Rsc { name "orphan" parent "nobody" position {80, 48} size {160, 96} }
  CUILayoutParam_Rsc { name "ghost" position {0, 0} size {800, 480} }
}
)";

// Adds to the UI fixture the resource classes and a store for what the tests load.
class UIRscScene : public ui_test::UIFixture {
 protected:
  // The classes have to be registered before a test calls Load, which finds them by the names in
  // the text.
  void SetUp() override {
    UIFixture::SetUp();
    Quorvane::RegisterUIResources();
  }
  // Gives null, with a failure recorded, when the text yields no resource of type T. The check
  // does not stop the test, so callers that go on to use the pointer assert it themselves.
  template <class T>
  T* Load(const char* text) {
    auto* resource = dynamic_cast<T*>(CITXFactory::LoadFromText(text, std::strlen(text), "test"));
    EXPECT_NE(resource, nullptr);
    // The fixture releases the resource when it is destroyed, after the test body, so callers use
    // the raw pointer and never release it. A null entry is harmless: unique_ptr skips its
    // deleter.
    m_Resources.emplace_back(resource, [](Quorvane::CITXResource* r) { r->Release(); });
    return resource;
  }
  // A missing sprite or texture gives an empty string, so a comparison fails with readable text
  // instead of a crash.
  static std::string TextureOf(const Quorvane::CSprite* sprite) {
    if (!sprite || !sprite->GetData().m_Texture) return "";
    return sprite->GetData().m_Texture->GetName().GetData();
  }

  std::vector<std::unique_ptr<Quorvane::CITXResource, void (*)(Quorvane::CITXResource*)>> m_Resources;
};

// Decoding a screen's pictures ahead asks for exactly the pictures LoadScene would show, found
// under the prefix with their extension: none of the children a sprite or nine-patch never makes,
// nothing for a picture without a file.
TEST_F(UIRscScene, PrefetchAsksForThePicturesTheSceneShows) {
  // "bt_p" is left without a file on purpose: it is the one picture of the scene that must be
  // missing from the list below.
  for (const char* picture : {"gift/bg_gift.png", "gift/bt_on.png", "gift/bt_off.png", "gift/frame9.png"})
    m_Fake.AddImage(picture, 8, 8);
  auto* scene = Load<CUIObject_Rsc>(kScene);
  Quorvane::PrefetchScenePictures(scene, "gift");
  // The comparison is of whole vectors, so the order counts too: the pictures come in the order
  // the scene names them, the button's ON before its OFF.
  EXPECT_EQ(m_Fake.Textures().Prefetches(), (std::vector<std::string>{"gift/bg_gift.png", "gift/bt_on.png",
                                                                      "gift/bt_off.png", "gift/frame9.png"}));
  EXPECT_TRUE(m_Fake.Textures().Requests().empty());  // nothing decoded on the frame
}

TEST_F(UIRscScene, SceneResourcesReadTheirAttributesAndChildren) {
  auto* scene = Load<CUIObject_Rsc>(kScene);
  ASSERT_NE(scene, nullptr);
  EXPECT_EQ(scene->GetNodeName(), TDynString<>("gift"));
  // Only UI resources are kept as children.
  ASSERT_EQ(scene->GetChildren().size(), 4u);
  auto* sprite = dynamic_cast<Quorvane::CUISprite_Rsc*>(scene->FindChild("bg"));
  ASSERT_NE(sprite, nullptr);  // resource names match whatever the case
  EXPECT_EQ(sprite->GetTexture(), TDynString<>("bg_gift"));
  auto* button = dynamic_cast<Quorvane::CUIButton_Rsc*>(scene->FindChild("btn_take"));
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->GetTexture(Quorvane::CUIButton::STATE_ON), TDynString<>("bt_on"));
  EXPECT_EQ(button->GetTexture(Quorvane::CUIButton::STATE_PRESSED), TDynString<>("bt_p"));
  EXPECT_EQ(button->GetTexture(Quorvane::CUIButton::STATE_OFF), TDynString<>("bt_off"));
  // A state whose attribute is absent from the text reads as an empty name.
  EXPECT_TRUE(button->GetTexture(Quorvane::CUIButton::STATE_HIGHLIGHTED).IsEmpty());
  auto* patch = dynamic_cast<Quorvane::CUINinePatch_Rsc*>(scene->FindChild("FRAME"));
  ASSERT_NE(patch, nullptr);
  EXPECT_EQ(patch->GetTexture(), TDynString<>("frame9"));
  EXPECT_FLOAT_EQ(patch->GetZone()[0], 0.25f);
  EXPECT_FLOAT_EQ(patch->GetZone()[3], 0.75f);
  // The search goes below direct children: "deep" is inside "dummy_title".
  EXPECT_NE(scene->FindChild("deep"), nullptr);
  EXPECT_EQ(scene->FindChild("stranger"), nullptr);
  EXPECT_EQ(scene->FindChild(nullptr), nullptr);
}

TEST_F(UIRscScene, InstantiateMakesTheTreeUnderThePrefix) {
  auto* scene = Load<CUIObject_Rsc>(kScene);
  ASSERT_NE(scene, nullptr);
  // Only the nine-patch gets an image, for its HasPicture check. The sprite and button are checked
  // by texture name, which they report without one.
  m_Fake.AddImage("daily/frame9.png", 64, 64);
  // With or without the closing slash, the prefix must give the same paths: "daily/bg_gift", not
  // "dailybg_gift" or "daily//bg_gift".
  for (const char* prefix : {"daily", "daily/"}) {
    SCOPED_TRACE(prefix);
    CUIObject* root = scene->Instantiate(prefix);
    EXPECT_EQ(root->GetName(), TDynString<>("gift"));
    // Node names compare exactly: the sprite is "BG".
    EXPECT_EQ(root->FindChild("bg"), nullptr);
    auto* sprite = dynamic_cast<Quorvane::CUISprite*>(root->FindChild("BG"));
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(TextureOf(sprite->GetSprite()), "daily/bg_gift");
    EXPECT_TRUE(sprite->GetChildren().empty());  // a sprite's children are not made
    auto* button = dynamic_cast<Quorvane::CUIButton*>(root->FindChild("btn_take"));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(TextureOf(button->GetSprite(Quorvane::CUIButton::STATE_ON)), "daily/bt_on");
    EXPECT_EQ(TextureOf(button->GetSprite(Quorvane::CUIButton::STATE_OFF)), "daily/bt_off");
    // No texture was named for this state, so no sprite is made for it.
    EXPECT_EQ(button->GetSprite(Quorvane::CUIButton::STATE_HIGHLIGHTED), nullptr);
    EXPECT_EQ(button->m_State, Quorvane::CUIButton::STATE_ON);
    EXPECT_NE(button->FindChild("dummy_take"), nullptr);  // a button's are
    auto* patch = dynamic_cast<Quorvane::CUINinePatch*>(root->FindChild("frame"));
    ASSERT_NE(patch, nullptr);
    EXPECT_TRUE(patch->HasPicture());
    // The zone's last numbers are far edges, not sizes: 0.75 - 0.25 leaves a width of 0.5.
    EXPECT_FLOAT_EQ(patch->GetZone().width, 0.5f);
    EXPECT_TRUE(patch->GetChildren().empty());
    // The caller holds the root's one reference and a nested node has only its parent's, so the
    // Release below ends the whole tree before the next prefix.
    EXPECT_EQ(root->GetRefCount(), 1u);
    EXPECT_EQ(root->FindChild("deep")->GetRefCount(), 1u);
    root->Release();
  }
}

TEST_F(UIRscScene, LayoutItemsArePlacedInsideTheirParentItem) {
  auto* resource = Load<CUILayout_Rsc>(kLayout);
  ASSERT_NE(resource, nullptr);
  EXPECT_EQ(resource->m_Width, 800u);
  // Items are kept whether or not they have area or a known parent.
  EXPECT_EQ(resource->GetItems().size(), 6u);
  EXPECT_EQ(resource->Find("Panel"), nullptr);  // exact names
  std::unique_ptr<Quorvane::CUILayout> layout = resource->InstantiateLayout();
  // Fractions are of the parent item when it has area. For "ok" in "panel": x (400 - 100) / 600 =
  // 0.5, y (360 - 40) / 400 = 0.8, height 60 / 400 = 0.15. Otherwise they are of the reference:
  // "orphan" has x 80 / 800 = 0.1 and height 96 / 480 = 0.2, and is not relative to its parent.
  struct {
    const char* name;
    float x, y, w, h;
    bool relative;
  } cases[] = {
      {"panel", 0.125f, 40.f / 480, 0.75f, 400.f / 480, false},
      {"ok", 0.5f, 0.8f, 200.f / 600, 0.15f, true},
      // A parent item without area: placed in the reference size.
      {"inflat", 20.f / 800, 30.f / 480, 40.f / 800, 50.f / 480, false},
      // A parent name matching no item: placed in the reference size.
      {"orphan", 0.1f, 0.1f, 0.2f, 0.2f, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto* param = layout->Find(c.name);
    ASSERT_NE(param, nullptr);
    ASSERT_EQ(param->m_DisplayParams.size(), 1u);
    const Quorvane::CUIDisplayParam& display = param->m_DisplayParams[0];
    EXPECT_FLOAT_EQ(display.m_PosX, c.x);
    EXPECT_FLOAT_EQ(display.m_PosY, c.y);
    EXPECT_FLOAT_EQ(display.m_SizeX, c.w);
    EXPECT_FLOAT_EQ(display.m_SizeY, c.h);
    EXPECT_EQ(display.m_RelativeToParent, c.relative);
    EXPECT_EQ(display.m_Flags, Quorvane::CUIDisplayParam::ALL_FLAGS);
  }
}

// The nesting matches the parents named in kPanelLayout, so fractions of a parent item are applied
// to the same parent node.
const char kPanelScene[] = R"(CUIObject_Rsc
{
  name "root"
  CUIObject_Rsc { name "panel" CUIObject_Rsc { name "ok" CUIObject_Rsc { name "dummy_ok" } } }
}
)";

// "missing" has no node in the scene and must not disturb the others. The root has no item here,
// which is why the tests give it a display parameter themselves.
const char kPanelLayout[] = R"(CUILayout_Rsc
{
  width 800 height 480
  CUILayoutParam_Rsc { name "panel" position {100, 40} size {600, 400} }
  CUILayoutParam_Rsc { name "ok" parent "panel" position {400, 360} size {200, 60} }
  CUILayoutParam_Rsc { name "dummy_ok" parent "ok" position {410, 370} size {180, 40} }
  CUILayoutParam_Rsc { name "missing" parent "panel" position {0, 0} size {10, 10} }
}
)";

TEST_F(UIRscScene, AnInstantiatedSceneIsLaidOutByItsLayout) {
  CUIObject* root = Quorvane::InstantiateScene(Load<CUIObject_Rsc>(kPanelScene),
                                               Load<CUILayout_Rsc>(kPanelLayout), "ui/shop");
  ASSERT_NE(root, nullptr);
  root->AddDisplayParam(Quorvane::CUIDisplayParam(Quorvane::CUIDisplayParam::ALL_FLAGS, 0, 0, 1, 1, false));
  AddRoot(root);
  // Rectangles are worked out during a frame, so they are read only after it. "ok" comes back to
  // its written place: 100 + 0.5 * 600 = 400 across and 40 + 0.8 * 400 = 360 down.
  Frame();
  CUIObject* panel = root->FindChild("panel");
  CUIObject* ok = root->FindChild("ok");
  EXPECT_EQ(panel->GetX(), 100);
  EXPECT_EQ(panel->GetY(), 40);
  EXPECT_EQ(panel->GetWidth(), 600);
  EXPECT_EQ(panel->GetHeight(), 400);
  EXPECT_EQ(ok->GetX(), 400);
  EXPECT_EQ(ok->GetY(), 360);
  EXPECT_EQ(ok->GetWidth(), 200);
  EXPECT_EQ(ok->GetHeight(), 60);

  // The label fills its placeholder; asked again, the same label answers.
  Quorvane::CUILabel* label = Quorvane::InsertTextDummy(root, "dummy_ok");
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->GetName(), TDynString<>("txt_dummy_ok"));
  EXPECT_EQ(Quorvane::InsertTextDummy(root, "dummy_ok"), label);
  EXPECT_EQ(root->FindChild("dummy_ok")->GetChildren().size(), 1u);
  EXPECT_EQ(label->GetRefCount(), 1u);
  // The label joined after the first layout, so the tree is invalidated and given another frame
  // before the label's rectangle is read.
  root->Invalidate(true);
  Frame();
  EXPECT_EQ(label->GetX(), 410);
  EXPECT_EQ(label->GetY(), 370);
  EXPECT_EQ(label->GetWidth(), 180);
  EXPECT_EQ(label->GetHeight(), 40);
  // An unknown placeholder or a null root gives null rather than a label.
  EXPECT_EQ(Quorvane::InsertTextDummy(root, "dummy_absent"), nullptr);
  EXPECT_EQ(Quorvane::InsertTextDummy(nullptr, "dummy_ok"), nullptr);
}

TEST_F(UIRscScene, AZeroSizeParentGivesFiniteRectangles) {
  // The panel has height but no width, so a plain division for "ok" would be (400 - 100) / 0,
  // which is infinite.
  const char layoutText[] = R"(CUILayout_Rsc
{
  width 800 height 480
  CUILayoutParam_Rsc { name "panel" position {100, 40} size {0, 400} }
  CUILayoutParam_Rsc { name "ok" parent "panel" position {400, 360} size {200, 60} }
}
)";
  CUIObject* root =
      Quorvane::InstantiateScene(Load<CUIObject_Rsc>(kPanelScene), Load<CUILayout_Rsc>(layoutText), "");
  ASSERT_NE(root, nullptr);
  root->AddDisplayParam(Quorvane::CUIDisplayParam(Quorvane::CUIDisplayParam::ALL_FLAGS, 0, 0, 1, 1, false));
  AddRoot(root);
  Frame();
  // The stored fractions are checked as well as the pixels, since an infinite or NaN fraction
  // could be hidden by the conversion to whole pixels.
  const Quorvane::CUIDisplayParam& ok = root->FindChild("ok")->GetDisplayParams().at(0);
  EXPECT_TRUE(std::isfinite(ok.m_PosX) && std::isfinite(ok.m_SizeX) && std::isfinite(ok.m_SizeY));
  EXPECT_EQ(root->FindChild("ok")->GetWidth(), 0);  // inside a panel without width
  EXPECT_EQ(Quorvane::InstantiateScene(nullptr, nullptr, "x"), nullptr);
}

}  // namespace
