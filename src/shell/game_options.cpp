/*
 * Saves and restores the player's options through two static field tables, each built on its first
 * call and reused by later saves and loads. A member left out of both tables would still compile,
 * but its value would not survive a restart.
 */
#include "shell/game_options.h"

#include "base/save.h"
#include "base/save_record.h"

const Quorvane::TTaggedRecord<SGameOptions>& SGameOptions::Record() {
  // Raising the 1 under the Exact rule makes Read pass over chunks already saved with 1, so the
  // fields keep the values they hold.
  static const Quorvane::TTaggedRecord<SGameOptions> record("options", 1, Quorvane::EVersionRule::Exact,
                                                            {
                                                                {"mon", &SGameOptions::m_MusicOn},
                                                                {"son", &SGameOptions::m_SoundOn},
                                                            });
  return record;
}

const Quorvane::TTaggedRecord<SGameOptions>& SGameOptions::OnlineRecord() {
  static const Quorvane::TTaggedRecord<SGameOptions> record("online", 1, Quorvane::EVersionRule::Exact,
                                                            {
                                                                {"server", &SGameOptions::m_Server},
                                                                {"credited", &SGameOptions::m_CreditedMail},
                                                            });
  return record;
}

void SGameOptions::Serialize(Quorvane::CSave* save) const {
  if (!save) return;
  Record().Write(*this, *save);
  OnlineRecord().Write(*this, *save);
}

void SGameOptions::Deserialize(Quorvane::CSave* save) {
  if (!save) return;
  Record().Read(*this, *save);
  OnlineRecord().Read(*this, *save);
}
