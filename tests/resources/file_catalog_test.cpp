/*
 * Builds catalogues from the shared JSON and checks the resulting tree, then the lookups over it
 * by path, by key and by folder plus name. The fixture parses the text once per test and hands the
 * result to the catalogue, so those tests need no file. The last test goes through a package file
 * instead, to cover loading failures. Expected pointers are taken from the tree itself, so a
 * lookup has to return the very same entry, not an equal one.
 */
#include "resources/file_catalog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/hash.h"
#include "base/json/json.h"
#include "resources/catalog_fixture.h"
#include "support/fake_platform.h"

namespace {

using Entry = CFileCatalog::CCatalogEntry;

// Keeps the list's order, so comparing the result checks order as well as content.
std::vector<std::string> Names(const Entry::TList& list) {
  std::vector<std::string> names;
  for (const auto& entry : list) names.push_back(entry->GetName());
  return names;
}

class CatalogTest : public ::testing::Test {
 protected:
  // Members are built in declaration order: json has to stay declared above catalog, because this
  // initialiser already calls it.
  CatalogTest() : catalog(json.Deserialize(testing_support::kCatalogJson)) {}
  CJSON json;
  CFileCatalog catalog;
};

TEST_F(CatalogTest, BuildsTheTreeInMemberOrder) {
  const Entry* root = catalog.GetRoot();
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->GetFullPath(), "/");
  EXPECT_EQ(root->GetName(), "");
  EXPECT_EQ(root->GetParent(), nullptr);
  // "files" is a member of the root object too, yet it feeds the file list and gives no folder.
  EXPECT_EQ(Names(root->GetFolders()), (std::vector<std::string>{"animals", "dup", "broken", "odd"}));
  EXPECT_EQ(Names(root->GetFiles()), (std::vector<std::string>{"white"}));

  const Entry* animals = root->GetFolders()[0].get();
  EXPECT_EQ(Names(animals->GetFolders()), (std::vector<std::string>{"lion", "goat"}))
      << "arrays and numbers ignored";
  const Entry* lion = animals->GetFolders()[0].get();
  EXPECT_EQ(lion->GetFullPath(), "/animals/lion");
  EXPECT_EQ(lion->GetType(), "folder");
  EXPECT_EQ(lion->GetParent(), animals);
  // A key is the hash of the full path with its leading slash, which is why the key lookups below
  // hash such paths.
  EXPECT_EQ(lion->GetKey(), s3eHashString("/animals/lion"));
  const Entry* logic = lion->GetFiles()[0].get();
  EXPECT_EQ(logic->GetFullPath(), "/animals/lion/logic");
  EXPECT_EQ(logic->GetType(), "anl");
  EXPECT_FALSE(logic->IsFolder());
  EXPECT_EQ(root->GetFiles()[0]->GetFullPath(), "/white");
}

TEST_F(CatalogTest, BrokenFileObjectsAreSkipped) {
  const Entry* broken = catalog.FindFolder("/broken");
  ASSERT_NE(broken, nullptr);
  // Of the six elements just the last has text for both "file" and "type". Its additional "extra"
  // member does no harm.
  EXPECT_EQ(Names(broken->GetFiles()), (std::vector<std::string>{"ok"}));
  const Entry* odd = catalog.FindFolder("/odd");
  ASSERT_NE(odd, nullptr);
  EXPECT_TRUE(odd->GetFiles().empty() && odd->GetFolders().empty()) << "\"files\" is never a folder";
}

TEST_F(CatalogTest, FindFolderNormalisesThePath) {
  const Entry* lion = catalog.GetRoot()->GetFolders()[0]->GetFolders()[0].get();
  for (const char* path : {"/animals/lion", "animals/lion", "animals/lion/", "/animals/lion/"})
    EXPECT_EQ(catalog.FindFolder(path), lion) << path;
  // One missing leading slash or one trailing slash is tolerated, but a second trailing slash,
  // other letter case or the path of a file is not. The root can't be reached by path.
  for (const char* path : {"/", "", "Animals/lion", "/animals/lion//", "/animals/lion/logic", "/lion"})
    EXPECT_EQ(catalog.FindFolder(path), nullptr) << path;
  EXPECT_EQ(catalog.FindFolder(static_cast<const char*>(nullptr)), nullptr);

  const Entry* goat = catalog.FindFolder("/animals/goat");
  // The path stays a full one even with a start folder. The start limits where the search looks
  // and is not a prefix.
  EXPECT_EQ(catalog.FindFolder("/animals/goat/kid", goat)->GetName(), "kid");
  EXPECT_EQ(catalog.FindFolder("/animals/lion", goat), nullptr) << "only below the start";
}

