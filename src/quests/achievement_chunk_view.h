#pragma once
// The "ACHV" chunk for the save tools: each achievement's id and whether it is unlocked and
// reported, a line each.
#include "base/save_schema.h"

class CAchievementChunkView : public Quorvane::ISaveChunkInspector {
 public:
  const char* GetChunkName() const override;
  std::string Check(const Quorvane::SSaveChunk& chunk, uint32_t version) const override;
  void Dump(const Quorvane::SSaveChunk& chunk, uint32_t version, std::ostream& out) const override;

  static const CAchievementChunkView& Get();
};
