#include "platform/RememberedFonts.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// The name depends only on the process, so two of these alive at once would share and wipe one
// folder. The loops below therefore make theirs inside the body.
struct Dir {
    fs::path path = fs::temp_directory_path() / ("selvanor-fonts-" + std::to_string(::getpid()));
    Dir() {
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~Dir() { fs::remove_all(path); }
};

// A lookup that answers from a table and counts how often it is asked.
struct Lookup {
    fs::path regular, bold;
    int asked = 0;
    // The returned function holds this: the Lookup must outlive every cache using it, and a path
    // changed later shows in the next answer.
    platform::RememberedFonts::Lookup Function() {
        return [this](const std::string&, bool wantBold) -> std::optional<fs::path> {
            ++asked;
            const fs::path& p = wantBold ? bold : regular;
            // An empty path plays the part of a font that is not installed.
            if (p.empty()) {
                return std::nullopt;
            }
            return p;
        };
    }
};

// Replaces the whole file. The temporary stream closes at the end of the statement, so the new
// size is on disk before the next line runs.
void Touch(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
}

TEST(RememberedFonts, ALaterStartUsesTheAnswerWithoutAskingWhileTheFontFileIsUnchanged) {
    Dir dir;
    Touch(dir.path / "Regular.ttf", "regular");
    Touch(dir.path / "Bold.ttf", "bold");
    Lookup lookup{dir.path / "Regular.ttf", dir.path / "Bold.ttf"};
    // Neither folder above the file exists yet, so storing the first answer has to create them.
    const fs::path file = dir.path / "cache" / "selvanor" / "fonts";
    {
        // The first cache is gone before the later one is made, so the later one can know the
        // answers only from the file.
        platform::RememberedFonts first(file, lookup.Function());
        EXPECT_EQ(first.Find("DejaVu Sans", false), dir.path / "Regular.ttf");
        EXPECT_EQ(first.Find("DejaVu Sans", true), dir.path / "Bold.ttf");
    }
    EXPECT_EQ(lookup.asked, 2);
    platform::RememberedFonts later(file, lookup.Function());
    EXPECT_EQ(later.Find("DejaVu Sans", false), dir.path / "Regular.ttf");
    EXPECT_EQ(later.Find("DejaVu Sans", true), dir.path / "Bold.ttf");
    EXPECT_EQ(lookup.asked, 2) << "both answers remembered";
    // Another family is its own answer.
    lookup.regular = dir.path / "Bold.ttf";
    EXPECT_EQ(later.Find("Other Sans", false), dir.path / "Bold.ttf");
    EXPECT_EQ(lookup.asked, 3);
    EXPECT_EQ(later.Find("DejaVu Sans", false), dir.path / "Regular.ttf");
    EXPECT_EQ(lookup.asked, 3) << "the first family's answer kept";
}

TEST(RememberedFonts, AChangedOrRemovedFontFileIsLookedUpAgain) {
    struct Case {
        const char* what;
        void (*change)(const fs::path& font);
    };
    const Case cases[] = {
        {"rewritten (other size)", [](const fs::path& f) { Touch(f, "a longer font file"); }},
        {"same size, newer time",
         [](const fs::path& f) {
             // The size stays at four bytes, so only the time can give the change away; five
             // seconds also shows on file systems with coarse times.
             fs::last_write_time(f, fs::last_write_time(f) + std::chrono::seconds(5));
         }},
        {"removed", [](const fs::path& f) { fs::remove(f); }},
        {"replaced by a folder",
         [](const fs::path& f) {
             fs::remove(f);
             // Something still exists at the path, so checking for existence alone would accept
             // it.
             fs::create_directory(f);
         }},
    };
    for (const Case& c : cases) {
        Dir dir;
        const fs::path font = dir.path / "Font.ttf";
        Touch(font, "font");
        Lookup lookup{font, font};
        const fs::path file = dir.path / "fonts";
        // The temporary cache ends with this statement, before the font is changed.
        platform::RememberedFonts(file, lookup.Function()).Find("DejaVu Sans", false);
        c.change(font);
        // The lookup now answers with another path, so a stale answer cannot pass for a new one.
        Touch(dir.path / "Moved.ttf", "moved");
        lookup.regular = dir.path / "Moved.ttf";
        platform::RememberedFonts later(file, lookup.Function());
        EXPECT_EQ(later.Find("DejaVu Sans", false), dir.path / "Moved.ttf") << c.what;
        EXPECT_EQ(lookup.asked, 2) << c.what;
        EXPECT_EQ(later.Find("DejaVu Sans", false), dir.path / "Moved.ttf") << c.what;
        EXPECT_EQ(lookup.asked, 2) << c.what << ": the new answer remembered";
    }
}

TEST(RememberedFonts, ADamagedOrUnwritableCacheCostsOnlyTheLookup) {
    const char* damaged[] = {
        "garbage without tabs\n",
        "2\tDejaVu Sans\t4\t0\t/x.ttf\n",       // not a weight
        "0\tDejaVu Sans\t4\t0\trelative.ttf\n", // not an absolute path
        "0\tDejaVu Sans\t4\n",                  // too few fields
        "\x01\x02\x03\xff\n\n\t\t\t\t\n",
    };
    for (const char* bytes : damaged) {
        Dir dir;
        const fs::path font = dir.path / "Font.ttf";
        Touch(font, "font");
        Touch(dir.path / "fonts", bytes);
        // The bold path is left empty, so asking for bold finds nothing.
        Lookup lookup{font, {}};
        platform::RememberedFonts remembered(dir.path / "fonts", lookup.Function());
        EXPECT_EQ(remembered.Find("DejaVu Sans", false), font);
        EXPECT_EQ(remembered.Find("DejaVu Sans", false), font);
        EXPECT_EQ(lookup.asked, 1) << "rewritten whole after the damaged file";
        EXPECT_EQ(remembered.Find("DejaVu Sans", true), std::nullopt) << "no answer is no answer";
        EXPECT_EQ(lookup.asked, 2);
    }
    // The cache's folder cannot be made (a file stands where it would be).
    Dir dir;
    const fs::path font = dir.path / "Font.ttf";
    Touch(font, "font");
    Touch(dir.path / "blocked", "a file");
    Lookup lookup{font, font};
    platform::RememberedFonts remembered(dir.path / "blocked" / "fonts", lookup.Function());
    EXPECT_EQ(remembered.Find("DejaVu Sans", false), font);
    EXPECT_EQ(remembered.Find("DejaVu Sans", false), font);
    // Nothing could be stored, so each of the two calls asks again, yet both get the right font.
    EXPECT_EQ(lookup.asked, 2);
}

} // namespace
