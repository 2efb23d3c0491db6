#pragma once
// The timeline an end-to-end driver plays: the park's actions at frames, and the script of
// touches, keys and screenshots the engine plays at frames (both count frames as the engine does,
// from 1). Each driver's plan adds the input it speaks on top of it.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/common/run_options.h"

namespace e2e {

class CTimeline {
 public:
  explicit CTimeline(std::filesystem::path shots) : m_Shots(std::move(shots)) {}

  // An action of this frame, run before the game's frame; the next step comes `frames` later.
  void Do(std::function<void()> action, int frames = 2) {
    m_Actions.emplace(m_Now, std::move(action));
    m_Now += frames;
  }
  void Wait(int frames) { m_Now += frames; }
  void Quit() {
    platform::ScriptEvent e;
    e.frame = m_Now, e.kind = platform::ScriptEvent::Kind::Quit;
    m_Script.push_back(e);
  }

  // A screenshot of this frame into the shots' folder under that file name.
  void Screenshot(const std::string& file) {
    platform::ScriptEvent e;
    e.frame = m_Now, e.kind = platform::ScriptEvent::Kind::Screenshot, e.text = (m_Shots / file).string();
    m_Script.push_back(e);
    m_Files.push_back(e.text);
    m_Now += 2;
  }

  int64_t Now() const { return m_Now; }
  const std::vector<platform::ScriptEvent>& Script() const { return m_Script; }
  // The screenshots the script takes.
  const std::vector<std::string>& Files() const { return m_Files; }
  // The actions due at the frame, taken from the timeline.
  std::vector<std::function<void()>> Due(int64_t frame) {
    std::vector<std::function<void()>> due;
    auto range = m_Actions.equal_range(frame);
    for (auto it = range.first; it != range.second; ++it) due.push_back(std::move(it->second));
    m_Actions.erase(range.first, range.second);
    return due;
  }
  bool Done() const { return m_Actions.empty(); }

 protected:
  std::filesystem::path m_Shots;
  int64_t m_Now = 10;
  std::vector<platform::ScriptEvent> m_Script;
  std::vector<std::string> m_Files;

 private:
  std::multimap<int64_t, std::function<void()>> m_Actions;
};

}  // namespace e2e
