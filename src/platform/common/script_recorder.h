#pragma once
// Writes the input a run receives as a script in the syntax --script reads, so that a run under
// --fixed-step and a seed can be played again frame for frame.
#include <cstdint>
#include <string>

#include "platform/input.h"

namespace platform {

class ScriptRecorder {
 public:
  // frame: the frame the input is delivered in, as the script numbers it.
  void Touch(int64_t frame, TouchPhase phase, int id, float x, float yDown);
  void Key(int64_t frame, int code, bool pressed);
  // notches: positive = up, as the script's "wheel" takes them.
  void Wheel(int64_t frame, float notches);
  void Text(int64_t frame, const std::string& text);
  void Quit(int64_t frame);

  const std::string& Script() const { return m_script; }
  // Answers false, with why, when the file cannot be written whole.
  bool Write(const std::string& path, std::string* why) const;

 private:
  void Line(int64_t frame, const std::string& words);

  std::string m_script = "# Recorded input: replay with --script under --fixed-step and the same --seed\n";
};

}  // namespace platform
