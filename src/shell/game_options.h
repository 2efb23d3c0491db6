#pragma once
// The two audio options, stored in the save's "options" chunk.
#include <cstdint>

namespace Quorvane {
class CSave;
template <class T>
class TTaggedRecord;
}  // namespace Quorvane

struct SGameOptions {
  uint8_t m_SoundOn = 1;
  uint8_t m_MusicOn = 1;

  void Serialize(Quorvane::CSave* save) const;
  // Nothing changes when the chunk is missing or of another version.
  void Deserialize(Quorvane::CSave* save);
  // The "options" chunk, described once for both directions.
  static const Quorvane::TTaggedRecord<SGameOptions>& Record();
};
