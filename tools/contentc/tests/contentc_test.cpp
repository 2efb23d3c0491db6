// Tests of the content compiler on small source trees written by each test.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "catalog.h"
#include "common.h"
#include "compiler.h"
#include "itx.h"
#include "music.h"
#include "output_tree.h"
#include "picture.h"
#include "pose.h"
#include "synth.h"
#include "text_tables.h"

namespace contentc {
namespace {

void Put(const fs::path& file, const std::string& text) {
  WriteFile(file, text);
}

// The extra text goes straight behind the viewBox attribute, so it must start with a space. A body
// replaces the default rectangle.
std::string Svg(int w, int h, const std::string& extra = "", const std::string& body = "") {
  return "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 " + std::to_string(w) + " " +
         std::to_string(h) + "\"" + extra + ">" +
         (body.empty() ? "<rect width=\"10\" height=\"10\" fill=\"#f7a031\"/>" : body) + "</svg>\n";
}

// PNG width and height from the IHDR chunk.
std::pair<int, int> PngSize(const fs::path& file) {
  // Eight signature bytes, a four-byte length and the four-byte chunk type come first, so the
  // width starts at 16 and the height at 20, high byte first. Bytes 0, 0, 2, 0 give 512. The casts
  // stop bytes from 0x80 up from turning negative.
  const std::string data = ReadText(file);
  auto be32 = [&](size_t at) {
    return (static_cast<unsigned char>(data[at]) << 24) | (static_cast<unsigned char>(data[at + 1]) << 16) |
           (static_cast<unsigned char>(data[at + 2]) << 8) | static_cast<unsigned char>(data[at + 3]);
  };
  return {be32(16), be32(20)};
}

// Hard links share an inode number, so an equal number before and after a run means the file was
// carried over, and a different one means it was written anew. A failed stat leaves the number at
// 0.
ino_t Inode(const fs::path& file) {
  struct stat st {};
  stat(file.c_str(), &st);
  return st.st_ino;
}

class ContentcTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* base = std::getenv("CONTENTC_TEST_TMP");
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // Each test has a folder of its own name, emptied first in case an earlier run was cut short.
    m_dir = fs::path(base ? base : "/tmp/contentc_tests") / info->name();
    fs::remove_all(m_dir);
    m_options.source = m_dir / "content";
    m_options.output = m_dir / "data";
    m_options.systemFonts = m_dir / "fonts";
    // DejaVu Sans is the fallback for each font folder and the compiler fails without it. The
    // bytes are only copied, so they need not be a real font.
    Put(m_dir / "fonts/truetype/dejavu/DejaVuSans.ttf", "not really a font");
  }
  void TearDown() override { fs::remove_all(m_dir); }

  fs::path Src(const std::string& rel) const { return m_options.source / rel; }
  fs::path Out(const std::string& rel) const { return m_options.output / rel; }

  int Run() {
    // Emptied so that a test that runs the compiler several times searches only the last run's
    // messages.
    m_log.str("");
    return Compile(m_options, m_log);
  }

  // A small tree with one file of every kind.
  void WriteFixture() {
    // The names matter: "white" and "splash/logo_quorvane" are also written at the package root,
    // while "ui/shop/bt_cancel" is not.
    Put(Src("white.svg"), Svg(16, 16));
    Put(Src("splash/logo_quorvane.svg"), Svg(40, 40));
    Put(Src("ui/shop/bt_cancel.svg"), Svg(96, 48));
    // The one picture here that asks for padding, and so the only one with a ".meta" file beside
    // it.
    Put(Src("skybox/bg_ground.svg"), Svg(300, 200, " data-pad=\"pow2\""));
    Put(Src("config/simulator.itx"), "CSimConfigRsc\n{\n  name \"simulator\"\n}\n");
    Put(Src("animals/goat/logic.anl"), "CAnimalLogicRsc { name \"animals_goat\" uid \"animals_goat\" }\n");
    Put(Src("sounds/sfx_touch.sfx"), "CSoundSynth { voice { \"sine\", 2000, 1000, 0, 30, 1, 50 } }\n");
    Put(Src("text/default_000.itx"),
        "CLocalisedRsc\n{\n  name \"default\"\n  play \"Play\"\n  error \"Error\"\n}\n");
    // Leaves out the key error, so the French table has to take that text from English.
    Put(Src("text/default_001.itx"), "CLocalisedRsc\n{\n  play \"Jouer\"\n}\n");
    Put(Src("text/creditsand.fmt"), "[title1]Animal Park\n");
    Put(Src("customize.dat"), "{\"enable_gmg\": 0, \"market\": \"desktop\"}\n");
  }

