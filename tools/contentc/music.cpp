/*
 * Reads a tune file into a flat list of voices with start times and lengths in milliseconds.
 * ReadTune checks the file's shape with the ITX readers, then walks its attributes in order,
 * turning each track's notes into voices through TrackWave and NoteHz. The tempo in force is
 * carried along the walk, so it shapes the tracks that follow it.
 */
#include "music.h"

#include <cmath>
#include <sstream>

#include "itx.h"

namespace contentc {

namespace {

// Each note rises quickly and then fades over its length, like a plucked or struck string.
constexpr double kAttackMs = 8;

Wave TrackWave(const ItxToken& token, const fs::path& file) {
  if (token.text == "sine") return Wave::kSine;
  if (token.text == "square") return Wave::kSquare;
  if (token.text == "triangle") return Wave::kTriangle;
  if (token.text == "noise") return Wave::kNoise;
  Fail(file, "line " + std::to_string(token.line) + ": unknown wave " + token.text);
}

}  // namespace

double NoteHz(const std::string& name) {
  static const int kSemitones[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
  if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') return 0;
  int semitone = kSemitones[name[0] - 'A'];
  size_t at = 1;
  if (name[at] == '#')
    ++semitone, ++at;
  else if (name[at] == 'b')
    --semitone, ++at;
  if (at + 1 != name.size() || name[at] < '0' || name[at] > '8') return 0;
  const int octave = name[at] - '0';
  // Semitones from A4, which is 440 Hz. "C#5" is 12 + 1 - 9 = 4, about 554.4 Hz; "Cb4" has
  // semitone -1 and lands on B3.
  const int fromA4 = (octave - 4) * 12 + semitone - 9;
  return 440.0 * std::pow(2.0, fromA4 / 12.0);
}

std::vector<Voice> ReadTune(const fs::path& file) {
  const std::vector<ItxToken> tokens = TokenizeItx(ReadText(file), file);
  if (CheckItxFile(tokens, file) != "CMusicTune") Fail(file, "a tune must be a CMusicTune");
  double beatMs = 500;
  std::vector<Voice> voices;
  // Skips the class name and "{"; the loop stops before the final "}".
  size_t i = 2;
  while (i < tokens.size() - 1) {
    const ItxToken& key = tokens[i++];
    const std::string where = "line " + std::to_string(key.line) + ": ";
    if (key.text == "tempo") {
      const double bpm = ItxNumber(tokens[i++], file);
      if (bpm < 20 || bpm > 400) Fail(file, where + "tempo is beats per minute, 20 to 400");
      beatMs = 60000 / bpm;
    } else if (key.text == "track") {
      const auto v = ReadItxList(tokens, i, file);
      if (v.size() != 3) Fail(file, where + "track is {wave, volume %, \"NOTE:BEATS ...\"}");
      const Wave wave = TrackWave(v[0], file);
      const double volume = ItxNumber(v[1], file);
      std::istringstream notes(v[2].text);
      double at = 0;
      for (std::string note; notes >> note;) {
        const size_t colon = note.find(':');
        // A missing length is one beat. atof gives 0 for text that is no number, which the check
        // below refuses.
        const double beats = colon == std::string::npos ? 1 : std::atof(note.c_str() + colon + 1);
        const std::string pitch = note.substr(0, colon);
        if (beats <= 0) Fail(file, where + "note " + note + " needs a positive length in beats");
        // A rest adds no voice but still moves time on: at 500 ms a beat, in "A4:2 R C5" the C5
        // starts at 1500 ms.
        if (pitch != "R") {
          const double hz = NoteHz(pitch);
          if (hz <= 0) Fail(file, where + "unknown note " + note + " (A4, C#5, Bb3 or R for a rest)");
          voices.push_back({wave, hz, hz, at * beatMs, beats * beatMs, kAttackMs, volume});
        }
        at += beats;
      }
    } else {
      Fail(file, where + "unknown attribute " + key.text);
    }
  }
  if (voices.empty()) Fail(file, "a tune needs at least one note");
  return voices;
}

}  // namespace contentc
