#pragma once
// The player's profile: nickname, cash and AP, profile flags, the online identities and the
// bookkeeping of saves. Stored in the save's "play" chunk.
#include <cstddef>
#include <cstdint>

#include "base/dyn_string.h"

namespace Quorvane {
class CSave;
template <class T>
class TTaggedRecord;
}  // namespace Quorvane

class CPlayer {
 public:
  static constexpr int32_t kStartCash = 5000;
  static constexpr uint32_t kFlagRated = 0x2;
  static constexpr uint32_t kFlagGamesServiceSignedOut = 0x20000;
  static constexpr uint32_t kFlagSocialSignedOut = 0x40000;
  // The player's own park has been saved: from then on a save without the park's chunks has lost them.
  static constexpr uint32_t kFlagHasPark = 0x100000;

  CPlayer();

  void Serialize(Quorvane::CSave* save);
  void Deserialize(Quorvane::CSave* save);
  // The "play" chunk, described once for both directions.
  static const Quorvane::TTaggedRecord<CPlayer>& Record();
  // Whether the profile in that chunk data says the player has a park.
  static bool SaysHasPark(const uint8_t* data, size_t size);

  int32_t GetCash() const { return Unmask(m_MaskedCash); }
  int32_t GetAP() const { return Unmask(m_MaskedAP); }
  void SetCash(int32_t cash) { m_MaskedCash = Mask(cash < 0 ? 0 : cash); }
  void SetAP(int32_t ap) { m_MaskedAP = Mask(ap < 0 ? 0 : ap); }
  // Saturating: the result stays within 0 .. 2^31-1.
  void AddCash(int64_t delta);
  void AddAP(int64_t delta);

  uint32_t m_Flags = kFlagGamesServiceSignedOut | kFlagSocialSignedOut;
  int32_t m_Score = 0;       // "sc": kept with the profile, read by nothing else
  int32_t m_Popularity = 0;  // the own park's, as its simulator last set it; not stored
  TDynString<> m_Nickname;
  TDynString<> m_ServerId, m_ServerToken, m_Email;
  TDynString<> m_SocialId, m_SocialToken;
  TDynString<> m_GamesServiceId, m_GamesServiceToken;
  TDynString<> m_FriendCode;
  // When clear, a load keeps the nickname and every identity in memory (restoring a server save).
  bool m_TakeIdentityFromSave = true;
  double m_SaveDate = 0;
  int32_t m_SaveCounter = 0;
  uint8_t m_CoppaPermit = 0, m_CoppaUnder = 0;

  // The masked form, as held in memory and in the save.
  static int32_t Mask(int32_t value);
  static int32_t Unmask(int32_t masked) { return Mask(masked); }

 private:
  int32_t m_MaskedCash;
  int32_t m_MaskedAP;
};