  fs::path m_dir;
  Options m_options;
  std::ostringstream m_log;
};

TEST_F(ContentcTest, BuildsTheLayoutAndACatalogueOfWhatTheGameLooksUp) {
  WriteFixture();
  ASSERT_EQ(Run(), 0) << m_log.str();
  // Compared as a whole, so order and indentation count too. The text tables, the credits and
  // customize.dat are absent although they are shipped.
  EXPECT_EQ(ReadText(Out("catalog.dat")),
            "{\n"
            "  \"files\": [\n"
            "    {\"file\": \"white\", \"type\": \"texture\"}\n"
            "  ],\n"
            "  \"animals\": {\n"
            "    \"goat\": {\n"
            "      \"files\": [\n"
            "        {\"file\": \"logic\", \"type\": \"anl\"}\n"
            "      ]\n"
            "    }\n"
            "  },\n"
            "  \"config\": {\n"
            "    \"files\": [\n"
            "      {\"file\": \"simulator\", \"type\": \"itx\"}\n"
            "    ]\n"
            "  },\n"
            "  \"skybox\": {\n"
            "    \"files\": [\n"
            "      {\"file\": \"bg_ground\", \"type\": \"texture\"}\n"
            "    ]\n"
            "  },\n"
            "  \"sounds\": {\n"
            "    \"files\": [\n"
            "      {\"file\": \"sfx_touch\", \"type\": \"wav\"}\n"
            "    ]\n"
            "  },\n"
            "  \"splash\": {\n"
            "    \"files\": [\n"
            "      {\"file\": \"logo_quorvane\", \"type\": \"texture\"}\n"
            "    ]\n"
            "  },\n"
            "  \"ui\": {\n"
            "    \"shop\": {\n"
            "      \"files\": [\n"
            "        {\"file\": \"bt_cancel\", \"type\": \"texture\"}\n"
            "      ]\n"
            "    }\n"
            "  }\n"
            "}\n");
  // Both default heights must hold the same files. The fixture has tables 000 and 001 only, so
  // finding 016 shows that the missing languages are filled in.
  for (const char* set : {"notc/480/", "notc/1080/"}) {
    const std::string s = set;
    for (const char* rel :
         {"white.png", "splash/logo_quorvane.png", "ui/shop/bt_cancel.png", "skybox/bg_ground.png",
          "skybox/bg_ground.meta", "config/simulator.itx", "animals/goat/logic.anl", "sounds/sfx_touch.wav",
          "text/default_000.itx", "text/default_016.itx", "text/creditsand.fmt"})
      EXPECT_TRUE(fs::is_regular_file(Out(s + rel))) << s + rel;
    EXPECT_FALSE(fs::exists(Out(s + "customize.dat")));
  }
  EXPECT_TRUE(fs::is_regular_file(Out("customize.dat")));
  EXPECT_TRUE(fs::is_regular_file(Out("white.png")));
  EXPECT_TRUE(fs::is_regular_file(Out("splash/logo_quorvane.png")));
  // Pictures outside the root list stay inside the data sets.
  EXPECT_FALSE(fs::exists(Out("ui")));
  // No other font is installed, so each folder receives the DejaVu bytes, with a warning in the
  // log.
  for (const char* font : {"default", "russian", "chinese", "korean", "thai", "noto", "hindi"})
    EXPECT_EQ(ReadText(Out(std::string("fonts/") + font + "/gamefont.ttf")), "not really a font") << font;
  EXPECT_NE(m_log.str().find("warning"), std::string::npos) << "missing font packages are reported";
  // The scale is height / 480, which is 2.25 for 1080: 96 x 48 becomes 216 x 108, and the 16 x 16
  // root picture becomes 36 x 36.
  EXPECT_EQ(PngSize(Out("notc/480/ui/shop/bt_cancel.png")), std::make_pair(96, 48));
  EXPECT_EQ(PngSize(Out("notc/1080/ui/shop/bt_cancel.png")), std::make_pair(216, 108));
  EXPECT_EQ(PngSize(Out("white.png")), std::make_pair(36, 36)) << "root copies come from the largest set";
  // The staging directory sits beside the output and must be gone after a successful run.
  EXPECT_FALSE(fs::exists(m_dir / "data.new"));
}

