/*
 * Drives the factory from class registration through parsing to the finished resource tree, using
 * the probe class to record what was read. Most tests parse text directly; the last goes through
 * package files and also looks at the log and the open file count. A load hands its caller one
 * reference, which Loaded gives back when the test ends.
 */
#include "resources/itx_factory.h"

#include <gtest/gtest.h>

#include <string>

#include "base/file_utils.h"
#include "resources/itx_probe.h"
#include "support/fake_platform.h"

namespace {

using Quorvane::CITXFactory;
using Quorvane::CITXParser;
using Quorvane::CITXResource;
using testing_support::CProbeRsc;

// Holds the one reference a load hands out.
struct Loaded {
  explicit Loaded(CITXResource* r) : resource(r) {}
  ~Loaded() {
    if (resource) resource->Release();
  }
  // Gives null both for a failed load and for a resource of another class, so one ASSERT_NE covers
  // the two.
  CProbeRsc* probe() const { return dynamic_cast<CProbeRsc*>(resource); }
  CITXResource* resource;
};

class ItxFactoryTest : public ::testing::Test {
 protected:
  // Runs before each test of the fixture, so the class is registered repeatedly. That has no
  // effect after the first time, because a taken name keeps its first creator.
  void SetUp() override { CProbeRsc::Register(); }
  static CITXResource* Parse(const std::string& text) {
    return CITXFactory::LoadFromText(text.data(), text.size(), "test");
  }
  testing_support::FakePlatform fake;
};

// The name "other" shows which creator ran. The class name is left unset here, since the factory
// stamps it with the registered name afterwards.
CITXResource* MakeOther() {
  CITXResource* resource = new CITXResource;
  resource->SetName("other");
  return resource;
}

TEST_F(ItxFactoryTest, RegistrationFirstWinsAndStampsTheName) {
  // The name is already taken by SetUp, so the probe below must still be a CProbeRsc. For
  // "CProbeAlias" the order is reversed and MakeOther is the one that stays.
  CITXFactory::Register(CProbeRsc::kClass, MakeOther);
  CITXFactory::Register("CProbeAlias", MakeOther);
  CITXFactory::Register<CProbeRsc>("CProbeAlias");
  CITXFactory::Register(nullptr, MakeOther);
  CITXFactory::Register("CProbeNull", nullptr);

  Loaded probe(CITXFactory::CreateInstance(CProbeRsc::kClass));
  ASSERT_NE(probe.probe(), nullptr);
  EXPECT_STREQ(probe.resource->GetClassName().GetData(), "CProbeRsc");
  EXPECT_EQ(probe.resource->GetRefCount(), 1u);
  Loaded alias(CITXFactory::CreateInstance("CProbeAlias"));
  ASSERT_NE(alias.resource, nullptr);
  EXPECT_STREQ(alias.resource->GetName(), "other");
  EXPECT_STREQ(alias.resource->GetClassName().GetData(), "CProbeAlias");

  EXPECT_EQ(CITXFactory::CreateInstance("CProbeNull"), nullptr);
  EXPECT_EQ(CITXFactory::CreateInstance("cprobersc"), nullptr) << "names compare by bytes";
  EXPECT_EQ(CITXFactory::CreateInstance(nullptr), nullptr);
}

TEST_F(ItxFactoryTest, ReadsAttributesAndChildren) {
  // The repeated "int" and "name" show that a later value replaces an earlier one. "bogus" is
  // unknown and takes the "1" after it along, so reading resumes correctly at "int 7".
  Loaded top(
      Parse("CProbeRsc {\n"
            "  name first  int 12  float 2.5  uv { 0, 0, 0.5, 0.5 }  flag TRUE\n"
            "  CProbeRsc { name grass }\n"
            "  CMystery { int 3 CProbeRsc { int 4 } }\n"
            "  bogus 1  int 7  name \"second one\"\n"
            "}\n"));
  CProbeRsc* probe = top.probe();
  ASSERT_NE(probe, nullptr);
  EXPECT_STREQ(probe->GetName(), "second one");
  EXPECT_EQ(probe->m_Int, 7);
  // A single float loses its fraction, 2.5 becoming 2, while the elements of an array such as "uv"
  // keep theirs.
  EXPECT_EQ(probe->m_Float, 2);
  EXPECT_EQ(probe->m_UvCount, 4u);
  EXPECT_FLOAT_EQ(probe->m_Uv[2], 0.5f);
  EXPECT_TRUE(probe->m_Flag);
  EXPECT_EQ(probe->m_Closes, 1);
  ASSERT_EQ(probe->m_Children.size(), 2u);
  EXPECT_STREQ(probe->m_Children[0]->GetName(), "grass");
  EXPECT_STREQ(probe->m_Children[0]->GetClassName().GetData(), "CProbeRsc");
  // The unknown block became a generic resource that read (and dropped) its own child.
  EXPECT_EQ(dynamic_cast<CProbeRsc*>(probe->m_Children[1]), nullptr);
  EXPECT_STREQ(probe->m_Children[1]->GetClassName().GetData(), "");
  EXPECT_EQ(probe->m_Children[1]->GetRefCount(), 1u) << "the parser released its reference";
}

TEST_F(ItxFactoryTest, ShortAndCutFiles) {
  // A class name without a block still gives a resource, with its defaults untouched and
  // ParseClose called once.
  Loaded bare(Parse("CProbeRsc"));
  ASSERT_NE(bare.probe(), nullptr);
  EXPECT_EQ(bare.probe()->m_Int, -1);
  EXPECT_EQ(bare.probe()->m_Closes, 1);

  // The end of the text closes every open block, each with its ParseClose.
  Loaded cut(Parse("CProbeRsc { int 5 CProbeRsc { flag 1 name \"abc"));
  ASSERT_NE(cut.probe(), nullptr);
  EXPECT_EQ(cut.probe()->m_Int, 5);
  ASSERT_EQ(cut.probe()->m_Children.size(), 1u);
  auto* child = static_cast<CProbeRsc*>(cut.probe()->m_Children[0]);
  EXPECT_TRUE(child->m_Flag);
  EXPECT_STREQ(child->GetName(), "abc");
  EXPECT_EQ(child->m_Closes, 1);

  // The attribute has no value left to read, so the field keeps its default of -1.
  Loaded dangling(Parse("CProbeRsc { int"));
  ASSERT_NE(dangling.probe(), nullptr);
  EXPECT_EQ(dangling.probe()->m_Int, -1);

  // A "#" outside quotes comments out the closing brace on its line.
  Loaded comment(Parse("CProbeRsc { int 1 # }\n int 2 }"));
  EXPECT_EQ(comment.probe()->m_Int, 2);
}

TEST_F(ItxFactoryTest, DeepNestingIsBoundedAndTheRestStillReads) {
  const int levels = 20000;
  std::string text;
  for (int i = 0; i < levels; ++i) text += "CProbeRsc { ";
  // The last round writes "int 7" just before the final brace, so the value belongs to the
  // outermost block. It is read correctly only if the skipped levels consumed exactly their own
  // braces.
  for (int i = 0; i < levels; ++i) text += i == levels - 1 ? "int 7 } " : "} ";
  Loaded top(Parse(text));
  ASSERT_NE(top.probe(), nullptr);
  // The level count must stay above kMaxDepth, or the limit is never reached and this comparison
  // fails.
  EXPECT_EQ(top.probe()->Depth(), static_cast<int>(CITXParser::kMaxDepth));
  EXPECT_EQ(top.probe()->m_Int, 7) << "the skipped blocks ended where they should";
}

TEST_F(ItxFactoryTest, UnknownTopClassAndFileFailuresLogTheFile) {
  EXPECT_EQ(Parse("CNobody { int 1 }"), nullptr);
  EXPECT_TRUE(fake.UI().Logged("CNobody"));
  EXPECT_EQ(Parse("  # only a comment\n"), nullptr);

  fake.WritePackageFile("data/empty.itx", "");
  fake.WritePackageFile("data/unknown.itx", "CNobody {}");
  fake.WritePackageFile("data/good.itx", "CProbeRsc { int 3 }");
  for (const char* path : {"data/missing.itx", "data/empty.itx", "data/unknown.itx"}) {
    // Each failing path must produce exactly one line naming the file, so the log starts empty for
    // every path.
    fake.UI().ClearLog();
    EXPECT_EQ(CITXFactory::LoadFromFile(path), nullptr) << path;
    ASSERT_EQ(fake.UI().LogLines().size(), 1u) << path;
    EXPECT_TRUE(fake.UI().Logged(path));
  }
  Loaded good(CITXFactory::LoadFromFile("data/good.itx"));
  ASSERT_NE(good.probe(), nullptr);
  EXPECT_EQ(good.probe()->m_Int, 3);
  EXPECT_EQ(good.resource->GetRefCount(), 1u);
  // Checked after failed and successful loads alike: none of them may leave a file open.
  EXPECT_EQ(Quorvane::CFileUtils::OpenCount(), 0u);
}

}  // namespace
