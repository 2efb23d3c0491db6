/*
 * Starts the server binary with fork and execv and speaks JSON-RPC to it over HTTP on 127.0.0.1.
 * Building a ServerProcess blocks until the child has printed one line or closed its output, and
 * the port taken from that line is what an RpcClient is built with. Each request opens a new HTTP
 * client, so an RpcClient keeps only the port and its request counter.
 */
#include "server_process.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "base/chunk_parser.h"
#include "server/save_image.h"

namespace server_tests {

namespace {

// The pointers lead into the strings of args, so args must stay alive and unchanged until execv,
// which also needs the closing null to find the end.
std::vector<char*> Argv(std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  return argv;
}

}  // namespace

ServerProcess::ServerProcess(std::vector<std::string> args) {
  bool listen = false;
  for (const std::string& a : args) listen = listen || a == "--listen";
  // Port 0 lets the system choose a free port, so servers can run side by side; the real number
  // comes from the first line.
  if (!listen) args.insert(args.begin(), {"--listen", "127.0.0.1:0"});
  args.insert(args.begin(), MENAGERIE_SERVER_BIN);
  char pattern[] = "/tmp/menagerie-server-log-XXXXXX";
  const int logFd = mkstemp(pattern);
  m_LogPath = pattern;
  int out[2];
  // A failure here leaves m_Pid at -1 and m_Port at 0, so Ready() answers false and the destructor
  // has no child to stop.
  if (logFd < 0 || pipe(out) != 0) return;
  m_Pid = fork();
  if (m_Pid == 0) {
    dup2(out[1], 1);
    dup2(logFd, 2);
    close(out[0]);
    close(out[1]);
    close(logFd);
    std::vector<char*> argv = Argv(args);
    execv(argv[0], argv.data());
    // _exit skips the exit handlers and the stdio buffers copied from the parent, which must not
    // run or be flushed twice.
    _exit(127);
  }
  // While the parent held this end open, a child that died without a newline would never give the
  // reading loop its end of file.
  close(out[1]);
  close(logFd);
  // The first line tells the port; reading it is the wait for readiness.
  char ch;
  while (read(out[0], &ch, 1) == 1 && ch != '\n') m_FirstLine += ch;
  close(out[0]);
  const size_t colon = m_FirstLine.rfind(':');
  if (m_FirstLine.rfind("listening on ", 0) == 0 && colon != std::string::npos)
    m_Port = std::atoi(m_FirstLine.c_str() + colon + 1);
}

ServerProcess::~ServerProcess() {
  StopWith(SIGKILL);
  std::filesystem::remove(m_LogPath);
}

int ServerProcess::StopWith(int signal) {
  if (m_Pid <= 0) return -1;
  kill(m_Pid, signal);
  int status = 0;
  waitpid(m_Pid, &status, 0);
  // Once reaped, the pid may be given to another process; clearing it makes a second StopWith,
  // such as the destructor's, send nothing.
  m_Pid = -1;
  return status;
}

std::string ServerProcess::Log() const {
  std::ifstream file(m_LogPath);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

int RunServerToEnd(const std::vector<std::string>& argsIn, std::string& output) {
  std::vector<std::string> args = argsIn;
  args.insert(args.begin(), MENAGERIE_SERVER_BIN);
  int out[2];
  if (pipe(out) != 0) return -1;
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(out[1], 1);
    dup2(out[1], 2);
    close(out[0]);
    close(out[1]);
    std::vector<char*> argv = Argv(args);
    execv(argv[0], argv.data());
    _exit(127);
  }
  close(out[1]);
  char buffer[4096];
  ssize_t n;
  while ((n = read(out[0], buffer, sizeof buffer)) > 0) output.append(buffer, static_cast<size_t>(n));
  close(out[0]);
  int status = 0;
  // Waiting comes after the pipe is drained, as a child blocked on a full pipe would never exit.
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

Json RpcClient::Raw(const std::string& body, int* status) {
  httplib::Client client("127.0.0.1", m_Port);
  client.set_read_timeout(30, 0);
  auto res = client.Post("/service/json", body, "application/json");
  if (status) *status = res ? res->status : -1;
  if (!res) return Json();
  // Text that isn't JSON gives a discarded value instead of an exception; is_object() is false for
  // it, so Call reports the failure.
  return Json::parse(res->body, nullptr, false);
}

Json RpcClient::Call(const std::string& method, const Json& params, const Identity& as) {
  Json custom = Json::object();
  if (!as.id.empty()) custom["id"] = as.id;
  if (!as.token.empty()) custom["token"] = as.token;
  custom["os"] = "ANDROID";
  custom["appId"] = "com.example.park";
  custom["appver"] = "2.0.0";
  const std::string id = std::to_string(m_NextId++);
  Json request{{"jsonrpc", "2.0"}, {"method", method}, {"custom", custom}};
  if (!params.empty()) request["params"] = params;
  request["id"] = id;
  const Json answer = Raw(request.dump(-1, ' ', true));
  EXPECT_TRUE(answer.is_object()) << method << ": no JSON answer";
  if (!answer.is_object()) return Json::object();
  EXPECT_EQ(answer.value("jsonrpc", ""), "2.0");
  EXPECT_EQ(answer.value("id", Json()), Json(id)) << method;
  return answer.value("result", Json::object());
}

Identity RpcClient::NewPlayer(const std::string& name) {
  const Json r = Call("createProfile", {{"name", name}});
  EXPECT_TRUE(r.value("success", false)) << r.dump();
  if (!r.value("success", false)) return {};
  return {r["data"]["id"], r["data"]["token"], r["data"]["friendCode"]};
}

Json RpcClient::Control(const std::string& path, const Json& body, int* status) {
  httplib::Client client("127.0.0.1", m_Port);
  auto res = client.Post(path, body.dump(), "application/json");
  if (status) *status = res ? res->status : -1;
  return res ? Json::parse(res->body, nullptr, false) : Json();
}

TempDir::TempDir() {
  char pattern[] = "/tmp/menagerie-server-test-XXXXXX";
  // The fallback is a shared folder, which the destructor recognises and leaves alone.
  path = mkdtemp(pattern) ? pattern : "/tmp";
}

TempDir::~TempDir() {
  std::error_code ec;
  if (path != "/tmp") std::filesystem::remove_all(path, ec);
}

std::string SaveWithSecrets(const std::string& sid, const std::string& token, const std::string& email,
                            size_t padding) {
  Quorvane::CChunkParser play("play");
  play.String("Owner", "nick");
  play.String(sid.c_str(), "sid");
  play.String(token.c_str(), "token");
  play.String(email.c_str(), "email");
  play.String("fb-secret", "fbtoken");
  play.String("google-secret", "googletoken");
  play.String("ABC234", "friendcode");
  Quorvane::CChunkParser map("ISOMAP"), sim("SIM");
  const std::string filler(padding, 'm');
  map.Write(filler.data(), static_cast<uint32_t>(filler.size()), "tiles");
  sim.String("day 3", "day");
  return menagerie_server::SaveImageText({play.GetChunk(), map.GetChunk(), sim.GetChunk()});
}

int ErrorCode(const Json& result) {
  // 0 also stands for an error that is missing or not an object, so it alone doesn't prove
  // success.
  if (result.value("success", false) || !result.contains("error") || !result["error"].is_object()) return 0;
  return result["error"].value("code", 0);
}

}  // namespace server_tests
