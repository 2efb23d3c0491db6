// Announcements and banners against the loopback server: fetched, windows checked, banners
// downloaded into the cache under safe names, and the loading screen never held up.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "base/file_utils.h"
#include "online/announce_manager.h"
#include "online/online_rig.h"

namespace {

using gameserver::Fault;
using gameserver::Json;
using online_test::OnlineRig;
using Quorvane::CFileUtils;

// Logs in and ties the announcement manager to the rig's pumping. The manager is a member
// initialised before the constructor body, so it exists when the callback is set. That callback
// captures this, so a rig must stay where it was built.
struct AnnounceRig : OnlineRig {
  explicit AnnounceRig(gameserver::World world = gameserver::World::Default()) : OnlineRig(std::move(world)) {
    // The server writes its dates in UTC and the client reads them in local time.
    setenv("TZ", "UTC", 1);
    // Makes the C library take up the new TZ, so it must follow setenv and come before a date is
    // parsed. The setting lasts for the whole process, not just for this rig.
    tzset();
    LogIn();
    each = [this] { manager.Update(1.f / 60); };
  }
  // Relies on the enum order: STATE_FAILED and whatever follows it, STATE_READY included, count as
  // finished. An unfinished state added after them would end the wait too early.
  bool Ready() {
    return PumpUntil([this] { return manager.GetState() >= CAnnounceManager::STATE_FAILED; });
  }
  // Returns null for an unknown id. The pointer is borrowed from the manager's list and must not
  // outlive the rig.
  const CAnnouncement* Find(const std::string& id) const {
    for (const auto& a : manager.GetAnnouncements())
      if (a->GetId() == id) return a.get();
    return nullptr;
  }
  CAnnounceManager manager{*client};
};

TEST(OnlineAnnounce, BannersAreCachedAndOnlyRunningAnnouncementsShow) {
  AnnounceRig rig;
  ASSERT_TRUE(rig.Ready());
  EXPECT_EQ(rig.manager.GetState(), CAnnounceManager::STATE_READY);
  ASSERT_NE(rig.Find("a1"), nullptr);
  EXPECT_EQ(rig.Find("a1")->GetState(), CAnnouncement::STATE_TO_SHOW);
  EXPECT_EQ(rig.Find("a1")->GetBannerFileName(), "a1summer.png");
  EXPECT_TRUE(CFileUtils::Exists("cache://ann/a1summer.png"));
  EXPECT_EQ(rig.fake.ReadText(CFileUtils::GetPlatformPath("cache://ann/a1summer.png")),
            gameserver::TinyPng());
  EXPECT_EQ(rig.Find("a2")->GetState(), CAnnouncement::STATE_OUT) << "not begun";
  EXPECT_EQ(rig.Find("a3")->GetState(), CAnnouncement::STATE_OUT) << "over";
  EXPECT_EQ(rig.Find("a4")->GetState(), CAnnouncement::STATE_TO_SHOW) << "no banner needed";
  // The promotion names an item this test's catalogue does not hold: dropped.
  EXPECT_EQ(rig.Find("pr1")->GetState(), CAnnouncement::STATE_INVALID);
  EXPECT_TRUE(CFileUtils::Exists(CAnnounceManager::kCacheFile));
  // The whole run costs one download, the banner of a1. The announcement a4 is shown without one.
  EXPECT_EQ(rig.server.GetCounters().banners, 1);

  // Taking an announcement moves on to the next one to show: a1, then a4, then null. The
  // announcements that are out or invalid are passed over.
  CAnnouncement* first = rig.manager.TakeNextToShow();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->GetId(), "a1");
  EXPECT_EQ(rig.manager.TakeNextToShow()->GetId(), "a4");
  EXPECT_EQ(rig.manager.TakeNextToShow(), nullptr) << "each is shown once";
  rig.ExpectNoViolations();
}

TEST(OnlineAnnounce, WithoutAnIdentityNothingIsFetched) {
  AnnounceRig rig;
  rig.client->SetIdentity("", "");
  // A single Update with no time passing must already reach STATE_READY, since there is nothing to
  // wait for. The count of 0 connections also covers the login in the rig's constructor.
  rig.manager.Update(0);
  EXPECT_EQ(rig.manager.GetState(), CAnnounceManager::STATE_READY);
  EXPECT_EQ(rig.server.GetCounters().connections, 0);
}

