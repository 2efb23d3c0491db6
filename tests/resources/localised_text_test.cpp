/*
 * Covers localised text from the string dictionary up to the loader that picks a language. Tests
 * write tables as package files, one per language, load them by a base path and then ask for keys,
 * plain or with tags filled in. The text object keeps a list of loaded tables and one current
 * language, and a language switch reads the tables again. The loader tests add the choice of
 * language from locale codes and the currency tags taken from the table.
 */
#include "resources/localised_text.h"

#include <gtest/gtest.h>

#include <string>

#include "base/file_utils.h"
#include "resources/itx_factory.h"
#include "resources/localised_text_loader.h"
#include "resources/localised_text_rsc.h"
#include "resources/rsc_manager.h"
#include "support/fake_platform.h"

namespace {

using Quorvane::CITXFactory;
using Quorvane::CITXResource;
using Quorvane::CLocalisedRsc;
using Quorvane::CLocalisedText;
using Quorvane::CStringDictionary;

// A base path without language or extension; loading appends a suffix such as "_000.itx".
constexpr const char* kBase = "notc/480/text/default";

// Wraps the body in the class block that the factory expects. The "name" line is part of each
// table and must not turn up as a key.
std::string Table(const std::string& body) {
  return "CLocalisedRsc\n{\n  name \"default\"\n" + body + "}\n";
}

class LocalisedTextTest : public ::testing::Test {
 protected:
  // Registration has to precede any Load, since the factory creates table objects by class name.
  void SetUp() override { RegisterLocalisedResources(); }
  void TearDown() override { Quorvane::CFileUtils::Shut(); }

  // Writing the same language again replaces the file, which the language switch test uses to see
  // whether a table was read anew.
  void WriteTable(unsigned language, const std::string& body, const char* base = kBase) {
    char suffix[16];
    // The number is padded to three digits, so language 9 gives "_009.itx". Sixteen bytes suffice
    // even for a ten-digit number: 1 + 10 + 4 characters and the terminator.
    std::snprintf(suffix, sizeof suffix, "_%03u.itx", language);
    fake.WritePackageFile(std::string(base) + suffix, Table(body));
  }

