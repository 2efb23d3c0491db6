/*
 * Fills the configuration block from the package and decides which source may set which key. Two
 * tables tie each key name to a member of SGameConfig and to the sources allowed to write it;
 * ReadConfigFile walks their file rows, while FindConfigSwitch and FindConfigText search them for
 * a name and a source. Texts are stored through SetConfigText, which keeps them within their
 * buffers. InitConfig expects the block already read.
 */
#include "shell/config/game_config.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "base/file_utils.h"
#include "base/json/json.h"
#include "platform/platform.h"
#include "shell/config/store_link.h"
#include "shell/config/text_compare.h"

namespace {

constexpr uint8_t kFile = CONFIG_FROM_FILE;
constexpr uint8_t kScript = CONFIG_FROM_SCRIPT;
constexpr uint8_t kBoth = CONFIG_FROM_FILE | CONFIG_FROM_SCRIPT;

// m_Online has no row here, so neither source can reach it through the table. The last value of a
// row is a bit mask: kBoth is 1 | 2 = 3.
constexpr SConfigSwitchKey kSwitches[] = {
    {"enable_gmg", &SGameConfig::m_EnableGmg, kBoth},
    {"enable_notifications", &SGameConfig::m_EnableNotifications, kBoth},
    {"enable_facebook", &SGameConfig::m_EnableFacebook, kBoth},
    {"enable_gplus", &SGameConfig::m_EnableGplus, kBoth},
    {"enable_rater", &SGameConfig::m_EnableRater, kBoth},
    {"enable_appodeal_interstitial", &SGameConfig::m_EnableAppodealInterstitial, kFile},
    {"enable_appodeal_rewarded", &SGameConfig::m_EnableAppodealRewarded, kFile},
    {"enable_chartboost", &SGameConfig::m_EnableChartboost, kScript},
    {"enable_flurryads", &SGameConfig::m_EnableFlurryAds, kScript},
    {"enable_admob", &SGameConfig::m_EnableAdmob, kScript},
    {"enable_amazonads", &SGameConfig::m_EnableAmazonAds, kScript},
    {"enable_adcolony", &SGameConfig::m_EnableAdcolony, kScript},
    {"enable_ga", &SGameConfig::m_EnableGa, kScript},
    {"enable_unityads", &SGameConfig::m_EnableUnityAds, kScript},
    {"enable_tapjoy_ads", &SGameConfig::m_EnableTapjoyAds, kScript},
    {"enable_tapjoy_offerwall", &SGameConfig::m_EnableTapjoyOfferwall, kScript},
    {"enable_flurry", &SGameConfig::m_EnableFlurry, kScript},
    {"enable_pubcenter", &SGameConfig::m_EnablePubcenter, kScript},
};

// "store_url" is read from the file only as the fallback of the store link (see ReadConfigFile).
constexpr SConfigTextKey kTexts[] = {
    {"market", &SGameConfig::m_Market, kFile},
    {"facebook_appid", &SGameConfig::m_FacebookAppId, kFile},
    {"game_appid", &SGameConfig::m_GameAppId, kFile},
    {"store_appid", &SGameConfig::m_StoreAppId, kBoth},
    {"appodeal_key", &SGameConfig::m_AppodealKey, kBoth},
    {"microsoftads_interid", &SGameConfig::m_MicrosoftAdsInterId, kFile},
    {"microsoftads_rewardid", &SGameConfig::m_MicrosoftAdsRewardId, kFile},
    {"chartboost_appid", &SGameConfig::m_ChartboostAppId, kScript},
    {"chartboost_sig", &SGameConfig::m_ChartboostSig, kScript},
    {"flurry_key", &SGameConfig::m_FlurryKey, kScript},
    {"flurry_adspace", &SGameConfig::m_FlurryAdspace, kScript},
    {"tapjoy_appid", &SGameConfig::m_TapjoyAppId, kScript},
    {"tapjoy_key", &SGameConfig::m_TapjoyKey, kScript},
    {"unityads_gameid", &SGameConfig::m_UnityAdsGameId, kScript},
    {"admob_unitid", &SGameConfig::m_AdmobUnitId, kScript},
    {"admob_interstitialid", &SGameConfig::m_AdmobInterstitialId, kScript},
    {"amazonads_appkey", &SGameConfig::m_AmazonAdsAppKey, kScript},
    {"pubcenter_appid", &SGameConfig::m_PubcenterAppId, kScript},
    {"pubcenter_bannerid", &SGameConfig::m_PubcenterBannerId, kScript},
    {"adcolony_appid", &SGameConfig::m_AdcolonyAppId, kScript},
    {"adcolony_shopzone", &SGameConfig::m_AdcolonyShopZone, kScript},
    {"adcolony_racezone", &SGameConfig::m_AdcolonyRaceZone, kScript},
    {"store_url", &SGameConfig::m_StoreUrl, kScript},
    {"ga_tracker", &SGameConfig::m_GaTracker, kScript},
};

// Null covers an unknown name as well as one closed to the source. For example "ENABLE_GA" asked
// for the file gives 2 & 1 = 0 and null, but asked for the script gives 2 & 2 = 2 and its row.
template <typename Key, size_t N>
const Key* FindKey(const Key (&keys)[N], std::string_view name, EConfigSource source) {
  for (const Key& key : keys)
    if ((key.sources & source) && EqualsNoCase(name, key.name)) return &key;
  return nullptr;
}

bool ReadPackageFile(const char* path, std::vector<uint8_t>& bytes) {
  Quorvane::MemoryFile* file = Quorvane::CFileUtils::Open(path, "rb", Quorvane::CFileUtils::kMaxConfigBytes);
  if (!file) return false;
  bytes.resize(Quorvane::CFileUtils::GetSize(file));
  // The second resize trims the buffer to the count actually read, so a short read leaves no zero
  // tail and a read of nothing makes the function return false.
  bytes.resize(Quorvane::CFileUtils::Read(bytes.data(), bytes.size(), file));
  Quorvane::CFileUtils::Close(file);
  return !bytes.empty();
}

}  // namespace

