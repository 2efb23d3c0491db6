/*
 * Keeps one script text, moves it to and from an XOR-enciphered file, and runs it on a game
 * configuration. LoadFromString and Apply share one parser: the first only checks the text and
 * keeps it, the second carries out the assignments. A newly loaded script therefore changes no
 * setting until Apply is called, and it reaches the file only through Serialize.
 */
#include "shell/config/config_script.h"

#include <cstring>
#include <optional>

#include "base/file_utils.h"
#include "base/tokenizer.h"
#include "platform/platform.h"
#include "shell/config/game_config.h"
#include "shell/config/store_link.h"
#include "shell/config/text_compare.h"
#include "shell/config/version_pattern.h"

namespace {

// The key of config.dat is a build setting; files written with the default stay readable as long
// as a build keeps it.
#ifdef MENAGERIE_CONFIG_KEY
constexpr char kConfigKey[] = MENAGERIE_CONFIG_KEY;
#else
constexpr char kConfigKey[] = "mN7zQ2aK";
#endif
static_assert(sizeof(kConfigKey) == 9, "the key of config.dat is 8 bytes");

// The array's size counts the closing NUL, which must not take part in the cipher: 9 - 1 = 8.
constexpr size_t kKeyLength = sizeof(kConfigKey) - 1;
const uint8_t* Key() {
  return reinterpret_cast<const uint8_t*>(kConfigKey);
}

// Line breaks end tokens too: the tokenizer always treats them as delimiters.
constexpr char kDelimiters[] = " \n\t";

// A null token, meaning the end of the text, equals nothing, so a script that breaks off fails
// whichever check comes next.
bool Is(const char* token, const char* text) {
  return token && std::strcmp(token, text) == 0;
}

}  // namespace

CConfigScript* CConfigScript::s_Instance = nullptr;

// Made on first use. After Destroy, pointers from earlier calls are dead and the next Get starts
// with an empty script.
CConfigScript* CConfigScript::Get() {
  if (!s_Instance) s_Instance = new CConfigScript();
  return s_Instance;
}

void CConfigScript::Destroy() {
  delete s_Instance;
  s_Instance = nullptr;
}

bool CConfigScript::Serialize() const {
  // Counts as success and leaves a file written earlier as it is.
  if (m_Script.IsEmpty()) return true;
  const std::vector<uint8_t> bytes = Encrypt(reinterpret_cast<const uint8_t*>(m_Script.GetData()),
                                             m_Script.GetLength() + 1, Key(), kKeyLength);
  Quorvane::MemoryFile* file = Quorvane::CFileUtils::Open(kFileName, "wb");
  if (!file) return false;
  const bool written = Quorvane::CFileUtils::Write(bytes.data(), bytes.size(), file) == bytes.size();
  // Close stands first so that the file is closed even after a short write.
  return Quorvane::CFileUtils::Close(file) && written;
}

bool CConfigScript::Deserialize() {
  // Emptied before anything can fail, so a failed read never leaves the former script in place.
  m_Script = "";
  Quorvane::MemoryFile* file =
      Quorvane::CFileUtils::Open(kFileName, "rb", Quorvane::CFileUtils::kMaxConfigBytes);
  if (!file) return false;
  std::vector<uint8_t> bytes(Quorvane::CFileUtils::GetSize(file));
  // Cuts the buffer to what was really read, so a short read is not filled up with zeros.
  bytes.resize(Quorvane::CFileUtils::Read(bytes.data(), bytes.size(), file));
  Quorvane::CFileUtils::Close(file);
  if (bytes.empty()) return false;
  bytes = Decrypt(bytes.data(), bytes.size(), Key(), kKeyLength);
  // The text ends at the first NUL inside the file, or with the file when it has none.
  const void* nul = std::memchr(bytes.data(), 0, bytes.size());
  const size_t length = nul ? static_cast<const uint8_t*>(nul) - bytes.data() : bytes.size();
  m_Script = std::string(reinterpret_cast<const char*>(bytes.data()), length).c_str();
  return true;
}

bool CConfigScript::LoadFromString(const char* text, SGameConfig& config, const SVersion& version) {
  if (!text || std::strlen(text) <= kMinScriptLength) return false;
  // Checked with apply off before the assignment, so a refused text leaves the previous script
  // untouched.
  if (!ParseScript(text, false, config, version)) return false;
  m_Script = text;
  return true;
}

bool CConfigScript::Apply(SGameConfig& config, const SVersion& version) const {
  return !m_Script.IsEmpty() && ParseScript(m_Script.GetData(), true, config, version);
}

