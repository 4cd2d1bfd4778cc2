/*
 * Draws small scenes without a window and checks the pixels read back, so drawing, text layout and
 * the sprite cache are judged by the picture they give. A scene test makes a backend, hands its
 * renderer to a scene of the same size, assembles the scene, runs a frame and only then captures.
 * Text measuring and the size limits are tested on the backend directly. Anchors count from the
 * bottom left while captured rows count from the top, so anchor {0, 1} lands at pixel (0, 0). The
 * sprite tests write their PNGs to a temporary folder named after the process and delete it at the
 * end.
 */
#include "engine/Image.h"
#include "engine/ParticleEffect.h"
#include "engine/Png.h"
#include "engine/RawImage.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "platform/HeadlessBackend.h"
#include "platform/SpriteCache.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

namespace {

using engine::Element;

// A failure is recorded with its message and gives null, so a test should assert the result before
// using it. The scene holds a plain pointer to the renderer: declare the backend before the scene,
// so that the scene is destroyed first.
std::unique_ptr<platform::HeadlessBackend> Backend(int w, int h) {
    auto backend = platform::HeadlessBackend::Create(w, h);
    EXPECT_TRUE(backend) << backend.ErrorMessage();
    return backend ? std::move(*backend) : nullptr;
}

// Both anchors and the pivot are the same point, so the box sits against that corner or edge and
// stays wholly on the screen: {1, 0} puts its bottom-right corner in the screen's. Without a
// sprite the image is a plain area of its colour.
Element& Box(engine::Scene& scene, const std::string& name, engine::Vec2 anchor, engine::Vec2 size,
             engine::Color color) {
    Element& e = scene.Root().AddChild(name);
    e.SetAnchors(anchor, anchor);
    e.SetPivot(anchor);
    e.SetSizeDelta(size);
    e.AddComponent<engine::Image>().SetColor(color);
    return e;
}

TEST(HeadlessCapture, TheFrameIsScreenSizedRgbWithTheSceneDrawnTheRightWayUp) {
    auto backend = Backend(1080, 2340);
    ASSERT_TRUE(backend);
    engine::Scene scene;
    scene.SetScreenSize(1080, 2340);
    scene.SetRenderer(&backend->Renderer());
    // Different colours in opposite corners show up both a picture upside down and red exchanged
    // with blue.
    Box(scene, "Top", {0, 1}, {10, 10}, {1, 0, 0, 1});
    Box(scene, "Bottom", {1, 0}, {10, 10}, {0, 0, 1, 1});
    scene.Assemble();
    scene.RunFrame(1.0 / 60);
    const engine::RgbImage shot = scene.CaptureScreen();
    ASSERT_EQ(shot.width, 1080);
    ASSERT_EQ(shot.height, 2340);
    // Three bytes a pixel and no padding at the ends of rows.
    ASSERT_EQ(shot.pixels.size(), 1080u * 2340u * 3u);
    const auto* topLeft = shot.Pixel(0, 0);
    EXPECT_EQ(topLeft[0], 255);
    EXPECT_EQ(topLeft[2], 0);
    const auto* bottomRight = shot.Pixel(1079, 2339);
    EXPECT_EQ(bottomRight[0], 0);
    EXPECT_EQ(bottomRight[2], 255);

    // PNG: RGB, 8 bits, the same pixels back.
    const auto bytes = engine::EncodePng(shot);
    ASSERT_GT(bytes.size(), 8u);
    // A PNG starts with an 8-byte signature, then the header chunk's length and type (4 each),
    // width and height (4 each). That makes 24 bytes, so the bit depth is byte 24 and the colour
    // type byte 25.
    EXPECT_EQ(bytes[25], 2) << "colour type RGB";
    EXPECT_EQ(bytes[24], 8) << "bit depth";
    auto back = engine::DecodePng(bytes);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->pixels, shot.pixels);
}

