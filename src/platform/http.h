#pragma once
// HTTP requests sent at once; completions arrive on the main thread between frames.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace platform {

struct HttpRequest {
  enum class Method { Get, Post } method = Method::Get;
  std::string url;
  std::vector<std::string> headerLines;  // "Name: value"
  std::string body;
};

struct HttpResponse {
  long code = 0;
  std::vector<char> body;
};

using HttpHandle = uint64_t;

class IHttpClient {
 public:
  virtual ~IHttpClient() = default;
  // done receives null when there is no response (transport error, time-out, body over the cap).
  virtual HttpHandle SendImmediate(HttpRequest request, std::function<void(const HttpResponse*)> done) = 0;
  // done is then never called.
  virtual void Cancel(HttpHandle handle) = 0;
};

}  // namespace platform
