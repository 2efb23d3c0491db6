/*
 * Cuts a server address into scheme, authority and path, checks the pieces in turn and rebuilds
 * the endpoint and the web base from them. ParseServerAddress does the cutting and leaves host and
 * port to CheckAuthority. The first check that fails leaves its reason through Fail and ends the
 * parse without a value.
 */
#include "online/server_address.h"

#include <algorithm>
#include <cctype>

namespace {

constexpr const char* kEndpointPath = "/service/json";

// The lambda takes unsigned char because tolower is undefined for negative char values.
std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

// Returns false so that a check can refuse and give its reason in one return statement; why may be
// null.
bool Fail(std::string* why, const char* reason) {
  if (why) *why = reason;
  return false;
}

// Compares exactly, so the host must already be in lower case, as CheckAuthority leaves it.
bool IsLoopback(const std::string& host) {
  return host == "127.0.0.1" || host == "localhost" || host == "[::1]";
}

// host[:port], lower case; false when it holds anything a host name or port cannot.
bool CheckAuthority(const std::string& authority, std::string& host, std::string* why) {
  if (authority.empty()) return Fail(why, "the server address names no host");
  size_t portAt = std::string::npos;
  // A bracketed host holds colons of its own, so the port is looked for after the bracket: in
  // [::1]:8080 the bracket closes at 4 and the port's colon is at 5.
  if (authority.front() == '[') {
    const size_t close = authority.find(']');
    if (close == std::string::npos) return Fail(why, "the server address has an unclosed [ in its host");
    host = authority.substr(0, close + 1);
    if (close + 1 < authority.size()) {
      if (authority[close + 1] != ':') return Fail(why, "the server address has text after its host");
      portAt = close + 1;
    }
  } else {
    portAt = authority.find(':');
    host = authority.substr(0, portAt);
    for (unsigned char c : host)
      if (!std::isalnum(c) && c != '-' && c != '.')
        return Fail(why, "the server's host name holds a character no host name has");
  }
  if (host.empty() || host == "[]") return Fail(why, "the server address names no host");
  if (portAt != std::string::npos) {
    const std::string port = authority.substr(portAt + 1);
    // The length test runs before stoi, which therefore sees 99999 at most and cannot overflow.
    if (port.empty() || port.size() > 5 || !std::all_of(port.begin(), port.end(), ::isdigit) ||
        std::stoi(port) > 65535 || std::stoi(port) == 0)
      return Fail(why, "the server's port is not a number from 1 to 65535");
  }
  host = Lower(host);
  return true;
}

}  // namespace

std::optional<SServerAddress> ParseServerAddress(const std::string& url, std::string* why) {
  for (unsigned char c : url)
    if (c <= ' ' || c >= 0x7f) {
      Fail(why, "the server address holds a space or a character outside plain ASCII");
      return std::nullopt;
    }
  const size_t schemeEnd = url.find("://");
  // Without "://" the scheme is empty and refused below, before schemeEnd + 3 is computed from
  // npos.
  const std::string scheme = schemeEnd == std::string::npos ? "" : Lower(url.substr(0, schemeEnd));
  if (scheme != "https" && scheme != "http") {
    Fail(why, "the server address must start with https:// (or http:// to this machine)");
    return std::nullopt;
  }
  const std::string rest = url.substr(schemeEnd + 3);
  const size_t pathAt = rest.find('/');
  const std::string authority = rest.substr(0, pathAt);
  const std::string path = pathAt == std::string::npos ? "" : rest.substr(pathAt);
  if (authority.find('@') != std::string::npos) {
    Fail(why, "the server address may not carry a user name or password");
    return std::nullopt;
  }
  if (url.find_first_of("?#") != std::string::npos) {
    Fail(why, "the server address may not carry a query or a fragment");
    return std::nullopt;
  }
  std::string host;
  if (!CheckAuthority(authority, host, why)) return std::nullopt;
  // Plain http would carry the session token and the save in the clear: only to this machine.
  if (scheme == "http" && !IsLoopback(host)) {
    Fail(why,
         "plain http:// is only for a server on this machine (127.0.0.1, localhost, [::1]); use https://");
    return std::nullopt;
  }
  // The authority keeps its port here, and only the part before the path is lowered: Park:8443/Api
  // becomes park:8443/Api.
  const std::string base = scheme + "://" + Lower(authority);
  SServerAddress address;
  address.endpoint = base + (path.empty() || path == "/" ? kEndpointPath : path);
  address.webHost = base + "/";
  return address;
}