// Each element is a different risk for a partial redraw: a half-clear box that moves, text, a ring
// whose fill changes, and particles. An area forgotten in one frame stays wrong in the capture and
// differs from the full redraw.
TEST(HeadlessCapture, RedrawingOnlyWhatChangedGivesTheSamePictureAsAFullRedraw) {
    auto backend = Backend(300, 400);
    ASSERT_TRUE(backend);
    engine::Scene scene;
    scene.SetScreenSize(300, 400);
    scene.SetRenderer(&backend->Renderer());
    Element& back = Box(scene, "Back", {0.5f, 0.5f}, {80, 80}, {0.2f, 0.6f, 0.2f, 1});
    Element& moving = Box(scene, "Moving", {0, 0}, {20, 20}, {1, 1, 0, 0.5f});
    auto& label = scene.Root().AddChild("Label").AddComponent<engine::Text>();
    label.SetText("Сегодня");
    label.SetColor({0, 0, 0, 1});
    auto& ring = *Box(scene, "Ring", {1, 1}, {30, 30}, {1, 0, 1, 1}).GetComponent<engine::Image>();
    ring.SetFillMethod(engine::FillMethod::Radial360);
    ring.SetFillAmount(0.3f);
    // An opaque full-screen picture under it all, and hearts flying over it.
    engine::Element& hearts = scene.Root().AddChild("Hearts");
    auto& effect = hearts.AddComponent<engine::ParticleEffect>();
    effect.Rate = 40;
    effect.Play();
    scene.Assemble();
    scene.RunFrame(1.0 / 60);
    // Half a second of frames, so that particles are in flight before the effect is stopped.
    for (int i = 0; i < 30; ++i) {
        scene.RunFrame(1.0 / 60);
    }
    // Stopping ends the supply but leaves the living particles moving, as the count checked below
    // shows.
    effect.Stop();
    // The box goes from (0, 0) to (40, 28) and the ring fills from 0.3 to 0.7. Every step has to
    // repaint the place the box left as well as the one it reached.
    for (int i = 0; i < 5; ++i) {
        moving.SetAnchoredPosition({10.0f * i, 7.0f * i});
        ring.SetFillAmount(0.3f + 0.1f * i);
        scene.RunFrame(1.0 / 60);
    }
    // Changed alone in its frame: whatever overlaps this box must be drawn again over the new
    // colour.
    back.GetComponent<engine::Image>()->SetColor({0.1f, 0.1f, 0.8f, 1});
    scene.RunFrame(1.0 / 60);
    const engine::RgbImage partial = scene.CaptureScreen();
    // With no particle left the comparison would say nothing about them, so the test stops here
    // instead.
    ASSERT_GT(effect.ParticleCount(), 0u);
    // Without this the next frame would find nothing changed, and the partial picture would be
    // compared with itself.
    scene.InvalidateAll();
    scene.RunFrame(0.0); // a frame in which nothing moves, redrawn whole
    const engine::RgbImage full = scene.CaptureScreen();
    EXPECT_EQ(partial.pixels, full.pixels);
}

TEST(HeadlessCapture, TextAndRawImagesAreDrawn) {
    auto backend = Backend(200, 100);
    ASSERT_TRUE(backend);
    engine::Scene scene;
    scene.SetScreenSize(200, 100);
    // With a scale factor of 1 a canvas unit is a pixel, so the sizes and positions below can be
    // read as pixels.
    scene.RootCanvas().SetScaleFactor(1);
    scene.ApplyCanvas();
    scene.SetRenderer(&backend->Renderer());
    Element& labelElement = scene.Root().AddChild("Label");
    // The anchors span the left half and the zero size delta adds nothing to it, so the label
    // fills x 0 to 99. The raw image fills the right half in the same way.
    labelElement.SetAnchors({0, 0}, {0.5f, 1});
    labelElement.SetSizeDelta({0, 0});
    auto& label = labelElement.AddComponent<engine::Text>();
    label.SetText("Жж");
    label.SetFontSize(40);
    label.SetColor({1, 1, 1, 1});
    Element& rawElement = scene.Root().AddChild("Raw");
    rawElement.SetAnchors({0.5f, 0}, {1, 1});
    rawElement.SetSizeDelta({0, 0});
    auto& raw = rawElement.AddComponent<engine::RawImage>();
    engine::RgbImage green(2, 2);
    // Three bytes a pixel, so i + 1 is the green one; red and blue stay 0. All four pixels are
    // alike, so stretching them cannot change the colour checked at (150, 50).
    for (std::size_t i = 0; i < green.pixels.size(); i += 3) {
        green.pixels[i + 1] = 200;
    }
    raw.SetTexture(std::make_shared<engine::Texture>(green));
    scene.Assemble();
    scene.RunFrame(1.0 / 60);
    const engine::RgbImage shot = scene.CaptureScreen();
    // Counts bright pixels in the left half only, where nothing but the white glyphs can be lit.
    int lit = 0;
    for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 100; ++x) {
            lit += shot.Pixel(x, y)[0] > 128;
        }
    }
    EXPECT_GT(lit, 100) << "the label's glyphs";
    EXPECT_EQ(shot.Pixel(150, 50)[1], 200);
    EXPECT_EQ(shot.Pixel(150, 50)[0], 0);
}

