#pragma once
// The "STATS" chunk for the save tools: the day's figures and the ten days before it, a line each.
#include "base/save_schema.h"

class CStatsChunkView : public Quorvane::ISaveChunkInspector {
 public:
  const char* GetChunkName() const override;
  std::string Check(const Quorvane::SSaveChunk& chunk, uint32_t version) const override;
  void Dump(const Quorvane::SSaveChunk& chunk, uint32_t version, std::ostream& out) const override;

  static const CStatsChunkView& Get();
};
