#pragma once
// Requests per minute for one key (a player or an address), counted by this process: behind a
// load balancer each process holds its own count, so the limit a player meets is per process.
#include <cstdint>
#include <mutex>
#include <string>
#include <unordered_map>

namespace menagerie_server {

class RateLimiter {
 public:
  explicit RateLimiter(int perMinute) : m_PerMinute(perMinute) {}
  // Counts one request at nowMs; false once the key has used up this minute. A limit of 0 or
  // less lets everything through.
  bool Allow(const std::string& key, int64_t nowMs);

 private:
  struct Window {
    int64_t minute = 0;
    int count = 0;
  };
  int m_PerMinute;
  std::mutex m_Mutex;
  std::unordered_map<std::string, Window> m_Windows;
  int64_t m_SweptMinute = 0;
};

}  // namespace menagerie_server
