/*
 * Builds small picture headers byte by byte and checks what the platform code reads from them
 * before any pixel is decoded. The builders produce just enough of a PNG, JPEG or TGA for its size
 * to be found, and tables of cases feed the bytes to the size reader, the refusal check and the
 * alpha check. An empty refusal text means the picture is accepted, otherwise the text is the
 * reason. The TGA flag comes from the caller, since a TGA header starts with no signature to
 * recognise it by.
 */
#include "platform/common/picture_check.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using platform::ReadPictureSize;
using platform::RefusePicture;
using Bytes = std::vector<uint8_t>;

// Appends the low n bytes of v, highest byte first, as PNG and JPEG store numbers: Big(b, 1222, 4)
// adds 00 00 04 C6. Bytes above the lowest n are dropped, so a JPEG side must stay within 65535.
void Big(Bytes& b, uint32_t v, int n) {
  for (int i = n - 1; i >= 0; --i) b.push_back(uint8_t(v >> (8 * i)));
}

// Signature, chunk length 13, name and the 13 bytes of IHDR data, 29 bytes in all. The width ends
// at byte 20 and the height at byte 24, so a cut to 20 bytes loses the height.
Bytes Png(uint32_t w, uint32_t h) {
  Bytes b = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
  Big(b, w, 4);
  Big(b, h, 4);
  // Eight bits per channel and colour type 6, which is RGBA, then compression, filter and
  // interlace methods 0.
  b.insert(b.end(), {8, 6, 0, 0, 0});
  return b;
}

// A JFIF marker, a fill byte, then the frame header.
Bytes Jpeg(uint32_t w, uint32_t h) {
  // The JFIF segment's length 6 counts its own two bytes and the four letters. A reader must step
  // over it and the extra FF to reach the C2 frame header, whose length 11 is 8 plus 3 for its one
  // component.
  Bytes b = {0xFF, 0xD8, 0xFF, 0xE0, 0, 6, 'J', 'F', 'I', 'F', 0xFF, 0xFF, 0xC2, 0, 11, 8};
  // A JPEG frame header stores the height before the width, the reverse of PNG.
  Big(b, h, 2);
  Big(b, w, 2);
  b.insert(b.end(), {1, 1, 0x11, 0});
  return b;
}

Bytes Tga(uint32_t w, uint32_t h) {
  Bytes b(18, 0);
  b[2] = 2;  // true colour
  // TGA stores its sizes low byte first: a width of 256 becomes 00 01.
  b[12] = uint8_t(w), b[13] = uint8_t(w >> 8), b[14] = uint8_t(h), b[15] = uint8_t(h >> 8);
  b[16] = 32;
  return b;
}

// A PNG of that colour type laid out chunk by chunk (check sums left 0): IHDR, the given chunks
// (name and data length), then IDAT.
Bytes PngChunks(uint8_t colourType, std::vector<std::pair<std::string, uint32_t>> chunks) {
  Bytes b = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  // The length in front of a chunk counts its data only, so a reader skips 12 bytes more than it
  // says: length, name and check sum.
  auto chunk = [&b](const std::string& name, Bytes data) {
    Big(b, uint32_t(data.size()), 4);
    b.insert(b.end(), name.begin(), name.end());
    b.insert(b.end(), data.begin(), data.end());
    Big(b, 0, 4);
  };
  Bytes header;
  Big(header, 4, 4);
  Big(header, 4, 4);
  header.insert(header.end(), {8, colourType, 0, 0, 0});
  chunk("IHDR", header);
  for (const auto& [name, length] : chunks) chunk(name, Bytes(length, 0));
  chunk("IDAT", Bytes(2, 0));
  return b;
}

Bytes Cut(Bytes bytes, size_t n) {
  bytes.resize(n);
  return bytes;
}

TEST(PictureCheck, ReadsTheSizeEachHeaderClaims) {
  struct Case {
    const char* kind;
    Bytes bytes;
    bool tga;
    uint32_t width, height;
  } cases[] = {
      {"png", Png(1222, 1080), false, 1222, 1080},
      {"jpeg", Jpeg(640, 480), false, 640, 480},
      {"tga", Tga(256, 128), true, 256, 128},
  };
  for (const Case& c : cases) {
    auto size = ReadPictureSize(c.bytes.data(), c.bytes.size(), c.tga);
    ASSERT_TRUE(size) << c.kind << " header not recognised";
    EXPECT_EQ(size->width, c.width) << c.kind;
    EXPECT_EQ(size->height, c.height) << c.kind;
    EXPECT_EQ(RefusePicture(c.bytes.data(), c.bytes.size(), c.tga), "") << c.kind;
  }
}