TEST_F(ContentcTest, PadsToAPowerOfTwoAndWritesTheLogicalSize) {
  // Each side is rounded up on its own: 300 to 512 and 200 to 256. A side that is already a power
  // of two stays, and 1 counts as one.
  EXPECT_EQ(PowerOfTwoTexture(300, 200).width, 512);
  EXPECT_EQ(PowerOfTwoTexture(300, 200).height, 256);
  EXPECT_EQ(PowerOfTwoTexture(256, 1).width, 256);
  EXPECT_EQ(PowerOfTwoTexture(256, 1).height, 1);
  // The share of the padded texture that the picture covers: 300 / 512 and 200 / 256.
  EXPECT_FLOAT_EQ(300.0f / PowerOfTwoTexture(300, 200).width, 0.5859375f);
  EXPECT_FLOAT_EQ(200.0f / PowerOfTwoTexture(300, 200).height, 0.78125f);

  Put(Src("skybox/bg_ground.svg"), Svg(300, 200, " data-pad=\"pow2\""));
  Put(Src("plain.svg"), Svg(300, 200));
  m_options.heights = {480, 800, 1080};
  ASSERT_EQ(Run(), 0) << m_log.str();
  EXPECT_EQ(PngSize(Out("notc/480/skybox/bg_ground.png")), std::make_pair(512, 256));
  EXPECT_EQ(ReadText(Out("notc/480/skybox/bg_ground.meta")),
            "{\"width\": 300, \"height\": 200, \"alpha\": true}\n");
  // At 800 the scale is 5/3, so 300 x 200 becomes 500 x 333 after rounding. Both sides then need
  // 512, unlike at 480, where the height fits 256.
  EXPECT_EQ(PngSize(Out("notc/800/skybox/bg_ground.png")), std::make_pair(512, 512));
  EXPECT_EQ(ReadText(Out("notc/800/skybox/bg_ground.meta")),
            "{\"width\": 500, \"height\": 333, \"alpha\": true}\n");
  // At 1080 the picture is 675 x 450, so the width moves up to 1024 while 512 still holds the
  // height.
  EXPECT_EQ(PngSize(Out("notc/1080/skybox/bg_ground.png")), std::make_pair(1024, 512));
  EXPECT_EQ(ReadText(Out("notc/1080/skybox/bg_ground.meta")),
            "{\"width\": 675, \"height\": 450, \"alpha\": true}\n");
  // The same drawing without the attribute keeps its own size and gets no side file.
  EXPECT_EQ(PngSize(Out("notc/480/plain.png")), std::make_pair(300, 200));
  EXPECT_FALSE(fs::exists(Out("notc/480/plain.meta")));
}

TEST_F(ContentcTest, TunesBecomeMusicAtThePackageRoot) {
  EXPECT_NEAR(NoteHz("A4"), 440, 1e-9);
  // Nine semitones below A4: 440 / 2^(9/12) is about 261.6256.
  EXPECT_NEAR(NoteHz("C4"), 261.6256, 1e-3);
  // Two spellings of the same pitch must agree.
  EXPECT_NEAR(NoteHz("C#5"), NoteHz("Db5"), 1e-9);
  // A note without an octave and one with an octave beyond the accepted range both answer 0.
  EXPECT_EQ(NoteHz("A"), 0);
  EXPECT_EQ(NoteHz("A9"), 0);
  WriteFixture();
  Put(Src("music/theme.tune"), "CMusicTune { tempo 120 track { \"triangle\", 40, \"C4:1 R:1 G4:2\" } }\n");
  ASSERT_EQ(Run(), 0) << m_log.str();
  // Four beats at 120 per minute: two seconds of 22050 Hz, 16-bit samples after the header.
  ASSERT_TRUE(fs::is_regular_file(Out("music/theme.wav")));
  // One beat for C4, one of rest and two for G4 make four, and a beat at tempo 120 lasts half a
  // second. The size is 44 + 2 x 22050 x 2 = 88244 bytes.
  EXPECT_EQ(fs::file_size(Out("music/theme.wav")), 44u + 2 * 22050 * 2);
  EXPECT_FALSE(fs::exists(Out("notc/480/music/theme.wav")));
}

