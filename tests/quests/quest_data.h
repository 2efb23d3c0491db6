#pragma once
// A small data set of quests on the fake engine: each test writes the quests it needs as ITX text
// into the folder "quests", then the resource manager loads them as the game does.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "base/save.h"
#include "base/system.h"
#include "graphics/system_services.h"
#include "quest_fakes.h"
#include "quests/quest_manager.h"
#include "quests/quest_rsc.h"
#include "resources/rsc_manager.h"
#include "support/fake_platform.h"
#include "support/framework_guard.h"

namespace quest_test {

class QuestData : public ::testing::Test {
 protected:
  void TearDown() override {
    m_Manager.reset();
    testing_support::ShutFramework();
  }

  // uid -> the attributes inside the braces (the name is added).
  void Load(const std::map<std::string, std::string>& quests) {
    ASSERT_EQ(Quorvane::InitializeSystem(), 0);
    RegisterQuestResources();
    std::string files;
    for (const auto& [uid, body] : quests) {
      m_Fake.WritePackageFile("notc/480/quests/" + uid + ".itx",
                              "CQuestRsc {\n  name \"" + uid + "\"\n" + body + "\n}\n");
      files += std::string(files.empty() ? "" : ", ") + "{\"file\": \"" + uid + "\", \"type\": \"itx\"}";
    }
    m_Fake.WritePackageFile("catalog.dat", "{ \"quests\": { \"files\": [ " + files + " ] } }");
    g_RscManager.Initialize(480, "notc");
    g_RscManager.Preload(nullptr, true);
    m_Manager = std::make_unique<CQuestManager>();
    SQuestHooks hooks;
    hooks.m_Park = &m_Park;
    hooks.m_Hud = &m_Hud;
    hooks.m_Catalog = &m_Catalog;
    m_Manager->SetHooks(hooks);
  }

  // Frames of the running game.
  void Run(int frames = 1, float seconds = 1.f / 60) {
    for (int i = 0; i < frames; ++i) m_Manager->Update(seconds);
  }

  int32_t State(const char* uid) { return m_Manager->GetQuestState(uid); }

  testing_support::FakePlatform m_Fake;
  CFakePark m_Park;
  CFakeHud m_Hud;
  CFakeCatalog m_Catalog;
  std::unique_ptr<CQuestManager> m_Manager;
};

}  // namespace quest_test
