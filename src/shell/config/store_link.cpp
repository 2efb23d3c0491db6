/*
 * Builds a store page address from the market and an app id, and checks addresses before they are
 * kept. The market name is compared exactly, so "GooglePlay" gets no link.
 */
#include "shell/config/store_link.h"

#include "shell/config/text_compare.h"

namespace {

bool IsUnreserved(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
         c == '_' || c == '~';
}

std::string PercentEncode(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (char c : text) {
    if (IsUnreserved(c)) {
      out += c;
    } else {
      // Unsigned, so that bytes from 0x80 up index kHex correctly: 0xE9 gives 14 and 9, written as
      // %E9.
      const unsigned char byte = static_cast<unsigned char>(c);
      out += '%';
      out += kHex[byte >> 4];
      out += kHex[byte & 15];
    }
  }
  return out;
}

}  // namespace

std::string BuildStoreLink(std::string_view market, std::string_view gameAppId, std::string_view storeAppId) {
  if (market == "googleplay" && !gameAppId.empty())
    return std::string(kPlayStoreHost) + "/store/apps/details?id=" + PercentEncode(gameAppId);
  if (market == "ws" && !storeAppId.empty())
    return std::string(kMicrosoftStoreHost) + "/store/apps/" + PercentEncode(storeAppId);
  return "";
}

bool IsSafeStoreUrl(std::string_view url) {
  constexpr std::string_view kScheme = "https://";
  if (!StartsWithNoCase(url, kScheme) || url.size() == kScheme.size()) return false;
  const char first = url[kScheme.size()];
  // The host must begin right after the scheme, so a third slash or a port with no host before it
  // is refused.
  if (first == '/' || first == '\\' || first == '@' || first == ':') return false;
  for (char c : url) {
    const unsigned char byte = static_cast<unsigned char>(c);
    if (byte <= 0x20 || byte >= 0x7f || c == '\\') return false;
  }
  return true;
}