  testing_support::FakePlatform fake;
};

TEST(LocalisedStringDictionary, KeepsOrderReplacesAndAppends) {
  CStringDictionary dictionary;
  dictionary.Set("b", "1");
  dictionary.Set("a", "2");
  // Replacing a value keeps the key's place and does not add a second entry, so the count stays at
  // 2.
  dictionary.Set("b", "3");
  ASSERT_EQ(dictionary.GetCount(), 2u);
  EXPECT_STREQ(dictionary.Find("b")->GetData(), "3");
  EXPECT_EQ(dictionary.Find("B"), nullptr);  // exact comparison

  // A value found stays valid while other keys come and go.
  const TDynString<>* a = dictionary.Find("a");
  // A hundred insertions and a removal would expose storage that moves its values, as the pointer
  // taken above is read again afterwards.
  for (int i = 0; i < 100; ++i) dictionary.Set(std::to_string(i).c_str(), "x");
  EXPECT_TRUE(dictionary.Remove("b"));
  EXPECT_FALSE(dictionary.Remove("b"));
  EXPECT_STREQ(a->GetData(), "2");

  // Indexing with an unknown key inserts it with empty text, which Find then confirms.
  EXPECT_TRUE(dictionary["new"].IsEmpty());
  EXPECT_NE(dictionary.Find("new"), nullptr);
  dictionary.Clear();
  EXPECT_EQ(dictionary.GetCount(), 0u);
}

TEST_F(LocalisedTextTest, TableKeysAreExactAndTheLastOfTwoWins) {
  WriteTable(0,
             "  title \"Upper\"\n"
             "  Title \"Capital\"\n"
             "  dup \"first\"\n"
             "  dup \"second\"\n"
             "  NAME \"other\"\n"
             "  plain word\n"
             "  hash \"# not a comment\" # a comment\n"
             "  lines \"one\ntwo\"\n"
             "  empty \"\"\n");
  CLocalisedText text(17);
  EXPECT_EQ(text.Load(kBase), 0u);

  EXPECT_STREQ(text.Get("title"), "Upper");
  EXPECT_STREQ(text.Get("Title"), "Capital");
  EXPECT_STREQ(text.Get("TITLE"), "");
  EXPECT_STREQ(text.Get("dup"), "second");
  EXPECT_STREQ(text.Get("plain"), "word");
  EXPECT_STREQ(text.Get("hash"), "# not a comment");
  EXPECT_STREQ(text.Get("lines"), "one\ntwo");
  // "name" in any case names the table and is no key.
  EXPECT_EQ(text.Get(0, "name"), nullptr);
  EXPECT_EQ(text.Get(0, "NAME"), nullptr);
  EXPECT_STREQ(text.Get(0, "empty"), "");

  // A missing key answers empty text from Get, null from a table; a table that does not exist too.
  EXPECT_STREQ(text.Get("missing"), "");
  EXPECT_EQ(text.Get(0, "missing"), nullptr);
  EXPECT_EQ(text.Get(1, "title"), nullptr);
  EXPECT_EQ(text.Get(~0u, "title"), nullptr);

  // Loads the same file straight through the factory to look at the table object itself. This load
  // gives the test its own reference, released at the end.
  CITXResource* resource = CITXFactory::LoadFromFile("notc/480/text/default_000.itx");
  ASSERT_NE(resource, nullptr);
  auto* table = dynamic_cast<CLocalisedRsc*>(resource);
  ASSERT_NE(table, nullptr);
  EXPECT_STREQ(table->GetName(), "other");
  // The seven are title, Title, dup, plain, hash, lines and empty.
  EXPECT_EQ(table->GetStrings().GetCount(), 7u);
  resource->Release();
}

TEST_F(LocalisedTextTest, TablesAnswerInLoadOrder) {
  WriteTable(0, "  shared \"from default\"\n  only_default \"d\"\n");
  WriteTable(0, "  shared \"from extra\"\n  only_extra \"e\"\n", "notc/480/text/extra");
  CLocalisedText text(17);
  EXPECT_EQ(text.Load(kBase), 0u);
  EXPECT_EQ(text.Load("notc/480/text/extra"), 1u);
  // Loading a table that is already present returns its existing index and adds nothing, so the
  // count stays at 2.
  EXPECT_EQ(text.Load("NOTC/480/Text/Default"), 0u);  // the same table, compared without case
  EXPECT_EQ(text.GetTableCount(), 2u);

  // Without an index the tables are asked in load order and the first that has the key answers. An
  // index asks that one table alone.
  EXPECT_STREQ(text.Get("shared"), "from default");
  EXPECT_STREQ(text.Get("only_extra"), "e");
  EXPECT_STREQ(text.Get(1, "shared"), "from extra");

  text.Release(7);  // unknown: nothing happens
  // With the first table gone, "shared" is answered by the second, and the key that existed only
  // in the first becomes empty.
  text.Release(0);
  EXPECT_EQ(text.GetTableCount(), 1u);
  EXPECT_STREQ(text.Get("shared"), "from extra");
  EXPECT_STREQ(text.Get("only_default"), "");
}

TEST_F(LocalisedTextTest, LanguageSwitchReloadsOnlyWhatChanged) {
  WriteTable(0, "  hello \"Hello\"\n");
  WriteTable(1, "  hello \"Bonjour\"\n");
  CLocalisedText text(17);
  text.Load(kBase);
  EXPECT_STREQ(text.Get("hello"), "Hello");

  EXPECT_TRUE(text.SetLanguage(1));
  EXPECT_EQ(text.GetLanguage(), 1u);
  EXPECT_STREQ(text.Get("hello"), "Bonjour");

  // The same language again reads nothing: the edited file shows only after a real switch.
  WriteTable(1, "  hello \"Salut\"\n");
  // Still "Bonjour" after this call, because setting the current language again skips the reload.
  EXPECT_TRUE(text.SetLanguage(1));
  EXPECT_STREQ(text.Get("hello"), "Bonjour");
  // Leaving the language and coming back forces the read that picks up the edited file.
  text.SetLanguage(0);
  text.SetLanguage(1);
  EXPECT_STREQ(text.Get("hello"), "Salut");

  // Not a language of the game: refused, the current one stays.
  EXPECT_FALSE(text.SetLanguage(17));
  EXPECT_EQ(text.GetLanguage(), 1u);
  EXPECT_STREQ(text.Get("hello"), "Salut");
}

TEST_F(LocalisedTextTest, MissingTableFallsBackToEnglish) {
  WriteTable(0, "  hello \"Hello\"\n");
  CLocalisedText text(17);
  text.Load(kBase);
  fake.UI().ClearLog();
  // No file was written for language 9. The failure is logged under that file's name, and the
  // English table answers instead.
  text.SetLanguage(9);
  EXPECT_STREQ(text.Get("hello"), "Hello");
  EXPECT_TRUE(fake.UI().Logged("default_009.itx"));

  // Without an English table either, every key answers empty, and lookups do not retry the files.
  CLocalisedText none(17);
  none.Load("notc/480/text/absent");
  none.SetLanguage(3);
  // The failed loads above have logged already. Clearing here means that any line found later must
  // come from a lookup touching the files again.
  fake.UI().ClearLog();
  EXPECT_STREQ(none.Get("hello"), "");
  EXPECT_EQ(none.Get(0, "hello"), nullptr);
  EXPECT_TRUE(fake.UI().LogLines().empty());
}

// Adds nothing to the base resource: it loads without trouble but is not a text table.
struct COtherRsc : Quorvane::CITXResource {};

TEST_F(LocalisedTextTest, FileOfAnotherClassIsNoTable) {
  // The first registration of a name wins for the whole test program, so this name must not be
  // shared with another class.
  CITXFactory::Register<COtherRsc>("CLocalisedTextTestOther");
  fake.WritePackageFile("notc/480/text/default_000.itx", "CLocalisedTextTestOther\n{\n  hello \"x\"\n}\n");
  CLocalisedText text(17);
  // The file itself parses, but the object has the wrong class, so table 0 exists without any
  // strings and the reason is logged.
  text.Load(kBase);
  EXPECT_EQ(text.Get(0, "hello"), nullptr);
  EXPECT_TRUE(fake.UI().Logged("not a text table"));
}

TEST_F(LocalisedTextTest, PlaceholdersAreFilledFromTags) {
  WriteTable(0,
             "  money \"You have 5 {cash}!\"\n"
             "  twice \"{cash}{cash}\"\n"
             "  unset \"Hi {nobody}\"\n"
             "  braces \"a {} b\"\n"
             "  open \"x {cash and more\"\n"
             "  nested \"a{b{cash}c\"\n"
             "  mixed \"{player} pays {cost} {cash}\"\n"
             "  none \"no tags\"\n");
  CLocalisedText text(17);
  text.Load(kBase);
  // Only "cash" and "player" are set; "cost" and "nobody" stay unset on purpose for the rows that
  // keep their placeholder.
  text.SetTag("cash", "coins");
  text.SetTag("player", "Zoe");

  const struct {
    const char* key;
    const char* expected;
  } cases[] = {
      {"money", "You have 5 coins!"},
      {"twice", "coinscoins"},
      {"unset", "Hi {nobody}"},            // a tag not set stays visible
      {"braces", "a {} b"},                // empty braces stay
      {"open", "x {cash and more"},        // no closing brace: the rest is text
      {"nested", "a{b{cash}c"},            // the name runs to the next "}": "b{cash"
      {"mixed", "Zoe pays {cost} coins"},  // filled and missing side by side
      {"none", "no tags"},
      {"no_such_key", ""},
  };
  for (const auto& c : cases) EXPECT_STREQ(text.GetTagged(c.key).GetData(), c.expected) << c.key;

  EXPECT_STREQ(text.GetTag("cash"), "coins");
  // The next lookup shows the placeholder again: filling happens on each call from the current
  // tags, and no filled text is kept.
  text.ClearTag("cash");
  EXPECT_EQ(text.GetTag("cash"), nullptr);
  EXPECT_STREQ(text.GetTagged("money").GetData(), "You have 5 {cash}!");
  // The table itself is never changed by filling.
  EXPECT_STREQ(text.Get("twice"), "{cash}{cash}");
}

// Adds tables for English, French and Turkish to the base fixture and inherits its shutdown.
class LocalisedLoaderTest : public LocalisedTextTest {
 protected:
  void SetUp() override {
    // The base set-up comes first because it registers the table class that the loads in these
    // tests need.
    LocalisedTextTest::SetUp();
    // Used as a printf format: "%s" receives the word for "cash", and the other three entries are
    // the same in each language.
    const char* currencies = "  cash \"%s\"\n  ap \"AP\"\n  token \"tokens\"\n  player \"Player\"\n";
    for (const auto& [language, cash] : {std::pair{0u, "coins"}, {1u, "pièces"}, {14u, "lira"}}) {
      char body[256];
      std::snprintf(body, sizeof body, currencies, cash);
      WriteTable(language, body);
    }
  }
};

TEST_F(LocalisedLoaderTest, ChoosesTheLanguageAndSetsTheCurrencyTags) {
  auto text = LoadLocaliser(kBase, "fr_FR", "fr_FR");
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->GetLanguageCount(), 17u);
  EXPECT_EQ(text->GetLanguage(), 1u);
  EXPECT_STREQ(text->GetTag("cash"), "pièces");
  EXPECT_STREQ(text->GetTag("ap"), "AP");
  EXPECT_STREQ(text->GetTag("token"), "tokens");
  EXPECT_STREQ(text->GetTag("player"), "Player");
  // This tag is set for Turkish alone, where it repeats the value of "cash", as the next load
  // shows with "lira".
  EXPECT_EQ(text->GetTag("para"), nullptr);

