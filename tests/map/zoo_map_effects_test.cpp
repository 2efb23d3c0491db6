/*
 * Spawns one coin payment on tile (10, 10), then searches the map's drawables for running coins,
 * which must number exactly one and not be finished yet.
 */
#include <gtest/gtest.h>

#include "map/drawables/map_coins.h"
#include "objects/park_characters.h"
#include "zoo_map_fixture.h"

namespace {

using ZooMapEffectsTest = zoo_test::ZooMapFixture;

TEST_F(ZooMapEffectsTest, ThePaidCoinsOfAWatchedPenJumpWithAnEffect) {
  m_Map.GetCharacters().BuildPools();
  m_Map.GetCharacters().SpawnCoins(*m_Map.GetGrid().GetElementAt(10, 10));
  int running = 0;
  for (CMapDrawable* drawable : m_Map.GetObjectDrawables()) {
    auto* coins = dynamic_cast<CMapCoins*>(drawable);
    // Other drawables and idle coins are skipped, so the count covers running coins alone.
    if (!coins || !coins->IsRunning()) continue;
    ++running;
    EXPECT_FALSE(coins->IsDone())
        << "the park's coins should have a coins effect, or they end the moment they start";
  }
  EXPECT_EQ(running, 1) << "one pooled coins drawable runs for the payment";
}

}  // namespace