// Jumps from one "version" to the next and ignores what stands between blocks. A block whose
// pattern is unreadable or does not match is skipped up to its "}" and counts as good, without its
// content being checked. A text with no block at all fails. When applying, assignments made before
// a malformed spot remain.
bool CConfigScript::ParseScript(const char* text, bool apply, SGameConfig& config, const SVersion& version) {
  if (!text) return false;
  Quorvane::CTokenizer tokens(text, kDelimiters);
  bool lastBlockOk = false;
  while (tokens.FindToken("version")) {
    const char* patternText = tokens.GetToken();
    if (!patternText) return false;
    SVersionPattern pattern;
    const bool usable = ParseVersionPattern(patternText, pattern);
    if (!Is(tokens.GetToken(), "{")) return false;
    if (usable && PatternMatches(pattern, version, config.m_Market)) {
      lastBlockOk = ReadBlock(tokens, apply, config);
    } else {
      if (!tokens.FindToken("}")) return false;
      lastBlockOk = true;
    }
  }
  return lastBlockOk;
}

bool CConfigScript::ReadBlock(Quorvane::CTokenizer& tokens, bool apply, SGameConfig& config) {
  for (;;) {
    const char* word = tokens.GetToken();
    if (!word) return false;  // the text ends inside the block
    if (Is(word, "}")) return true;
    const bool isSwitch = EqualsNoCase(word, "gameConfig");
    if (!isSwitch && !EqualsNoCase(word, "gameConfigString")) return false;
    std::vector<std::string> parameters;
    if (!GetParameters(tokens, parameters)) return false;
    // Any other count ends the block without failing it.
    if (parameters.size() != 2) return true;
    // The check run stops here, after the syntax of the call has been read but before its key is
    // looked up, so unknown keys do not fail a script.
    if (!apply) continue;
    if (isSwitch)
      fGameConfig(config, parameters[0].c_str(), parameters[1].c_str());
    else
      fGameConfigString(config, parameters[0].c_str(), parameters[1].c_str());
  }
}

// Here current is the value waiting for its "," or ")". "(a,1)" gives two parameters and "(,1)" an
// empty one and "1", but "(a,)" gives just "a", because nothing waits when the list closes.
bool CConfigScript::GetParameters(Quorvane::CTokenizer& tokens, std::vector<std::string>& parameters) {
  parameters.clear();
  if (!Is(tokens.GetToken(), "(")) return false;
  std::optional<std::string> current;
  for (;;) {
    const char* token = tokens.GetToken();
    if (!token) return false;
    if (Is(token, ")")) {
      if (current) parameters.push_back(*current);
      return true;
    }
    if (Is(token, ",")) {
      parameters.push_back(current.value_or(""));
      current.reset();
      continue;
    }
    // Another special, or two values without a comma between them.
    if (Is(token, "(") || Is(token, "{") || Is(token, "}") || Is(token, "=") || current) return false;
    current = token;
  }
}

void CConfigScript::fGameConfig(SGameConfig& config, const char* key, const char* value) {
  if (!key || !value) return;
  if (const SConfigSwitchKey* entry = FindConfigSwitch(key, CONFIG_FROM_SCRIPT))
    config.*entry->member = value[0] == '0' ? 0 : 1;
}

void CConfigScript::fGameConfigString(SGameConfig& config, const char* key, const char* value) {
  if (!key || !value) return;
  const SConfigTextKey* entry = FindConfigText(key, CONFIG_FROM_SCRIPT);
  if (!entry) return;
  // Compares the member rather than the key's spelling. A refused link leaves the former one in
  // the configuration.
  if (entry->member == &SGameConfig::m_StoreUrl) {
    // The link is opened later: a cut link or another scheme would open something else.
    if (std::strlen(value) >= SGameConfig::kTextSize || !IsSafeStoreUrl(value)) {
      if (platform::ISystemUI* ui = platform::P().ui) ui->Log("Configuration script: store link refused");
      return;
    }
  }
  SetConfigText(config.*entry->member, value);
}

// Applying it twice with the same key restores the bytes, which is why Decrypt just calls it. With
// 8 key bytes, byte 9 uses key byte 1. A byte equal to its key byte becomes 0, so the result must
// be handled by its size and not as a C string.
std::vector<uint8_t> CConfigScript::Encrypt(const uint8_t* bytes, size_t size, const uint8_t* key,
                                            size_t keyLength) {
  if (!bytes || !size || !key || !keyLength) return {};
  std::vector<uint8_t> out(bytes, bytes + size);
  for (size_t i = 0; i < size; ++i) out[i] ^= key[i % keyLength];
  return out;
}
