#include <gtest/gtest.h>

#include "base/save.h"
#include "objects/gp_object.h"
#include "shell/game.h"
#include "shell/player.h"
#include "support/fake_platform.h"

namespace {

// A save written by an older game picks the record reader of its format as soon as it is loaded.
TEST(GameAfterLoad, TheSavesVersionChoosesHowParkObjectsAreRead) {
  struct Case {
    uint32_t version;
    CGpObject::DeserializeFunc reader;
    const char* name;
  } cases[] = {
      {1, &CGpObject::Deserialize_V1, "the first format's reader"},
      {2, &CGpObject::Deserialize_V2, "the second format's reader"},
      {3, nullptr, "the current reader"},
  };
  for (const Case& c : cases) {
    testing_support::FakePlatform platform;
    {
      Quorvane::CSave written(false, c.version);
      CPlayer player;
      player.m_Nickname = "Ada";
      player.Serialize(&written);
      ASSERT_TRUE(written.SaveToDisk(nullptr, false, true)) << written.GetLastError();
    }
    CGpObject::s_DeserializeFunc = &CGpObject::Deserialize_V2;  // whatever an earlier load left
    if (c.version == 2) CGpObject::s_DeserializeFunc = nullptr;
    CGame game;
    game.Initialize(CGame::kEngineTestState);
    EXPECT_EQ(CGpObject::s_DeserializeFunc, c.reader)
        << "a version-" << c.version << " save should be read with " << c.name;
    game.Shut();
  }
  CGpObject::s_DeserializeFunc = nullptr;
}

}  // namespace
