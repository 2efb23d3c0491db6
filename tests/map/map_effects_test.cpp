/*
 * Plays the map's visual effects against a fake clock and renderer and checks their motion, fading
 * and life time. The set-up writes a small catalogue with blank pictures and loads it, then seeds
 * the random numbers. Tests advance the game frame by frame, update the effect themselves, and
 * read either its own state or the draw records that carry its texture. The ground trail differs
 * from the others: its footprints are also drawables of the map, so both sides have to agree on
 * when one is gone.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "iso_map_fixture.h"
#include "map/effects/emoticon.h"
#include "map/effects/fx_action.h"
#include "map/effects/fx_coins.h"
#include "map/effects/fx_ground_trail.h"
#include "resources/rsc_manager.h"

namespace {

constexpr float kStep = 1.f / 60;

// A data set with the effects' pictures: the 4 x 2 coin sheet, the 5 x 4 emoticons and one
// action icon.
class MapEffectsTest : public iso_test::IsoMapFixture {
 protected:
  void SetUp() override {
    IsoMapFixture::SetUp();
    // A fatal failure in the base set-up only returns from that function, so it has to be checked
    // here before going on.
    if (HasFatalFailure()) return;
    m_Fake.WritePackageFile("catalog.dat", R"({
        "fx": { "files": [ {"file": "fx_coin", "type": "texture"}, {"file": "fx_food", "type": "texture"} ] },
        "ui": { "emoticons": { "files": [ {"file": "emoticons", "type": "texture"} ] } } })");
    // The sizes give whole cells: 128 x 64 in 4 x 2 makes coins of 32 x 32, and 150 x 160 in 5 x 4
    // makes emoticons of 30 x 40. The tests below rely on both.
    m_Fake.AddImage("notc/480/fx/fx_coin.png", 128, 64);
    m_Fake.AddImage("notc/480/fx/fx_food.png", 24, 24);
    m_Fake.AddImage("notc/480/ui/emoticons/emoticons.png", 150, 160);
    // The catalogue and the pictures must be written before this, since the manager loads them
    // here and in Preload.
    g_RscManager.Initialize(480, "notc");
    g_RscManager.Preload(nullptr, true);
    // A fixed seed gives the same random throws, delays and speeds in every run.
    m_Fake.Random().Seed(11);
  }

  // One game frame, then the effect's update with the frame's step.
  void Tick(IMapEffect& effect) {
    // The frame moves the game clock first. The effect is not part of the map, so it is updated by
    // hand with the same step.
    Frame(kStep);
    effect.Update(kStep);
  }

  // Draws the effect alone into an empty list and counts the draw records, not the quads, whose
  // texture path contains the given text.
  size_t DrawnWith(IMapEffect& effect, const std::string& texture) {
    m_Fake.Renderer().BeginFrame();
    Quorvane::g_System.SetRenderer(&m_Fake.Renderer());
    effect.Draw();
    size_t count = 0;
    for (const testing_support::DrawRecord& record : m_Fake.Renderer().Current())
      if (record.TexturePath().find(texture) != std::string::npos) ++count;
    return count;
  }
};

TEST_F(MapEffectsTest, CoinsJumpFallBackToTheirHeightAndFadeThereOverFourSeconds) {
  CFXCoins coins(m_Map);
  const Quorvane::Vec2f place{400, 300};
  coins.Place(place, 1.f);
  coins.Start();
  EXPECT_FALSE(coins.IsDone()) << "coins that just started are not done";
  const float tileWidth = m_Map.GetTileSize().x;

  float peak[CFXCoins::kCoinCount] = {};
  // A time of -1 means not landed yet. The list must cover every coin, because an entry left out
  // would be 0 and count as landed at the start.
  float landedAt[CFXCoins::kCoinCount] = {-1, -1, -1, -1};
  Quorvane::Vec2f landedOffset[CFXCoins::kCoinCount];
  float t = 0;
  // Seven seconds are enough: the latest landing is at about 1.67 s and the fade takes 4 s, so the
  // last coin is gone near 5.67 s.
  for (; t < 7.f && !coins.IsDone() && !HasFailure(); t += kStep) {
    Tick(coins);
    for (int i = 0; i < CFXCoins::kCoinCount; ++i) {
      const CFXCoins::Coin& coin = coins.GetCoin(i);
      // The y axis points down, so the smallest offset is the highest point of the jump.
      peak[i] = std::min(peak[i], coin.m_OffsetY);
      // A coin keeps full alpha in the air, so the first drop below 1 marks its landing.
      const bool landed = coin.m_Sprite.GetAlpha() < 1.f;
      if (landed && landedAt[i] < 0) {
        landedAt[i] = t;
        landedOffset[i] = {coin.m_OffsetX, coin.m_OffsetY};
      }
      if (landedAt[i] >= 0) {
        EXPECT_EQ(coin.m_OffsetX, landedOffset[i].x) << "coin " << i << " should stay where it landed";
        EXPECT_EQ(coin.m_OffsetY, landedOffset[i].y) << "coin " << i << " should stay where it landed";
        // A coin that landed at 1 s should have alpha 0.5 at 3 s and reach 0 at 5 s.
        EXPECT_NEAR(coin.m_Sprite.GetAlpha(), std::max(0.f, 1.f - 0.25f * (t - landedAt[i])), 0.01f)
            << "coin " << i << " should fade at a quarter of its alpha per second once landed";
      }
      const platform::Vec2 at = coin.m_Sprite.GetPosition();
      const platform::Size size = coin.m_Sprite.GetSize();
      EXPECT_FLOAT_EQ(at.x + size.w / 2, place.x + coin.m_OffsetX)
          << "coin " << i << " is centred on its place";
      EXPECT_FLOAT_EQ(at.y + size.h / 2, place.y + coin.m_OffsetY)
          << "coin " << i << " is centred on its place";
      EXPECT_FLOAT_EQ(size.w, 32.f) << "a coin shows one cell of the 4 x 2 sheet";
    }
    // True only for the step nearest 0.5 s, when every coin is still up, since the earliest
    // landing is at 4 / 6 = 0.67 s.
    if (std::abs(t - 0.5f) < kStep / 2) {
      EXPECT_EQ(DrawnWith(coins, "fx_coin"), size_t(CFXCoins::kCoinCount)) << "four coins in the air";
    }
  }
  EXPECT_TRUE(coins.IsDone()) << "every coin should have faded out by " << t << " s";
  for (int i = 0; i < CFXCoins::kCoinCount; ++i) {
    // Thrown up at 2 to 5 tile widths per second against 6 per second per second.
    EXPECT_LE(-peak[i], 25.f / 12 * tileWidth * 1.02f) << "coin " << i << " jumped too high";
    // The peak of a throw is v * v / (2 * 6) tile widths: 4 / 12 for speed 2 and 25 / 12 for speed
    // 5, or about 33 and 208 pixels with tiles 100 wide. The factors allow for the error of
    // stepping by frames.
    EXPECT_GE(-peak[i], 4.f / 12 * tileWidth * 0.95f) << "coin " << i << " jumped too low";
    EXPECT_GE(landedAt[i], 4.f / 6 - 2 * kStep) << "coin " << i << " landed too early";
    // A throw is in the air for 2 * v / 6 seconds, from 0.67 s at speed 2 to 1.67 s at speed 5,
    // with two frames of slack.
    EXPECT_LE(landedAt[i], 10.f / 6 + 2 * kStep) << "coin " << i << " landed too late";
    // Sideways a coin moves at most half a tile width per second, so one that lands after 1 s is
    // within 50 pixels, plus one for rounding.
    EXPECT_LE(std::abs(landedOffset[i].x), 0.5f * landedAt[i] * tileWidth + 1) << "coin " << i << " drifted";
  }
  EXPECT_EQ(DrawnWith(coins, "fx_coin"), 0u) << "faded coins draw nothing";
  coins.Start();
  EXPECT_FALSE(coins.IsDone()) << "coins start again after they are done";
}

TEST_F(MapEffectsTest, AnEmoticonShowsItsCellForItsSecondsThenHides) {
  // Cells are counted along the rows, five to a row. Type 7 is column 2 of row 1, so its left edge
  // is 2 / 5 = 0.4 and its top 1 / 4 = 0.25.
  struct Case {
    uint32_t type;
    float left, top;
  } cases[] = {{0, 0.f, 0.f}, {7, 0.4f, 0.25f}, {13, 0.6f, 0.5f}, {18, 0.6f, 0.75f}};
  CEmoticon emoticon;
  for (const Case& c : cases) {
    emoticon.SetEmo(c.type);
    const Quorvane::SSpriteData& cell = emoticon.GetSprite().GetData();
    EXPECT_FLOAT_EQ(cell.m_Left, c.left) << "emoticon " << c.type;
    EXPECT_FLOAT_EQ(cell.m_Top, c.top) << "emoticon " << c.type;
    EXPECT_FLOAT_EQ(cell.m_Right - cell.m_Left, 0.2f) << "a cell is a fifth of the picture wide";
    EXPECT_FLOAT_EQ(cell.m_Bottom - cell.m_Top, 0.25f) << "a cell is a quarter of the picture high";
  }
  emoticon.Place({200, 100}, 1.f);
  EXPECT_EQ(DrawnWith(emoticon, "emoticons"), 0u) << "nothing shows before Show";
  emoticon.Show(1.f);
  // Quarters add up exactly in binary, so the fourth update lands on 1 s precisely. The emoticon
  // is still visible then and hides only with the next one.
  for (int i = 0; i < 4; ++i) {
    emoticon.Update(0.25f);
    EXPECT_TRUE(emoticon.IsVisible()) << "still within its second after " << (i + 1) * 0.25f << " s";
  }
  EXPECT_EQ(DrawnWith(emoticon, "emoticons"), 1u);
  EXPECT_FLOAT_EQ(emoticon.GetHeight(), 40.f) << "drawn 30 x 40 at ratio 1";
  emoticon.Update(0.25f);
  EXPECT_FALSE(emoticon.IsVisible()) << "hidden once its second is over";
  EXPECT_EQ(DrawnWith(emoticon, "emoticons"), 0u);

  // Type 19 would fall in the last of the 20 cells, but it counts as having no picture. The
  // emoticon still reports itself visible, so visibility alone does not mean something is drawn.
  emoticon.SetEmo(19);
  emoticon.Show(5.f);
  emoticon.Update(kStep);
  EXPECT_TRUE(emoticon.IsVisible());
  EXPECT_EQ(DrawnWith(emoticon, "emoticons"), 0u) << "a type beyond the pictures draws nothing";
}

TEST_F(MapEffectsTest, ActionIconsWaitTheirDelayThenRiseAndFadeOverTheirLifetime) {
  CFXAction action(5);
  action.SetType(CFXAction::ACTION_FOOD);
  action.Place({300, 300}, 1.f);
  action.Start();
  std::vector<float> delays, startY;
  // Delays and starting heights are copied before the first update, to have fixed values to
  // compare the moving icons with.
  for (const CFXAction::Particle& particle : action.GetParticles()) {
    delays.push_back(particle.m_Delay);
    startY.push_back(particle.m_OffsetY);
    EXPECT_GE(particle.m_Lifetime, 1.f);
    EXPECT_LT(particle.m_Lifetime, 3.f);
  }
  EXPECT_EQ(DrawnWith(action, "fx_food"), 0u) << "every icon waits its delay first";
  const double start = Quorvane::g_System.GetGameTime();
  for (float t = kStep; t < 5.f && !HasFailure(); t += kStep) {
    Tick(action);
    // Age is measured on the game clock rather than with t, so rounding in the loop counter does
    // not matter.
    const float elapsed = float(Quorvane::g_System.GetGameTime() - start);
    for (size_t i = 0; i < delays.size(); ++i) {
      const CFXAction::Particle& particle = action.GetParticles()[i];
      if (elapsed < delays[i] - kStep) {
        EXPECT_EQ(particle.m_OffsetY, startY[i]) << "icon " << i << " rose before its delay ran out";
        continue;
      }
      // Within one frame of the delay's end the icon may or may not have started, so that band is
      // not checked.
      if (elapsed < delays[i] + kStep) continue;
      const float age = elapsed - delays[i];
      // An icon with a lifetime of 2 s should have alpha 0.75 at age 0.5 s. The clamp keeps the
      // expected value at 0 once the lifetime is over.
      EXPECT_NEAR(particle.m_Sprite.GetAlpha(), std::clamp(1.f - age / particle.m_Lifetime, 0.f, 1.f), 0.03f)
          << "icon " << i << " at age " << age;
      // Height falls as the icon rises, so the start minus the current offset is the distance
      // climbed. Two frames of movement are allowed as error.
      EXPECT_NEAR(startY[i] - particle.m_OffsetY, particle.m_RiseSpeed * age,
                  particle.m_RiseSpeed * 2 * kStep)
          << "icon " << i << " should rise at its speed";
    }
  }
  EXPECT_EQ(DrawnWith(action, "fx_food"), 0u) << "every icon is over after its delay and lifetime";
}

class GroundTrailTest : public MapEffectsTest {
 protected:
  void SetUp() override {
    MapEffectsTest::SetUp();
    if (HasFatalFailure()) return;
    m_Map.GetGrid().Initialize(8, 8);
    // Past the time a footprint lasts, so that the first move lays one where it is.
    for (int i = 0; i < 100; ++i) Frame(kStep);
  }
  // The trail's update takes no time step, so the frame has to advance the game clock before it.
  void Wait(CFXGroundTrail& trail, float seconds) {
    for (float t = 0; t < seconds; t += kStep) {
      Frame(kStep);
      trail.Update();
    }
  }
  // Counts matching pairs of footprint and ground drawable. The result equals the number of
  // footprints when each is on the map once.
  size_t OnMap(const CFXGroundTrail& trail) const {
    size_t count = 0;
    for (const CFXGroundTrail::CFootprint* print : trail.GetFootprints())
      for (const CMapDrawable* ground : m_Map.GetGroundDrawables()) count += ground == print;
    return count;
  }
};

TEST_F(GroundTrailTest, FootprintsFollowTheWalkOneSpacingApartAndLeaveTheMapWhenFaded) {
  CFXGroundTrail trail;
  trail.SetMap(&m_Map);
  const Quorvane::Vec2f tile = m_Map.GetTileSize();
  // With tiles of 100 x 50 the default spacing is about 55.9.
  EXPECT_FLOAT_EQ(trail.GetSpacing(), 0.5f * std::sqrt(tile.x * tile.x + tile.y * tile.y))
      << "half the tile-size vector by default";
  // A width of 10 brings the spacing down to 10, which the positions below are based on.
  trail.SetWidth(10.f);
  trail.Move({100, 50});
  ASSERT_EQ(trail.GetFootprints().size(), 1u) << "the first step lays a footprint where the animal is";
  // The step of 32 lays footprints at 110, 120 and 130; the remaining 2 are too short for another.
  trail.Move({132, 50});
  ASSERT_EQ(trail.GetFootprints().size(), 4u) << "3.2 spacings at once lay three more footprints";
  EXPECT_FLOAT_EQ(trail.GetFootprints().back()->GetMapPosition().x, 130.f) << "the last one 3 spacings on";
  EXPECT_EQ(OnMap(trail), 4u) << "every footprint is among the map's ground drawables";

  Wait(trail, 1.6f);
  EXPECT_TRUE(trail.GetFootprints().empty()) << "faded footprints should leave the trail";
  EXPECT_EQ(m_Map.GetGroundDrawables().size(), 0u) << "and the map";
  // After the pause the gap from 130 to 200 is not filled, which would have taken several
  // footprints.
  trail.Move({200, 50});
  ASSERT_EQ(trail.GetFootprints().size(), 1u) << "after 1.5 s a step lays one footprint where it is";
  EXPECT_FLOAT_EQ(trail.GetFootprints().front()->GetMapPosition().x, 200.f);
}

TEST_F(GroundTrailTest, AJumpAcrossTheMapLaysAFewFootprintsAndNoMapLaysNone) {
  CFXGroundTrail trail;
  trail.SetMap(&m_Map);
  trail.SetWidth(10.f);
  trail.Move({0, 0});
  // At a spacing of 10 this jump would need about 100,000 footprints, so the number laid in one
  // move is capped.
  trail.Move({1'000'000, 0});
  EXPECT_EQ(trail.GetFootprints().size(), 1u + CFXGroundTrail::kMaxFootprintsPerMove);
  // This is exactly one spacing past the jump's end and lays nothing. Counting from the last
  // footprint laid would add more.
  trail.Move({1'000'010, 0});
  EXPECT_EQ(trail.GetFootprints().size(), 1u + CFXGroundTrail::kMaxFootprintsPerMove)
      << "the jump's end is where the next footprint counts from";

  CFXGroundTrail unplaced;
  unplaced.Move({0, 0});
  unplaced.Move({500, 0});
  EXPECT_TRUE(unplaced.GetFootprints().empty()) << "a trail without a map has no spacing and lays nothing";
}

TEST_F(GroundTrailTest, AMapThatFreesItsGroundFirstLeavesTheTrailNothingToFree) {
  // Held by pointer so that the test can destroy the trail after the map has freed its ground. A
  // local trail, as in the tests above, is destroyed before TearDown shuts the map.
  auto trail = std::make_unique<CFXGroundTrail>();
  trail->SetMap(&m_Map);
  trail->SetWidth(10.f);
  trail->Move({100, 50});
  trail->Move({125, 50});
  ASSERT_EQ(trail->GetFootprints().size(), 3u);
  m_Map.Shut();
  EXPECT_TRUE(trail->GetFootprints().empty())
      << "footprints freed with the map's ground should leave the trail, or the trail frees them twice";
  // The trail's destructor runs here, with its footprints already freed by the map.
  trail.reset();
  m_Map.Initialize();
}

}  // namespace
