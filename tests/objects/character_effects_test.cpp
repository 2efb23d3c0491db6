/*
 * Checks the effects shown around characters: which mood icons are chosen, how coins are pooled,
 * how a ground print fades, and that effects stand still during a pause. Fake effects reach the
 * pools through ICharacterEffects: one set has coins that end after a second, the other adds up
 * the time it is given. A test passes its factory to m_Characters before the pools are built from
 * it, then runs frames and reads pool counts or summed time. The mood choices are static
 * functions, called directly on an animal or on satisfaction values.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "character_fixture.h"
#include "graphics/sprite_texture_manager.h"
#include "map/drawables/map_animal.h"
#include "map/drawables/map_character_effects.h"
#include "map/drawables/map_coins.h"
#include "map/drawables/map_ground_fx.h"
#include "map/drawables/map_visitor.h"
#include "objects/gp_animal.h"
#include "objects/gp_visitor.h"

namespace {

// Coins that are done a second after they start.
class CTimedCoins : public IMapCoinsEffect {
 public:
  // Refills the second on every start, so coins taken from the pool again run their full time.
  // Before the first start they count as done.
  void Start() override { m_Left = 1.f; }
  void Place(const Quorvane::Vec2f& /*position*/, float /*scale*/) override {}
  void Update(float dt) override { m_Left -= dt; }
  void Draw() override {}
  float GetHeight() const override { return 10; }
  bool IsDone() const override { return m_Left <= 0; }
  float m_Left = 0;
};

// Supplies coins only. The null results mean that the other kinds of effect are absent from a test
// using it.
class CTimedEffects : public ICharacterEffects {
 public:
  std::unique_ptr<IMapEmoticon> CreateEmoticon() override { return nullptr; }
  std::unique_ptr<IMapActionEffect> CreateAction() override { return nullptr; }
  std::unique_ptr<IMapCoinsEffect> CreateCoins() override { return std::make_unique<CTimedCoins>(); }
  std::unique_ptr<IMapTrail> CreateTrail(Quorvane::CSpriteTexture*, Quorvane::CSpriteAnimRsc*) override {
    return nullptr;
  }
};

// Effects that add up the time they are given.
struct SClockedTime {
  float m_Seconds = 0;
};
// Adds its time to a total held by the factory, because the effects themselves belong to whoever
// asked for them. The factory must therefore outlive its effects.
template <class Interface>
class TClocked : public Interface {
 public:
  explicit TClocked(SClockedTime& time) : m_Time(time) {}
  void Start() override {}
  void Place(const Quorvane::Vec2f& /*position*/, float /*scale*/) override {}
  void Update(float dt) override { m_Time.m_Seconds += dt; }
  void Draw() override {}
  float GetHeight() const override { return 10; }
  SClockedTime& m_Time;
};
class CClockedEmoticon : public TClocked<IMapEmoticon> {
 public:
  using TClocked::TClocked;
  void SetEmo(uint32_t) override {}
  void Show(float) override {}
  // Reports itself visible without Show being called, so its clock does not depend on a mood being
  // on display.
  bool IsVisible() const override { return true; }
};
class CClockedAction : public TClocked<IMapActionEffect> {
 public:
  using TClocked::TClocked;
  void SetType(int32_t) override {}
};
class CClockedCoins : public TClocked<IMapCoinsEffect> {
 public:
  using TClocked::TClocked;
  // Never done, so the coins stay in play. If they ended, their clock would stop for a reason
  // other than the pause.
  bool IsDone() const override { return false; }
};
class CClockedEffects : public ICharacterEffects {
 public:
  std::unique_ptr<IMapEmoticon> CreateEmoticon() override {
    return std::make_unique<CClockedEmoticon>(m_Moods);
  }
  std::unique_ptr<IMapActionEffect> CreateAction() override {
    return std::make_unique<CClockedAction>(m_Actions);
  }
  std::unique_ptr<IMapCoinsEffect> CreateCoins() override { return std::make_unique<CClockedCoins>(m_Coins); }
  std::unique_ptr<IMapTrail> CreateTrail(Quorvane::CSpriteTexture*, Quorvane::CSpriteAnimRsc*) override {
    return nullptr;
  }
  // One total for each kind, summed over all effects of that kind, so it can exceed the time that
  // was run.
  SClockedTime m_Moods, m_Actions, m_Coins;
};

