#pragma once
// One achievement as the data describes it: its id (the hash of its name), its text id, up to two
// trigger texts that must all resolve, and its ids in the platforms' games services.
#include <string>
#include <vector>

#include "resources/itx_resource.h"

class CAchievementRsc : public Quorvane::CITXResource {
 public:
  static constexpr size_t kMaxTriggers = 2;

  // "uid", "trigger" (a third and later are ignored), "gpgid", "gcid", then the base's "name".
  bool ParseAttribute(Quorvane::CITXParser& parser, const char* attribute) override;
  const char* GetUID() const override { return m_UID.c_str(); }

  const std::vector<std::string>& GetTriggers() const { return m_Triggers; }
  size_t GetTriggerCount() const { return m_Triggers.size(); }
  const std::string& GetGpgId() const { return m_GpgId; }
  const std::string& GetGcId() const { return m_GcId; }

 protected:
  ~CAchievementRsc() override = default;

 private:
  std::string m_UID, m_GpgId, m_GcId;
  std::vector<std::string> m_Triggers;
};

void RegisterAchievementResources();