TEST_F(ContentcTest, BrokenSourcesFailNamingTheFile) {
  // The text in says has to appear somewhere in the log; the path is checked separately for each
  // case.
  struct Case {
    const char* rel;
    const char* text;
    const char* says;
  };
  const Case cases[] = {
      {"ui/broken.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 10 10\"><rect",
       "broken.svg"},
      {"ui/nobox.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\"/>", "viewBox"},
      {"ui/words.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 9 9\"><text>Hi</text></svg>",
       "text"},
      {"config/open.itx", "CSimConfigRsc\n{\n  name \"a\"\n", "not closed"},
      {"config/quote.itx", "CSimConfigRsc\n{\n  name \"a\n}\n", "line 3: unterminated quote"},
      {"config/crlf.itx", "CSimConfigRsc\r\n{\r\n}\r\n", "carriage return"},
      {"config/tail.itx", "CSimConfigRsc { }\n}\n", "line 2: text after"},
      {"config/empty.itx", "# nothing\n", "empty"},
      {"text/default_000.itx", "CLocalisedRsc\n{\n  play\n}\n", "line 3: the key play has no text"},
      {"animals/zebra/logic.anl", "CAnimalLogicRsc\n{\n  uid \"animals_zebra\"\n  pricedayly 40\n}\n",
       "logic.anl:4: unknown attribute \"pricedayly\" in class CAnimalLogicRsc; did you mean "
       "\"pricedaily\"?"},
      {"animals/goat/logic.anl", "CAnimalLogicRsc\n{\n  uid \"animals_goat\"\n  size 2.5\n}\n",
       "logic.anl:4: size is read as a whole number: \"2.5\" would read as 2"},
      {"buildings/stall/logic.bld", "CBuildingLogicRsc\n{\n  uid \"buildings_stall\"\n  needs 140\n}\n",
       "logic.bld:4: needs 140 is out of range 0..100"},
      {"pens/plain/logic.itx", "CPenLogicRsc\n{\n  name \"pens_plain\"\n  type \"plain\"\n}\n",
       "logic.itx:2: class CPenLogicRsc needs the attribute \"uid\""},
      {"config/simulator.itx", "CSimConfigRsc\n{\n  pen_crowded_warning 0.9\n}\n",
       "simulator.itx:3: pen_crowded_warning is read as a whole number"},
      {"quests/q.itx", "CQuestRsc\n{\n  icon \"bob\"\n}\n", "q.itx:3: \"bob\" is not a value of icon"},
      {"ui/scene.itx", "CUIObject_Rsc\n{\n  CUISprit_Rsc { texture \"a\" }\n}\n",
       "scene.itx:3: unknown class \"CUISprit_Rsc\" in class CUIObject_Rsc; did you mean \"CUISprite_Rsc\"?"},
      {"sounds/bad.sfx", "CSoundSynth { voice { \"buzz\", 1, 1, 0, 10, 0, 10 } }\n", "unknown wave"},
      {"music/bad.tune", "CMusicTune { tempo 120 track { \"sine\", 40, \"C4:1 H9:1\" } }\n",
       "unknown note H9:1"},
      {"music/silent.tune", "CMusicTune { tempo 120 track { \"sine\", 40, \"R:4\" } }\n",
       "at least one note"},
      {"notes.txt", "hello", "unknown kind"},
      {"ui/lonely.parts.svg", "<svg/>", "needs its rig lonely.rig"},
  };
  for (const Case& c : cases) {
    // Clears the previous case, whose error could otherwise be the one reported.
    fs::remove_all(m_options.source);
    Put(Src(c.rel), c.text);
    EXPECT_EQ(Run(), 1) << c.rel;
    const std::string log = m_log.str();
    // The path must follow "error: " directly, so the message has to open with the file at fault.
    EXPECT_NE(log.find("error: " + Src(c.rel).string()), std::string::npos) << c.rel << ": " << log;
    EXPECT_NE(log.find(c.says), std::string::npos) << c.rel << ": " << log;
  }
}

TEST_F(ContentcTest, AFailedRunLeavesThePreviousOutputIntact) {
  WriteFixture();
  ASSERT_EQ(Run(), 0) << m_log.str();
  const std::string catalog = ReadText(Out("catalog.dat"));
  const std::string picture = ReadText(Out("notc/480/ui/shop/bt_cancel.png"));
  // The manifest is compared as well: new keys beside old files would make a later run carry over
  // outdated output.
  const std::string manifest = ReadText(Out(OutputTree::kManifest));

  Put(Src("ui/shop/bt_cancel.svg"), Svg(50, 50));  // a change that would be rebuilt
  // Sorts after bt_cancel, so the valid change comes earlier in the job list than the failure. The
  // old picture must survive even though its replacement was already due.
  Put(Src("ui/zz_broken.svg"), "<svg");
  EXPECT_EQ(Run(), 1);
  EXPECT_EQ(ReadText(Out("catalog.dat")), catalog);
  EXPECT_EQ(ReadText(Out("notc/480/ui/shop/bt_cancel.png")), picture);
  EXPECT_EQ(ReadText(Out(OutputTree::kManifest)), manifest);
  EXPECT_FALSE(fs::exists(m_dir / "data.new"));

  fs::remove(Src("ui/zz_broken.svg"));
  // The change from the failed run must still count as out of date, which shows that its key was
  // not kept.
  ASSERT_EQ(Run(), 0) << m_log.str();
  EXPECT_EQ(PngSize(Out("notc/480/ui/shop/bt_cancel.png")), std::make_pair(50, 50));
}

