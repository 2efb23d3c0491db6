#pragma once
// Channels turn an animation's clock into a value. CChannelLerp holds key frames sorted by time
// and interpolates linearly between the two that enclose the clock.
#include <algorithm>
#include <cstddef>
#include <vector>

#include "base/dyn_string.h"
#include "graphics/anim_channel_values.h"

namespace Quorvane {

class CAnimation;

class IAnimationChannel {
 public:
  virtual void Update(float time, float duration, CAnimation* animation) = 0;

  const TDynString<>& GetName() const { return m_Name; }
  void SetName(const char* name) { m_Name = name; }

 protected:
  // Channels are members of their animation and die with it, never through this interface.
  ~IAnimationChannel() = default;

 private:
  TDynString<> m_Name;
};

template <typename T>
class CChannelLerp : public IAnimationChannel {
 public:
  struct Frame {
    float m_Time = 0;
    T m_Value{};
  };
  struct FrameCompareStruct {
    bool operator()(const Frame& a, const Frame& b) const { return a.m_Time < b.m_Time; }
  };

  CChannelLerp() = default;
  CChannelLerp(const CChannelLerp&) = delete;
  CChannelLerp& operator=(const CChannelLerp&) = delete;

  // Keeps the frames in time order (equal times in the order added); the value restarts at the
  // earliest frame.
  void AddFrame(float time, const T& value) {
    m_Frames.push_back({time, value});
    std::stable_sort(m_Frames.begin(), m_Frames.end(), FrameCompareStruct());
    m_Value = m_Frames.front().m_Value;
  }

  void Update(float time, float duration, CAnimation* animation) override;

  const T& GetValue() const { return m_Value; }
  const std::vector<Frame>& GetFrames() const { return m_Frames; }
  bool HasFrames() const { return !m_Frames.empty(); }

 private:
  std::vector<Frame> m_Frames;
  T m_Value{};
};

template <typename T>
void CChannelLerp<T>::Update(float time, float duration, CAnimation* /*animation*/) {
  if (m_Frames.empty()) return;
  if (time >= m_Frames.back().m_Time) {
    m_Value = m_Frames.back().m_Value;
    return;
  }
  for (size_t i = 0; i + 1 < m_Frames.size(); ++i) {
    const Frame& f = m_Frames[i];
    const Frame& g = m_Frames[i + 1];
    if (!(f.m_Time <= time && time <= g.m_Time)) continue;
    if (time >= g.m_Time) {
      // On a key time the last frame of that time wins: frames of equal time make a jump, and
      // interpolating across it would divide by zero.
      size_t last = i + 1;
      while (last + 1 < m_Frames.size() && m_Frames[last + 1].m_Time <= time) ++last;
      m_Value = m_Frames[last].m_Value;
      return;
    }
    const float s = (time - f.m_Time) / (g.m_Time - f.m_Time);
    m_Value = Lerp(f.m_Value, g.m_Value, s);
    return;
  }
  // Before the first frame the value stays as it was, unless the clock is already past the end.
  if (time >= duration) m_Value = m_Frames.back().m_Value;
}

extern template class CChannelLerp<Vec2f>;
extern template class CChannelLerp<Vec4f>;

}  // namespace Quorvane
