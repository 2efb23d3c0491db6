#pragma once
// The build's configuration block: feature switches and identifiers read from "customize.dat" in
// the package, some of which the configuration script may change per version and market.
#include <cstddef>
#include <cstdint>
#include <string_view>

struct SGameConfig {
  // Every text is NUL-terminated within its buffer: at most 127 bytes of text.
  static constexpr size_t kTextSize = 128;
  using Text = char[kTextSize];

  // The whole game-server layer; set to 0 on reading and never turned on here.
  int32_t m_Online = 0;
  int32_t m_EnableGmg = 0;
  int32_t m_EnableNotifications = 0;
  int32_t m_EnableFacebook = 0;
  int32_t m_EnableGplus = 0;
  int32_t m_EnableRater = 0;
  int32_t m_EnableChartboost = 0;
  int32_t m_EnableFlurryAds = 0;
  int32_t m_EnableAdmob = 0;
  int32_t m_EnableAmazonAds = 0;
  int32_t m_EnableAdcolony = 0;
  int32_t m_EnableGa = 0;
  int32_t m_EnableUnityAds = 0;
  int32_t m_EnableTapjoyAds = 0;
  int32_t m_EnableTapjoyOfferwall = 0;
  int32_t m_EnableFlurry = 0;
  int32_t m_EnablePubcenter = 0;
  int32_t m_EnableAppodealInterstitial = 0;
  int32_t m_EnableAppodealRewarded = 0;

  Text m_Market = {};
  Text m_GameAppId = {};
  Text m_StoreAppId = {};
  Text m_FacebookAppId = {};
  // The store link: built from the market, else "store_url"; only ever an https link or empty.
  Text m_StoreUrl = {};
  Text m_AppodealKey = {};
  Text m_ChartboostAppId = {};
  Text m_ChartboostSig = {};
  Text m_FlurryKey = {};
  Text m_FlurryAdspace = {};
  Text m_TapjoyAppId = {};
  Text m_TapjoyKey = {};
  Text m_UnityAdsGameId = {};
  Text m_AdmobUnitId = {};
  Text m_AdmobInterstitialId = {};
  Text m_AmazonAdsAppKey = {};
  Text m_PubcenterAppId = {};
  Text m_PubcenterBannerId = {};
  Text m_AdcolonyAppId = {};
  Text m_AdcolonyShopZone = {};
  Text m_AdcolonyRaceZone = {};
  Text m_GaTracker = {};
  Text m_MicrosoftAdsInterId = {};
  Text m_MicrosoftAdsRewardId = {};
};

// Where a key may be set from.
enum EConfigSource : uint8_t {
  CONFIG_FROM_FILE = 1,
  CONFIG_FROM_SCRIPT = 2,
};

struct SConfigSwitchKey {
  const char* name;
  int32_t SGameConfig::*member;
  uint8_t sources;  // EConfigSource bits
};

struct SConfigTextKey {
  const char* name;
  SGameConfig::Text SGameConfig::*member;
  uint8_t sources;
};

// The key (compared without case) that the source may set, or null.
const SConfigSwitchKey* FindConfigSwitch(std::string_view name, EConfigSource source);
const SConfigTextKey* FindConfigText(std::string_view name, EConfigSource source);

// Copies at most kTextSize - 1 bytes and always terminates.
void SetConfigText(SGameConfig::Text& text, std::string_view value);

// Clears the block, then reads it from the package's "customize.dat" (a missing or broken file
// leaves everything off and empty). The online switch ends at 0, and with it the social-network
// and notification switches.
void ReadConfigFile(SGameConfig& config);
// Starts what the switches ask for. Advertising is not part of this build and push registration
// does not exist on this platform, so this only reports what stays off.
void InitConfig(const SGameConfig& config);