TEST_F(ContentcTest, RebuildsOnlyWhatChanged) {
  WriteFixture();
  ASSERT_EQ(Run(), 0) << m_log.str();
  const ino_t white = Inode(Out("notc/480/white.png"));
  const ino_t cancel = Inode(Out("notc/480/ui/shop/bt_cancel.png"));
  const ino_t font = Inode(Out("fonts/default/gamefont.ttf"));

  ASSERT_EQ(Run(), 0);
  // Five picture files (four PNGs and one ".meta"), the config, the animal's logic, the sound, 17
  // text tables and the credits make 26.
  EXPECT_NE(m_log.str().find("notc/480: 26 files, 0 rebuilt"), std::string::npos) << m_log.str();

  // The size stays 96 x 48, so only the drawing inside differs and the rebuild has to come from
  // the file's contents.
  Put(Src("ui/shop/bt_cancel.svg"), Svg(96, 48, "", "<circle cx=\"5\" cy=\"5\" r=\"4\"/>"));
  fs::remove(Src("config/simulator.itx"));
  ASSERT_EQ(Run(), 0) << m_log.str();
  // One source was removed, so 26 becomes 25, and only the edited picture is rebuilt.
  EXPECT_NE(m_log.str().find("notc/480: 25 files, 1 rebuilt"), std::string::npos) << m_log.str();
  EXPECT_EQ(Inode(Out("notc/480/white.png")), white);
  EXPECT_EQ(Inode(Out("fonts/default/gamefont.ttf")), font);
  // The old file still exists while the new one is written to the staging directory, so the two
  // cannot have the same number.
  EXPECT_NE(Inode(Out("notc/480/ui/shop/bt_cancel.png")), cancel);
  EXPECT_FALSE(fs::exists(Out("notc/480/config/simulator.itx"))) << "outputs of removed sources go";
  EXPECT_EQ(ReadText(Out("catalog.dat")).find("simulator"), std::string::npos);
}

TEST_F(ContentcTest, EveryLanguageShipsWithEnglishWhereATranslationLacksAKey) {
  WriteFixture();
  // Holds a value with double quotes inside, a misspelt key and no entry for error.
  Put(Src("text/default_001.itx"), "CLocalisedRsc\n{\n  play 'Jouer \"vite\"'\n  plya \"typo\"\n}\n");
  ASSERT_EQ(Run(), 0) << m_log.str();
  EXPECT_NE(m_log.str().find("key plya is not in the English table"), std::string::npos) << m_log.str();
  // The keys follow the order of the English table, the misspelt one is dropped, and the value
  // with double quotes comes out in single quotes.
  EXPECT_EQ(ReadText(Out("notc/480/text/default_001.itx")),
            "CLocalisedRsc\n{\n  name \"default\"\n  play 'Jouer \"vite\"'\n  error \"Error\"\n}\n");
  EXPECT_EQ(ReadText(Out("notc/480/text/default_016.itx")),
            "CLocalisedRsc\n{\n  name \"default\"\n  play \"Play\"\n  error \"Error\"\n}\n");
  EXPECT_FALSE(fs::exists(Out("notc/480/text/default_017.itx")));

  // The numbers run from 000 to 016, so 017 is the first one refused.
  Put(Src("text/default_017.itx"), "CLocalisedRsc { }\n");
  EXPECT_EQ(Run(), 1);
  EXPECT_NE(m_log.str().find("default_017.itx: the game has 17 languages"), std::string::npos) << m_log.str();
}

