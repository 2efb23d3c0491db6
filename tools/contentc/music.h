#pragma once
// Short tunes ("music/<name>.tune"): a tempo and a few tracks of notes, played by the same voices
// as the sound effects and written as a WAV at the package root, where the game plays music from.
#include <string>
#include <vector>

#include "common.h"
#include "synth.h"

namespace contentc {

// Every note of every track as one voice; fails naming the line of a bad note or attribute.
std::vector<Voice> ReadTune(const fs::path& file);
// The pitch of a note name such as "A4" (440 Hz), "C#5" or "Bb3"; 0 for anything else.
double NoteHz(const std::string& name);

}  // namespace contentc
