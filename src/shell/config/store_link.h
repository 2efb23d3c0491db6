#pragma once
// The store link of the build: the store's app page for the markets that have one, and the check
// every link passes before the game keeps it (it is later opened through the engine).
#include <string>
#include <string_view>

// The store hosts this build links to.
inline constexpr std::string_view kPlayStoreHost = "https://play.google.com";
inline constexpr std::string_view kMicrosoftStoreHost = "https://www.microsoft.com";

// The app page for "googleplay" (by game id) and "ws" (by store id), the identifier
// percent-encoded; "" for other markets and for an empty identifier.
std::string BuildStoreLink(std::string_view market, std::string_view gameAppId, std::string_view storeAppId);

// Only absolute https links with a host, and without spaces, control or non-ASCII bytes.
bool IsSafeStoreUrl(std::string_view url);
