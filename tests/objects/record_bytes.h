#pragma once
// The stored bytes of a park object's own fields, for tests that pin a record's layout.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "base/chunk.h"
#include "base/chunk_fast_parser.h"
#include "objects/gp_object.h"

namespace gp_test {

// What the object's record writes after the base record. Empty, with a failure, when the record
// does not open with the base record.
inline std::vector<uint8_t> ClassRecordBytes(const CGpObject& object) {
  Quorvane::CChunkFastParser whole("ISOMAP"), base("ISOMAP");
  object.Serialize(whole);
  object.CGpObject::Serialize(base);
  const uint8_t* bytes = whole.GetChunk()->GetBody();
  const uint8_t* baseBytes = base.GetChunk()->GetBody();
  const uint32_t size = whole.GetChunk()->GetSize(), baseSize = base.GetChunk()->GetSize();
  if (size < baseSize || std::vector<uint8_t>(bytes, bytes + baseSize) !=
                             std::vector<uint8_t>(baseBytes, baseBytes + baseSize)) {
    ADD_FAILURE() << "the record of an object of type " << object.GetType()
                  << " does not open with the base record";
    return {};
  }
  return std::vector<uint8_t>(bytes + baseSize, bytes + size);
}

}  // namespace gp_test