TEST(HeadlessText, WrappedTextIsMeasuredAsDrawnAndAHugeTextIsDrawnWithoutFailing) {
    auto backend = Backend(300, 400);
    ASSERT_TRUE(backend);
    engine::TextStyle style;
    style.pixelSize = 20;
    style.wrap = true;
    auto& renderer = backend->Renderer();
    // A single word on a wide line gives the height of one line, the measure for the wrapped text
    // below.
    const engine::Vec2 one = renderer.MeasureText("слово", 300, style);
    const engine::Vec2 two =
        renderer.MeasureText("слово слово слово слово слово слово", 120, style);
    EXPECT_GT(one.x, 20);
    EXPECT_LE(two.x, 120);
    EXPECT_GE(two.y, 3 * one.y) << "six words in lines of two at most";
    // Megabytes of text (a damaged resource) lay out only what any screen could show.
    std::string huge;
    // 8u << 20 is 8 MiB. The size is counted in bytes, and a Cyrillic letter takes two of them in
    // UTF-8.
    while (huge.size() < 8u << 20) {
        huge += "Длинный текст без конца ";
    }
    const engine::Vec2 big = renderer.MeasureText(huge, 280, style);
    // The height stays bounded however long the text is, so no surface has to grow with it.
    EXPECT_LE(big.y, 8192);
    renderer.DrawText(huge, {10, 10, 280, 380}, style, {1, 1, 1, 1});
    // A megabyte without a space gives no place to wrap between words. These two draws have no
    // expectation of their own; the test passes if they return.
    renderer.DrawText(std::string(1u << 20, 'x'), {10, 10, 280, 380}, style, {1, 1, 1, 1});
}

TEST(HeadlessText, AnOverflowingTextPaintsOnlyNearItsBoxAndLeavesNothingWhenHidden) {
    auto backend = Backend(200, 300);
    ASSERT_TRUE(backend);
    engine::Scene scene;
    scene.SetScreenSize(200, 300);
    scene.RootCanvas().SetScaleFactor(1);
    scene.ApplyCanvas();
    scene.SetRenderer(&backend->Renderer());
    Element& e = scene.Root().AddChild("Label");
    // Fixed to the top-left corner, so the box covers rows 0 to 39.
    e.SetAnchors({0, 1}, {0, 1});
    e.SetPivot({0, 1});
    e.SetSizeDelta({200, 40}); // the top 40 pixels
    auto& label = e.AddComponent<engine::Text>();
    label.SetFontSize(18); // a margin of 6 pixels
    label.SetColor({1, 1, 1, 1});
    std::string text;
    // 40 times 14 characters makes 560, far too many for 200 by 40 pixels at size 18.
    for (int i = 0; i < 40; ++i) {
        text += "Жёлтые листья ";
    }
    label.SetText(text); // far more lines than the box holds
    scene.Assemble();
    scene.RunFrame(1.0 / 60);
    // Takes a new capture at each call, so it shows the frame run last, and counts lit pixels from
    // row fromY to the bottom.
    auto litBelow = [&](int fromY) {
        const engine::RgbImage shot = scene.CaptureScreen();
        int lit = 0;
        for (int y = fromY; y < 300; ++y) {
            for (int x = 0; x < 200; ++x) {
                lit += shot.Pixel(x, y)[0] > 64;
            }
        }
        return lit;
    };
    EXPECT_GT(litBelow(0), 100);
    // The box ends at row 40 and the margin adds 6, so from row 46 on nothing may be lit.
    EXPECT_EQ(litBelow(40 + 6), 0);
    e.SetShown(false);
    scene.RunFrame(1.0 / 60);
    EXPECT_EQ(litBelow(0), 0) << "hiding the label repaints everything it drew";
}

TEST(HeadlessBackendCreate, RejectsSizesOutOfRange) {
    // Zero, a negative and a too large size. Create has to report each as an error instead of
    // giving a backend.
    for (auto [w, h] : {std::pair{0, 100}, std::pair{100, -1}, std::pair{20000, 100}}) {
        auto backend = platform::HeadlessBackend::Create(w, h);
        EXPECT_FALSE(backend) << w << "x" << h;
    }
}

} // namespace

