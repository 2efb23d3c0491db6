/*
 * Looks up players in the world and builds the default one the tests start from. The lookups scan
 * the player list and return pointers into it, which the caller may use to change a player in
 * place. The default world adds all its players first and then finds them again by id to attach
 * friends, notifications and rewards, because adding a player can move the others.
 */
#include "gameserver/test_world.h"

namespace gameserver {

// Returns null when nobody matches. The pointer holds only until players grows or is copied
// elsewhere, so don't keep it across an insertion.
Player* World::Find(const std::string& id) {
  for (Player& p : players)
    if (p.id == id) return &p;
  return nullptr;
}

Player* World::FindByCode(const std::string& code) {
  for (Player& p : players)
    if (p.friendCode == code) return &p;
  return nullptr;
}

const std::string& TinyPng() {
  // Built once, on the first call; the returned reference stays valid afterwards.
  static const std::string png = [] {
    const unsigned char bytes[] = {0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d,
                                   0x49, 0x48, 0x44, 0x52, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01,
                                   0x08, 0x06, 0x00, 0x00, 0x00, 0x1f, 0x15, 0xc4, 0x89, 0x00, 0x00, 0x00,
                                   0x0d, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9c, 0x63, 0xf8, 0xcf, 0xc0, 0xf0,
                                   0x1f, 0x00, 0x05, 0x00, 0x01, 0xff, 0x89, 0x99, 0x3d, 0x1d, 0x00, 0x00,
                                   0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};
    // The explicit length is needed because the data holds zero bytes: without it the string would
    // end after the first eight.
    return std::string(reinterpret_cast<const char*>(bytes), sizeof(bytes));
  }();
  return png;
}

World World::Default() {
  World w;
  auto player = [&](const char* id, const char* name, const char* code) -> Player& {
    Player p;
    p.id = id;
    // Skips the two characters of "p-", so "p-alice" gets the token "t-alice". Each id passed here
    // needs a prefix of that length.
    p.token = std::string("t-") + (id + 2);
    p.name = name;
    p.friendCode = code;
    w.players.push_back(p);
    return w.players.back();
  };
  player("p-alice", "Alice", "ALICE1");
  player("p-bob", "Bob", "BOB222");
  player("p-carol", "Carol", "CAROL3");
  player("p-dave", "Dave", "DAVE44");
  player("p-erin", "Erin", "ERIN55");
  // Each friendship is entered on both sides, as addFriend does. Dave and Erin stay without
  // friends, which leaves them for getRandomGame once they have a save.
  w.Find("p-alice")->friends = {"p-bob", "p-carol"};
  w.Find("p-bob")->friends = {"p-alice"};
  w.Find("p-carol")->friends = {"p-alice"};
  w.socialTokens["fb-token-alice"] = "p-alice";

  // This reference is taken after the last player was added, so it stays valid below.
  Player& alice = *w.Find("p-alice");
  alice.notifications.push_back({"n1", "gift_cash", "p-bob", "Bob", "", "", Json{{"amount", 2000}}});
  alice.notifications.push_back({"n2", "info", "", "Park team", "Welcome back!", "News"});
  alice.notifications.push_back(
      {"n3", "loan_response", "p-bob", "Bob", "", "", Json{{"accepted", true}, {"udid", "animals_cat01"}}});
  // The source is left at its default, "support".
  alice.rewards = {{"r1", "weak", "500"}, {"r2", "strong", "5"}, {"r3", "item", "animals_akita"}};

  w.banners["summer.png"] = TinyPng();
  w.banners["cat.png"] = TinyPng();
  // Offsets keep the announcement current whenever the test runs: at noon it lasts from 10:00 to
  // 14:00.
  w.announcements.push_back(Json{{"id", "a1"},
                                 {"label", "Summer fair"},
                                 {"startDate", "-2h"},
                                 {"endDate", "+2h"},
                                 {"bannerUrl", "/banners/summer.png"}});
  w.announcements.push_back(Json{{"id", "pr1"},
                                 {"label", "Cat week"},
                                 {"startDate", "-2h"},
                                 {"endDate", "+2h"},
                                 {"bannerUrl", "/banners/cat.png"},
                                 {"itemId", "animals_cat01"},
                                 {"discount", 19.6},
                                 {"moneyType", "coins"}});
  // The last three are the edge cases: one that starts tomorrow, one that ended yesterday, and a
  // current one without a banner.
  w.announcements.push_back(Json{{"id", "a2"},
                                 {"label", "Not yet"},
                                 {"startDate", "+1d"},
                                 {"endDate", "+2d"},
                                 {"bannerUrl", "/banners/summer.png"}});
  w.announcements.push_back(Json{{"id", "a3"}, {"label", "Over"}, {"startDate", "-2d"}, {"endDate", "-1d"}});
  w.announcements.push_back(
      Json{{"id", "a4"}, {"label", "No banner"}, {"startDate", "-2h"}, {"endDate", "+2h"}});
  return w;
}

}  // namespace gameserver