TEST_F(ContentcTest, DrawsACharacterSheetFromItsRigAndWritesItsAnimation) {
  // Two cells of 16 x 16 side by side: the back view starts at x = 16, and its part and pivot are
  // given in the coordinates of the whole drawing.
  const std::string parts =
      "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 32 16\">"
      "<rect id=\"front-body\" x=\"4\" y=\"4\" width=\"8\" height=\"8\"/>"
      "<rect id=\"back-body\" x=\"20\" y=\"4\" width=\"8\" height=\"8\"/></svg>";
  const std::string rig =
      "CCharacterRig\n{\n  cell {16, 16}\n  view { \"front\", 0, 0 }\n  view { \"back\", 16, 0 }\n"
      "  part { \"front-body\", 8, 8 }\n  part { \"back-body\", 24, 8 }\n}\n";
  Put(Src("animals/pig/pig.parts.svg"), parts);
  Put(Src("animals/pig/pig.rig"), rig);
  ASSERT_EQ(Run(), 0) << m_log.str();
  // Four cells of 16 make 64 per side, and 64 x 2.25 makes 144 at 1080.
  EXPECT_EQ(PngSize(Out("notc/480/animals/pig/pig.png")), std::make_pair(64, 64));
  EXPECT_EQ(PngSize(Out("notc/1080/animals/pig/pig.png")), std::make_pair(144, 144));
  // The two walks take four frames each and the other four sequences two each, which fills the 16
  // cells. The rig names no animation, so the default "animation" applies.
  EXPECT_EQ(
      ReadText(Out("notc/480/animals/pig/animation.san")),
      "CSpriteAnimRsc\n{\n  name \"animation\"\n  texture \"pig\"\n  slices {4, 4}\n  default \"Idle\"\n"
      "  anim { \"Walk_SN\", {0, 1, 2, 3}, {250, 250, 250, 250} }\n"
      "  anim { \"Walk_WE\", {4, 5, 6, 7}, {250, 250, 250, 250} }\n"
      "  anim { \"Idle\", {8, 9}, {600, 600} }\n  anim { \"Eat\", {10, 11}, {300, 300} }\n"
      "  anim { \"Sleep\", {12, 13}, {900, 900} }\n  anim { \"Taunt\", {14, 15}, {200, 200} }\n}\n");
  const std::string catalog = ReadText(Out("catalog.dat"));
  EXPECT_NE(catalog.find("{\"file\": \"pig\", \"type\": \"texture\"},\n"
                         "        {\"file\": \"animation\", \"type\": \"san\"}"),
            std::string::npos)
      << catalog;
  // The drawing reaches the game only through the sheet, so the catalogue must not mention it.
  EXPECT_EQ(catalog.find("parts"), std::string::npos);

  // Cutting the last two characters removes the closing brace and the line feed, so the extra part
  // lands inside the block.
  Put(Src("animals/pig/pig.rig"), rig.substr(0, rig.size() - 2) + "  part { \"front-tail\", 1, 1 }\n}\n");
  EXPECT_EQ(Run(), 1);
  EXPECT_NE(m_log.str().find("pig.rig: part front-tail is not in"), std::string::npos) << m_log.str();

  // The good rig comes back first, so that the clash over pig.png is the only error left. The 480
  // set is planned first, which is why its path is in the message.
  Put(Src("animals/pig/pig.rig"), rig);
  Put(Src("animals/pig/pig.svg"), Svg(16, 16));
  EXPECT_EQ(Run(), 1);
  EXPECT_NE(m_log.str().find("two sources make notc/480/animals/pig/pig.png"), std::string::npos)
      << m_log.str();
}

