#pragma once
// The player's options: the two audio switches in the save's "options" chunk, and the game server
// the player opted in to, with the friends' mails already credited, in its "online" chunk.
#include <cstdint>

#include "base/dyn_string.h"

namespace Quorvane {
class CSave;
template <class T>
class TTaggedRecord;
}  // namespace Quorvane

struct SGameOptions {
  uint8_t m_SoundOn = 1;
  uint8_t m_MusicOn = 1;
  // The server given with --server; empty: the game stays offline.
  TDynString<> m_Server;
  // The ids of the friends' mails already credited, oldest first, separated by spaces: a mail the
  // server sends again (its acknowledgement was lost) is never credited twice.
  TDynString<> m_CreditedMail;

  void Serialize(Quorvane::CSave* save) const;
  // Nothing changes when a chunk is missing or of another version.
  void Deserialize(Quorvane::CSave* save);
  // The "options" and "online" chunks, each described once for both directions.
  static const Quorvane::TTaggedRecord<SGameOptions>& Record();
  static const Quorvane::TTaggedRecord<SGameOptions>& OnlineRecord();
};
