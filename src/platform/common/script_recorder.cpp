#include "platform/common/script_recorder.h"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>

#include "platform/common/run_options.h"

namespace platform {

namespace {

// The shortest text that reads back as the same float, so a replay touches the same pixel.
std::string Number(float value) {
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

}  // namespace

void ScriptRecorder::Line(int64_t frame, const std::string& words) {
  m_script += std::to_string(frame) + " " + words + "\n";
}

void ScriptRecorder::Touch(int64_t frame, TouchPhase phase, int id, float x, float yDown) {
  // A touch the system cancelled ends where it was, as a lifted finger does.
  const char* command = phase == TouchPhase::Began ? "down" : phase == TouchPhase::Moved ? "move" : "up";
  Line(frame, std::string(command) + " " + std::to_string(id) + " " + Number(x) + " " + Number(yDown));
}

void ScriptRecorder::Key(int64_t frame, int code, bool pressed) {
  const std::string name = KeyNameByCode(code);
  // Keys without a script name do nothing in the game (letters reach it as text).
  if (name.empty()) return;
  Line(frame, (pressed ? "press " : "release ") + name);
}

void ScriptRecorder::Wheel(int64_t frame, float notches) {
  Line(frame, "wheel " + Number(notches));
}

void ScriptRecorder::Text(int64_t frame, const std::string& text) {
  // One script line per text: a line break would end it early.
  std::string line;
  for (char c : text)
    if (c != '\n' && c != '\r') line += c;
  if (!line.empty()) Line(frame, "text " + line);
}

void ScriptRecorder::Quit(int64_t frame) {
  Line(frame, "quit");
}

bool ScriptRecorder::Write(const std::string& path, std::string* why) const {
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) {
    if (why) *why = std::strerror(errno);
    return false;
  }
  const bool written = std::fwrite(m_script.data(), 1, m_script.size(), file) == m_script.size();
  const bool closed = std::fclose(file) == 0;
  if (!(written && closed) && why) *why = "the disk refused the write";
  return written && closed;
}

}  // namespace platform