  auto turkish = LoadLocaliser(kBase, "tr-TR", "tr-TR");
  EXPECT_EQ(turkish->GetLanguage(), 14u);
  EXPECT_STREQ(turkish->GetTag("para"), "lira");

  // European Portuguese has no table: English, with English tags.
  auto portuguese = LoadLocaliser(kBase, "pt_PT", "pt_PT");
  EXPECT_EQ(portuguese->GetLanguage(), 0u);
  EXPECT_STREQ(portuguese->GetTag("cash"), "coins");
}

TEST_F(LocalisedLoaderTest, ReadsTheDataSetAndTheEnginesLanguage) {
  // The height and the data set name form the "notc/480" part of the path, which makes the loader
  // without arguments find the tables written under kBase.
  g_RscManager.Initialize(480, "notc");
  fake.App().SetLanguageCode("fr_CA");
  auto text = LoadLocaliser();
  EXPECT_EQ(text->GetLanguage(), 1u);
  EXPECT_STREQ(text->Get("cash"), "pièces");

  fake.App().SetLanguageCode("");  // the engine knows no language: English
  EXPECT_EQ(LoadLocaliser()->GetLanguage(), 0u);
  // The manager is global and outlives the fixture, so it has to be shut down here or its data set
  // would carry over into later tests.
  g_RscManager.Shut();
}

}  // namespace