// Both limits matter: 8192 x 8192 keeps each side within 8192, but its 67108864 pixels exceed the
// 16777216 allowed in all. A side of 0 is refused as well.
TEST(PictureCheck, RefusesAbsurdSizesAndUnknownBytesBeforeDecoding) {
  struct Case {
    const char* kind;
    Bytes bytes;
    bool tga;
    std::string why;
  } cases[] = {
      {"png 30000 x 30000", Png(30000, 30000), false,
       "its header claims 30000 x 30000 pixels (at most 8192 a side and 16777216 in all)"},
      {"png 8192 x 8192", Png(8192, 8192), false,
       "its header claims 8192 x 8192 pixels (at most 8192 a side and 16777216 in all)"},
      {"png 2^32-1 wide", Png(0xFFFFFFFF, 1), false,
       "its header claims 4294967295 x 1 pixels (at most 8192 a side and 16777216 in all)"},
      {"png 0 high", Png(16, 0), false,
       "its header claims 16 x 0 pixels (at most 8192 a side and 16777216 in all)"},
      {"jpeg 65535 x 65535", Jpeg(65535, 65535), false,
       "its header claims 65535 x 65535 pixels (at most 8192 a side and 16777216 in all)"},
      {"tga 65535 x 65535", Tga(65535, 65535), true,
       "its header claims 65535 x 65535 pixels (at most 8192 a side and 16777216 in all)"},
      {"text", Bytes{'n', 'o', 't', ' ', 'a', ' ', 'p', 'i', 'c', 't', 'u', 'r', 'e'}, false,
       "not a PNG or JPEG picture"},
      {"cut png", Cut(Png(4, 4), 20), false, "not a PNG or JPEG picture"},
      {"cut tga", Bytes(10, 0), true, "not a TGA picture"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(RefusePicture(c.bytes.data(), c.bytes.size(), c.tga), c.why)
        << c.kind << ": a picture must be refused on its header, before decoding allocates what it claims";
  // A cut header gives no size or the true one, and is never read past its end.
  const Bytes jpeg = Jpeg(10, 10);
  for (size_t n = 0; n < jpeg.size(); ++n) {
    auto size = ReadPictureSize(jpeg.data(), n, false);
    EXPECT_TRUE(!size || size->width * size->height == 100u) << "jpeg cut at " << n;
  }
}

// Whether a picture has alpha is read from its header, so that it can be measured and announced
// before it is decoded: the colour types with alpha, or a transparency chunk before the pixels.
TEST(PictureCheck, PngAlphaComesFromTheColourTypeOrATransparencyChunk) {
  struct Case {
    const char* what;
    Bytes bytes;
    // No value means the bytes gave no answer, which is kept apart from a definite "no alpha".
    std::optional<bool> alpha;
  } cases[] = {
      {"RGBA", PngChunks(6, {}), true},
      {"grey with alpha", PngChunks(4, {}), true},
      {"RGB", PngChunks(2, {}), false},
      {"RGB with a colour key", PngChunks(2, {{"tRNS", 6}}), true},
      {"palette", PngChunks(3, {{"PLTE", 6}}), false},
      {"palette with alpha", PngChunks(3, {{"PLTE", 6}, {"tRNS", 2}}), true},
      {"transparency after the pixels counts not", PngChunks(2, {{"IDAT", 4}, {"tRNS", 6}}), false},
      {"cut inside a chunk", Cut(PngChunks(3, {{"PLTE", 60}}), 50), std::nullopt},
      {"a chunk longer than the file", Cut(PngChunks(3, {{"PLTE", 6}}), 40), std::nullopt},
      {"no PNG", Jpeg(4, 4), std::nullopt},
  };
  // The palette chunk starts at byte 33 and its data at byte 41. A cut at 50 therefore ends inside
  // the data, and one at 40 ends before the chunk's name is complete.
  for (const Case& c : cases)
    EXPECT_EQ(platform::PngHasAlpha(c.bytes.data(), c.bytes.size()), c.alpha) << c.what;
  EXPECT_EQ(platform::PngHasAlpha(nullptr, 0), std::nullopt);
}

}  // namespace