TEST_F(CatalogTest, KeysFindTheFirstDepthFirst) {
  const Entry* goat = catalog.FindFolder("/animals/goat");
  EXPECT_EQ(catalog.FindFolder(s3eHashString("/animals/goat")), goat);
  // Unlike the path lookup, the key lookup does reach the root.
  EXPECT_EQ(catalog.FindFolder(s3eHashString("/")), catalog.GetRoot());
  EXPECT_EQ(catalog.FindFolder(s3eHashString("/animals/goat/logic")), nullptr) << "a file is no folder";
  EXPECT_EQ(catalog.FindFolder(s3eHashString("/animals/goat"), catalog.FindFolder("/animals/lion")), nullptr);

  const Entry* kidLogic = catalog.FindFile(s3eHashString("/animals/goat/kid/logic"));
  ASSERT_NE(kidLogic, nullptr);
  EXPECT_EQ(kidLogic->GetFullPath(), "/animals/goat/kid/logic");
  EXPECT_EQ(catalog.FindFile(s3eHashString("/animals/goat/kid/logic"), goat), kidLogic);
  // The key of a folder finds no file, the mirror of the folder lookup above.
  EXPECT_EQ(catalog.FindFile(s3eHashString("/animals/goat")), nullptr);
  // Two files of one path share the key: the first in the folder is found.
  EXPECT_EQ(catalog.FindFile(s3eHashString("/dup/a"))->GetType(), "texture");
  EXPECT_EQ(catalog.FindFile(s3eHashString("/dup/a"), catalog.FindFolder("/dup"))->GetType(), "texture");
}

TEST_F(CatalogTest, FindFileByFolderAndName) {
  EXPECT_EQ(catalog.FindFile("/animals/lion/logic")->GetType(), "anl");
  EXPECT_EQ(catalog.FindFile("animals/lion/roar")->GetType(), "wav");
  // The path is divided into folder and name, and the folder part must itself be findable.
  // "/white" leaves nothing for the folder, so the file is missed although it exists in the root.
  EXPECT_EQ(catalog.FindFile("white"), nullptr) << "no slash";
  EXPECT_EQ(catalog.FindFile("/white"), nullptr) << "the root folder has no path";
  EXPECT_EQ(catalog.FindFile("/animals/lion/"), nullptr);
  EXPECT_EQ(catalog.FindFile(static_cast<const char*>(nullptr)), nullptr);

  // FindFiles returns both entries of the doubled path in list order. FindFile with a type then
  // picks between them, where "wav" matches neither.
  std::vector<Entry*> both = catalog.FindFiles("/dup/a");
  ASSERT_EQ(both.size(), 2u);
  EXPECT_EQ(both[0]->GetType(), "texture");
  EXPECT_EQ(both[1]->GetType(), "itx");
  EXPECT_EQ(catalog.FindFile("/dup", "a", "itx"), both[1]);
  EXPECT_EQ(catalog.FindFile("/dup", "a", "wav"), nullptr);
  EXPECT_EQ(catalog.FindFile("/dup", "b"), catalog.FindFiles("dup", "b").front());
  EXPECT_TRUE(catalog.FindFiles("/nowhere", "a").empty());

  const Entry* animals = catalog.FindFolder("/animals");
  // The flag asks for subfolders to be searched. "animals" has no files of its own, so without it
  // nothing is found; with it, lion comes before goat and its "logic" wins.
  EXPECT_EQ(catalog.FindFile(*animals, "logic", false), nullptr);
  EXPECT_EQ(catalog.FindFile(*animals, "logic", true)->GetFullPath(), "/animals/lion/logic");
  EXPECT_EQ(catalog.FindFile(*animals, "drawable", true)->GetFullPath(), "/animals/goat/drawable");
}

TEST(CatalogFile, MissingOrBrokenFileGivesNoRootAndOneLogLine) {
  testing_support::FakePlatform fake;
  const struct {
    const char* content;  // null: no file
  } cases[] = {{nullptr}, {""}, {"{ \"files\": [ "}, {"[1, 2]"}, {"not json"}};
  for (const auto& c : cases) {
    if (c.content) fake.WritePackageFile("catalog.dat", c.content);
    // Clearing before the load makes the count below cover this case alone.
    fake.UI().ClearLog();
    CFileCatalog catalog("catalog.dat");
    EXPECT_EQ(catalog.GetRoot(), nullptr) << (c.content ? c.content : "(missing)");
    EXPECT_EQ(catalog.GetPath(), "catalog.dat");
    EXPECT_EQ(catalog.FindFolder("/animals"), nullptr);
    EXPECT_EQ(catalog.FindFile(s3eHashString("/animals/lion/logic")), nullptr);
    ASSERT_EQ(fake.UI().LogLines().size(), 1u);
    EXPECT_TRUE(fake.UI().Logged("catalog.dat"));
  }
  fake.WritePackageFile("catalog.dat", testing_support::kCatalogJson);
  CFileCatalog catalog("catalog.dat");
  ASSERT_NE(catalog.GetRoot(), nullptr);
  EXPECT_NE(catalog.FindFolder("animals/goat/kid"), nullptr);
}

}  // namespace
