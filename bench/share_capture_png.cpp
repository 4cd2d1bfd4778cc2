// A share capture of the main page, headless at 1080x2340: reading the finished frame and
// encoding it as PNG with the app's encoder (libpng, fast settings) beside SDL_image's PNG
// writer (IMG_SavePNG_RW, its default settings) and, when built with it, libspng at the same
// fast settings. Each benchmark reports the file's size as "bytes".
//
//   build/release/bench/bench_share_capture_png

#include "BenchAppScene.h"
#include "app/AppScene.h"
#include "core/DataManager.h"
#include "engine/Clock.h"
#include "engine/Haptics.h"
#include "engine/Png.h"
#include "engine/Scene.h"
#include "platform/HeadlessBackend.h"

#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>
#include <cstring>
#include <filesystem>
#include <vector>
#if SELVANOR_HAVE_SPNG
#include <spng.h>
#endif

namespace {

namespace fs = std::filesystem;

using MainPageScene = bench_support::BenchAppScene;

// The static is built on the first call and then shared by the whole process, so every benchmark
// here captures the same scene. The benchmarks call this before their timing loop, which keeps
// construction out of the measured time.
MainPageScene& Scene() {
    static MainPageScene scene("share-capture");
    return scene;
}

// SDL_image writes through an SDL_RWops; this one grows a vector.
struct VectorWriter {
    // SDL expects the number of objects written, not bytes: size 4 and n 10 append 40 bytes and
    // return 10. Returning less than n would signal a short write.
    static std::size_t Write(SDL_RWops* rw, const void* data, std::size_t size, std::size_t n) {
        auto* out = static_cast<std::vector<std::uint8_t>*>(rw->hidden.unknown.data1);
        const auto* bytes = static_cast<const std::uint8_t*>(data);
        out->insert(out->end(), bytes, bytes + size * n);
        return n;
    }
    static Sint64 Size(SDL_RWops* rw) {
        return static_cast<Sint64>(
            static_cast<std::vector<std::uint8_t>*>(rw->hidden.unknown.data1)->size());
    }
    // Offset and origin are ignored and the end is reported, because data can only be appended to
    // the vector.
    static Sint64 Seek(SDL_RWops* rw, Sint64, int) { return Size(rw); }
    // Frees only the SDL_RWops. The vector belongs to the caller and outlives it.
    static int Close(SDL_RWops* rw) {
        SDL_FreeRW(rw);
        return 0;
    }
};

std::vector<std::uint8_t> EncodeWithSdlImage(const engine::RgbImage& image) {
    std::vector<std::uint8_t> out;
    // The surface borrows the pixels without copying, so the image must outlive it. SDL takes a
    // non-const pointer, hence the cast. Rows are packed at three bytes a pixel: a width of 1080
    // gives a pitch of 3240.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint8_t*>(image.pixels.data()), image.width, image.height, 24,
        image.width * 3, SDL_PIXELFORMAT_RGB24);
    SDL_RWops* rw = SDL_AllocRW();
    rw->hidden.unknown.data1 = &out;
    rw->write = VectorWriter::Write;
    rw->size = VectorWriter::Size;
    rw->seek = VectorWriter::Seek;
    rw->close = VectorWriter::Close;
    // The final 1 makes SDL_image close the stream, which runs Close above, so rw must not be
    // touched or freed afterwards.
    IMG_SavePNG_RW(surface, rw, 1);
    SDL_FreeSurface(surface);
    return out;
}

