// Reads a screenshot for the end-to-end scripts:
//   png_probe size FILE        -> "W H"
//   png_probe colours FILE     -> the number of distinct colours
//   png_probe pixel FILE X Y   -> "R G B"
//   png_probe region FILE X0 Y0 X1 Y1 -> a hash of the rectangle's pixels (X1, Y1 excluded)
#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unordered_set>

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: png_probe size|colours|pixel|region FILE [X Y [X1 Y1]]\n");
    return 2;
  }
  SDL_Surface* loaded = IMG_Load(argv[2]);
  if (!loaded) {
    std::fprintf(stderr, "png_probe: %s: %s\n", argv[2], IMG_GetError());
    return 2;
  }
  SDL_Surface* image = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!image) return 2;
  const auto pixel = [image](int x, int y) {
    const Uint8* p = static_cast<const Uint8*>(image->pixels) + y * image->pitch + x * 4;
    return Uint32(p[0]) << 16 | Uint32(p[1]) << 8 | p[2];
  };
  int status = 0;
  if (std::strcmp(argv[1], "size") == 0) {
    std::printf("%d %d\n", image->w, image->h);
  } else if (std::strcmp(argv[1], "colours") == 0) {
    std::unordered_set<Uint32> seen;
    for (int y = 0; y < image->h; ++y)
      for (int x = 0; x < image->w; ++x) seen.insert(pixel(x, y));
    std::printf("%zu\n", seen.size());
  } else if (std::strcmp(argv[1], "pixel") == 0 && argc == 5) {
    const int x = std::atoi(argv[3]), y = std::atoi(argv[4]);
    if (x < 0 || y < 0 || x >= image->w || y >= image->h) {
      status = 2;
    } else {
      const Uint32 c = pixel(x, y);
      std::printf("%u %u %u\n", c >> 16, (c >> 8) & 255, c & 255);
    }
  } else if (std::strcmp(argv[1], "region") == 0 && argc == 7) {
    const int x0 = std::atoi(argv[3]), y0 = std::atoi(argv[4]), x1 = std::atoi(argv[5]),
              y1 = std::atoi(argv[6]);
    if (x0 < 0 || y0 < 0 || x1 > image->w || y1 > image->h || x0 >= x1 || y0 >= y1) {
      status = 2;
    } else {
      // FNV-1a over the pixels: equal regions give equal hashes.
      uint64_t hash = 1469598103934665603ull;
      for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) hash = (hash ^ pixel(x, y)) * 1099511628211ull;
      std::printf("%016llx\n", static_cast<unsigned long long>(hash));
    }
  } else {
    status = 2;
  }
  SDL_FreeSurface(image);
  return status;
}
