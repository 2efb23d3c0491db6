/*
 * Covers the small language of CConfigScript: blocks headed by "version" and a pattern, whose
 * statements set switches and texts in an SGameConfig. The first tests hand texts to ParseScript
 * through ScriptRun and look at two separate things, whether the text parsed and which fields
 * changed. ConfigScriptStoreTest follows a script that is kept: LoadFromString checks and stores
 * it, Apply runs it, and Serialize and Deserialize take it through an enciphered file. The last
 * test checks the cipher alone.
 */
#include "shell/config/config_script.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "base/file_utils.h"
#include "base/tokenizer.h"
#include "shell/config/game_config.h"
#include "shell/version.h"
#include "support/fake_platform.h"

namespace {

// Fills the text and the three numbers from the same values, so the two forms of the version
// cannot disagree.
SVersion Build(int major, int minor, int patch) {
  SVersion version;
  version.text = std::to_string(major) + "." + std::to_string(minor) + "." + std::to_string(patch);
  version.major = major, version.minor = minor, version.patch = patch;
  return version;
}

SGameConfig Market(const char* market) {
  SGameConfig config;
  SetConfigText(config.m_Market, market);
  return config;
}

// Build 2.0.3 for googleplay, as the game would be configured.
struct ScriptRun {
  SGameConfig config = Market("googleplay");
  SVersion version = Build(2, 0, 3);
  // Changes config in place, so cases that must not influence each other each need a ScriptRun of
  // their own. With apply false the text is only checked.
  bool Parse(const std::string& text, bool apply = true) {
    return CConfigScript::ParseScript(text.c_str(), apply, config, version);
  }
};

TEST(ConfigScript, VersionPatterns) {
  // Numbers are compared place by place, and a star ends the comparison: "*.7.9" applies to 2.0.3
  // although 7 and 9 do not match. Without a star, absent places count as 0, so "2.0" means 2.0.0.
  // A market after "|" must match as well, ignoring case. 99999999999 is beyond a 32-bit int and
  // must not wrap round to some valid number.
  struct Case {
    const char* pattern;
    bool applies;
  } cases[] = {
      {"2.0.3", true},
      {"2.0.*", true},
      {"2.*", true},
      {"*", true},
      {"*.7.9", true},
      {"2.0.3|GooglePlay", true},
      {"2.*|googleplay", true},
      {"2.0", false},  // the absent patch is 0
      {"2", false},
      {"2.0.3|ws", false},
      {"1.*", false},
      {"3.*", false},
      {"2.1.*", false},
      // Patterns that are not used.
      {"2..3", false},
      {".2.0", false},
      {"2.0.", false},
      {"2.0.3.0", false},
      {"2.x.3", false},
      {"2.0.3|", false},
      {"|googleplay", false},
      {"99999999999.0.3", false},
  };
  for (const Case& c : cases) {
    // The parse succeeds for every pattern, even a malformed one: such a block is skipped like one
    // for another version. Only the switch tells whether it applied.
    ScriptRun run;
    EXPECT_TRUE(run.Parse(std::string("version ") + c.pattern + " { gameConfig(enable_gmg, 1) }"))
        << c.pattern;
    EXPECT_EQ(run.config.m_EnableGmg, c.applies ? 1 : 0) << c.pattern;
  }
}

TEST(ConfigScript, GameConfigValues) {
  // A value that begins with the digit 0 switches off, "0.5" included; the others switch on, even
  // the empty text and "-0". The starting value is always the opposite of the expected one, so a
  // statement that did nothing would fail.
  struct Case {
    const char* value;
    int32_t before, after;
  } cases[] = {
      {"0", 1, 0}, {"00", 1, 0}, {"0.5", 1, 0}, {"\"\"", 0, 1}, {"1", 0, 1}, {"yes", 0, 1}, {"-0", 0, 1},
  };
  for (const Case& c : cases) {
    ScriptRun run;
    run.config.m_EnableRater = c.before;
    run.Parse(std::string("version * { gameConfig(enable_rater, ") + c.value + ") }");
    EXPECT_EQ(run.config.m_EnableRater, c.after) << c.value;
  }
}

TEST(ConfigScript, KeysAndStatementWordsIgnoreCase) {
  ScriptRun run;
  EXPECT_TRUE(
      run.Parse("version * {\n"
                "  GAMECONFIG(Enable_Chartboost, 1)\n"
                "  gameconfigstring(TAPJOY_KEY, \"k, with {specials}\")\n"
                "  gameConfig(enable_appodeal_rewarded, 1)   ; read from customize.dat only\n"
                "  gameConfig(no_such_switch, 1)\n"
                "  gameConfigString(market, ws)               # not settable by the script\n"
                "}"));
  // The parse succeeded although three of the statements name keys the script cannot set: such
  // keys are passed over, and the statements around them still count.
  EXPECT_EQ(run.config.m_EnableChartboost, 1);
  // Inside quotes the comma and the braces are plain text and do not end the parameter or the
  // block.
  EXPECT_STREQ(run.config.m_TapjoyKey, "k, with {specials}");
  EXPECT_EQ(run.config.m_EnableAppodealRewarded, 0);
  EXPECT_STREQ(run.config.m_Market, "googleplay");
}

TEST(ConfigScript, GameConfigStringCutsAndChecksTheStoreLink) {
  ScriptRun run;
  const std::string longValue(200, 'v');
  ASSERT_TRUE(run.Parse("version * { gameConfigString(ga_tracker, " + longValue + ") }"));
  // An ordinary text that is too long is cut: of the 200 characters the first 127 stay.
  EXPECT_EQ(std::string(run.config.m_GaTracker), longValue.substr(0, 127));

  struct Case {
    const char* url;
    bool kept;
  } cases[] = {
      {"https://example.invalid/park?id=1", true},
      {"HTTPS://example.invalid/", true},
      {"http://example.invalid/", false},
      {"javascript:alert(1)", false},
      {"file:///etc/passwd", false},
      {"intent://scan/#Intent;end", false},
      {"market://details?id=x", false},
      {"https://", false},
  };
  for (const Case& c : cases) {
    ScriptRun link;
    // A link set beforehand shows that a refused one leaves the field alone and does not empty it.
    SetConfigText(link.config.m_StoreUrl, "https://before.example/");
    link.Parse(std::string("version * { gameConfigString(store_url, \"") + c.url + "\") }");
    // The scheme is compared without regard to case, but the link is stored as written, so
    // "HTTPS:" stays in capitals.
    EXPECT_STREQ(link.config.m_StoreUrl, c.kept ? c.url : "https://before.example/") << c.url;
  }
  // A link that would have to be cut is refused whole.
  ScriptRun tooLong;
  // The 24 characters of the address and the 200 after it make 224, well over the 127 that fit.
  tooLong.Parse("version * { gameConfigString(store_url, \"https://example.invalid/" + longValue + "\") }");
  EXPECT_STREQ(tooLong.config.m_StoreUrl, "");
}

TEST(ConfigScript, ParameterCounts) {
  ScriptRun run;
  // An empty parameter before "," counts: ("", x) has two parameters and is applied (and ignored
  // for its unknown key), so the block goes on.
  EXPECT_TRUE(run.Parse("version * { gameConfig(, 1) gameConfig(enable_gmg, 1) }"));
  EXPECT_EQ(run.config.m_EnableGmg, 1);

  std::vector<std::string> parameters;
  // Read piece by piece: nothing before the first comma gives "", then comes "b", nothing between
  // the two commas gives "", and the quoted empty text gives the fourth.
  Quorvane::CTokenizer tokens("( , b,, \"\" )", " \n\t");
  ASSERT_TRUE(CConfigScript::GetParameters(tokens, parameters));
  EXPECT_EQ(parameters, (std::vector<std::string>{"", "b", "", ""}));

  // Another count ends the block silently: what follows in it is not read, the block does not fail.
  for (const char* statement : {"gameConfig()", "gameConfig(enable_gmg)", "gameConfig(enable_gmg, 1, 2)",
                                "gameConfig(enable_gmg,)"}) {
    // "(enable_gmg,)" belongs in this list because nothing before ")" is not counted, unlike
    // nothing before ",": it has one parameter, not two.
    ScriptRun silent;
    EXPECT_TRUE(silent.Parse(std::string("version * { ") + statement + " gameConfig(enable_rater, 1) }"))
        << statement;
    // The second statement is valid by itself; the switch stays 0 because reading of the block
    // stopped before it.
    EXPECT_EQ(silent.config.m_EnableRater, 0) << statement;
  }
}

TEST(ConfigScript, StructureAndFailures) {
  // A block that does not apply still needs its closing brace, though its content may be anything.
  // An unknown statement word fails the block, whereas an unknown key does not. Text outside the
  // blocks is passed over, but a text with no block at all fails.
  struct Case {
    const char* text;
    bool ok;
  } cases[] = {
      {"", false},
      {"gameConfig(enable_gmg, 1)", false},  // no block at all
      {"version", false},
      {"version *", false},
      {"version * gameConfig(enable_gmg, 1) }", false},
      {"version 1.* { never closed", false},
      {"version * { gameConfig(enable_gmg, 1)", false},
      {"version * { setConfig(enable_gmg, 1) }", false},
      {"version * { gameConfig enable_gmg }", false},
      {"version * { gameConfig(enable_gmg 1) }", false},
      {"version * { gameConfig(enable_gmg, 1 }", false},
      {"version * { gameConfig(enable_gmg = 1) }", false},
      {"version * { }", true},
      {"version 1.* { anything ( at all }", true},  // a block that does not apply is not read
      {"intro text version * { } trailing text", true},
      // The answer is the last block's.
      {"version * { bad } version * { gameConfig(enable_gmg, 1) }", true},
      {"version * { gameConfig(enable_gmg, 1) } version * { bad }", false},
      {"version * { bad } version 1.* { }", true},
  };
  for (const Case& c : cases) {
    ScriptRun run;
    EXPECT_EQ(run.Parse(c.text), c.ok) << c.text;
  }
  // A failing block after a good one: what the good one set stays set.
  ScriptRun run;
  // There is no rollback, so a false answer does not mean that the configuration is unchanged.
  run.Parse("version * { gameConfig(enable_gmg, 1) } version * { bad }");
  EXPECT_EQ(run.config.m_EnableGmg, 1);
  EXPECT_FALSE(CConfigScript::ParseScript(nullptr, true, run.config, run.version));
}

TEST(ConfigScript, CommentsAndLineBreaksSeparateTokens) {
  ScriptRun run;
  EXPECT_TRUE(
      run.Parse("# version * { gameConfig(enable_rater, 1) }\n"
                "version\t2.0.*\r\n{\n"
                "  gameConfig(enable_gmg,1);comment\n"
                "  gameConfig(enable_gplus,\n1)\n"
                "}\n"));
  // The "#" hides a whole valid block on the first line; had it been read, this switch would be 1.
  EXPECT_EQ(run.config.m_EnableRater, 0);
  // The semicolon follows the bracket directly and still starts a comment, which ends with its
  // line, so the next statement is read.
  EXPECT_EQ(run.config.m_EnableGmg, 1);
  EXPECT_EQ(run.config.m_EnableGplus, 1);
}

TEST(ConfigScript, CheckingDoesNotApply) {
  ScriptRun run;
  // Both statements are valid, so the answer is true, yet neither field may change.
  EXPECT_TRUE(run.Parse("version * { gameConfig(enable_gmg, 1) gameConfigString(ga_tracker, t) }", false));
  EXPECT_EQ(run.config.m_EnableGmg, 0);
  EXPECT_STREQ(run.config.m_GaTracker, "");
}

class ConfigScriptStoreTest : public ::testing::Test {
 protected:
  void TearDown() override {
    // Get hands out one shared object. Destroying it keeps a script from reaching the next test;
    // the file utilities are then shut while the fake platform still exists.
    CConfigScript::Destroy();
    Quorvane::CFileUtils::Shut();
  }
  std::string FilePath() { return fake.Files().WritableDir() + "config.dat"; }
  // Gives the bytes as they lie in the file, still enciphered.
  std::string Raw() { return fake.ReadText(FilePath()); }

