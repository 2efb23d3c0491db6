/*
 * Checks how customize.dat becomes an SGameConfig, and what InitConfig reports afterwards. Most
 * tests go through Read, which puts a JSON text into the fake package and reads it over a block
 * already filled with old values, so anything not cleared shows up as a failure. The cases cover
 * unusable files, switches that the file may not set, the fallback for the store identifier,
 * cutting of long texts and the choice of the store link.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "base/file_utils.h"
#include "shell/config/game_config.h"
#include "shell/config/store_link.h"
#include "support/fake_platform.h"

namespace {

class ConfigFileTest : public ::testing::Test {
 protected:
  // The file utilities are static and would outlast the fixture. They are shut here, while the
  // fake platform still exists, because members are destroyed only after TearDown.
  void TearDown() override { Quorvane::CFileUtils::Shut(); }

  // A block with everything set, to show that reading clears what was there.
  static SGameConfig Dirty() {
    SGameConfig config;
    config.m_Online = 1;
    config.m_EnableGmg = 1;
    config.m_EnableChartboost = 1;
    SetConfigText(config.m_Market, "old");
    SetConfigText(config.m_StoreUrl, "https://old.example/");
    return config;
  }

  // Every call replaces the file and starts from a new dirty block, so one test can call it
  // repeatedly without results carrying over.
  SGameConfig Read(const std::string& json) {
    fake.WritePackageFile("customize.dat", json);
    SGameConfig config = Dirty();
    ReadConfigFile(config);
    return config;
  }

  testing_support::FakePlatform fake;
};

TEST_F(ConfigFileTest, MissingEmptyOrBrokenFileLeavesEverythingOff) {
  // This must come before the first Read, which creates the file; until then customize.dat does
  // not exist.
  SGameConfig missing = Dirty();
  ReadConfigFile(missing);
  // In order: no file, an empty one, JSON that breaks off after a comma, and valid JSON whose root
  // is an array instead of an object.
  for (const SGameConfig& config : {missing, Read(""), Read("{\"enable_gmg\": 1,"), Read("[1, 2]")}) {
    EXPECT_EQ(config.m_Online, 0);
    EXPECT_EQ(config.m_EnableGmg, 0);
    EXPECT_EQ(config.m_EnableChartboost, 0);
    EXPECT_STREQ(config.m_Market, "");
    EXPECT_STREQ(config.m_StoreUrl, "");
  }
}

TEST_F(ConfigFileTest, ReadsTheFileSwitchesAndTextsAndForcesOfflineRules) {
  // Each switch in this text is 1, so a 0 below comes from the reader's rules and not from the
  // file. Chartboost is also 1 in the dirty block, so its 0 shows that the old value was cleared
  // and the key ignored.
  const SGameConfig config = Read(R"({
    "online": 1, "enable_gmg": 1, "enable_notifications": 1, "enable_facebook": 1,
    "enable_gplus": 1, "enable_rater": 1, "enable_appodeal_interstitial": 1,
    "enable_appodeal_rewarded": 1, "enable_chartboost": 1, "chartboost_appid": "cb",
    "market": "desktop", "game_appid": "org.example.park", "store_appid": "store.id",
    "facebook_appid": "fb", "appodeal_key": "ak", "microsoftads_interid": "mi",
    "microsoftads_rewardid": "mr"
  })");
  // The online switch is never read: the game runs offline, and so without these two.
  EXPECT_EQ(config.m_Online, 0);
  EXPECT_EQ(config.m_EnableNotifications, 0);
  EXPECT_EQ(config.m_EnableFacebook, 0);
  EXPECT_EQ(config.m_EnableGmg, 1);
  EXPECT_EQ(config.m_EnableGplus, 1);
  EXPECT_EQ(config.m_EnableRater, 1);
  EXPECT_EQ(config.m_EnableAppodealInterstitial, 1);
  EXPECT_EQ(config.m_EnableAppodealRewarded, 1);
  // Keys that only the configuration script sets.
  EXPECT_EQ(config.m_EnableChartboost, 0);
  EXPECT_STREQ(config.m_ChartboostAppId, "");

  EXPECT_STREQ(config.m_Market, "desktop");
  EXPECT_STREQ(config.m_GameAppId, "org.example.park");
  EXPECT_STREQ(config.m_StoreAppId, "store.id");
  EXPECT_STREQ(config.m_FacebookAppId, "fb");
  EXPECT_STREQ(config.m_AppodealKey, "ak");
  EXPECT_STREQ(config.m_MicrosoftAdsInterId, "mi");
  EXPECT_STREQ(config.m_MicrosoftAdsRewardId, "mr");
  EXPECT_STREQ(config.m_StoreUrl, "");  // no market link and no "store_url"
}

// An empty identifier and an absent one are treated alike.
TEST_F(ConfigFileTest, EmptyStoreAppIdTakesTheGameAppId) {
  EXPECT_STREQ(Read(R"({"game_appid": "org.example.park", "store_appid": ""})").m_StoreAppId,
               "org.example.park");
  EXPECT_STREQ(Read(R"({"game_appid": "org.example.park"})").m_StoreAppId, "org.example.park");
}

TEST_F(ConfigFileTest, LongTextsKeepTheirTerminator) {
  // 127 characters and the terminator just fill a field; 128 is the first length that must be cut.
  for (size_t length : {127u, 128u, 300u}) {
    const std::string value(length, 'x');
    const SGameConfig config = Read("{\"game_appid\": \"" + value + "\", \"market\": \"" + value + "\"}");
    // strnlen stops at the field size, so a lost terminator gives a wrong number and not a read
    // past the field.
    EXPECT_EQ(strnlen(config.m_GameAppId, SGameConfig::kTextSize), 127u) << length;
    EXPECT_EQ(strnlen(config.m_Market, SGameConfig::kTextSize), 127u) << length;
    // The text has no "store_appid", so this is the game identifier taken over, and it must be
    // terminated as well.
    EXPECT_EQ(strnlen(config.m_StoreAppId, SGameConfig::kTextSize), 127u) << length;
  }
}

TEST_F(ConfigFileTest, StoreLink) {
  const std::string longId(100, 'a');
  // A market link wins over "store_url" when there is an identifier to build it from; googleplay
  // without one falls back to "store_url", as desktop does. The ws market uses the store
  // identifier, or the game's if that is absent. For the long identifier, 100 characters plus the
  // 23 of "/store/apps/details?id=" leave only 4 of 127 for the host, so no link is built.
  struct Case {
    std::string json;
    std::string link;
  } cases[] = {
      {R"({"market": "googleplay", "game_appid": "org.example.park", "store_url": "https://x.example/"})",
       std::string(kPlayStoreHost) + "/store/apps/details?id=org.example.park"},
      // The identifier cannot add parameters or another path to the link.
      {R"({"market": "googleplay", "game_appid": "a&b=c/d e"})",
       std::string(kPlayStoreHost) + "/store/apps/details?id=a%26b%3Dc%2Fd%20e"},
      {R"({"market": "ws", "game_appid": "g", "store_appid": "9NBLGGH4R2R6"})",
       std::string(kMicrosoftStoreHost) + "/store/apps/9NBLGGH4R2R6"},
      {R"({"market": "ws", "game_appid": "g.id"})", std::string(kMicrosoftStoreHost) + "/store/apps/g.id"},
      {R"({"market": "desktop", "store_url": "https://example.invalid/park?id=1"})",
       "https://example.invalid/park?id=1"},
      {R"({"market": "googleplay", "store_url": "https://example.invalid/"})", "https://example.invalid/"},
      // A link that would not fit is left out, not cut.
      {R"({"market": "googleplay", "game_appid": ")" + longId + "\"}", ""},
      {R"({"store_url": "http://example.invalid/"})", ""},
      {"{\"store_url\": \"javascript:alert(1)\"}", ""},
      {R"({"store_url": "file:///etc/passwd"})", ""},
      {R"({"store_url": "intent://x#Intent;end"})", ""},
      {R"({"store_url": "https://"})", ""},
      {R"({"store_url": "https:///path"})", ""},
      {R"({"store_url": "https://a.example/ b"})", ""},
  };
  // A refused "store_url" must end as an empty text, not as the old link from the dirty block.
  // Refused are schemes other than https, links without a host, and links with a space.
  for (const Case& c : cases) EXPECT_EQ(Read(c.json).m_StoreUrl, c.link) << c.json;
}

TEST_F(ConfigFileTest, InitConfigReportsThatPushRegistrationIsUnavailable) {
  SGameConfig config;
  InitConfig(config);
  // The log is not cleared between the two calls, so the check for silence has to come first.
  EXPECT_FALSE(fake.UI().Logged("Push notifications"));
  config.m_EnableNotifications = 1;
  InitConfig(config);
  EXPECT_TRUE(fake.UI().Logged("Push notifications are not available"));
}

}  // namespace
