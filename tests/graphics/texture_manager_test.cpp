#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "graphics/sprite_texture_manager.h"
#include "support/fake_platform.h"

namespace {

using platform::PixelFormat;
using Quorvane::CSpriteTexture;
using Quorvane::CSpriteTextureManager;
using testing_support::FakeTexture;

class TextureManagerTest : public ::testing::Test {
 protected:
  testing_support::FakePlatform fake;
  CSpriteTextureManager manager;
};

TEST_F(TextureManagerTest, SharedByNameAndRepeatFlag) {
  fake.AddImage("skybox/bg_ground.png", 64, 64);
  CSpriteTexture* first = manager.GetTexture("skybox/bg_ground", false);
  CSpriteTexture* second = manager.GetTexture("skybox/bg_ground", false);
  // Both calls return one record, and each adds a reference that needs its own Release.
  EXPECT_EQ(first, second);
  EXPECT_EQ(first->GetRefCount(), 2u);
  // ".pkm" is tried first and misses; the ".png" loads.
  EXPECT_EQ(fake.Textures().Requests(),
            (std::vector<std::string>{"skybox/bg_ground.pkm", "skybox/bg_ground.png"}));

  // The repeat flag is part of what identifies a record: the same name with true gives a second
  // record, whose engine texture repeats in both directions.
  CSpriteTexture* repeating = manager.GetTexture("skybox/bg_ground", true);
  EXPECT_NE(repeating, first);
  EXPECT_TRUE(repeating->IsRepeat());
  auto* engine = static_cast<FakeTexture*>(repeating->GetEngineTexture().get());
  EXPECT_EQ(engine->WrapS(), platform::Wrap::Repeat);
  EXPECT_EQ(engine->WrapT(), platform::Wrap::Repeat);
  EXPECT_EQ(engine->MinFilter(), platform::Filter::Linear);
  repeating->Release();

  // The last reference takes the record out of the list: the next request loads again.
  first->Release();
  // FindTexture adds no reference: the single Release that follows is enough to remove the record.
  EXPECT_EQ(manager.FindTexture("skybox/bg_ground", false), first);
  second->Release();
  EXPECT_EQ(manager.FindTexture("skybox/bg_ground", false), nullptr);
  EXPECT_EQ(manager.FindTexture("skybox/bg_ground", true), nullptr);
}

TEST_F(TextureManagerTest, NameWithExtensionMakesAFreshRecord) {
  fake.AddImage("skybox/bg_ground.png", 64, 64);
  // A name given with its extension makes a new record at each call, even while the first is
  // alive, though both records store the name without it.
  CSpriteTexture* first = manager.GetTexture("skybox/bg_ground.png", false);
  CSpriteTexture* second = manager.GetTexture("skybox/bg_ground.png", false);
  EXPECT_NE(first, second);
  EXPECT_STREQ(first->GetName().GetData(), "skybox/bg_ground");
  EXPECT_EQ(first->GetEngineTexture(), second->GetEngineTexture());  // the engine still shares the image
  // Yet the record is found by its base name.
  EXPECT_EQ(manager.FindTexture("skybox/bg_ground", false), first);
  first->Release();
  second->Release();
}

TEST_F(TextureManagerTest, FailedLoadIsCachedAndHooked) {
  // The hook lambda captures nothing, so what it writes to needs static storage. The lists are
  // cleared before use because statics keep their contents if the test is repeated in one process.
  static std::vector<std::string> hooked;
  static std::vector<bool> hookedWithTexture;
  hooked.clear();
  hookedWithTexture.clear();
  manager.SetTextureLoadedHook([](platform::ITexture* texture, const char* name) {
    hooked.push_back(name);
    hookedWithTexture.push_back(texture != nullptr);
  });

  CSpriteTexture* missing = manager.GetTexture("animals/none/pic", false);
  ASSERT_NE(missing, nullptr);
  EXPECT_EQ(missing->GetEngineTexture(), nullptr);
  EXPECT_EQ(missing->GetWidth(), 0);
  EXPECT_EQ(missing->GetHeight(), 0);
  EXPECT_EQ(fake.Textures().Requests().size(), 3u);  // .pkm, .png, .tga
  // The failed load left a record without an engine texture, and this call shares it, so both
  // pointers must be released.
  CSpriteTexture* again = manager.GetTexture("animals/none/pic", false);
  EXPECT_EQ(again, missing);
  EXPECT_EQ(fake.Textures().Requests().size(), 3u);  // not retried
  // The hook ran once, for the load and not for the cached second request. It gets the requested
  // name and a null texture.
  EXPECT_EQ(hooked, std::vector<std::string>{"animals/none/pic"});
  EXPECT_EQ(hookedWithTexture, std::vector<bool>{false});
  missing->Release();
  again->Release();
}

TEST_F(TextureManagerTest, MetaFileGivesLogicalSizeAndAlphaImage) {
  fake.AddImage("ui/panel.png", 512, 256, PixelFormat::RGB888);
  fake.AddImage("ui/panel_alpha.png", 512, 256, PixelFormat::RGB888);
  fake.WritePackageFile("ui/panel.meta", R"({"width": 300, "height": 200, "alpha": true})");
  CSpriteTexture* texture = manager.GetTexture("ui/panel", false);
  EXPECT_EQ(texture->GetWidth(), 300);
  EXPECT_EQ(texture->GetHeight(), 200);
  // The scales are logical size over pixel size: 300 / 512 and 200 / 256.
  EXPECT_FLOAT_EQ(texture->GetUScale(), 0.5859375f);
  EXPECT_FLOAT_EQ(texture->GetVScale(), 0.78125f);
  // The picture is RGB888 and has no alpha of its own, so this comes from the side file.
  EXPECT_TRUE(texture->HasAlpha());
  auto* engine = static_cast<FakeTexture*>(texture->GetEngineTexture().get());
  ASSERT_NE(engine->AlphaTexture(), nullptr);
  // The alpha image takes the extension that loaded.
  EXPECT_EQ(engine->AlphaTexture()->Path(), "ui/panel_alpha.png");
  EXPECT_EQ(engine->WrapS(), platform::Wrap::ClampToEdge);
  texture->Release();
}

TEST_F(TextureManagerTest, MetaAlphaWithoutAlphaImageOrExtension) {
  fake.AddImage("ui/a.png", 64, 64, PixelFormat::RGB888);
  fake.WritePackageFile("ui/a.meta", R"({"alpha": true})");
  CSpriteTexture* plain = manager.GetTexture("ui/a", false);
  // The side file alone decides this: the flag stays true although no alpha image was found and
  // the pixels are RGB888.
  EXPECT_TRUE(plain->HasAlpha());
  EXPECT_EQ(static_cast<FakeTexture*>(plain->GetEngineTexture().get())->AlphaTexture(), nullptr);
  EXPECT_EQ(plain->GetWidth(), 64);  // no size in the file

  // With an explicit extension there is no alpha name, even when the alpha image exists.
  fake.AddImage("ui/a_alpha.png", 64, 64, PixelFormat::RGB888);
  CSpriteTexture* explicitExt = manager.GetTexture("ui/a.png", false);
  EXPECT_TRUE(explicitExt->HasAlpha());
  EXPECT_EQ(static_cast<FakeTexture*>(explicitExt->GetEngineTexture().get())->AlphaTexture(), nullptr);
  plain->Release();
  explicitExt->Release();
}

// Side files that cannot give a size or alpha leave the pixel size, scales of 1 and the
// pixel format's alpha.
TEST_F(TextureManagerTest, UnusableMetaFilesAndPixelFormats) {
  // The size is taken as a pair: a missing height, or one given as a string, leaves the width
  // unused too. Alpha needs the JSON value true, so "true" and 1 are ignored, and false does not
  // take the alpha away from an RGBA8888 picture.
  struct Case {
    const char* meta;  // null: no file
    PixelFormat format;
    bool alpha;
  } cases[] = {
      {nullptr, PixelFormat::RGBA8888, true},
      {nullptr, PixelFormat::BGRA8888, true},
      {nullptr, PixelFormat::RGBA4444, true},
      {nullptr, PixelFormat::RGB5A1, true},
      {nullptr, PixelFormat::RGB888, false},
      {nullptr, PixelFormat::RGB565, false},
      {"", PixelFormat::RGB888, false},
      {"not json", PixelFormat::RGBA8888, true},
      {R"({"width": 300})", PixelFormat::RGB888, false},
      {R"({"width": 300, "height": "200"})", PixelFormat::RGB888, false},
      {R"({"alpha": "true"})", PixelFormat::RGB888, false},
      {R"({"alpha": 1})", PixelFormat::RGB888, false},
      {R"({"alpha": false})", PixelFormat::RGBA8888, true},
  };
  int n = 0;
  for (const Case& c : cases) {
    // A new name for each case keeps records and side files of earlier cases out of the way.
    const std::string base = "pics/p" + std::to_string(n++);
    SCOPED_TRACE(base);
    fake.AddImage(base + ".png", 128, 64, c.format);
    // A null meta writes no file at all, while the "" case writes an empty one; both must end in
    // the defaults.
    if (c.meta) fake.WritePackageFile(base + ".meta", c.meta);
    CSpriteTexture* texture = manager.GetTexture(base.c_str(), false);
    EXPECT_EQ(texture->GetWidth(), 128);
    EXPECT_EQ(texture->GetHeight(), 64);
    EXPECT_EQ(texture->GetUScale(), 1.f);
    EXPECT_EQ(texture->GetVScale(), 1.f);
    EXPECT_EQ(texture->HasAlpha(), c.alpha);
    texture->Release();
  }
}

TEST_F(TextureManagerTest, TgaIsMarkedBottomUp) {
  fake.AddImage("fx/glow.tga", 32, 32);
  // Just the ".tga" exists, so the extensions tried before it miss and it is the last request.
  CSpriteTexture* tga = manager.GetTexture("fx/glow", false);
  EXPECT_TRUE(tga->IsBottomUp());
  EXPECT_EQ(fake.Textures().Requests().back(), "fx/glow.tga");
  fake.AddImage("fx/star.png", 32, 32);
  CSpriteTexture* png = manager.GetTexture("fx/star", false);
  EXPECT_FALSE(png->IsBottomUp());
  tga->Release();
  png->Release();
}

TEST_F(TextureManagerTest, TextureOutlivingTheManagerReleasesSafely) {
  fake.AddImage("ui/white.png", 4, 4);
  // The test needs a manager that it can destroy early; the one in the fixture lives until the
  // test is over.
  auto early = std::make_unique<CSpriteTextureManager>();
  CSpriteTexture* texture = early->GetTexture("ui/white", false);
  // There are now two references, so the first Release below still leaves a live texture and the
  // second deletes it.
  texture->AddRef();
  early.reset();
  EXPECT_EQ(texture->GetWidth(), 4);
  texture->Release();
  texture->Release();  // the last one deletes it without reaching the destroyed manager
}

}  // namespace