namespace {

TEST(HeadlessSprites, TintedResizedAndRadiallyFilledSpritesLandWhereTheyShould) {
    namespace fs = std::filesystem;
    const fs::path root =
        fs::temp_directory_path() / ("selvanor-sprites-" + std::to_string(::getpid()));
    fs::create_directories(root / "sprites" / "test");
    // White takes on exactly the tint's colour, so the expected values below are the tints
    // themselves.
    engine::RgbImage white(50, 50);
    std::fill(white.pixels.begin(), white.pixels.end(), 255);
    ASSERT_TRUE(engine::WritePngFile(white, root / "sprites" / "test" / "white.png"));
    engine::Resources resources({root});
    auto sprite = resources.FindSprite("test", "white");
    ASSERT_NE(sprite, nullptr);

    auto backend = Backend(200, 100);
    ASSERT_TRUE(backend);
    engine::Scene scene;
    scene.SetScreenSize(200, 100);
    scene.RootCanvas().SetScaleFactor(1);
    scene.ApplyCanvas();
    scene.SetRenderer(&backend->Renderer());
    // Left: the 50 x 50 sprite stretched to 100 x 100 and tinted red. Right: filled a quarter,
    // clockwise from the top, tinted green.
    Element& left = Box(scene, "Left", {0, 0}, {100, 100}, {1, 0, 0, 1});
    left.GetComponent<engine::Image>()->SetSprite(sprite);
    Element& right = Box(scene, "Right", {1, 0}, {100, 100}, {0, 1, 0, 1});
    auto& ring = *right.GetComponent<engine::Image>();
    ring.SetSprite(sprite);
    ring.SetFillMethod(engine::FillMethod::Radial360);
    // The box covers x 100 to 199, with its centre at (150, 50). A quarter clockwise from the top
    // is x from 150 and y below 50: (180, 20) lies in it, (120, 20) and (180, 80) do not.
    ring.SetFillAmount(0.25f);
    scene.Assemble();
    scene.RunFrame(1.0 / 60);
    const engine::RgbImage shot = scene.CaptureScreen();
    auto rgb = [&](int x, int y) {
        const auto* p = shot.Pixel(x, y);
        return std::vector<int>{p[0], p[1], p[2]};
    };
    // Points near two opposite corners: unstretched, the 50 x 50 sprite could not reach both.
    EXPECT_EQ(rgb(10, 10), (std::vector<int>{255, 0, 0}));
    EXPECT_EQ(rgb(90, 90), (std::vector<int>{255, 0, 0}));
    EXPECT_EQ(rgb(180, 20), (std::vector<int>{0, 255, 0})) << "top-right quarter filled";
    EXPECT_EQ(rgb(120, 20), (std::vector<int>{0, 0, 0})) << "top-left quarter empty";
    EXPECT_EQ(rgb(180, 80), (std::vector<int>{0, 0, 0})) << "bottom-right quarter empty";
    // A fade (alpha below 1) still tints.
    left.GetComponent<engine::Image>()->SetColor({0, 0, 1, 0.5f});
    scene.RunFrame(1.0 / 60);
    const engine::RgbImage faded = scene.CaptureScreen();
    const auto* p = faded.Pixel(50, 50);
    // Blue at half alpha over black is 255 * 0.5 = 127.5; the tolerance leaves room for rounding.
    // Red must be 0, so neither the earlier red tint nor the earlier frame may show through.
    EXPECT_NEAR(p[2], 128, 2);
    EXPECT_EQ(p[0], 0);
    fs::remove_all(root);
}

// Pictures drawn from the sprite cache look exactly as decoded from their PNGs: the first start
// decodes them and writes the entries after its frame, the next maps them, and a damaged entry
// is decoded again.
TEST(HeadlessSprites, TheSpriteCacheGivesTheSamePictureAsThePngsAndADamagedEntryFallsBack) {
    namespace fs = std::filesystem;
    const fs::path root =
        fs::temp_directory_path() / ("selvanor-sprite-cache-" + std::to_string(::getpid()));
    // Clears what an earlier run with the same process id may have left, since old cache entries
    // would spoil the "first start".
    fs::remove_all(root);
    fs::create_directories(root / "sprites" / "test");
    // An opaque gradient, and a picture fading from opaque to clear (twice, by two names).
    for (const bool alpha : {false, true}) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 40, 30, 32, SDL_PIXELFORMAT_RGBA32);
        for (int y = 0; y < 30; ++y) {
            for (int x = 0; x < 40; ++x) {
                // The alpha falls by 6 a column, from 255 to 21 at x = 39. The colours stay in a
                // byte too: at most 39 * 6 = 234 and 29 * 8 = 232.
                const auto a = static_cast<Uint8>(alpha ? 255 - x * 6 : 255);
                // The pitch is in bytes and may include padding, so it is divided by 4 to step
                // through rows of 4-byte pixels.
                static_cast<Uint32*>(s->pixels)[y * s->pitch / 4 + x] = SDL_MapRGBA(
                    s->format, static_cast<Uint8>(x * 6), static_cast<Uint8>(y * 8), 200, a);
            }
        }
        ASSERT_EQ(IMG_SavePNG(
                      s, (root / "sprites" / "test" / (alpha ? "fade.png" : "solid.png")).c_str()),
                  0);
        SDL_FreeSurface(s);
    }
    fs::copy_file(root / "sprites" / "test" / "fade.png", root / "sprites" / "test" / "wide.png");
    engine::Resources resources({root});
    // `wide` is drawn only resized, so the cache keeps only its drawn copy and what it is.
    auto draw = [&](platform::SpriteCache* cache, float wideWidth = 160) {
        // A new backend for each picture, so nothing held by an earlier renderer can hide what the
        // cache gives.
        auto backend = Backend(160, 120);
        // Set before the first frame, because that frame is the one that looks sprites up. Null
        // draws straight from the PNGs.
        backend->Renderer().SetSpriteCache(cache);
        engine::Scene scene;
        scene.SetScreenSize(160, 120);
        scene.RootCanvas().SetScaleFactor(1);
        scene.ApplyCanvas();
        scene.SetRenderer(&backend->Renderer());
        // At its own size, stretched, and tinted over the opaque one.
        Box(scene, "Own", {0, 1}, {40, 30}, {1, 1, 1, 1})
            .GetComponent<engine::Image>()
            ->SetSprite(resources.FindSprite("test", "solid"));
        Box(scene, "Wide", {0, 0}, {160, 60}, {1, 1, 1, 1})
            .GetComponent<engine::Image>()
            ->SetSprite(resources.FindSprite("test", "solid"));
        Box(scene, "Fade", {0, 0}, {80, 60}, {1, 0.5f, 1, 0.75f})
            .GetComponent<engine::Image>()
            ->SetSprite(resources.FindSprite("test", "fade"));
        Box(scene, "FadeOwn", {1, 1}, {40, 30}, {1, 1, 1, 1})
            .GetComponent<engine::Image>()
            ->SetSprite(resources.FindSprite("test", "fade"));
        Box(scene, "WideFade", {0, 0.5f}, {wideWidth, 20}, {1, 1, 1, 1})
            .GetComponent<engine::Image>()
            ->SetSprite(resources.FindSprite("test", "wide"));
        scene.Assemble();
        scene.RunFrame(1.0 / 60);
        auto shot = scene.CaptureScreen();
        // The scene outlives the backend here, so it must let go of the renderer before the
        // backend is destroyed.
        scene.SetRenderer(nullptr);
        backend.reset();
        if (cache != nullptr) {
            // Entries are written after the frame; without waiting, the next draw or the folder
            // listing could come before them.
            cache->Settle(); // the entries of the frame are written by now
        }
        return shot;
    };
    // The reference for all that follows, drawn without a cache.
    const engine::RgbImage plain = draw(nullptr);
    // The pixel lies in the 40 x 30 sprite at the top left, where green is 15 * 8 = 120. Without
    // this check, pictures that were all empty would count as equal.
    EXPECT_NE(plain.Pixel(20, 15)[1], 0) << "the sprites are drawn";
    platform::SpriteCache cache(root / "cache");
    EXPECT_EQ(draw(&cache).pixels, plain.pixels) << "first start: decoded";
    std::vector<fs::path> entries;
    for (const auto& e : fs::directory_iterator(root / "cache")) {
        entries.push_back(e.path());
    }
    EXPECT_GE(entries.size(), 6u) << "the pictures, and their drawn sizes";
    EXPECT_EQ(draw(&cache).pixels, plain.pixels) << "next start: from the cache";
    // `wide` is cached only as its 160-pixel copy, so a width of 130 needs the PNG again. Both
    // sides are drawn at 130, since `plain` shows the other width.
    EXPECT_EQ(draw(&cache, 130).pixels, draw(nullptr, 130).pixels)
        << "drawn at a size the cache does not hold: decoded again";
    for (const fs::path& e : entries) {
        // Cut to half, the files still exist but end too early, so finding an entry is not enough
        // to use it. The list was taken before the 130-pixel draw, so whatever that draw added is
        // not cut.
        fs::resize_file(e, fs::file_size(e) / 2);
    }
    EXPECT_EQ(draw(&cache).pixels, plain.pixels) << "damaged entries: decoded again";
    fs::remove_all(root);
}

} // namespace
