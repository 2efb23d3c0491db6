/*
 * Turns HTTP requests into calls on an RpcHandler and sends its answers back. Bind checks the
 * options, builds the plain or TLS server, registers the routes and takes the port; Serve then
 * blocks until Stop, so Bind has to come first. Requests are handled on several pool threads at
 * once, and the armed answers they share are reached under m_Mutex. With the test controls on, a
 * posted request is first matched against those answers and goes to the handler when none fits.
 */
#include "server/http_server.h"

#include <httplib.h>
#include <sys/socket.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <sstream>

namespace menagerie_server {

namespace {

// The search resumes after the inserted text, so a replacement that contains the pattern is not
// replaced again. The pattern must not be empty, since an empty one matches everywhere.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

// Accepts 1 to 100 letters, digits, dots, underscores and hyphens. With no slash and no leading
// dot, a name can neither reach another folder nor name a hidden file: "a-1.png" passes, "../a"
// and ".a" do not.
bool SafeFileName(const std::string& name) {
  if (name.empty() || name.size() > 100 || name[0] == '.') return false;
  // The character is unsigned because isalnum is undefined for negative values other than EOF.
  for (unsigned char ch : name)
    if (!std::isalnum(ch) && ch != '.' && ch != '_' && ch != '-') return false;
  return true;
}

std::string UtcNow() {
  const std::time_t now = std::time(nullptr);
  std::tm tm{};
  // The reentrant form is used because pool threads log at the same time, and gmtime would share
  // one static result among them.
  gmtime_r(&now, &tm);
  char out[32];
  std::strftime(out, sizeof out, "%Y-%m-%dT%H:%M:%SZ", &tm);
  return out;
}

}  // namespace

// Compares the text and resolves nothing. An IPv6 host is expected without its brackets.
bool IsLoopbackHost(const std::string& host) {
  return host == "localhost" || host == "::1" || host.rfind("127.", 0) == 0;
}

HttpServer::HttpServer(RpcHandler& handler, ListenOptions options)
    : m_Handler(handler), m_Options(std::move(options)) {}

HttpServer::~HttpServer() {
  Stop();
}

std::string HttpServer::Address() const {
  // A colon inside the host marks IPv6, which needs brackets to keep the port apart: "::1" with
  // port 8080 gives "[::1]:8080".
  const bool v6 = m_Options.host.find(':') != std::string::npos;
  return (v6 ? "[" + m_Options.host + "]" : m_Options.host) + ":" + std::to_string(m_Port);
}

bool HttpServer::Bind(std::string& error) {
  // Either file alone counts as a wish for HTTPS, so a forgotten key is reported here instead of
  // falling back to plain HTTP.
  const bool tls = !m_Options.certFile.empty() || !m_Options.keyFile.empty();
  if (tls && (m_Options.certFile.empty() || m_Options.keyFile.empty())) {
    error = "HTTPS needs both --cert and --key";
    return false;
  }
  if (!tls && !IsLoopbackHost(m_Options.host)) {
    error = "plain HTTP is for loopback only: give --cert and --key to listen on " + m_Options.host;
    return false;
  }
  if (m_Options.testControls && !IsLoopbackHost(m_Options.host)) {
    error = "--test-controls is for a loopback address only";
    return false;
  }
  if (tls) {
    auto server = std::make_unique<httplib::SSLServer>(m_Options.certFile.c_str(), m_Options.keyFile.c_str());
    // The constructor does not report a bad certificate or key; it leaves the server invalid,
    // which has to be asked for.
    if (!server->is_valid()) {
      error = "cannot use the certificate " + m_Options.certFile + " with the key " + m_Options.keyFile;
      return false;
    }
    m_Http = std::move(server);
  } else {
    m_Http = std::make_unique<httplib::Server>();
  }
  // Copied into the lambda, which the library calls after Bind has returned. The library owns the
  // pool it gets.
  const int threads = m_Options.threads;
  m_Http->new_task_queue = [threads] { return new httplib::ThreadPool(static_cast<size_t>(threads)); };
  m_Http->set_read_timeout(10, 0);
  m_Http->set_write_timeout(10, 0);
  m_Http->set_keep_alive_timeout(5);
  m_Http->set_keep_alive_max_count(1000);
  // Small answers go out at once rather than waiting on the client's delayed acknowledgement.
  m_Http->set_tcp_nodelay(true);
  m_Http->set_payload_max_length(m_Handler.Policy().maxBodyBytes);
  Routes();
  // Filled in by the callback while the socket is being bound, and needed for the second listen
  // call below. The reference is good because the callback runs within this function.
  int listening = -1;
  m_Http->set_socket_options([&listening](socket_t sock) {
    int yes = 1;
    setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    listening = sock;
  });
  // Port 0 lets the system choose, and m_Port then holds the real number. Either way a failure
  // leaves -1, which the check below catches.
  if (m_Options.port == 0) {
    m_Port = m_Http->bind_to_any_port(m_Options.host);
  } else {
    m_Port = m_Http->bind_to_port(m_Options.host, m_Options.port) ? m_Options.port : -1;
  }
  if (m_Port <= 0) {
    error = "cannot listen on " + m_Options.host + ":" + std::to_string(m_Options.port);
    return false;
  }
  // The library listens with a queue of 5 waiting connections; a crowd of players connecting at
  // once would be turned away, so the queue is made as long as the system allows.
  if (listening >= 0) ::listen(listening, SOMAXCONN);
  return true;
}

void HttpServer::Serve() {
  if (m_Http && m_Port > 0) m_Http->listen_after_bind();
}

void HttpServer::Stop() {
  if (m_Http) m_Http->stop();
}

// Takes the first entry armed for this method or for "*" and removes it, so each entry answers one
// request, and entries that fit the same method are used in the order they were armed.
bool HttpServer::TakeArmed(const std::string& method, ArmedAnswer& out) {
  std::lock_guard<std::mutex> lock(m_Mutex);
  for (auto it = m_Armed.begin(); it != m_Armed.end(); ++it) {
    if (it->match == method || it->match == "*") {
      out = *it;
      m_Armed.erase(it);
      return true;
    }
  }
  return false;
}

void HttpServer::Routes() {
  httplib::Server& http = *m_Http;
  http.Post("/service/json", [this](const httplib::Request& req, httplib::Response& res) {
    const auto start = std::chrono::steady_clock::now();
    std::string address = req.remote_addr;
    if (m_Options.trustForwardedFor && req.has_header("X-Forwarded-For")) {
      // Each proxy appends the address it saw, so the last entry comes from the nearest one: "a,
      // b, c" gives "c" once the leading space is erased. Without a comma the whole header is
      // used.
      const std::string hops = req.get_header_value("X-Forwarded-For");
      const size_t comma = hops.rfind(',');
      address = hops.substr(comma == std::string::npos ? 0 : comma + 1);
      address.erase(0, address.find_first_not_of(' '));
    }
    RpcAnswer answer;
    ArmedAnswer armed;
    bool faulty = false;
    if (m_Options.testControls) {
      bool any;
      {
        // This lock ends with its block because TakeArmed locks the same mutex, which is not
        // recursive. Another request may take the last entry in between; TakeArmed then returns
        // false and the handler answers as usual.
        std::lock_guard<std::mutex> lock(m_Mutex);
        any = !m_Armed.empty();
      }
      if (any) {
        const Json request = Json::parse(req.body, nullptr, false);
        const std::string method = request.is_object() ? request.value("method", "") : "";
        if (TakeArmed(method, armed)) {
          faulty = true;
          const Json id = request.is_object() ? request.value("id", Json()) : Json();
          answer.status = armed.status;
          // The caller's id is put into the canned body so that the reply matches its request. An
          // id that is not a string becomes empty text.
          answer.body = Replace(armed.body, "{id}", id.is_string() ? id.get<std::string>() : "");
          answer.method = method;
          answer.outcome = "armed answer";
        }
      }
    }
    if (!faulty) answer = m_Handler.Handle(req.body, address);
    res.status = answer.status;
    res.set_content(answer.body, "application/json");
    if (m_Options.log) {
      const double ms =
          std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
      // A longer line is cut to 511 characters by snprintf.
      char line[512];
      std::snprintf(line, sizeof line, "%s %s %s player=%s %s %.1fms", UtcNow().c_str(), address.c_str(),
                    answer.method.empty() ? "-" : answer.method.c_str(),
                    answer.player.empty() ? "-" : answer.player.c_str(), answer.outcome.c_str(), ms);
      m_Options.log(line);
    }
  });
  http.Get("/service/json", [](const httplib::Request&, httplib::Response& res) { res.status = 405; });
  http.Get("/health", [this](const httplib::Request&, httplib::Response& res) {
    const bool ok = m_Handler.Healthy();
    res.status = ok ? 200 : 503;
    res.set_content(ok ? "{\"status\":\"ok\"}" : "{\"status\":\"store unavailable\"}", "application/json");
  });
  http.Get(R"(/banners/([^/]+))", [this](const httplib::Request& req, httplib::Response& res) {
    const std::string name = req.matches[1];
    std::ifstream file;
    // No banner folder, a refused name and a file that does not open all end in the same 404.
    if (!m_Options.bannersDir.empty() && SafeFileName(name))
      file.open(m_Options.bannersDir + "/" + name, std::ios::binary);
    if (!file.is_open() || !file) {
      res.status = 404;
      return;
    }
    std::ostringstream bytes;
    bytes << file.rdbuf();
    res.set_content(bytes.str(), "image/png");
  });
  // Without the option the routes below are not registered, so their paths get the library's 404.
  if (!m_Options.testControls) return;

  auto reply = [](httplib::Response& res, const Json& value) {
    res.set_content(value.dump(-1, ' ', true), "application/json");
  };
  // {"as": "p...", "method": "sendCash", "params": {...}}: another player acts, without a client.
  http.Post("/_test/act", [this, reply](const httplib::Request& req, httplib::Response& res) {
    const Json a = Json::parse(req.body, nullptr, false);
    if (!a.is_object() || !a.value("as", Json()).is_string() || !a.value("method", Json()).is_string())
      return void(res.status = 400);
    reply(res, m_Handler.Act(a["as"], a["method"], a.value("params", Json::object())));
  });
  // {"player": "p...", "type": "weak", "data": "500", "source": "support"}
  http.Post("/_test/reward", [this, reply](const httplib::Request& req, httplib::Response& res) {
    const Json a = Json::parse(req.body, nullptr, false);
    if (!a.is_object() || !a.value("player", Json()).is_string()) return void(res.status = 400);
    const bool ok = m_Handler.AddReward(a["player"], a.value("type", "weak"), a.value("data", ""),
                                        a.value("source", "support"));
    res.status = ok ? 200 : 500;
    reply(res, ok);
  });
  // {"match": "getFriends", "count": 1, "status": 502, "body": "..."}: the next answers to that
  // method (or "*") are this body, "{id}" standing for the request's id.
  http.Post("/_test/arm", [this, reply](const httplib::Request& req, httplib::Response& res) {
    const Json a = Json::parse(req.body, nullptr, false);
    if (!a.is_object()) return void(res.status = 400);
    std::lock_guard<std::mutex> lock(m_Mutex);
    // Limits what one call can add: 5000 arms 1000 answers, and -3 arms none although the reply is
    // still "armed".
    const int count = std::clamp(a.value("count", 1), 0, 1000);
    for (int i = 0; i < count; ++i)
      m_Armed.push_back({a.value("match", "*"), a.value("status", 200), a.value("body", "")});
    reply(res, "armed");
  });
}

}  // namespace menagerie_server