TEST_F(ContentcTest, APersonsRigFollowsTheVisitorAndEmployeePlan) {
  // The views need not have the same parts: here the front has an arm and the back has a leg.
  const std::string parts =
      "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 80 64\">"
      "<rect id=\"front-body\" x=\"14\" y=\"20\" width=\"12\" height=\"20\"/>"
      "<rect id=\"front-arm-near\" x=\"12\" y=\"22\" width=\"4\" height=\"14\"/>"
      "<rect id=\"back-body\" x=\"54\" y=\"20\" width=\"12\" height=\"20\"/>"
      "<rect id=\"back-leg-far\" x=\"60\" y=\"40\" width=\"4\" height=\"16\"/></svg>";
  const std::string rig =
      "CCharacterRig\n{\n  plan \"character\"\n  cell {40, 64}\n  view { \"front\", 0, 0 }\n"
      "  view { \"back\", 40, 0 }\n  part { \"front-body\", 20, 30 }\n  part { \"front-arm-near\", 14, 23 }\n"
      "  part { \"back-body\", 60, 30 }\n  part { \"back-leg-far\", 62, 41 }\n}\n";
  Put(Src("visitors/v01/v01.parts.svg"), parts);
  Put(Src("visitors/v01/v01.rig"), rig);
  ASSERT_EQ(Run(), 0) << m_log.str();
  // Four cells of 40 x 64 in each direction give 160 x 256.
  EXPECT_EQ(PngSize(Out("notc/480/visitors/v01/v01.png")), std::make_pair(160, 256));
  // Under this plan the default file name is "anim" and the default sequence "IdleFront", where an
  // animal's rig gives "animation" and "Idle".
  EXPECT_EQ(
      ReadText(Out("notc/480/visitors/v01/anim.san")),
      "CSpriteAnimRsc\n{\n  name \"anim\"\n  texture \"v01\"\n  slices {4, 4}\n  default \"IdleFront\"\n"
      "  anim { \"Walk_SN\", {0, 1, 2, 3}, {250, 250, 250, 250} }\n"
      "  anim { \"Walk_WE\", {4, 5, 6, 7}, {250, 250, 250, 250} }\n"
      "  anim { \"WorkFront\", {8, 9}, {300, 300} }\n  anim { \"IdleFront\", {10, 11}, {600, 600} }\n"
      "  anim { \"WorkBack\", {12, 13}, {300, 300} }\n  anim { \"IdleBack\", {14, 15}, {600, 600} }\n}\n")
      << "a person's sheet must carry the sequences visitors and employees play";

  // Sleep is a sequence of the animal plan only, so a character cannot start with it.
  Put(Src("visitors/v01/v01.rig"),
      "CCharacterRig\n{\n  plan \"character\"\n  default \"Sleep\"\n"
      "  view { \"front\", 0, 0 }\n  view { \"back\", 40, 0 }\n}\n");
  EXPECT_EQ(Run(), 1);
  EXPECT_NE(m_log.str().find("v01.rig: the default animation Sleep is not in the frame plan"),
            std::string::npos)
      << m_log.str();
  Put(Src("visitors/v01/v01.rig"), "CCharacterRig\n{\n  plan \"robot\"\n}\n");
  EXPECT_EQ(Run(), 1);
  EXPECT_NE(m_log.str().find("plan is \"animal\" or \"character\""), std::string::npos) << m_log.str();
}

// Working reaches forward: to the left in the front view, to the right in the back view.
TEST(PoseTest, WorkReachesTheWayTheViewFacesAndWalkSwingsArmsAgainstLegs) {
  const BodyShape body;
  // The same step with the facing reversed must turn the arm the other way; the 45 degrees ask for
  // a clear reach, not a slight swing.
  EXPECT_GT(PoseOf(Behaviour::kWork, 0, "arm-near", body, 1).angle, 45);
  EXPECT_LT(PoseOf(Behaviour::kWork, 0, "arm-near", body, -1).angle, -45);
  const PartPose leg = PoseOf(Behaviour::kWalk, 0, "leg-near", body);
  const PartPose arm = PoseOf(Behaviour::kWalk, 0, "arm-near", body);
  EXPECT_GT(leg.angle, 10);
  EXPECT_LT(arm.angle, -10) << "the near arm swings against the near leg";
  // A sleeping animal lies down: its legs are hidden and the closed eyes are shown.
  EXPECT_FALSE(PoseOf(Behaviour::kSleep, 0, "leg-front-near", body).visible);
  EXPECT_TRUE(PoseOf(Behaviour::kSleep, 0, "eyes-closed", body).visible);
  // The default shape has an eatReach of 1, so this is the full way down; the next line changes
  // only that factor to 0.3.
  const double grazing = PoseOf(Behaviour::kEat, 1, "head", body).dy;
  const double dipping = PoseOf(Behaviour::kEat, 1, "head", BodyShape{5, 0.3}).dy;
  EXPECT_NEAR(dipping, 0.3 * grazing, 1e-9) << "eatreach scales how far the head goes down to eat";
}

TEST(TextTableTest, LastOfTwoEqualKeysWinsAndNameIsNotAKey) {
  const fs::path file = fs::temp_directory_path() / "contentc_table_test.itx";
  // NAME is in capitals here and must still be taken as the table's name, not as a text key.
  WriteFile(file, "CLocalisedRsc { NAME \"x\" a \"1\" b \"2\" a \"3\" }");
  const TextTable table = ReadTextTable(file);
  fs::remove(file);
  ASSERT_EQ(table.entries.size(), 2u);
  // The repeated key keeps its first place but takes its last value, so "a" comes before "b" and
  // reads "3".
  EXPECT_EQ(table.entries[0], std::make_pair(std::string("a"), std::string("3")));
  EXPECT_EQ(table.entries[1], std::make_pair(std::string("b"), std::string("2")));
}

