#pragma once
// The one shared 32-bit Mersenne Twister.
#include <cstdint>
#include <random>

namespace platform {

class SharedRandom {
 public:
  explicit SharedRandom(uint32_t seed = 5489u);
  // Closed range; hi < lo answers lo without drawing.
  int Int(int lo, int hi);
  // Half-open range, never returns hi; hi <= lo answers lo.
  float Real(float lo, float hi);
  uint32_t U32();
  void Seed(uint32_t seed);

 private:
  std::mt19937 m_engine;
};

}  // namespace platform