const SConfigSwitchKey* FindConfigSwitch(std::string_view name, EConfigSource source) {
  return FindKey(kSwitches, name, source);
}

const SConfigTextKey* FindConfigText(std::string_view name, EConfigSource source) {
  return FindKey(kTexts, name, source);
}

void SetConfigText(SGameConfig::Text& text, std::string_view value) {
  // One byte stays free for the NUL: a 200-byte value is cut to min(200, 127) = 127 bytes, and
  // text[127] ends it.
  const size_t length = std::min(value.size(), SGameConfig::kTextSize - 1);
  std::memcpy(text, value.data(), length);
  text[length] = 0;
}

void ReadConfigFile(SGameConfig& config) {
  config = SGameConfig{};
  std::vector<uint8_t> bytes;
  if (!ReadPackageFile("rom://customize.dat", bytes)) return;
  // The parser gets a bare pointer without a length, so the text must end in a NUL.
  bytes.push_back(0);
  CJSON reader;
  const CJSONObject* root = reader.Deserialize(reinterpret_cast<const char*>(bytes.data()));
  if (!root) return;

  for (const SConfigSwitchKey& key : kSwitches)
    if (key.sources & CONFIG_FROM_FILE) config.*key.member = root->GetInt(key.name);
  // Offline, which this build always is, the social network and push registration stay off.
  config.m_Online = 0;
  // These two must follow the loop above, which has just copied the file's values:
  // "enable_facebook" set to 1 in the file is 1 until this line.
  config.m_EnableFacebook = 0;
  config.m_EnableNotifications = 0;

  for (const SConfigTextKey& key : kTexts)
    if (key.sources & CONFIG_FROM_FILE) SetConfigText(config.*key.member, root->GetString(key.name));
  // This has to come before the link is built, because the "ws" market uses the store id: with
  // only "game_appid" set, to abc, the page is looked up as abc.
  if (!config.m_StoreAppId[0]) SetConfigText(config.m_StoreAppId, config.m_GameAppId);

  // A link that does not fit its buffer is left out rather than cut into another address.
  std::string link = BuildStoreLink(config.m_Market, config.m_GameAppId, config.m_StoreAppId);
  if (link.empty()) link = root->GetString("store_url");
  // 127 bytes still fit beside the NUL, 128 do not. A refused link leaves m_StoreUrl empty from
  // the reset at the top.
  if (link.size() < SGameConfig::kTextSize && IsSafeStoreUrl(link)) SetConfigText(config.m_StoreUrl, link);
}

// Changes nothing in the block; it logs one message if notifications are on and the system UI
// exists.
void InitConfig(const SGameConfig& config) {
  platform::ISystemUI* ui = platform::P().ui;
  if (config.m_EnableNotifications && ui) ui->Log("Push notifications are not available on this platform");
}
