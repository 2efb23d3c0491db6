#pragma once
// Pictures are judged by their header before they are decoded: the size a header claims is what
// decoding will cost in memory, whatever the file's own size.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace platform {

// Room to spare over the largest picture of the game; a decoded picture of the largest size takes
// 64 MiB as RGBA.
constexpr uint64_t kMaxPictureBytes = 32u << 20;
constexpr uint32_t kMaxPictureSide = 8192;
constexpr uint64_t kMaxPicturePixels = uint64_t(4096) * 4096;

struct PictureSize {
  uint32_t width = 0, height = 0;
};

// The size a PNG, JPEG or (when tga: TGA has no signature) TGA header claims; nullopt when the
// bytes hold none of these headers.
std::optional<PictureSize> ReadPictureSize(const uint8_t* bytes, size_t size, bool tga);

// Whether a PNG's pixels carry alpha, from its header: a colour type with alpha, or a
// transparency chunk before the image data. nullopt when the bytes are no PNG or end too soon.
std::optional<bool> PngHasAlpha(const uint8_t* bytes, size_t size);

// "" when the picture may be decoded; otherwise why not, in a few words.
std::string RefusePicture(const uint8_t* bytes, size_t size, bool tga);

}  // namespace platform