  testing_support::FakePlatform fake;
  ScriptRun run;
  const std::string script = "version * {\n gameConfig(enable_gmg, 1)\n gameConfigString(ga_tracker, t)\n}";
};

TEST_F(ConfigScriptStoreTest, LoadFromStringKeepsOnlyScriptsThatParse) {
  CConfigScript* config = CConfigScript::Get();
  // With no script kept, Apply reports failure instead of counting the empty text as a success.
  EXPECT_FALSE(config->Apply(run.config, run.version));  // nothing kept yet
  EXPECT_FALSE(config->LoadFromString(nullptr, run.config, run.version));
  EXPECT_FALSE(config->LoadFromString("", run.config, run.version));
  ASSERT_TRUE(config->LoadFromString(script.c_str(), run.config, run.version));
  EXPECT_EQ(run.config.m_EnableGmg, 0);  // kept, not applied

  // Seven characters are refused before parsing; a longer text that fails keeps the previous one.
  EXPECT_FALSE(config->LoadFromString("version", run.config, run.version));
  EXPECT_FALSE(config->LoadFromString("version * { bad }", run.config, run.version));
  // Neither refusal may have replaced the stored text, so it is still the first script.
  EXPECT_STREQ(config->GetScript().GetData(), script.c_str());

  EXPECT_TRUE(config->Apply(run.config, run.version));
  EXPECT_EQ(run.config.m_EnableGmg, 1);
  EXPECT_STREQ(run.config.m_GaTracker, "t");
}

TEST_F(ConfigScriptStoreTest, SerializeRoundTripsEnciphered) {
  CConfigScript::Get()->Serialize();  // an empty script writes nothing
  // Also makes sure that the file found later comes from the second Serialize.
  EXPECT_FALSE(Quorvane::CFileUtils::Exists(CConfigScript::kFileName));

  ASSERT_TRUE(CConfigScript::Get()->LoadFromString(script.c_str(), run.config, run.version));
  ASSERT_TRUE(CConfigScript::Get()->Serialize());
  const std::string raw = Raw();
  ASSERT_EQ(raw.size(), script.size() + 1);  // the text and its NUL
  // The first word of the script must not be readable in the file.
  EXPECT_EQ(raw.find("version"), std::string::npos);
  // XOR with an 8-byte key: the key stream repeats every 8 bytes.
  const std::string plain = script + '\0';
  // Plain text XOR cipher text gives back the key byte, so positions 8 apart must agree. This
  // checks the cipher without the test knowing the key.
  for (size_t i = 0; i + 8 < raw.size(); ++i) EXPECT_EQ(raw[i] ^ plain[i], raw[i + 8] ^ plain[i + 8]) << i;

  // Drops the script in memory, so the text compared below can only have come from the file.
  CConfigScript::Destroy();
  ASSERT_TRUE(CConfigScript::Get()->Deserialize());
  EXPECT_STREQ(CConfigScript::Get()->GetScript().GetData(), script.c_str());
  EXPECT_TRUE(CConfigScript::Get()->Apply(run.config, run.version));
  EXPECT_EQ(run.config.m_EnableGmg, 1);
}

TEST_F(ConfigScriptStoreTest, DamagedFilesAreReadWithinTheirLength) {
  ASSERT_TRUE(CConfigScript::Get()->LoadFromString(script.c_str(), run.config, run.version));
  ASSERT_TRUE(CConfigScript::Get()->Serialize());
  // The intact file, from which the damaged ones below are cut.
  const std::string raw = Raw();

  // Without its NUL the whole file is the text.
  fake.WriteSaveFile("config.dat", raw.substr(0, raw.size() - 1));
  ASSERT_TRUE(CConfigScript::Get()->Deserialize());
  EXPECT_STREQ(CConfigScript::Get()->GetScript().GetData(), script.c_str());

  // Cut short, or garbage: read without overrun, and the script only fails to parse.
  for (const std::string& damaged :
       {raw.substr(0, 20), std::string(300, '\x5a'), std::string("\x01\x02\x03")}) {
    fake.WriteSaveFile("config.dat", damaged);
    // The result is not checked, because what counts here is the length of the text and that it
    // fails to parse.
    CConfigScript::Get()->Deserialize();
    // The text may be shorter than the file, since a deciphered byte can be NUL, but never longer.
    EXPECT_LE(CConfigScript::Get()->GetScript().GetLength(), damaged.size());
    ScriptRun fresh;
    // The first 20 bytes decipher to "version * {", a line break and " gameCon", so that block is
    // never closed and the parse fails.
    EXPECT_FALSE(CConfigScript::Get()->Apply(fresh.config, fresh.version));
    EXPECT_EQ(fresh.config.m_EnableGmg, 0);
  }

  // Missing or empty: the script is empty.
  fake.WriteSaveFile("config.dat", "");
  // The object still holds text from the last damaged file, so a failed read has to clear it and
  // not merely return false.
  EXPECT_FALSE(CConfigScript::Get()->Deserialize());
  EXPECT_TRUE(CConfigScript::Get()->GetScript().IsEmpty());
  Quorvane::CFileUtils::Delete(CConfigScript::kFileName);
  EXPECT_FALSE(CConfigScript::Get()->Deserialize());
}

TEST(ConfigCipher, EncryptIsItsOwnInverse) {
  // The last key byte has its high bit set, which shows that bytes are handled as unsigned.
  const uint8_t key[8] = {1, 2, 3, 4, 5, 6, 7, 0x80};
  const std::string text = "a text longer than its key";
  const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
  const std::vector<uint8_t> sealed = CConfigScript::Encrypt(bytes, text.size(), key, 8);
  ASSERT_EQ(sealed.size(), text.size());
  EXPECT_EQ(sealed[0], 'a' ^ 1);
  // The key repeats: 15 mod 8 is 7, so this byte meets 0x80, and 'h' (0x68) becomes 0xE8.
  EXPECT_EQ(sealed[15], text[15] ^ 0x80);
  // Decrypt gets the same key; as XOR undoes itself, a second pass restores the text.
  const std::vector<uint8_t> opened = CConfigScript::Decrypt(sealed.data(), sealed.size(), key, 8);
  EXPECT_EQ(std::string(opened.begin(), opened.end()), text);

  // Null data, no data, a null key and a key of length 0 all give an empty result. A key of length
  // 0 has no byte to repeat, so it must be caught before the loop over the data.
  EXPECT_TRUE(CConfigScript::Encrypt(nullptr, 4, key, 8).empty());
  EXPECT_TRUE(CConfigScript::Encrypt(bytes, 0, key, 8).empty());
  EXPECT_TRUE(CConfigScript::Encrypt(bytes, 4, nullptr, 8).empty());
  EXPECT_TRUE(CConfigScript::Encrypt(bytes, 4, key, 0).empty());
}

}  // namespace