using CharacterEffectsTest = chars_test::CharacterFixture;

// Coins, mood icons and rising icons keep the game's time: they stand still while it is paused.
TEST_F(CharacterEffectsTest, EffectsFreezeWhileTheGameIsPaused) {
  CClockedEffects effects;
  m_Characters.SetEffects(&effects);
  Road(Run(1, 6, 10, 6));
  BuildPools();
  m_Characters.SpawnVisitor(m_Satisfaction);
  ASSERT_FALSE(Visitors().empty());
  m_Characters.SpawnCoins(*At(3, 3));
  Run(0.5f);
  const SClockedTime* clocks[] = {&effects.m_Moods, &effects.m_Actions, &effects.m_Coins};
  // Without this check, an effect that was never updated would pass the pause test below.
  for (const SClockedTime* clock : clocks) EXPECT_GT(clock->m_Seconds, 0.4f) << "the effect never ran";
  float before[3];
  for (int i = 0; i < 3; ++i) before[i] = clocks[i]->m_Seconds;
  Quorvane::g_System.SetPaused(true);
  Run(2.f);
  // The pause is set on a global, so it is lifted here; left on, it would carry over into later
  // tests in the same process.
  Quorvane::g_System.SetPaused(false);
  const char* names[] = {"mood icon", "rising icon", "coins"};
  for (int i = 0; i < 3; ++i)
    EXPECT_FLOAT_EQ(clocks[i]->m_Seconds, before[i]) << names[i] << " moved while paused";
}

// Each step adds a worse trouble without curing the earlier ones, so the order of precedence is
// tested too: loan, sick, hungry, frightened, unhappy, happy.
TEST_F(CharacterEffectsTest, AnAnimalsMoodFollowsItsWorstNeed) {
  CGpEnclosure* pen = Pen(2, 2, 7, 7);
  CGpAnimal* goat = m_Characters.AddAnimalByRsc(pen, nullptr, AnimalKind("animals_goat", "plain"));
  goat->SetFed(uint32_t(m_Hooks.m_Date), 0.f);
  EXPECT_EQ(CMapAnimal::ChooseMood(*goat), CMapAnimal::kEmoHappy);
  // Exactly 0.5 already makes an animal unhappy, whereas a visitor's need at 0.5 does not count as
  // missing.
  goat->SetHappiness(0.5f);
  EXPECT_EQ(CMapAnimal::ChooseMood(*goat), CMapAnimal::kEmoUnhappy);
  m_Characters.AddAnimalByRsc(pen, nullptr, AnimalKind("animals_wolf", "plain", true));
  EXPECT_EQ(CMapAnimal::ChooseMood(*goat), CMapAnimal::kEmoFrightened);
  // The goat was last fed at the earlier date, so moving the date on makes it hungry, which
  // outranks the wolf in its pen.
  m_Hooks.m_Date = 5.f;
  EXPECT_EQ(CMapAnimal::ChooseMood(*goat), CMapAnimal::kEmoHungry);
  goat->SetSick(true);
  EXPECT_EQ(CMapAnimal::ChooseMood(*goat), CMapAnimal::kEmoSick);
  goat->SetLoanState(CGpObject::LOAN_LENT);
  EXPECT_EQ(CMapAnimal::ChooseMood(*goat), CMapAnimal::kEmoLoan);
}

