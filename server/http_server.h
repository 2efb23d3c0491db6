#pragma once
// The server on the network: the JSON-RPC endpoint, /health, the banners, and the test controls
// when asked for, over plain HTTP on loopback or HTTPS with a certificate. One log line per
// request: its method, the player, the outcome and the milliseconds it took.
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "server/rpc_handler.h"

namespace httplib {
class Server;
}

namespace menagerie_server {

struct ListenOptions {
  std::string host = "127.0.0.1";
  int port = 0;                                 // 0: a free port of the system's choice
  std::string certFile, keyFile;                // both: HTTPS
  bool testControls = false;                    // /_test/..., on loopback only
  bool trustForwardedFor = false;               // the address is the last hop of X-Forwarded-For
  std::string bannersDir;                       // GET /banners/NAME serves these files
  int threads = 64;                             // connections served at once
  std::function<void(const std::string&)> log;  // unset: no request log
};

bool IsLoopbackHost(const std::string& host);

class HttpServer {
 public:
  HttpServer(RpcHandler& handler, ListenOptions options);
  ~HttpServer();
  HttpServer(const HttpServer&) = delete;
  HttpServer& operator=(const HttpServer&) = delete;

  // Checks the options and binds; false with the reason.
  bool Bind(std::string& error);
  int Port() const { return m_Port; }
  // "HOST:PORT" as bound, IPv6 hosts in brackets.
  std::string Address() const;
  // Serves until Stop (from any thread).
  void Serve();
  void Stop();

 private:
  void Routes();
  struct ArmedAnswer {
    std::string match;
    int status;
    std::string body;
  };
  bool TakeArmed(const std::string& method, ArmedAnswer& out);

  RpcHandler& m_Handler;
  ListenOptions m_Options;
  std::unique_ptr<httplib::Server> m_Http;
  int m_Port = 0;
  std::mutex m_Mutex;
  std::vector<ArmedAnswer> m_Armed;  // test controls only
};

}  // namespace menagerie_server
