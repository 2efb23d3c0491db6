// Requests go only where they may: https with a certificate the system trusts, plain http only to
// this machine. A server with a certificate of its own making gets no request through.
#include <gtest/gtest.h>
#include <httplib.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <thread>

#include "online/online_rig.h"

namespace {

using online_test::OnlineRig;

// A throwaway certificate for 127.0.0.1, signed by nobody the system knows.
std::string MakeSelfSignedCertificate() {
  const char* base = std::getenv("MENAGERIE_TEST_TMP");
  // An unset or empty variable falls back to /tmp. The name must end in six X's, because mkdtemp
  // replaces them in this string's own buffer.
  std::string dir = std::string(base && *base ? base : "/tmp") + "/menagerie-tls.XXXXXX";
  std::system(("mkdir -p \"$(dirname '" + dir + "')\"").c_str());
  if (!mkdtemp(dir.data())) return {};
  // The key stays unencrypted so the server can load it without a passphrase. The certificate
  // names the address the test connects to, which leaves its unknown signer as the reason to
  // refuse it.
  const std::string command =
      "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1 "
      "-addext subjectAltName=IP:127.0.0.1 -keyout '" +
      dir + "/key.pem' -out '" + dir + "/cert.pem' >/dev/null 2>&1";
  return std::system(command.c_str()) == 0 ? dir : std::string();
}

int32_t ErrorOf(OnlineRig& rig, CGameServer& server) {
  // -1 stands for no answer yet; the pump below waits for a value of zero or more.
  int32_t error = -1;
  server.GetAppConfig([&](CGameServerRequest* r) { error = r->GetRequestError(); }, nullptr);
  rig.PumpUntil([&] {
    server.Update();
    return error >= 0;
  });
  return error;
}

TEST(OnlineTransport, AnUntrustedCertificateGetsNoRequestThrough) {
  const std::string dir = MakeSelfSignedCertificate();
  if (dir.empty()) GTEST_SKIP() << "the openssl tool is needed to make a test certificate";
  httplib::SSLServer tls((dir + "/cert.pem").c_str(), (dir + "/key.pem").c_str());
  int requests = 0;
  tls.Post("/service/json", [&](const httplib::Request&, httplib::Response& res) {
    ++requests;
    res.set_content(R"({"jsonrpc":"2.0","id":"1","result":{"success":true}})", "application/json");
  });
  // Binding comes before the thread starts, so the port is known when the URL is built.
  const int port = tls.bind_to_any_port("127.0.0.1");
  std::thread serve([&] { tls.listen_after_bind(); });
  {
    OnlineRig rig;
    CGameServer server("https://127.0.0.1:" + std::to_string(port) + "/service/json", &rig.http, "en");
    EXPECT_EQ(ErrorOf(rig, server), GSR_ERROR_TRANSPORT);
  }
  // Stopping makes listen_after_bind return. The join must come before the check, since the
  // handler increments a plain int on the server's side.
  tls.stop();
  serve.join();
  EXPECT_EQ(requests, 0);
  std::system(("rm -rf '" + dir + "'").c_str());
}

TEST(OnlineTransport, PlainHttpGoesOnlyToThisMachine) {
  OnlineRig rig;
  CGameServer remote("http://game.example.invalid/service/json", &rig.http, "en");
  EXPECT_EQ(ErrorOf(rig, remote), GSR_ERROR_TRANSPORT);
  // The same rig and call succeed here, so the refusal above does not come from the setup.
  CGameServer local(rig.server.Url(), &rig.http, "en");
  EXPECT_EQ(ErrorOf(rig, local), GSR_ERROR_NONE);
}

}  // namespace