#if SELVANOR_HAVE_SPNG
// Returns an empty vector when encoding fails, which shows up as a "bytes" counter of 0.
std::vector<std::uint8_t> EncodeWithSpng(const engine::RgbImage& image) {
    spng_ctx* ctx = spng_ctx_new(SPNG_CTX_ENCODER);
    // Without this option there is no internal buffer for spng_get_png_buffer to hand over.
    spng_set_option(ctx, SPNG_ENCODE_TO_BUFFER, 1);
    spng_set_option(ctx, SPNG_IMG_COMPRESSION_LEVEL, 3);
    spng_set_option(ctx, SPNG_FILTER_CHOICE, SPNG_FILTER_CHOICE_UP);
    // Zeroing leaves the compression, filter and interlace fields at 0, which means a plain image
    // without interlacing.
    spng_ihdr ihdr{};
    ihdr.width = static_cast<std::uint32_t>(image.width);
    ihdr.height = static_cast<std::uint32_t>(image.height);
    ihdr.bit_depth = 8;
    ihdr.color_type = SPNG_COLOR_TYPE_TRUECOLOR;
    spng_set_ihdr(ctx, &ihdr);
    std::vector<std::uint8_t> out;
    // SPNG_FMT_PNG says the pixels already have the layout of the header, so their size must be
    // width * height * 3. Finalizing writes the closing chunk, without which the file would be
    // incomplete.
    if (spng_encode_image(ctx, image.pixels.data(), image.pixels.size(), SPNG_FMT_PNG,
                          SPNG_ENCODE_FINALIZE) == 0) {
        std::size_t size = 0;
        int error = 0;
        // Ownership of the buffer passes to the caller, so it is copied out and released with
        // free. The copy counts towards the measured time.
        void* buffer = spng_get_png_buffer(ctx, &size, &error);
        if (buffer != nullptr) {
            const auto* bytes = static_cast<const std::uint8_t*>(buffer);
            out.assign(bytes, bytes + size);
            std::free(buffer);
        }
    }
    spng_ctx_free(ctx);
    return out;
}
#endif

// Times capture and encoding together. The counter keeps the size from the last iteration.
template <class Encode> void CaptureAndEncode(benchmark::State& state, Encode encode) {
    MainPageScene& s = Scene();
    std::size_t bytes = 0;
    for (auto _ : state) {
        const engine::RgbImage frame = s.scene->CaptureScreen();
        const auto png = encode(frame);
        bytes = png.size();
        benchmark::DoNotOptimize(png.data());
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}

// The frame is captured once before the loop, so only the encoder is timed.
template <class Encode> void EncodeOnly(benchmark::State& state, Encode encode) {
    const engine::RgbImage frame = Scene().scene->CaptureScreen();
    std::size_t bytes = 0;
    for (auto _ : state) {
        const auto png = encode(frame);
        bytes = png.size();
        benchmark::DoNotOptimize(png.data());
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}

void BM_CaptureAndEncode_App(benchmark::State& state) {
    CaptureAndEncode(state, engine::EncodePng);
}
void BM_CaptureAndEncode_SdlImage(benchmark::State& state) {
    CaptureAndEncode(state, EncodeWithSdlImage);
}
void BM_Encode_App(benchmark::State& state) {
    EncodeOnly(state, engine::EncodePng);
}
void BM_Encode_SdlImage(benchmark::State& state) {
    EncodeOnly(state, EncodeWithSdlImage);
}
// Capture without encoding, the share to subtract when reading the combined results.
void BM_Capture(benchmark::State& state) {
    MainPageScene& s = Scene();
    for (auto _ : state) {
        const engine::RgbImage frame = s.scene->CaptureScreen();
        benchmark::DoNotOptimize(frame.pixels.data());
    }
}
#if SELVANOR_HAVE_SPNG
void BM_CaptureAndEncode_Spng(benchmark::State& state) {
    CaptureAndEncode(state, EncodeWithSpng);
}
void BM_Encode_Spng(benchmark::State& state) {
    EncodeOnly(state, EncodeWithSpng);
}
#endif

} // namespace

// Five repetitions are run and only their aggregates, such as mean and median, are printed.
#define SHARE_BENCH(name)                                                                          \
    BENCHMARK(name)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true)
SHARE_BENCH(BM_Capture);
SHARE_BENCH(BM_CaptureAndEncode_App);
SHARE_BENCH(BM_CaptureAndEncode_SdlImage);
SHARE_BENCH(BM_Encode_App);
SHARE_BENCH(BM_Encode_SdlImage);
#if SELVANOR_HAVE_SPNG
SHARE_BENCH(BM_CaptureAndEncode_Spng);
SHARE_BENCH(BM_Encode_Spng);
#endif

BENCHMARK_MAIN();
