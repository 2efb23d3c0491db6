#pragma once
// The game server a player opts in to with --server: where its JSON-RPC endpoint and web pages
// are. Only https is taken, except plain http to this machine (a server run beside the game).
#include <optional>
#include <string>

struct SServerAddress {
  std::string endpoint;  // the JSON-RPC endpoint, ".../service/json"
  std::string webHost;   // the server's web pages, ending with "/"
};

// The address of url, which is "https://host[:port][/path]" or "http://" to 127.0.0.1, localhost
// or [::1]. A url without a path gets "/service/json". Nothing when it is not such a url; why
// then says what is wrong, in a line a player can act on.
std::optional<SServerAddress> ParseServerAddress(const std::string& url, std::string* why = nullptr);
