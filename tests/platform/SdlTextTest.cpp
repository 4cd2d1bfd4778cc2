/*
 * Draws text through SdlText on a headless renderer and judges it by the pixels read back. The
 * tests cover colours, wrapping, the byte budget for kept pictures, and sizes that share one face.
 * Comparisons are between frames made in the same run, so no reference images are needed.
 */
#include "platform/SdlText.h"

#include "platform/HeadlessBackend.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// When the backend cannot be made, text stays null, so each test asserts it before use. The
// backend is declared first and so destroyed last, since the text works on its renderer.
struct Fixture {
    std::unique_ptr<platform::HeadlessBackend> backend;
    std::unique_ptr<platform::SdlText> text;
    Fixture(int w, int h) {
        auto created = platform::HeadlessBackend::Create(w, h);
        EXPECT_TRUE(created) << created.ErrorMessage();
        if (created) {
            backend = std::move(*created);
            text = std::make_unique<platform::SdlText>(backend->Renderer().Native(), true);
        }
    }
    engine::RgbImage Frame() { return backend->Renderer().ReadPixels(); }
    void Clear() {
        backend->Renderer().Clear({0, 0, backend->Renderer().Width(), backend->Renderer().Height()},
                                  {0, 0, 0, 1});
    }
};

engine::TextStyle Style(float size) {
    engine::TextStyle style;
    style.pixelSize = size;
    style.overflow = size / 3;
    return style;
}

// The brightest pixel of the area, by its sum.
std::array<int, 3> Brightest(const engine::RgbImage& frame, int x0, int y0, int x1, int y1) {
    std::array<int, 3> best{0, 0, 0};
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const auto* p = frame.Pixel(x, y);
            // Strictly brighter, so the first of equals is kept and an all-black area gives three
            // zeros. The right and lower bounds are not included.
            if (p[0] + p[1] + p[2] > best[0] + best[1] + best[2]) {
                best = {p[0], p[1], p[2]};
            }
        }
    }
    return best;
}

TEST(SdlText, TextIsDrawnInItsColourAndEachColourKeepsItsOwnPicture) {
    Fixture f(300, 100);
    ASSERT_TRUE(f.text);
    const engine::TextStyle style = Style(40);
    const struct {
        engine::Color color;
        std::array<int, 3> expected;
    } cases[] = {
        {{1, 0, 0, 1}, {255, 0, 0}},
        {{0, 0.5f, 1, 1}, {0, 128, 255}},
        {{1, 0, 0, 1}, {255, 0, 0}},        // the first colour again, after another one
        {{1, 1, 1, 0.5f}, {128, 128, 128}}, // a fade over black
    };
    for (const auto& c : cases) {
        f.Clear();
        f.text->Draw("ЖЖЖ", {0, 0, 300, 100}, style, c.color);
        // The brightest pixel lies inside a stroke that is fully covered, so the softer edges of
        // the letters do not matter.
        const auto got = Brightest(f.Frame(), 0, 0, 300, 100);
        for (int i = 0; i < 3; ++i) {
            // Half of 255 is 127.5, which may be rounded either way.
            EXPECT_NEAR(got[i], c.expected[i], 1) << i;
        }
    }
    EXPECT_EQ(f.text->PictureCount(), 3u) << "red, blue and white; a fade reuses the picture";
}

TEST(SdlText, MeasuringAndDrawingAgreeAndPicturesStayWithinTheBudget) {
    Fixture f(400, 400);
    ASSERT_TRUE(f.text);
    const engine::TextStyle style = Style(20);
    const std::string words = "слово слово слово слово слово слово";
    // At most 120 pixels wide, so the six words have to wrap; the height then covers several
    // lines.
    const auto size = f.text->Measure(words, 120, style);
    ASSERT_TRUE(size);
    f.Clear();
    f.text->Draw(words, {0, 0, 120, 400}, style, {1, 1, 1, 1});
    const engine::RgbImage frame = f.Frame();
    int lowest = -1, rightmost = -1;
    // Scans the whole frame and not just the text's area, so that anything drawn outside it is
    // found. The text is white on black, so the red channel is enough.
    for (int y = 0; y < 400; ++y) {
        for (int x = 0; x < 400; ++x) {
            if (frame.Pixel(x, y)[0] > 0) {
                lowest = std::max(lowest, y);
                rightmost = std::max(rightmost, x);
            }
        }
    }
    // Rows count from 0, so a text of height y may reach row y - 1 at most.
    EXPECT_LT(lowest, static_cast<int>(size->y));
    EXPECT_GT(lowest, static_cast<int>(size->y * 0.6f)) << "the last line is drawn";
    EXPECT_LE(rightmost, 120);

    // Each picture here is 400 x ~24 pixels (~38 kB): a budget of 100 kB keeps two or so, and
    // the one drawn last is always there.
    f.text->SetBudget(100 * 1024);
    for (int i = 0; i < 30; ++i) {
        f.text->Draw("строка номер " + std::to_string(i) + " жжжжжжжжжжжжжжжжжжжж", {0, 0, 400, 40},
                     style, {1, 1, 1, 1});
        // Checked after every draw: the new picture counts too, so older ones must already have
        // made room for it.
        EXPECT_LE(f.text->PictureBytes(), 100u * 1024) << i;
        EXPECT_GE(f.text->PictureCount(), 1u);
    }
    f.Clear();
    f.text->Draw(words, {0, 0, 120, 400}, style, {1, 1, 1, 1});
    EXPECT_EQ(f.Frame().pixels, frame.pixels) << "a dropped picture is made again the same";
}

TEST(SdlText, SizesTakenInTurnFromOneFaceMeasureAndDrawAsEachAlone) {
    Fixture f(300, 100);
    ASSERT_TRUE(f.text);
    const auto draw = [&](platform::SdlText& text, float size) {
        f.Clear();
        text.Draw("Жёлтый", {0, 0, 300, 100}, Style(size), {1, 1, 1, 1});
        return f.Frame().pixels;
    };
    // Each size alone, on a text of its own.
    std::vector<std::vector<std::uint8_t>> alone;
    std::vector<float> widths;
    for (float size : {40.0f, 20.0f, 31.0f}) {
        // A text object of its own has never used another size, which makes its result the
        // reference.
        platform::SdlText fresh(f.backend->Renderer().Native(), true);
        widths.push_back(fresh.Measure("Жёлтый", 300, Style(size))->x);
        alone.push_back(draw(fresh, size));
    }
    // The same sizes in turn on one, back and forth.
    const float sizes[] = {40, 20, 31, 40, 20};
    for (std::size_t i = 0; i < std::size(sizes); ++i) {
        // The first three sizes are in the order of the references and the last two repeat the
        // first two, so i % 3 finds the match: i = 4 is size 20, reference 1.
        const std::size_t k = i % 3;
        EXPECT_EQ(f.text->Measure("Жёлтый", 300, Style(sizes[i]))->x, widths[k]) << i;
        EXPECT_EQ(draw(*f.text, sizes[i]), alone[k]) << i;
        f.text->SetBudget(0); // keeps only the last picture: each is rendered anew
    }
    // The references are for 40, 20 and 31, so the widths must fall in the order 0, 2, 1. This
    // rules out all sizes agreeing only because one size was used for each.
    EXPECT_GT(widths[0], widths[2]);
    EXPECT_GT(widths[2], widths[1]);
}

} // namespace
