// Feeds arbitrary bytes to the save loaders (as a file image and as Base64) and reads every chunk
// the way the game's readers do; nothing may crash, hang or read outside the data.
#include "base/save.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "base/chunk_fast_parser.h"
#include "base/chunk_parser.h"
#include "base/save_dump.h"

namespace {

void ReadEveryChunk(const Quorvane::CSave& save) {
  const uint8_t* data = save.GetData();
  for (size_t at = 0; save.GetDataSize() - at >= Quorvane::kChunkHeaderSize;) {
    const auto* chunk = reinterpret_cast<const Quorvane::SSaveChunk*>(data + at);
    Quorvane::CChunkParser tagged(chunk, true);
    tagged.U32("ver");
    tagged.F64("time");
    char text[16];
    tagged.ReadString("nick", text, sizeof text);
    Quorvane::CChunkParser walk(chunk, false);
    while (walk.Read(nullptr, nullptr)) {
    }
    Quorvane::CChunkFastParser fast(chunk);
    for (int i = 0; i < 8; ++i) {
      fast.U32();
      fast.String();
      uint32_t length = 0;
      fast.Object(&length);
      fast.F64();
    }
    at += chunk->GetTotalSize();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  Quorvane::CSave save(true, 3);
  save.LoadFromMemory(bytes, size);
  save.FindChunk("savever");
  ReadEveryChunk(save);
  // The Base64 round trip of a padded megabyte says nothing new and costs the run its speed.
  uint32_t length = 0;
  char* text = save.GetDataSize() <= 65536 ? save.SaveToB64(&length) : nullptr;
  if (text) {
    Quorvane::CSave copy(true, 3);
    copy.LoadFromB64(text);
    std::free(text);
  }

  std::ostringstream out;
  std::vector<uint8_t> image(bytes, bytes + size);
  Quorvane::DumpSaveImage(image, out);

  // The same bytes taken as Base64 text.
  std::string asText(reinterpret_cast<const char*>(bytes), size);
  Quorvane::CSave fromText(true, 3);
  if (fromText.LoadFromB64(asText.c_str())) ReadEveryChunk(fromText);
  return 0;
}
