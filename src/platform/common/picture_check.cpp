/*
 * Reads a picture's size from its header, without decoding pixels. ReadPictureSize picks the
 * parser: TGA when the caller says so, otherwise PNG and then JPEG. RefusePicture turns the result
 * into a reason for refusal or an empty string, while PngHasAlpha walks the PNG chunks on its own.
 * The parsers check lengths before they read, because the bytes may be cut short.
 */
#include "platform/common/picture_check.h"

#include <cstring>

namespace platform {

namespace {

uint32_t Big32(const uint8_t* p) {
  return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}
uint32_t Big16(const uint8_t* p) {
  return uint32_t(p[0]) << 8 | p[1];
}
uint32_t Little16(const uint8_t* p) {
  return uint32_t(p[1]) << 8 | p[0];
}

std::optional<PictureSize> PngSize(const uint8_t* bytes, size_t size) {
  static const uint8_t kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  // The signature, then the IHDR chunk: length, name, width, height.
  if (size < 24 || std::memcmp(bytes, kSignature, sizeof kSignature) != 0) return std::nullopt;
  if (std::memcmp(bytes + 12, "IHDR", 4) != 0) return std::nullopt;
  return PictureSize{Big32(bytes + 16), Big32(bytes + 20)};
}

std::optional<PictureSize> JpegSize(const uint8_t* bytes, size_t size) {
  if (size < 4 || bytes[0] != 0xFF || bytes[1] != 0xD8) return std::nullopt;
  // Segments up to the first start-of-frame, which holds the size.
  size_t at = 2;
  while (at + 4 <= size) {
    if (bytes[at] != 0xFF) return std::nullopt;
    const uint8_t marker = bytes[at + 1];
    if (marker == 0xFF) {  // fill byte
      ++at;
      continue;
    }
    if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {  // no length follows
      at += 2;
      continue;
    }
    // The length counts its own two bytes but not the marker's two, so a value below 2 is
    // malformed and the next segment is at + 2 + length: from 2 with length 16 that is 20.
    const uint32_t length = Big16(bytes + at + 2);
    if (length < 2) return std::nullopt;
    // C4, C8 and CC lie inside the start-of-frame range but do not start a frame; C4, for one,
    // holds Huffman tables.
    const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (frame) {
      // Height is 5 bytes after the segment's start and width 7, two bytes each, so nine bytes
      // must be there.
      if (length < 7 || at + 9 > size) return std::nullopt;
      return PictureSize{Big16(bytes + at + 7), Big16(bytes + at + 5)};
    }
    at += 2 + length;
  }
  return std::nullopt;
}

std::optional<PictureSize> TgaSize(const uint8_t* bytes, size_t size) {
  if (size < 18) return std::nullopt;
  const uint8_t type = bytes[2];
  const bool known = (type >= 1 && type <= 3) || (type >= 9 && type <= 11);
  if (!known) return std::nullopt;
  return PictureSize{Little16(bytes + 12), Little16(bytes + 14)};
}

}  // namespace

std::optional<bool> PngHasAlpha(const uint8_t* bytes, size_t size) {
  if (!bytes || !PngSize(bytes, size) || size < 26) return std::nullopt;
  const uint8_t colourType = bytes[25];
  if (colourType == 4 || colourType == 6) return true;  // grey or RGB, each with alpha
  // Chunks after the signature: length, name, data, check sum; tRNS comes before IDAT.
  for (size_t at = 8; at + 8 <= size;) {
    const uint32_t length = Big32(bytes + at);
    if (std::memcmp(bytes + at + 4, "tRNS", 4) == 0) return true;
    if (std::memcmp(bytes + at + 4, "IDAT", 4) == 0 || std::memcmp(bytes + at + 4, "IEND", 4) == 0)
      return false;
    // The first test keeps the second subtraction from wrapping; the 4 is the check sum. IHDR at 8
    // with length 13 leads to 8 + 12 + 13 = 33.
    if (length > size - at - 8 || size - at - 8 - length < 4) return std::nullopt;
    at += 12 + size_t(length);
  }
  return std::nullopt;
}

std::optional<PictureSize> ReadPictureSize(const uint8_t* bytes, size_t size, bool tga) {
  if (!bytes) return std::nullopt;
  if (tga) return TgaSize(bytes, size);
  if (auto png = PngSize(bytes, size)) return png;
  return JpegSize(bytes, size);
}

std::string RefusePicture(const uint8_t* bytes, size_t size, bool tga) {
  const std::optional<PictureSize> claimed = ReadPictureSize(bytes, size, tga);
  if (!claimed) return tga ? "not a TGA picture" : "not a PNG or JPEG picture";
  const uint64_t w = claimed->width, h = claimed->height;
  // The 64-bit sides keep the product from overflowing. Both limits count: 8192 x 2048 is exactly
  // 16777216 pixels and passes, 8192 x 8192 is refused.
  if (w == 0 || h == 0 || w > kMaxPictureSide || h > kMaxPictureSide || w * h > kMaxPicturePixels)
    return "its header claims " + std::to_string(w) + " x " + std::to_string(h) + " pixels (at most " +
           std::to_string(kMaxPictureSide) + " a side and " + std::to_string(kMaxPicturePixels) + " in all)";
  return "";
}

}  // namespace platform
