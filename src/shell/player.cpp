#include "shell/player.h"

#include <cstring>
#include <string>

#include "base/chunk_parser.h"
#include "base/save.h"
#include "base/system.h"
#include "shell/money.h"

namespace {

// Keeps the currencies from showing as plain numbers to memory scanners; reversible by XOR.
constexpr uint32_t kCurrencyMask = 0x5A17C3E9u;

void WriteText(Quorvane::CChunkParser& chunk, const TDynString<>& text, const char* name) {
  chunk.String(text.GetData(), name);
}

void ReadText(Quorvane::CChunkParser& chunk, TDynString<>& text, const char* name) {
  uint32_t length = 0;
  const char* bytes = static_cast<const char*>(chunk.Read(&length, name));
  if (!bytes) return;
  // Bounded by the entry: a text without its NUL is cut at the entry's end.
  std::string value(bytes, length);
  value.resize(value.find('\0') == std::string::npos ? value.size() : value.find('\0'));
  text = value.c_str();
}

template <typename T>
void ReadValue(Quorvane::CChunkParser& chunk, T& value, const char* name) {
  uint32_t length = 0;
  const void* bytes = chunk.Read(&length, name);
  if (bytes && length >= sizeof(T)) memcpy(&value, bytes, sizeof(T));
}

}  // namespace

CPlayer::CPlayer() : m_MaskedCash(Mask(kStartCash)), m_MaskedAP(Mask(0)) {}

int32_t CPlayer::Mask(int32_t value) { return int32_t(uint32_t(value) ^ kCurrencyMask); }

void CPlayer::AddCash(int64_t delta) { SetCash(SaturatingAdd(GetCash(), delta)); }

void CPlayer::AddAP(int64_t delta) { SetAP(SaturatingAdd(GetAP(), delta)); }

void CPlayer::Serialize(Quorvane::CSave* save) {
  if (!save) return;
  ++m_SaveCounter;
  m_SaveDate = Quorvane::UTCNow();
  Quorvane::CChunkParser chunk("play");
  const int32_t version = 1;
  chunk.Write(&version, sizeof version, "ver");
  WriteText(chunk, m_Nickname, "nick");
  chunk.Write(&m_MaskedCash, sizeof m_MaskedCash, "wm");
  chunk.Write(&m_MaskedAP, sizeof m_MaskedAP, "sm");
  chunk.Write(&m_Score, sizeof m_Score, "sc");
  chunk.Write(&m_Flags, sizeof m_Flags, "lk");
  chunk.Write(&m_SaveCounter, sizeof m_SaveCounter, "savecounter");
  chunk.F64(m_SaveDate, "savedate");
  WriteText(chunk, m_ServerId, "sid");
  WriteText(chunk, m_ServerToken, "token");
  WriteText(chunk, m_Email, "email");
  WriteText(chunk, m_SocialId, "fbid");
  WriteText(chunk, m_SocialToken, "fbtoken");
  WriteText(chunk, m_GamesServiceId, "googleid");
  WriteText(chunk, m_GamesServiceToken, "googletoken");
  WriteText(chunk, m_FriendCode, "friendcode");
  chunk.Write(&m_CoppaPermit, 1, "coppaprmt");
  chunk.Write(&m_CoppaUnder, 1, "coppaund");
  save->AddChunk(chunk.GetChunk(), true);
}

void CPlayer::Deserialize(Quorvane::CSave* save) {
  if (!save) return;
  const Quorvane::SSaveChunk* stored = save->FindChunk("play");
  if (!stored) return;
  Quorvane::CChunkParser chunk(stored, true);
  if (chunk.S32("ver") == 0) return;
  if (m_TakeIdentityFromSave) {
    ReadText(chunk, m_Nickname, "nick");
    ReadText(chunk, m_ServerId, "sid");
    ReadText(chunk, m_ServerToken, "token");
    ReadText(chunk, m_FriendCode, "friendcode");
    ReadText(chunk, m_Email, "email");
    ReadText(chunk, m_SocialId, "fbid");
    ReadText(chunk, m_SocialToken, "fbtoken");
    ReadText(chunk, m_GamesServiceId, "googleid");
    ReadText(chunk, m_GamesServiceToken, "googletoken");
  }
  ReadValue(chunk, m_MaskedCash, "wm");
  ReadValue(chunk, m_MaskedAP, "sm");
  // A stored value outside 0..2^31-1 (an edited save) is brought back into range.
  SetCash(GetCash());
  SetAP(GetAP());
  ReadValue(chunk, m_Score, "sc");
  ReadValue(chunk, m_Flags, "lk");
  ReadValue(chunk, m_SaveDate, "savedate");
  ReadValue(chunk, m_SaveCounter, "savecounter");
  ReadValue(chunk, m_CoppaPermit, "coppaprmt");
  ReadValue(chunk, m_CoppaUnder, "coppaund");
}