TEST_F(CharacterEffectsTest, AVisitorShowsWhatItMisses) {
  // A value below 0.5 counts as missing: 0.49 does, 0.5 does not. The expected moods are compared
  // in order.
  struct Case {
    CGpVisitor::Satisfaction satisfaction;
    std::vector<uint32_t> moods;
  } cases[] = {
      {{1, 1, 1, 1, 1, 1}, {}},
      {{1, 1, 0.4f, 1, 1, 1}, {CMapVisitor::kEmoAnimals}},
      {{0.2f, 1, 1, 1, 1, 1}, {CMapVisitor::kEmoSaltyFood, CMapVisitor::kEmoFood}},
      {{1, 0.49f, 1, 0, 0.1f, 0.3f},
       {CMapVisitor::kEmoDecorations, CMapVisitor::kEmoPrice, CMapVisitor::kEmoSweets,
        CMapVisitor::kEmoToilets}},
      {{1, 1, 0.5f, 1, 1, 1}, {}},  // half satisfied is not missing
  };
  for (const Case& c : cases) {
    // Room for the worst case: the first value can give two moods and the other five one each, 2 +
    // 5 = 7. Only the first count entries are filled.
    uint32_t moods[7];
    const int count = CMapVisitor::CollectMoods(c.satisfaction, moods);
    EXPECT_EQ(std::vector<uint32_t>(moods, moods + count), c.moods);
  }
}

TEST_F(CharacterEffectsTest, CoinsComeFromAPoolOfEightAndReturnWhenDone) {
  CTimedEffects effects;
  m_Characters.SetEffects(&effects);
  BuildPools();
  ASSERT_EQ(m_Characters.GetPooledCoinCount(), 8u);
  for (int i = 0; i < 9; ++i) m_Characters.SpawnCoins(*At(3, 3));
  EXPECT_EQ(m_Characters.GetPooledCoinCount(), 0u) << "the ninth coins find none and show nothing";
  Run(0.5f);
  EXPECT_EQ(m_Characters.GetPooledCoinCount(), 0u) << "still jumping";
  // Now 1.5 seconds have run in all, past the one second the coins last.
  Run(1.f);
  EXPECT_EQ(m_Characters.GetPooledCoinCount(), 8u) << "done coins should be back in the pool";
}

TEST_F(CharacterEffectsTest, AGroundEffectHoldsThenFadesAndRestartsOnlyOnceOver) {
  m_Fake.AddImage("print.png", 20, 10);
  Quorvane::CSpriteTexture* texture =
      Quorvane::g_System.GetSpriteTextureManager()->GetTexture("print.png", false);
  CMapGroundFX print;
  print.SetSpriteAnimation(texture, nullptr, nullptr);
  // Gives back the test's own reference once the print has been handed the texture.
  if (texture) texture->Release();
  // Held for 1 second, then faded over 0.5.
  print.SetTimes(1.f, 0.5f);
  print.Start();
  auto run = [&](float seconds) {
    for (float t = 0; t < seconds; t += 0.05f) {
      Frame(0.05);
      print.Update(m_Map);
    }
  };
  run(0.9f);
  EXPECT_FLOAT_EQ(print.GetSprite().GetAlpha(), 1.f) << "held at full alpha";
  run(0.35f);
  // After 1.25 seconds the fade is 0.25 / 0.5 = half done. A step of 0.05 changes alpha by 0.1, so
  // the tolerance covers one step more or less.
  EXPECT_NEAR(print.GetSprite().GetAlpha(), 0.5f, 0.11f) << "halfway through the fade";
  print.Start();
  EXPECT_TRUE(print.IsPlaying());
  EXPECT_LT(print.GetSprite().GetAlpha(), 1.f) << "a playing effect does not restart";
  // Brings the total to about 1.75 seconds, past the 1.5 of hold and fade together.
  run(0.5f);
  EXPECT_TRUE(print.IsFinished());
  print.Start();
  EXPECT_FLOAT_EQ(print.GetSprite().GetAlpha(), 1.f) << "a finished effect starts again";
}

}  // namespace
