#pragma once
// The configuration script: per-version and per-market feature switches, kept enciphered in
// "ram://config.dat". Blocks read "version <pattern> { gameConfig(key, value) ... }".
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "base/dyn_string.h"

namespace Quorvane {
class CTokenizer;
}
struct SGameConfig;
struct SVersion;

class CConfigScript {
 public:
  static constexpr const char* kFileName = "ram://config.dat";
  // LoadFromString refuses texts of this many characters or fewer.
  static constexpr size_t kMinScriptLength = 7;

  static CConfigScript* Get();
  static void Destroy();

  // Writes the kept script with its NUL, enciphered; nothing is written for an empty script.
  // False when the write failed.
  bool Serialize() const;
  // Replaces the kept script by the file's text (empty when the file is missing or empty); a
  // damaged file only gives a text that will not parse. False when nothing was read.
  bool Deserialize();
  // Keeps the text (replacing the previous one) only when it is long enough and parses.
  bool LoadFromString(const char* text, SGameConfig& config, const SVersion& version);
  // Runs the kept script on the block; false (and nothing changes) when there is none.
  bool Apply(SGameConfig& config, const SVersion& version) const;
  const TDynString<>& GetScript() const { return m_Script; }

  // Reads every block; with apply clear the text is only checked. Blocks match the build's
  // version and the block's market. The answer is the result of the last block read.
  static bool ParseScript(const char* text, bool apply, SGameConfig& config, const SVersion& version);
  // Reads "(" parameters ")"; an empty parameter before a "," is an empty text. False when the
  // list is malformed.
  static bool GetParameters(Quorvane::CTokenizer& tokens, std::vector<std::string>& parameters);
  // A script switch becomes 1 unless the value starts with "0"; unknown keys are ignored.
  static void fGameConfig(SGameConfig& config, const char* key, const char* value);
  // A script text, cut to 127 bytes; a store link must be a whole https link. Unknown keys are ignored.
  static void fGameConfigString(SGameConfig& config, const char* key, const char* value);

  // Byte i is XORed with key byte (i mod keyLength); empty when any argument is null or 0.
  static std::vector<uint8_t> Encrypt(const uint8_t* bytes, size_t size, const uint8_t* key,
                                      size_t keyLength);
  static std::vector<uint8_t> Decrypt(const uint8_t* bytes, size_t size, const uint8_t* key,
                                      size_t keyLength) {
    return Encrypt(bytes, size, key, keyLength);
  }

 private:
  static bool ReadBlock(Quorvane::CTokenizer& tokens, bool apply, SGameConfig& config);

  TDynString<> m_Script;
  static CConfigScript* s_Instance;
};
