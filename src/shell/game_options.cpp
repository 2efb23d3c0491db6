/*
 * Saves and loads the two audio options through one shared table of tags and fields, so both
 * directions stay in step.
 */
#include "shell/game_options.h"

#include "base/save.h"
#include "base/save_record.h"

const Quorvane::TTaggedRecord<SGameOptions>& SGameOptions::Record() {
  // Built on the first call and then reused. Renaming a tag would lose that option in existing
  // saves.
  static const Quorvane::TTaggedRecord<SGameOptions> record("options", 1, Quorvane::EVersionRule::Exact,
                                                            {
                                                                {"mon", &SGameOptions::m_MusicOn},
                                                                {"son", &SGameOptions::m_SoundOn},
                                                            });
  return record;
}

void SGameOptions::Serialize(Quorvane::CSave* save) const {
  if (save) Record().Write(*this, *save);
}

void SGameOptions::Deserialize(Quorvane::CSave* save) {
  if (save) Record().Read(*this, *save);
}
