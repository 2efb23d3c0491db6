/*
 * Runs CRscManager against a fake package made of a catalog and a few one-line resource texts. The
 * fixture registers the probe class, writes the files and initializes the manager for one data
 * set; the tests then ask for paths, catalog entries or loaded resources. Lookups of resources
 * find only what an earlier Preload has loaded, so the tests that expect one call Preload first.
 * Entries and textures are answered from the catalog. The last test builds its own manager without
 * a catalog, to show that the same calls then answer empty.
 */
#include "resources/rsc_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/hash.h"
#include "resources/catalog_fixture.h"
#include "resources/itx_probe.h"
#include "support/fake_platform.h"

namespace {

using Quorvane::CITXResource;
using testing_support::CProbeRsc;
using Entry = CRscManager::CCatalogEntry;

class RscManagerTest : public ::testing::Test {
 protected:
  // The files must exist before Initialize, which reads the catalog, and CProbeRsc must be
  // registered before a Preload meets its name in the texts.
  void SetUp() override {
    CProbeRsc::Register();
    fake.WritePackageFile("catalog.dat", testing_support::kCatalogJson);
    fake.WritePackageFile("notc/480/animals/lion/logic.anl", "CProbeRsc { uid animals_lion int 1 }");
    // The uid deliberately differs from the folder: "animals_goat" leads to this file, which says
    // "animals_sheep", so the lookup by uid must refuse it.
    fake.WritePackageFile("notc/480/animals/goat/logic.anl", "CProbeRsc { uid animals_sheep int 2 }");
    // CNobody is not registered here, so this file is present but cannot become a resource.
    fake.WritePackageFile("notc/480/animals/goat/drawable.itx", "CNobody { }");
    fake.WritePackageFile("notc/480/animals/goat/kid/logic.anl", "CProbeRsc { int 3 }");
    fake.WritePackageFile("notc/480/dup/a.itx", "CProbeRsc { int 4 }");
    // "/broken/ok" is listed but not shipped.
    rsc.Initialize(480, "notc");
  }
  // PreloadOneFolderUnloadAndReload has already called Shut by the time this runs, so Shut must
  // accept a second call.
  void TearDown() override { rsc.Shut(); }

  // Answers -100 for null or for another class, so a failed lookup shows up as a wrong number
  // instead of a crash.
  static int IntOf(const CITXResource* resource) {
    auto* probe = dynamic_cast<const CProbeRsc*>(resource);
    return probe ? probe->m_Int : -100;
  }