// Whatever the server does, the loading screen goes on: a failed or silent fetch ends failed,
// a failed or silent banner drops only the announcements that needed it.
TEST(OnlineAnnounce, FailuresNeverHoldTheLoadingScreen) {
  // The first three rows break the list itself, so the manager ends failed. The last three break
  // only the banner of a1, so the manager ends ready without showing a1. The size in the last row,
  // 9u << 20, is 9437184 bytes.
  const struct {
    const char* name;
    const char* match;
    Fault fault;
    CAnnounceManager::EState state;
    bool a1Kept;
  } cases[] = {
      {"fetch refused", "getActivPromotions", Fault::Error(1), CAnnounceManager::STATE_FAILED, false},
      {"fetch stalled", "getActivPromotions", Fault::Stall(), CAnnounceManager::STATE_FAILED, false},
      {"fetch not an array", "getActivPromotions", Fault::Data(R"({"id":"a1"})"),
       CAnnounceManager::STATE_FAILED, false},
      {"banner 404 page", "/banners/summer.png", Fault::Http(404), CAnnounceManager::STATE_READY, false},
      {"banner stalled", "/banners/summer.png", Fault::Stall(), CAnnounceManager::STATE_READY, false},
      {"banner too large", "/banners/summer.png", Fault::Huge(9u << 20), CAnnounceManager::STATE_READY,
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    AnnounceRig rig;
    // Armed before Ready starts pumping, so the first matching request meets the fault. Each case
    // has its own rig, and no state carries over.
    rig.server.Arm(c.match, 1, c.fault);
    ASSERT_TRUE(rig.Ready());
    EXPECT_EQ(rig.manager.GetState(), c.state);
    const CAnnouncement* a1 = rig.Find("a1");
    // After a failed fetch a1 may not exist at all, so the null check comes first and a missing a1
    // counts as not kept.
    EXPECT_EQ(a1 && a1->GetState() == CAnnouncement::STATE_TO_SHOW, c.a1Kept);
    if (c.state == CAnnounceManager::STATE_READY)
      EXPECT_EQ(rig.Find("a4")->GetState(), CAnnouncement::STATE_TO_SHOW);
  }
}

TEST(OnlineAnnounce, HostileBannerIdsStayInsideTheCache) {
  gameserver::World w = gameserver::World::Default();
  w.announcements.clear();
  // The ids cover a parent path, a slash, excessive length and a bare "..". The announcements are
  // running and have a banner, so each must still be shown, with its file in the cache under a
  // changed or shortened name.
  for (const std::string& id :
       {std::string("../evil"), std::string("a/b"), std::string(300, 'x'), std::string("..")})
    w.announcements.push_back(Json{{"id", id},
                                   {"label", "L"},
                                   {"startDate", "-2h"},
                                   {"endDate", "+2h"},
                                   {"bannerUrl", "/banners/summer.png"}});
  AnnounceRig rig(w);
  ASSERT_TRUE(rig.Ready());
  ASSERT_EQ(rig.manager.GetAnnouncements().size(), 4u);
  for (const auto& a : rig.manager.GetAnnouncements()) {
    const std::string& name = a->GetBannerFileName();
    EXPECT_EQ(name.find('/'), std::string::npos) << name;
    EXPECT_NE(name, "..");
    EXPECT_LE(name.size(), CAnnouncement::kMaxBannerName);
    EXPECT_EQ(a->GetState(), CAnnouncement::STATE_TO_SHOW) << name;
    EXPECT_TRUE(CFileUtils::Exists(("cache://ann/" + name).c_str())) << name;
  }
}

TEST(OnlineAnnounce, ItemsAreReadAsTheServerMeantThem) {
  AnnounceRig rig;
  // Seven items go in and one comes out. The two with id "d" merge, keeping the first label and
  // taking the second dates. Items with no id, a numeric id or no label are dropped, and neither
  // promotion remains.
  rig.server.Arm(
      "getActivPromotions", 1,
      Fault::Data(
          R"([{"id":"d","label":"first","startDate":"2001-01-01T00:00:00+0000","endDate":"2002-01-01T00:00:00+0000"},)"
          R"({"id":"d","label":"second","startDate":"2003-01-01T00:00:00+0000","endDate":"2004-01-01T00:00:00+0000"},)"
          R"({"label":"no id"},{"id":5,"label":"numeric id"},{"id":"nolabel"},)"
          R"({"id":"g","label":"gems","itemId":"animals_cat01","discount":10,"moneyType":"gems"},)"
          R"({"id":"z","label":"rounds to nothing","itemId":"animals_cat01","discount":0.4,"moneyType":"coins"}])"));
  ASSERT_TRUE(rig.Ready());
  ASSERT_EQ(rig.manager.GetAnnouncements().size(), 1u);
  const CAnnouncement* d = rig.Find("d");
  EXPECT_EQ(d->GetLabel(), "first");
  // 1041379200 is midnight UTC on 1 January 2003, the start date of the second "d".
  EXPECT_EQ(d->GetStart(), 1041379200) << "the second one's dates";
  EXPECT_EQ(rig.Find("z"), nullptr) << "a discount rounding to 0 drops the promotion";
}

TEST(OnlineAnnounce, BannerNamesAndDates) {
  // The name is the id followed by what comes after the last slash of the address, with "?" and
  // "=" turned into "_". An address without a slash is used whole, and one ending in a slash adds
  // nothing.
  EXPECT_EQ(CAnnouncement::BannerFileName("a1", "http://h/b/summer.png?v=2"), "a1summer.png_v_2");
  EXPECT_EQ(CAnnouncement::BannerFileName("a1", "nobannerslash"), "a1nobannerslash");
  EXPECT_EQ(CAnnouncement::BannerFileName("a1", "http://h/b/"), "a1");
  EXPECT_EQ(CAnnouncement::BannerFileName("..", "x/.."), "banner_.");
  // No rig is built here, so the time zone has to be set before the dates are parsed.
  setenv("TZ", "UTC", 1);
  tzset();
  EXPECT_EQ(CAnnouncement::ParseDate("2020-02-03T04:05:06+0000"), 1580702706);
  // Applying the offset of five hours would give 1580720706, which is 18000 more. A text that is
  // no date gives 0.
  EXPECT_EQ(CAnnouncement::ParseDate("2020-02-03T04:05:06-0500"), 1580702706) << "the offset is not applied";
  EXPECT_EQ(CAnnouncement::ParseDate("2020-02-03T04:05:06Z"), 1580702706);
  EXPECT_EQ(CAnnouncement::ParseDate("tomorrow"), 0);
}

}  // namespace
