/*
 * Stores the player's profile as a tagged chunk and keeps cash and AP within range. One record
 * describes the fields for both saving and loading, so the two directions share the same tags. The
 * currencies stay masked in memory and in the chunk; changes pass through setters that clamp and
 * mask again.
 */
#include "shell/player.h"

#include <cstdint>
#include <string>

#include "base/chunk.h"
#include "base/chunk_parser.h"
#include "base/save.h"
#include "base/save_record.h"
#include "base/system.h"
#include "shell/money.h"

namespace {

// Keeps the currencies from showing as plain numbers to memory scanners; reversible by XOR.
constexpr uint32_t kCurrencyMask = 0x5A17C3E9u;
// The nickname and the online identities: a restore from the server keeps the local ones.
constexpr uint32_t kIdentity = 1;

std::string Unmasked(double stored) {
  return std::to_string(CPlayer::Unmask(static_cast<int32_t>(stored)));
}

}  // namespace

const Quorvane::TTaggedRecord<CPlayer>& CPlayer::Record() {
  using Record = Quorvane::TTaggedRecord<CPlayer>;
  // The masked values themselves are written under "wm" and "sm", so a different kCurrencyMask
  // would misread the cash and AP of existing saves. The kIdentity entries form the group that
  // Deserialize can leave out.
  static const Record record("play", 1, Quorvane::EVersionRule::AnyNonZero,
                             {
                                 {"nick", &CPlayer::m_Nickname, kIdentity},
                                 {"wm", &CPlayer::m_MaskedCash, 0, &Unmasked},
                                 {"sm", &CPlayer::m_MaskedAP, 0, &Unmasked},
                                 {"sc", &CPlayer::m_Score},
                                 {"lk", &CPlayer::m_Flags},
                                 {"savecounter", &CPlayer::m_SaveCounter},
                                 {"savedate", &CPlayer::m_SaveDate, 0, &Quorvane::UtcDateMeaning},
                                 {"sid", &CPlayer::m_ServerId, kIdentity},
                                 Record::Secret({"token", &CPlayer::m_ServerToken, kIdentity}),
                                 Record::Secret({"email", &CPlayer::m_Email, kIdentity}),
                                 {"fbid", &CPlayer::m_SocialId, kIdentity},
                                 Record::Secret({"fbtoken", &CPlayer::m_SocialToken, kIdentity}),
                                 {"googleid", &CPlayer::m_GamesServiceId, kIdentity},
                                 Record::Secret({"googletoken", &CPlayer::m_GamesServiceToken, kIdentity}),
                                 {"friendcode", &CPlayer::m_FriendCode, kIdentity},
                                 {"coppaprmt", &CPlayer::m_CoppaPermit},
                                 {"coppaund", &CPlayer::m_CoppaUnder},
                             });
  return record;
}

// Reads just the flags from raw chunk data, without building a player; no chunk means no park. The
// "lk" tag must match the one Record() gives m_Flags.
bool CPlayer::SaysHasPark(const uint8_t* data, size_t size) {
  const Quorvane::SSaveChunk* chunk =
      Quorvane::FindChunkIn(data, size, Record().Description().GetChunkName());
  if (!chunk) return false;
  Quorvane::CChunkParser parser(chunk, true);
  uint32_t flags = 0;
  Quorvane::ReadTagged(parser, "lk", flags);
  return (flags & kFlagHasPark) != 0;
}

// Zero AP has to be masked too: a raw 0 would unmask to 0x5A17C3E9.
CPlayer::CPlayer() : m_MaskedCash(Mask(kStartCash)), m_MaskedAP(Mask(0)) {}

// XOR with the same mask undoes itself, which is why Unmask just calls this: 5000 (0x1388) becomes
// 0x5A17D061, and a second pass gives 5000 again.
int32_t CPlayer::Mask(int32_t value) {
  return int32_t(uint32_t(value) ^ kCurrencyMask);
}

void CPlayer::AddCash(int64_t delta) {
  SetCash(SaturatingAdd(GetCash(), delta));
}

void CPlayer::AddAP(int64_t delta) {
  SetAP(SaturatingAdd(GetAP(), delta));
}

void CPlayer::Serialize(Quorvane::CSave* save) {
  if (!save) return;
  // A counter read from a save may already stand at its largest value.
  if (m_SaveCounter < INT32_MAX) ++m_SaveCounter;
  // Counter and date change before the write, so the chunk carries this save's own values.
  m_SaveDate = Quorvane::UTCNow();
  Record().Write(*this, *save);
}

void CPlayer::Deserialize(Quorvane::CSave* save) {
  if (!save || !Record().Read(*this, *save, m_TakeIdentityFromSave ? 0 : kIdentity)) return;
  // A stored value outside 0..2^31-1 (an edited save) is brought back into range.
  SetCash(GetCash());
  SetAP(GetAP());
}
