// menagerie-server: the game's online server. See --help.
#include <pthread.h>
#include <signal.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>

#include "server/http_server.h"

using namespace menagerie_server;

namespace {

// Printed as it stands by --help. Its defaults, such as port 8080, 64 threads and world.db, are
// repeated by hand from main, so a change there must be made here too.
const char kHelp[] = R"(menagerie-server: the game server (JSON-RPC over HTTP at /service/json)

Usage: menagerie-server --listen HOST:PORT --db STORE [options]

  --listen HOST:PORT     where to listen (default 127.0.0.1:8080); port 0 picks a free one.
                         The first line on standard output is "listening on HOST:PORT".
                         IPv6 hosts go in brackets: [::1]:8080.
  --db STORE             a SQLite file (default world.db; made on first start, its schema
                         brought up to date), or postgresql://USER@HOST/DB?... for PostgreSQL.
                         Several processes may share one PostgreSQL store behind a load balancer:
                         they keep nothing between requests.
  --cert FILE --key FILE serve HTTPS with this certificate and key (PEM). Without them the
                         server speaks plain HTTP and listens on a loopback address only.
  --sqlite-sync MODE     full (default): each commit reaches the disk before it is answered, so
                         it survives a crash of the machine; normal: it survives a crash of the
                         server process but maybe not of the machine, and writes are far faster
  --threads N            connections served at once (default 64); each PostgreSQL process
                         opens up to this many connections to its store
  --rate-player N        requests a player may make per minute (default 600; 0: no limit)
  --rate-address N       requests per minute from one address (default 3000; 0: no limit).
                         Both are counted by each process on its own.
  --trust-forwarded-for  take the client's address from X-Forwarded-For (behind a proxy)
  --daily-gifts N        coins one player may give per UTC day (default 20000)
  --min-appver X.Y.Z     clients below this version are told to update (error 19)
  --app-config FILE      the configuration script sent by getAppConfig
  --announcements FILE   a JSON array of announcements in wire form ("startDate"/"endDate"
                         may be offsets from now such as "-2h" or "+1d")
  --banners DIR          serve DIR's files at /banners/NAME
  --test-controls        enable /_test/act, /_test/reward and /_test/arm (loopback only)
  --quiet                no request log
  --help                 this text

Every request is logged on standard error: time, address, method, player, outcome and
milliseconds. GET /health answers 200 while the store answers. SIGTERM or SIGINT stops the
server cleanly after the requests in progress.

Limits: bodies up to 24 MiB, saves up to 16 MiB, nicknames of 2 to 20 characters, gifts of
1000, 2000 or 5000 coins. Tokens are 128 random bits, kept only as SHA-256 hashes. Saves are
kept without the player's tokens and email.
)";

// When the file cannot be opened the output is left as it was. Binary mode keeps the bytes
// unchanged.
bool ReadFile(const std::string& path, std::string& out) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return false;
  std::ostringstream text;
  text << file.rdbuf();
  out = text.str();
  return true;
}

// Returns the exit status for a bad command line, so that main can report and leave in one
// statement.
int Usage(const std::string& message) {
  std::fprintf(stderr, "menagerie-server: %s (see --help)\n", message.c_str());
  return 2;
}

// Splits at the last colon, or at the one right after the closing bracket for IPv6: in
// "[::1]:8080" the bracket closes at 4, so the host is "::1" and the port text starts at 6. The
// brackets are dropped, the form IsLoopbackHost and HttpServer::Address expect.
bool SplitHostPort(const std::string& text, std::string& host, int& port) {
  size_t colon;
  if (!text.empty() && text[0] == '[') {
    const size_t close = text.find(']');
    if (close == std::string::npos || close + 1 >= text.size() || text[close + 1] != ':') return false;
    host = text.substr(1, close - 1);
    colon = close + 1;
  } else {
    colon = text.rfind(':');
    if (colon == std::string::npos) return false;
    host = text.substr(0, colon);
  }
  char* end = nullptr;
  const long value = std::strtol(text.c_str() + colon + 1, &end, 10);
  // An end pointer that has not moved means there is no port, as in "host:", and one that stops
  // early means trailing text, as in "host:80x". Both are refused, as are an empty host and a port
  // outside 0 to 65535.
  if (host.empty() || *end || end == text.c_str() + colon + 1 || value < 0 || value > 65535) return false;
  port = static_cast<int>(value);
  return true;
}

}  // namespace