  // Declared before the manager, so it is destroyed after it and the platform outlives its user.
  testing_support::FakePlatform fake;
  CRscManager rsc;
};

TEST_F(RscManagerTest, DataSetAndPaths) {
  EXPECT_EQ(rsc.GetAuthoringHeight(), 480);
  EXPECT_EQ(rsc.GetFormat(), "notc");
  EXPECT_EQ(rsc.GetPrefix(), "notc/480");
  EXPECT_STREQ(rsc.GetDataFormatString(), "notc-480");

  // A second Initialize without Shut switches the data set. The entries below are looked up after
  // it, not kept from before.
  rsc.Initialize(800, "etc");
  // One slash joins prefix and path whether or not the path brings its own; an empty path leaves
  // the prefix with its slash.
  EXPECT_EQ(rsc.GetRscPath("text/default"), "etc/800/text/default");
  EXPECT_EQ(rsc.GetRscPath("/text/default"), "etc/800/text/default");
  EXPECT_EQ(rsc.GetRscPath(""), "etc/800/");
  const Entry* logic = rsc.GetCatalog()->FindFile("/animals/lion/logic");
  const Entry* icon = rsc.GetCatalog()->FindFile("/animals/lion/shopicon");
  ASSERT_TRUE(logic && icon);
  // An ITX entry gets its extension appended, here ".anl"; the shop icon and the folder get none.
  EXPECT_EQ(rsc.GetRscPath(*logic), "etc/800/animals/lion/logic.anl");
  EXPECT_EQ(rsc.GetRscPath(*icon), "etc/800/animals/lion/shopicon");
  EXPECT_EQ(rsc.GetRscPath(*rsc.GetCatalog()->FindFolder("/animals")), "etc/800/animals");

  // Results are values: two in one expression do not alias.
  EXPECT_NE(rsc.GetRscPath("a"), rsc.GetRscPath("b"));

  CRscManager fresh;
  EXPECT_EQ(fresh.GetRscPath("/text/default"), "text/default") << "no data set: stays in the package";
}

TEST(RscUid, CatalogPaths) {
  // The first underscore becomes the slash between folder and name, and later ones stay:
  // "decorations_flower_lotus" splits after "decorations" only. An underscore in first place does
  // not split, nor does the search go on to the next one, so "_x_y" stays whole.
  const std::pair<const char*, const char*> cases[] = {
      {"animals_lion", "/animals/lion"},
      {"decorations_flower_lotus", "/decorations/flower_lotus"},
      {"lion", "/lion"},
      {"_x", "/_x"},
      {"_x_y", "/_x_y"},
      {"a_", "/a/"},
      {"", "/"},
  };
  for (const auto& [uid, path] : cases) EXPECT_EQ(CRscManager::UID2CatalogPath(uid), path) << uid;
  EXPECT_EQ(CRscManager::UID2CatalogPath(nullptr), "/");
  // Uids come from saves and the server: a long one is a longer path, never an overrun.
  std::string longUid = "animals_" + std::string(5000, 'z');
  EXPECT_EQ(CRscManager::UID2CatalogPath(longUid.c_str()), "/animals/" + std::string(5000, 'z'));
}

TEST_F(RscManagerTest, ItxTypes) {
  const Entry* logic = rsc.GetCatalog()->FindFile("/animals/lion/logic");
  const Entry* roar = rsc.GetCatalog()->FindFile("/animals/lion/roar");
  EXPECT_TRUE(rsc.IsITX(*logic));
  EXPECT_FALSE(rsc.IsITX(*roar));
  EXPECT_FALSE(rsc.IsITX(*rsc.GetCatalog()->FindFolder("/animals")));
  // The same entry becomes ITX once its extension is registered, so the answer follows the
  // manager's current list and not a mark fixed when the catalog was read. The dot belongs to the
  // extension here, while GetFromType takes "wav" without it.
  rsc.RegisterITXExt(".wav");
  EXPECT_TRUE(rsc.IsITX(*roar));
  EXPECT_EQ(rsc.GetRscPath(*roar), "notc/480/animals/lion/roar.wav");
}

TEST_F(RscManagerTest, PreloadAndLookups) {
  // Drops what SetUp may have logged, so that the count of two below covers Preload alone.
  fake.UI().ClearLog();
  rsc.Preload(nullptr, true);
  // The listed file that is not shipped, and the file of an unknown class, each logged once.
  EXPECT_TRUE(fake.UI().Logged("notc/480/broken/ok.itx"));
  EXPECT_TRUE(fake.UI().Logged("notc/480/animals/goat/drawable.itx"));
  EXPECT_EQ(fake.UI().LogLines().size(), 2u);

  // A folder key is the hash of the full catalog path, leading slash included.
  const uint32_t lionKey = s3eHashString("/animals/lion");
  CITXResource* lion = rsc.GetRsc("/animals/lion/logic");
  ASSERT_NE(lion, nullptr);
  EXPECT_EQ(IntOf(lion), 1);
  EXPECT_EQ(lion->GetFolderKey(), lionKey);
  // The lookups by path, by folder and name, by key and by entry must all lead to the same object,
  // hence the comparison of pointers.
  EXPECT_EQ(rsc.GetRsc("/animals/lion/logic", "CProbeRsc"), lion);
  EXPECT_EQ(rsc.GetRsc("/animals/lion/logic", "CAnimalLogicRsc"), nullptr) << "the class must match";
  EXPECT_EQ(rsc.GetRsc("/animals/lion", "logic", "CProbeRsc"), lion);
  EXPECT_EQ(rsc.GetRsc(lionKey, "logic", nullptr), lion);
  EXPECT_EQ(rsc.GetRsc(*rsc.GetCatalog()->FindFolder("/animals/lion"), "logic", nullptr), lion);
  EXPECT_EQ(rsc.GetLogicRsc(lionKey, "CProbeRsc"), lion);
  EXPECT_EQ(rsc.GetLogicRsc(lionKey, "COther"), nullptr);

  EXPECT_EQ(rsc.GetRsc("/animals/lion/shopicon"), nullptr) << "not ITX";
  EXPECT_EQ(rsc.GetRsc("/animals/lion/none"), nullptr);
  EXPECT_EQ(rsc.GetRsc("/animals/goat/drawable"), nullptr) << "failed to load";
  EXPECT_EQ(rsc.GetRsc("/broken/ok"), nullptr) << "missing on disk";
  EXPECT_EQ(rsc.GetRsc(s3eHashString("/animals"), "logic", nullptr), nullptr) << "that folder only";
  EXPECT_EQ(rsc.GetRsc(12345u, "logic", nullptr), nullptr);
  // Lookup by name stops at the first "a" and does not go on to the ITX file after it. That file
  // is loaded all the same: its 4 turns up in the search by class.
  EXPECT_EQ(IntOf(rsc.GetRsc("/dup", "a", nullptr)), -100) << "the first \"a\" is a texture";

  // By uid: the folder of the uid, and the logic must carry the same uid.
  EXPECT_EQ(rsc.GetLogicRsc("animals_lion"), lion);
  EXPECT_EQ(rsc.GetLogicRsc("animals_goat"), nullptr);
  // "animals_kid" means "/animals/kid", but the kid folder lies below "/animals/goat".
  EXPECT_EQ(rsc.GetLogicRsc("animals_kid"), nullptr);
  EXPECT_EQ(rsc.GetLogicRsc(static_cast<const char*>(nullptr)), nullptr);

  // The result is the catalog path, without the "notc/480" prefix.
  const char* iconPath = rsc.GetTexturePath(lionKey, "shopicon");
  ASSERT_NE(iconPath, nullptr);
  EXPECT_STREQ(iconPath, "/animals/lion/shopicon");
  EXPECT_EQ(rsc.GetTexturePath(lionKey, "missing"), nullptr);
  EXPECT_EQ(rsc.GetTexturePath(1u, "shopicon"), nullptr);
}

TEST_F(RscManagerTest, ByClassAndByType) {
  rsc.Preload(nullptr, true);
  std::vector<int> ints;
  for (CITXResource* r : rsc.GetRscFromClass(nullptr, "CProbeRsc", true)) ints.push_back(IntOf(r));
  // The order is checked too: lion 1, goat 2, the kid folder inside goat 3, dup 4. A folder's own
  // files come before those of its subfolders.
  EXPECT_EQ(ints, (std::vector<int>{1, 2, 3, 4}));
  // Only the goat's logic counts: its drawable failed to load, and kid is a subfolder.
  EXPECT_EQ(rsc.GetRscFromClass("/animals/goat", "CProbeRsc", false).size(), 1u);
  EXPECT_TRUE(rsc.GetRscFromClass("/animals", "CProbeRsc", false).empty());
  EXPECT_TRUE(rsc.GetRscFromClass(nullptr, "COther", true).empty());
  EXPECT_TRUE(rsc.GetRscFromClass("/nowhere", "CProbeRsc", true).empty());

  auto paths = [](const std::vector<Entry*>& entries) {
    std::vector<std::string> out;
    for (const Entry* e : entries) out.push_back(e->GetFullPath());
    return out;
  };
  EXPECT_EQ(
      paths(rsc.GetFromType("/animals", "anl", true)),
      (std::vector<std::string>{"/animals/lion/logic", "/animals/goat/logic", "/animals/goat/kid/logic"}));
  // A null folder means the root, and without recursion only the texture directly in it is found.
  EXPECT_EQ(paths(rsc.GetFromType(nullptr, "texture", false)), (std::vector<std::string>{"/white"}));
  EXPECT_EQ(paths(rsc.GetFromType(s3eHashString("/animals/lion"), "wav", false)),
            (std::vector<std::string>{"/animals/lion/roar"}));
  EXPECT_TRUE(rsc.GetFromType("/nowhere", "anl", true).empty());
  EXPECT_TRUE(rsc.GetFromType(7u, "anl", true).empty());
}

TEST_F(RscManagerTest, PreloadOneFolderUnloadAndReload) {
  // The folder is given without its leading slash here and with it below; both must name the same
  // one.
  rsc.Preload("animals/goat", false);
  EXPECT_EQ(rsc.GetRsc("/animals/lion/logic"), nullptr);
  EXPECT_EQ(rsc.GetRsc("/animals/goat/kid/logic"), nullptr);
  CITXResource* goat = rsc.GetRsc("/animals/goat/logic");
  ASSERT_NE(goat, nullptr);
  // This extra reference keeps the object alive after the manager lets go, so its count can still
  // be read. A count of 1 then means that only the test holds it.
  goat->AddRef();

  rsc.Preload("/animals/goat", true);  // a second load replaces the first, which is released
  EXPECT_EQ(goat->GetRefCount(), 1u);
  EXPECT_NE(rsc.GetRsc("/animals/goat/kid/logic"), nullptr);
  CITXResource* second = rsc.GetRsc("/animals/goat/logic");
  second->AddRef();
  rsc.Unload("/animals/goat", false);
  EXPECT_EQ(second->GetRefCount(), 1u);
  EXPECT_EQ(rsc.GetRsc("/animals/goat/logic"), nullptr);
  EXPECT_NE(rsc.GetRsc("/animals/goat/kid/logic"), nullptr) << "not recursive";
  // Gives back the two references taken above, the last ones on both objects.
  goat->Release();
  second->Release();

  rsc.Shut();
  // Shut removes the catalog object itself, unlike a missing catalog file, which leaves an object
  // with a null root.
  EXPECT_EQ(rsc.GetCatalog(), nullptr);
  EXPECT_EQ(rsc.GetRsc("/animals/goat/kid/logic"), nullptr);
  EXPECT_TRUE(rsc.GetFromType(nullptr, "anl", true).empty());
}

TEST(RscNoCatalog, EverythingAnswersEmpty) {
  testing_support::FakePlatform fake;
  CRscManager rsc;
  // No package file was written, so the catalog cannot be read. Initialize logs that but still
  // sets the prefix and provides a catalog object, so callers have to expect a null root.
  rsc.Initialize(1080, "notc");
  EXPECT_EQ(rsc.GetPrefix(), "notc/1080");
  EXPECT_TRUE(fake.UI().Logged("catalog.dat"));
  ASSERT_NE(rsc.GetCatalog(), nullptr);
  EXPECT_EQ(rsc.GetCatalog()->GetRoot(), nullptr);
  // Neither call has a result to check; they must simply get through with no root to walk.
  rsc.Preload(nullptr, true);
  rsc.Unload(nullptr, true);
  EXPECT_EQ(rsc.GetRsc("/animals/lion/logic"), nullptr);
  EXPECT_EQ(rsc.GetRsc(s3eHashString("/animals/lion"), "logic", nullptr), nullptr);
  EXPECT_EQ(rsc.GetLogicRsc("animals_lion"), nullptr);
  EXPECT_TRUE(rsc.GetRscFromClass(nullptr, "CProbeRsc", true).empty());
  EXPECT_TRUE(rsc.GetFromType(nullptr, "texture", true).empty());
  EXPECT_EQ(rsc.GetTexturePath(1u, "x"), nullptr);
  rsc.Shut();
}

}  // namespace
