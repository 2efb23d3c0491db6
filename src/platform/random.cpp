#include "platform/random.h"

#include <cmath>

namespace platform {

SharedRandom::SharedRandom(uint32_t seed) : m_engine(seed) {}

int SharedRandom::Int(int lo, int hi) {
  // Empty ranges are reachable from data (a ground with a single variant); they answer lo.
  if (hi < lo) return lo;
  return std::uniform_int_distribution<int>(lo, hi)(m_engine);
}

float SharedRandom::Real(float lo, float hi) {
  if (!(hi > lo)) return lo;
  float r = std::uniform_real_distribution<float>(lo, hi)(m_engine);
  // The float distribution can round up to hi itself.
  if (r >= hi) r = std::nextafter(hi, lo);
  return r;
}

uint32_t SharedRandom::U32() {
  return static_cast<uint32_t>(m_engine());
}

void SharedRandom::Seed(uint32_t seed) {
  m_engine.seed(seed);
}

}  // namespace platform