// Exits with 2 for a bad command line, 1 when the store cannot be opened or the port cannot be
// bound, and 0 after --help or a normal stop. Options are read from left to right, so a repeated
// one replaces its earlier value, and --help ends the program as soon as it is reached.
int main(int argc, char** argv) {
  ListenOptions listen;
  listen.host = "127.0.0.1";
  // ListenOptions itself starts with port 0, a free port; the program's own default is fixed here.
  listen.port = 8080;
  listen.threads = 64;
  ServerPolicy policy;
  std::string db = "world.db";
  bool quiet = false;
  bool syncEachCommit = true;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // Moves i on to the value, so the loop does not read it as an option next. It fails when the
    // option is the last argument.
    auto value = [&](std::string& out) {
      if (i + 1 >= argc) return false;
      out = argv[++i];
      return true;
    };
    // Takes a whole number of zero or more for an option of any integer type. "12x" fails on the
    // leftover text and "-1" on its sign; empty text needs its own test because strtoll then stops
    // at the terminator just as it does after a good number.
    auto number = [&](auto& out) {
      std::string text;
      if (!value(text)) return false;
      char* end = nullptr;
      const long long v = std::strtoll(text.c_str(), &end, 10);
      if (*end || text.empty() || v < 0) return false;
      out = static_cast<std::remove_reference_t<decltype(out)>>(v);
      return true;
    };
    std::string text;
    if (arg == "--help" || arg == "-h") {
      std::fputs(kHelp, stdout);
      return 0;
    } else if (arg == "--listen") {
      if (!value(text) || !SplitHostPort(text, listen.host, listen.port))
        return Usage("--listen takes HOST:PORT");
    } else if (arg == "--db") {
      if (!value(db)) return Usage("--db takes a file or a postgresql:// address");
    } else if (arg == "--cert") {
      if (!value(listen.certFile)) return Usage("--cert takes a file");
    } else if (arg == "--key") {
      if (!value(listen.keyFile)) return Usage("--key takes a file");
    } else if (arg == "--sqlite-sync") {
      if (!value(text) || (text != "full" && text != "normal"))
        return Usage("--sqlite-sync takes full or normal");
      syncEachCommit = text == "full";
    } else if (arg == "--threads") {
      // number lets 0 through, which means no limit for the rates, but a pool needs at least one
      // thread.
      if (!number(listen.threads) || listen.threads < 1) return Usage("--threads takes a number above 0");
    } else if (arg == "--rate-player") {
      if (!number(policy.perPlayerPerMinute)) return Usage("--rate-player takes a number");
    } else if (arg == "--rate-address") {
      if (!number(policy.perAddressPerMinute)) return Usage("--rate-address takes a number");
    } else if (arg == "--daily-gifts") {
      if (!number(policy.dailyGiftTotal)) return Usage("--daily-gifts takes a number");
    } else if (arg == "--min-appver") {
      if (!value(policy.minAppver)) return Usage("--min-appver takes a version");
    } else if (arg == "--app-config") {
      // The file is read once, at start, so later changes to it need a restart.
      if (!value(text) || !ReadFile(text, policy.appConfig))
        return Usage("--app-config takes a readable file");
    } else if (arg == "--announcements") {
      std::string json;
      if (!value(text) || !ReadFile(text, json)) return Usage("--announcements takes a readable file");
      // With exceptions off, malformed text gives a discarded value, which is not an array, so bad
      // JSON and JSON of another kind share one message.
      policy.announcements = Json::parse(json, nullptr, false);
      if (!policy.announcements.is_array()) return Usage(text + " does not hold a JSON array");
    } else if (arg == "--banners") {
      if (!value(listen.bannersDir)) return Usage("--banners takes a folder");
    } else if (arg == "--test-controls") {
      listen.testControls = true;
    } else if (arg == "--trust-forwarded-for") {
      listen.trustForwardedFor = true;
    } else if (arg == "--quiet") {
      quiet = true;
    } else {
      return Usage("unknown option " + arg);
    }
  }

  // SIGTERM and SIGINT are taken by one thread that stops the server; the others never see them.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGTERM);
  sigaddset(&stopSignals, SIGINT);
  // Blocked before the store, the server or the stopper can start a thread, because threads
  // inherit the mask of their creator. sigwait also needs the signals blocked; otherwise their
  // default action would end the process.
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
  // Writing to a connection the client has closed would otherwise kill the process; ignored, it
  // becomes an ordinary write error.
  signal(SIGPIPE, SIG_IGN);

  std::string error;
  std::unique_ptr<Store> store = Store::Open(db, error, syncEachCommit);
  if (!store) {
    std::fprintf(stderr, "menagerie-server: %s\n", error.c_str());
    return 1;
  }
  // The store, the handler, the log mutex and the server are declared in this order so that they
  // are destroyed in reverse: the server refers to the handler and, through its log function, to
  // the mutex.
  RpcHandler handler(*store, policy);
  std::mutex logMutex;
  if (!quiet)
    listen.log = [&logMutex](const std::string& line) {
      // Requests finish on several threads, and the lock writes their lines one at a time.
      std::lock_guard<std::mutex> lock(logMutex);
      std::fprintf(stderr, "%s\n", line.c_str());
    };
  // The options are copied here, so the log function has to be set before this line.
  HttpServer server(handler, listen);
  if (!server.Bind(error)) {
    std::fprintf(stderr, "menagerie-server: %s\n", error.c_str());
    return 1;
  }
  // Printed after Bind so that port 0 shows as the port really taken. The flush matters when
  // output goes to a pipe, where the line would otherwise sit in the buffer while the server runs.
  std::printf("listening on %s\n", server.Address().c_str());
  std::fflush(stdout);

  // Waits for one of the blocked signals in an ordinary thread, where calling Stop is allowed; a
  // signal handler could not call it freely.
  std::thread stopper([&] {
    int signal = 0;
    sigwait(&stopSignals, &signal);
    server.Stop();
  });
  // Blocks until the stopper calls Stop, or returns at once if listening fails.
  server.Serve();
  // Serve also ends when listening fails; the stopper is woken the same way as by a signal.
  pthread_kill(stopper.native_handle(), SIGTERM);
  // The thread uses the server and the signal set by reference, so it must end before they go
  // away. Destroying a std::thread that is still joinable would also terminate the program.
  stopper.join();
  std::fprintf(stderr, "menagerie-server: stopped\n");
  return 0;
}
