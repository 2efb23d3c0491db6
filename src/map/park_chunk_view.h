#pragma once
// The "ISOMAP" chunk for the save tools: the grid and every stored object record, read by layout
// alone (no content needed), shown readably and judged whole or not as the park's reader would.
#include "base/save_schema.h"

class CParkChunkView : public Quorvane::ISaveChunkInspector {
 public:
  const char* GetChunkName() const override;
  std::string Check(const Quorvane::SSaveChunk& chunk, uint32_t version) const override;
  void Dump(const Quorvane::SSaveChunk& chunk, uint32_t version, std::ostream& out) const override;

  static const CParkChunkView& Get();
};
