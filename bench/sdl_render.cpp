// 10,000 textured sprites through SdlRenderer (copy at submit, CPU transform, batching) against
// the same triangles handed straight to SDL_RenderGeometry in one call, on the software renderer.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/common/posix_file_system.h"
#include "platform/sdl/sdl_renderer.h"
#include "platform/sdl/sdl_textures.h"
#include "platform/sdl/ttf_fonts.h"

namespace {

using namespace platform;

constexpr int kSprites = 10000;
constexpr int kWidth = 1280, kHeight = 720;
constexpr float kHalf = 8;

// One quad in local coordinates centred on the origin, with the matrix that places it: the input
// SdlRenderer has to transform itself.
struct Sprite {
  Vertex vertices[4];
  Mat4 modelView;
};

// Holds the same sprites in two forms, one for each benchmark. Members are initialised in the
// order they are declared, so surface must stay before renderer, and files before fonts.
struct Fixture {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  PosixFileSystem files{PosixFileSystem::HomeLayout("/tmp", "/tmp/menagerie-bench"), "menagerie"};
  TtfFonts fonts{files};
  std::shared_ptr<SdlTextureContext> context = std::make_shared<SdlTextureContext>();
  std::shared_ptr<ITexture> texture;
  std::vector<Sprite> sprites;
  std::vector<SDL_Vertex> direct;
  std::vector<int> directIndices;

  Fixture() {
    context->renderer = renderer;
    context->files = &files;
    SDL_Texture* native =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 16, 16);
    std::vector<uint32_t> pixels(16 * 16, 0x80FFC040u);
    // The pitch is in bytes: 16 pixels of 4 bytes make 64 a row.
    SDL_UpdateTexture(native, nullptr, pixels.data(), 16 * 4);
    SDL_SetTextureBlendMode(native, SDL_BLENDMODE_BLEND);
    texture = std::make_shared<SdlTexture>(context, "bench", native, 16, 16, PixelFormat::RGBA8888);

    // A fixed seed gives the same scene on each run of the program, so timings can be compared.
    std::mt19937 random(1);
    std::uniform_real_distribution<float> x(0, kWidth), y(0, kHeight), angle(0, 6.28f);
    for (int i = 0; i < kSprites; ++i) {
      Sprite s;
      const Color4B c{255, 255, 255, 255};
      s.vertices[0] = {-kHalf, -kHalf, 0, c, 0, 1};
      s.vertices[1] = {kHalf, -kHalf, 0, c, 1, 1};
      s.vertices[2] = {kHalf, kHalf, 0, c, 1, 0};
      s.vertices[3] = {-kHalf, kHalf, 0, c, 0, 0};
      const float a = angle(random);
      s.modelView = Mat4::Translation(x(random), y(random));
      // Writes a rotation by a over four entries of the translation matrix. As the corners lie
      // around the origin, the sprite turns about its own centre.
      s.modelView.m[0] = std::cos(a), s.modelView.m[1] = std::sin(a);
      s.modelView.m[4] = -std::sin(a), s.modelView.m[5] = std::cos(a);
      for (const Vertex& v : s.vertices) {
        const Vec2 p = s.modelView.Apply({v.x, v.y});
        // The transform is done here, outside the timing, so the direct benchmark pays for drawing
        // alone. SDL's y axis points down, hence the flip: a height of 700 lands at 20.
        direct.push_back({{p.x, kHeight - p.y}, {255, 255, 255, 255}, {v.u, v.v}});
      }
      const int base = i * 4;
      // Indices count through the one shared vertex array: sprite 2 has base 8 and adds 8, 9, 10,
      // 8, 10, 11.
      for (int k : {0, 1, 2, 0, 2, 3}) directIndices.push_back(base + k);
      sprites.push_back(s);
    }
  }
  ~Fixture() {
    // The texture goes first because SDL_DestroyRenderer also frees the renderer's textures; as a
    // member it would otherwise be released after this body. The surface goes last, since the
    // software renderer draws into it.
    texture.reset();
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
  }
};

// Built on the first call, by whichever benchmark runs first, and kept until the program exits.
// Both call it before their timed loop, so the set-up is not measured.
Fixture& Shared() {
  static Fixture fixture;
  return fixture;
}

// Indices stay within 0 to 3 for each sprite, as each command brings its own four vertices.
const uint16_t kQuad[6] = {0, 1, 2, 0, 2, 3};

void BM_SdlRenderer(benchmark::State& state) {
  Fixture& f = Shared();
  SdlRenderer renderer(f.renderer, f.fonts, kWidth, kHeight);
  TrianglesCommand c;
  c.texture = f.texture.get();
  c.vertexCount = 4;
  c.indices = kQuad;
  c.indexCount = 6;
  for (auto _ : state) {
    for (const Sprite& s : f.sprites) {
      c.vertices = s.vertices;
      c.modelView = s.modelView;
      renderer.Submit(c);
    }
    // Flush comes first so that sprites still batched reach SDL; SDL_RenderFlush then makes SDL
    // carry out its queued commands, which would otherwise fall outside this iteration's time.
    renderer.Flush();
    SDL_RenderFlush(f.renderer);
  }
}
BENCHMARK(BM_SdlRenderer)->Unit(benchmark::kMillisecond);

void BM_DirectGeometry(benchmark::State& state) {
  Fixture& f = Shared();
  SDL_Texture* native = static_cast<SdlTexture*>(f.texture.get())->Native();
  for (auto _ : state) {
    SDL_RenderGeometry(f.renderer, native, f.direct.data(), static_cast<int>(f.direct.size()),
                       f.directIndices.data(), static_cast<int>(f.directIndices.size()));
    SDL_RenderFlush(f.renderer);
  }
}
BENCHMARK(BM_DirectGeometry)->Unit(benchmark::kMillisecond);

// Keeps each benchmark's time per iteration to print the ratio at the end.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  // Prints as usual, then stores the time under the benchmark's name; a name reported again
  // overwrites the earlier value. Both benchmarks use milliseconds, so the times divide directly.
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) times[run.benchmark_name()] = run.GetAdjustedRealTime();
  }
  std::map<std::string, double> times;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  // A benchmark left out by a filter has no entry, and operator[] then yields 0; the test below
  // skips the ratio in that case and avoids a division by zero.
  const double ours = reporter.times["BM_SdlRenderer"], direct = reporter.times["BM_DirectGeometry"];
  if (ours > 0 && direct > 0)
    std::printf("SdlRenderer / direct SDL_RenderGeometry: %.3f (aim: under 1.2)\n", ours / direct);
  benchmark::Shutdown();
  return 0;
}
