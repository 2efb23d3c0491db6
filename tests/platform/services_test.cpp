// The main-thread queue and the shared random generator.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "platform/main_thread.h"
#include "platform/random.h"

namespace {

TEST(MainThreadQueue, PostedWhileDrainingRunsNextTime) {
  platform::MainThreadQueue queue;
  std::vector<int> ran;
  // The callback posts to the queue that is running it, so Drain must not hold a plain mutex while
  // it calls out. Running 3 in the same pass would also let a callback that posts itself again
  // keep Drain from ever returning.
  queue.Post([&] {
    ran.push_back(1);
    queue.Post([&] { ran.push_back(3); });
  });
  queue.Post([&] { ran.push_back(2); });
  queue.Drain();
  EXPECT_EQ(ran, (std::vector<int>{1, 2}));
  queue.Drain();
  EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
  queue.Post([&] { ran.push_back(4); });
  queue.Clear();
  queue.Drain();
  EXPECT_EQ(ran.size(), 3u);
}

TEST(MainThreadQueue, PostsFromOtherThreadsAllArrive) {
  platform::MainThreadQueue queue;
  int count = 0;  // touched only by the draining thread
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&] {
      for (int i = 0; i < 500; ++i) queue.Post([&] { ++count; });
    });
  // All threads are joined before the drain, so the 4 * 500 posts are in the queue and the plain
  // counter needs no lock.
  for (auto& t : threads) t.join();
  queue.Drain();
  EXPECT_EQ(count, 2000);
}

TEST(SharedRandom, RangesAndEmptyRanges) {
  platform::SharedRandom random(7);
  // Int includes both ends while Real leaves out the upper one. The fixed seed makes the 2000
  // draws the same on each run.
  bool sawLo = false, sawHi = false;
  for (int i = 0; i < 2000; ++i) {
    int v = random.Int(1, 3);
    ASSERT_GE(v, 1);
    ASSERT_LE(v, 3);
    sawLo |= v == 1, sawHi |= v == 3;
    float r = random.Real(-1, 1);
    ASSERT_GE(r, -1.f);
    ASSERT_LT(r, 1.f);
  }
  EXPECT_TRUE(sawLo && sawHi);
  // Empty ranges answer lo.
  EXPECT_EQ(random.Int(1, 0), 1);
  EXPECT_EQ(random.Int(8, -1), 8);
  EXPECT_EQ(random.Real(2, 2), 2.f);
  EXPECT_EQ(random.Real(3, 1), 3.f);
  // A range one float wide can only give lo.
  float lo = 1.f, hi = std::nextafter(1.f, 2.f);
  for (int i = 0; i < 100; ++i) ASSERT_EQ(random.Real(lo, hi), lo);
}

TEST(SharedRandom, SeedRepeatsTheSequence) {
  platform::SharedRandom a(42), b(1);
  // Seeding again must replace the whole state, so that b forgets its first seed and matches a
  // generator made with 42.
  b.Seed(42);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(a.U32(), b.U32());
}

}  // namespace
