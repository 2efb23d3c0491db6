#pragma once
// The real menagerie-server as a child process: started with its command line, ready once it
// prints "listening on HOST:PORT", its request log kept in a file; and a JSON-RPC client for it.
#include <sys/types.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace server_tests {

using Json = nlohmann::ordered_json;

class ServerProcess {
 public:
  // args follow the program name; "--listen 127.0.0.1:0" is added unless args hold --listen.
  explicit ServerProcess(std::vector<std::string> args);
  ~ServerProcess();
  ServerProcess(const ServerProcess&) = delete;
  ServerProcess& operator=(const ServerProcess&) = delete;

  bool Ready() const { return m_Port > 0; }
  int Port() const { return m_Port; }
  // The first line it printed (or "" when it ended without one).
  const std::string& FirstLine() const { return m_FirstLine; }
  // Sends the signal and waits; answers the exit status as waitpid gives it.
  int StopWith(int signal);
  // Its standard error so far (the request log).
  std::string Log() const;

 private:
  pid_t m_Pid = -1;
  int m_Port = 0;
  std::string m_FirstLine, m_LogPath;
};

// Runs the program to its end; answers the exit code and its output.
int RunServerToEnd(const std::vector<std::string>& args, std::string& output);

// A player as a client sees it.
struct Identity {
  std::string id, token, friendCode;
};

class RpcClient {
 public:
  explicit RpcClient(int port) : m_Port(port) {}
  // The "result" of a call; the envelope is checked (jsonrpc, the same id).
  Json Call(const std::string& method, const Json& params = Json::object(), const Identity& as = {});
  // The whole answer to a raw body, and its HTTP status.
  Json Raw(const std::string& body, int* status = nullptr);
  // createProfile; the test fails when it does.
  Identity NewPlayer(const std::string& name);
  // Posts to a test control.
  Json Control(const std::string& path, const Json& body, int* status = nullptr);

 private:
  int m_Port;
  int m_NextId = 1;
};

// A temporary folder removed at the end.
struct TempDir {
  TempDir();
  ~TempDir();
  std::string path;
};

// A save image as the game writes it (chunks "play", "ISOMAP", "SIM"), whose "play" chunk holds
// the given secrets; Base64.
std::string SaveWithSecrets(const std::string& sid, const std::string& token, const std::string& email,
                            size_t padding = 0);

// Code of a failed "result", or 0.
int ErrorCode(const Json& result);

}  // namespace server_tests
