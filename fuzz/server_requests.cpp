// Request bodies for the game server's handler, on a private in-memory store holding two friends.
// "$ID" and "$TOKEN" in the input stand for the first friend's identity and "$FRIEND" for the
// other's id, so that the methods behind the token check are reached. Every answer must be ASCII
// JSON-RPC, and the store's money rules must hold whatever was asked.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "server/rpc_handler.h"

using menagerie_server::Json;
using menagerie_server::RpcHandler;
using menagerie_server::ServerPolicy;
using menagerie_server::Store;

namespace {

struct World {
  std::unique_ptr<Store> store;
  std::unique_ptr<RpcHandler> handler;
  std::string id, token, friendId;
};

std::string Replace(std::string text, const std::string& from, const std::string& to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

World& TheWorld() {
  static World world = [] {
    World w;
    std::string error;
    w.store = Store::Open(":memory:", error);
    if (!w.store) std::abort();
    ServerPolicy policy;
    policy.perAddressPerMinute = 0;
    policy.perPlayerPerMinute = 0;
    policy.maxSaveBytes = 1 << 16;
    w.handler = std::make_unique<RpcHandler>(*w.store, policy);
    auto make = [&](const char* name) {
      const Json r = Json::parse(
          w.handler
              ->Handle(std::string(R"({"method":"createProfile","params":{"name":")") + name + "\"}}", "fuzz")
              .body);
      return r["result"]["data"];
    };
    const Json a = make("Alice"), b = make("Bob");
    w.id = a["id"];
    w.token = a["token"];
    w.friendId = b["id"];
    w.handler->Act(w.id, "addFriend", Json{{"friendCode", b["friendCode"]}});
    return w;
  }();
  return world;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  World& w = TheWorld();
  std::string body(reinterpret_cast<const char*>(data), size);
  body = Replace(Replace(Replace(body, "$ID", w.id), "$TOKEN", w.token), "$FRIEND", w.friendId);
  const menagerie_server::RpcAnswer answer = w.handler->Handle(body, "fuzz");
  for (char c : answer.body)
    if (static_cast<unsigned char>(c) >= 0x80) std::abort();
  const Json parsed = Json::parse(answer.body, nullptr, false);
  if (!parsed.is_object() || parsed.value("jsonrpc", "") != "2.0") std::abort();
  if (parsed.contains("result") == parsed.contains("error")) std::abort();

  // Gifts are only ever 1000, 2000 or 5000, and no sender passes the day's total.
  std::string error;
  bool broken = false;
  w.store->Transact(
      [&](menagerie_server::Tx& tx) {
        broken = tx.One(
                       "SELECT COUNT(*) FROM notifications WHERE type = 'gift_cash' AND amount NOT IN (1000, "
                       "2000, 5000)")
                     ->Int(0) > 0;
        for (const auto& row :
             tx.Query("SELECT from_id, day, SUM(amount) FROM notifications WHERE type = 'gift_cash'"
                      " GROUP BY from_id, day"))
          broken = broken || row.Int(2) > w.handler->Policy().dailyGiftTotal;
      },
      error, false);
  if (broken) std::abort();
  return 0;
}