TEST(ItxTest, TokensFollowTheGamesReader) {
  // The "#" inside quotes is plain text, while the one outside swallows the brace up to the line
  // feed. The last two braces therefore close the inner and the outer block.
  const auto tokens = TokenizeItx("A {x \"q # {}\" 'it\"s' # gone }\n y,{1 2}}", "t.itx");
  std::vector<std::string> texts;
  for (const auto& t : tokens) texts.push_back(t.text);
  EXPECT_EQ(texts,
            (std::vector<std::string>{"A", "{", "x", "q # {}", "it\"s", "y", ",", "{", "1", "2", "}", "}"}));
  // The token "y", the first one after the line feed.
  EXPECT_EQ(tokens[5].line, 2);
  EXPECT_EQ(QuoteItx("say \"hi\"", "t.itx"), "'say \"hi\"'");
  // With both kinds of quote in the value, neither can enclose it.
  EXPECT_THROW(QuoteItx("it's \"x\"", "t.itx"), Failure);
}

TEST(CatalogTest, RefusesNamesTheGameCannotFind) {
  const std::vector<std::pair<std::string, std::string>> bad = {
      {"ui/files/x", "cannot be called \"files\""},
      {"UI/x", "lower-case"},
      {"ui/caf\xc3\xa9", "lower-case"},
  };
  for (const auto& [path, says] : bad) {
    try {
      CatalogJson({{path, "texture", "src.svg"}});
      // Reached only if nothing was thrown. An exception of another type is not caught here and
      // fails the test as well.
      ADD_FAILURE() << path;
    } catch (const Failure& f) {
      EXPECT_NE(std::string(f.what()).find(says), std::string::npos) << f.what();
      // rfind with position 0 can match only at the start, so this checks that the message begins
      // with the source file.
      EXPECT_EQ(std::string(f.what()).rfind("src.svg", 0), 0u) << f.what();
    }
  }
  std::string deep;
  // Builds 18 nested folders, which are refused. Dropping the first "d/" below leaves 17, which
  // still pass, so the limit is tested from both sides.
  for (int i = 0; i < 18; ++i) deep += "d/";
  EXPECT_THROW(CatalogJson({{deep + "x", "texture", "src.svg"}}), Failure);
  EXPECT_NO_THROW(CatalogJson({{deep.substr(2) + "x", "texture", "src.svg"}}));
  EXPECT_EQ(CatalogType("png"), "texture");
  EXPECT_EQ(CatalogType("vtr"), "vtr");
  // An empty type means that the file is shipped without a catalogue entry.
  EXPECT_EQ(CatalogType("meta"), "");
  EXPECT_EQ(CatalogType("fmt"), "");
}

TEST(SynthTest, WritesPcmWavOfTheVoicesLength) {
  Voice loud;
  loud.lengthMs = 100;
  loud.volume = 300;  // clipped, never wrapped
  const std::vector<int16_t> samples = Synthesise({loud});
  // 100 ms at 22050 samples per second are 2205 samples.
  ASSERT_EQ(samples.size(), 2205u);
  int16_t peak = 0;
  for (int16_t s : samples) peak = std::max<int16_t>(peak, s);
  // At 300 percent the wave goes far past the 16-bit range, so the peak must be exactly the
  // largest value; wrapped samples would turn negative.
  EXPECT_EQ(peak, 32767);
  EXPECT_EQ(samples.back(), 0) << "fades out to silence";
  const std::vector<uint8_t> wav = WavFile(samples);
  ASSERT_EQ(wav.size(), 44u + 2 * 2205);
  EXPECT_EQ(std::string(wav.begin(), wav.begin() + 4), "RIFF");
  EXPECT_EQ(std::string(wav.begin() + 8, wav.begin() + 16), "WAVEfmt ");
  EXPECT_EQ(wav[22], 1);                          // mono
  // Stored low byte first: 22050 is 0x5622, so the bytes are 0x22 and 0x56. Two bytes are enough
  // for this value and for the 4410 data bytes below.
  EXPECT_EQ(wav[24] | (wav[25] << 8), 22050);     // sample rate
  EXPECT_EQ(wav[34], 16);                         // bits per sample
  EXPECT_EQ(wav[40] | (wav[41] << 8), 2 * 2205);  // data bytes
}

}  // namespace
}  // namespace contentc