namespace {

// A picture whose last record went stays decoded, within the budget, so that the next record of
// it takes the same engine texture instead of decoding it again; the budget is kept at TrimKept
// (the frame's update), the least recently released picture first.
TEST_F(TextureManagerTest, ReleasedPicturesAreKeptWithinTheBudgetLeastRecentFirst) {
  fake.AddImage("a.png", 16, 16);  // 1 KiB each as RGBA
  fake.AddImage("b.png", 16, 16);
  fake.AddImage("c.png", 16, 16);
  manager.GetKept().SetBudget(2048);
  auto texture = [&](const char* name) { return manager.GetTexture(name, false); };

  CSpriteTexture* a = texture("a");
  const platform::ITexture* engineA = a->GetEngineTexture().get();
  a->Release();
  manager.TrimKept();
  EXPECT_EQ(fake.Textures().LiveCount(), 1);
  CSpriteTexture* again = texture("a");
  EXPECT_EQ(again->GetEngineTexture().get(), engineA);
  EXPECT_EQ(manager.GetKept().KeptCount(), 0u);  // held by a record again, not kept twice
  again->Release();

  CSpriteTexture* b = texture("b");
  CSpriteTexture* c = texture("c");
  b->Release();
  c->Release();
  // Three kept, one over the budget, until the frame trims: "a" went first.
  EXPECT_EQ(fake.Textures().LiveCount(), 3);
  manager.TrimKept();
  EXPECT_EQ(fake.Textures().LiveCount(), 2);
  EXPECT_EQ(manager.GetKept().KeptBytes(), 2048u);
  CSpriteTexture* newA = texture("a");
  EXPECT_NE(newA->GetEngineTexture().get(), nullptr);
  newA->Release();

  manager.GetKept().SetBudget(0);
  manager.TrimKept();
  EXPECT_EQ(fake.Textures().LiveCount(), 0);
}

}  // namespace
