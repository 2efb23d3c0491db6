#include "shell/game_options.h"

#include "base/chunk_parser.h"
#include "base/save.h"

void SGameOptions::Serialize(Quorvane::CSave* save) const {
  if (!save) return;
  Quorvane::CChunkParser chunk("options");
  const int32_t version = 1;
  chunk.Write(&version, sizeof version, "ver");
  chunk.Write(&m_MusicOn, 1, "mon");
  chunk.Write(&m_SoundOn, 1, "son");
  save->AddChunk(chunk.GetChunk(), true);
}

void SGameOptions::Deserialize(Quorvane::CSave* save) {
  if (!save) return;
  const Quorvane::SSaveChunk* stored = save->FindChunk("options");
  if (!stored) return;
  Quorvane::CChunkParser chunk(stored, true);
  if (chunk.S32("ver") != 1) return;
  uint32_t length = 0;
  if (const void* music = chunk.Read(&length, "mon"); music && length >= 1)
    m_MusicOn = *static_cast<const uint8_t*>(music);
  if (const void* sound = chunk.Read(&length, "son"); sound && length >= 1)
    m_SoundOn = *static_cast<const uint8_t*>(sound);
}
