// Sharing end to end: the real executable, headless, from each page's share button through the
// share control to the confirm control; the share sheet's request log and the picture it wrote.

#include "EndToEnd.h"
#include "engine/Png.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

using endtoend::ReadFile;
using endtoend::WriteFile;

using Dump = std::map<std::string, nlohmann::json>;

// Covers columns x to x + w - 1 and rows y to y + h - 1. It may reach past a picture's edge, since
// MeanDifference clips it.
struct PixelRect {
    int x, y, w, h;
};

// The mean difference of two pictures over a rectangle, 0..255.
double MeanDifference(const engine::RgbImage& a, const engine::RgbImage& b, PixelRect r) {
    double sum = 0;
    long count = 0;
    // The area is clipped to the first picture, and the second is read at the same coordinates, so
    // both have to be the same size.
    for (int y = std::max(0, r.y); y < std::min(a.height, r.y + r.h); ++y) {
        for (int x = std::max(0, r.x); x < std::min(a.width, r.x + r.w); ++x) {
            for (int c = 0; c < 3; ++c) {
                sum += std::abs(a.Pixel(x, y)[c] - b.Pixel(x, y)[c]);
            }
            // Counts colour channels, not pixels: one pixel that differs by 24 in one channel and
            // by nothing in the other two gives 24 / 3 = 8.
            count += 3;
        }
    }
    // With no pixel left after clipping the result is 0 instead of a division by zero, so a check
    // that some place has changed fails on an empty rectangle.
    return count ? sum / count : 0.0;
}

// Gives a test its own folder with an imported profile. RunScript drives the executable against
// the data folder in it, and Read and Shares then parse the files that run left behind. Runs
// within one test share that data folder, so what one stores the next one finds.
class ShareEndToEnd : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs that run side by side apart, and the test's name
        // keeps the tests of one program apart.
        dir = fs::temp_directory_path() /
              ("selvanor-share-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Process ids come round again, so a folder of the same name may still be there. Removing
        // a missing one is no error.
        fs::remove_all(dir);
        fs::create_directories(dir);
        setenv("SELVANOR_SAVE_PASSWORD", "end-to-end", 1);
        // Set in the test's own process, from which a child inherits them, so that the user's real
        // folders stay out of the run. The picture is later looked for under this cache folder.
        setenv("XDG_CONFIG_HOME", (dir / "config").c_str(), 1);
        setenv("XDG_STATE_HOME", (dir / "state").c_str(), 1);
        setenv("XDG_CACHE_HOME", (dir / "cache").c_str(), 1);
        WriteFile(dir / "profile.json",
                  R"({"UserSex":"Female","UserBirthday":"1990-03-05T00:00:00.0000000",)"
                  R"("CurrentTheme":"LigthTheme","IsFirstLoad":false,"CountOfDarkWatched":0,)"
                  R"("Themes":[]})");
        // The profile goes in through the executable's own import command, so the test does not
        // depend on how the data folder stores it. A failure is reported with the run's output,
        // but EXPECT does not keep the test body from running.
        EXPECT_EQ(Run("profile import '" + (dir / "profile.json").string() + "' --data-dir '" +
                      (dir / "data").string() + "'"),
                  0)
            << ReadFile(dir / "out.txt");
    }
    void TearDown() override { fs::remove_all(dir); }

    int Run(const std::string& arguments) { return endtoend::RunSelvanor(dir, arguments); }
    // The size and the clock are fixed because the checks rest on them: the picture has to be
    // 1080x2340, and a saved copy carries the date 2026-12-24 in its name.
    int RunScript(const std::string& script) {
        WriteFile(dir / "script.txt", script);
        return Run("--headless --size 1080x2340 --no-analytics --data-dir '" +
                   (dir / "data").string() + "' --now 2026-12-24T10:00:00 --script '" +
                   (dir / "script.txt").string() + "'");
    }
    // Keys the dump's elements by their path; of two with the same path the later one stays. A
    // dump that is not valid JSON throws, which fails the test.
    Dump Read(const std::string& name) {
        Dump out;
        const auto doc = nlohmann::json::parse(ReadFile(dir / name));
        for (const auto& e : doc.at("elements")) {
            out[e.at("path").get<std::string>()] = e;
        }
        return out;
    }
    // Fractions are cut off, so 12.7 becomes 12. A path absent from the dump throws from at()
    // instead of giving an empty rectangle.
    static PixelRect Rect(const Dump& d, const std::string& path) {
        const auto& r = d.at(path).at("rect");
        return {static_cast<int>(r[0].get<double>()), static_cast<int>(r[1].get<double>()),
                static_cast<int>(r[2].get<double>()), static_cast<int>(r[3].get<double>())};
    }
    // An element that is absent, or has no "shown" member, counts as not shown. A false result
    // therefore does not prove that the element exists.
    static bool Shown(const Dump& d, const std::string& path) {
        const auto it = d.find(path);
        return it != d.end() && it->second.value("shown", false);
    }
    // Reads one JSON object per line, in the order of the file. An empty line in between would
    // throw.
    std::vector<nlohmann::json> Shares() {
        std::vector<nlohmann::json> lines;
        std::istringstream in(ReadFile(dir / "data" / "shares.jsonl"));
        for (std::string line; std::getline(in, line);) {
            lines.push_back(nlohmann::json::parse(line));
        }
        return lines;
    }
    std::string At(const std::string& name) const { return (dir / name).string(); }

    fs::path dir;
};

// One way to the share sheet: reach and shareButton lead from the main page to sharePage, whose
// name is also the prefix of its elements' paths in a dump. The confirm button decides which page
// name lands in the log as recorded.
struct PageCase {
    const char* name;
    std::string reach; // script lines that open the source page
    const char* shareButton;
    const char* sharePage;
    const char* confirm;
    const char* recorded;
};

TEST_F(ShareEndToEnd, EachPageSharesAScreenSizedPictureWithTheBrandingAndWithoutTheControls) {
    // Love is the choice in force when nothing is tapped; index 1 picks friendship and 2 the
    // wedding. These three close an ad before their share button is tapped. The names are compared
    // letter by letter, so their spelling has to stay as it is.
    const PageCase cases[] = {
        {"main", "", "MainPageShareTransactionButton", "MainPageShare", "ShareMain", "Main"},
        {"moon", "tap-button MoonTransactionButton\nframes 20\n", "MoonPageShareTransactionButton",
         "MoonPageShare", "ShareMoon", "Moon"},
        // The Japanese picture goes through the main page's entry.
        {"japan", "tap-button JapanTransactionOnClick\nframes 20\n", "JapanTransactionShareOnClick",
         "JapanPageShare", "ShareMain", "Main"},
        {"love",
         "tap-button CompatibleChooseTransactionButton\nframes 20\n"
         "tap-button CompatibleResultTransactionButton\nwait 7\ntap-button CloseAdOnClick\n"
         "wait 2\n",
         "LovePageShareTransactionButton", "LoveSharePage", "ShareCompatibleLove",
         "CompatibleLove"},
        {"friendship",
         "tap-button CompatibleChooseTransactionButton\nframes 20\n"
         "tap-button SetChoosedCompatibility 1\nframes 2\n"
         "tap-button CompatibleResultTransactionButton\nwait 7\ntap-button CloseAdOnClick\n"
         "wait 2\n",
         "FriendshipPageShareTransactionButton", "FriendshipSharePage", "ShareCompatibleFrienship",
         "CompatibleFriendship"},
        {"wedding",
         "tap-button CompatibleChooseTransactionButton\nframes 20\n"
         "tap-button SetChoosedCompatibility 2\nframes 2\n"
         "tap-button CompatibleResultTransactionButton\nwait 7\ntap-button CloseAdOnClick\n"
         "wait 2\n",
         "WeddingPageShareTransactionButton", "WeddingSharePage", "ShareCompatibleWedding",
         "CompatibleMarrige"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one data folder, so without this the log could still hold the previous
        // case's line and the count of one would prove nothing. In the first case there is no file
        // yet, which remove accepts.
        fs::remove(dir / "data" / "shares.jsonl");
        const std::string page = c.sharePage;
        // The order matters: the shot and the first dump have to come before the capture, while
        // the controls are in place, and the second dump right after it, before the confirm button
        // opens the sheet.
        ASSERT_EQ(RunScript("frames 30\n" + c.reach + "tap-button " + c.shareButton +
                            "\nframes 20\n"
                            "shot " +
                            At("before.png") + "\ndump " + At("page.json") +
                            "\ntap-button CreateScreenShot\n"
                            "dump " +
                            At("captured.json") + "\ntap-button " + c.confirm + "\nframes 2\n" +
                            "dump " + At("shared.json") + "\n"),
                  0)
            << ReadFile(dir / "out.txt");

        const auto shares = Shares();
        // Stops here on a wrong count, since the lines below index the first entry.
        ASSERT_EQ(shares.size(), 1u);
        EXPECT_EQ(shares[0]["text"], "Скачать Selvanor по ссылке: https://selvanor.app/download");
        EXPECT_EQ(shares[0]["type"], "image/png");
        EXPECT_EQ(shares[0]["page"], c.recorded);
        const fs::path file = shares[0]["file"].get<std::string>();
        EXPECT_EQ(file, dir / "cache" / "selvanor" / "share" / "HoroscopeScreen.png");
        struct stat info {};
        ASSERT_EQ(::stat(file.c_str(), &info), 0);
        // The mask drops the file type bits: a regular file's 0100600 becomes 0600, readable and
        // writable by its owner alone.
        EXPECT_EQ(info.st_mode & 0777, 0600u);

        auto shot = engine::ReadPngFile(file);
        ASSERT_TRUE(shot) << shot.ErrorMessage();
        EXPECT_EQ(shot->width, 1080);
        EXPECT_EQ(shot->height, 2340);
        auto before = engine::ReadPngFile(dir / "before.png");
        ASSERT_TRUE(before) << before.ErrorMessage();

        // The exit control's place comes from the dump before the capture, the label's from the
        // one after it. The label is hidden again by then but still listed with its rectangle.
        const Dump shown = Read("page.json");
        const Dump captured = Read("captured.json");
        // Where the exit control was, the picture shows the page behind it; the branding label
        // takes the share control's place; the text in between is the same as on the page.
        EXPECT_GT(MeanDifference(*shot, *before, Rect(shown, page + "/ExitButton")), 8.0);
        EXPECT_GT(MeanDifference(*shot, *before, Rect(captured, "ShareBranding/SelvanorText")),
                  8.0);
        // Rows 700 to 999 over the full width, 1080 * 300 * 3 = 972000 channel values. A mean
        // below 1 leaves room for slight rounding but not for a moved or missing text.
        const PixelRect middle{0, 700, 1080, 300};
        EXPECT_LT(MeanDifference(*shot, *before, middle), 1.0);
        // Right after the capture: controls back, label gone, preview open.
        EXPECT_TRUE(Shown(captured, page + "/ExitButton"));
        EXPECT_TRUE(Shown(captured, page + "/ShareButton"));
        EXPECT_FALSE(Shown(captured, "ShareBranding/SelvanorText"));
        EXPECT_TRUE(Shown(captured, "SharePreview"));
        const Dump shared = Read("shared.json");
        EXPECT_TRUE(Shown(shared, "SharePreview/ShareSheet"));
        EXPECT_EQ(shared.at("SharePreview/ShareSheet/Status").value("text", ""),
                  "Снимок готов: " + file.string());
    }
}

TEST_F(ShareEndToEnd, SavingPutsACopyInThePicturesFolderWithoutOverwriting) {
    // Copied into a string before setenv, which may invalidate the pointer getenv returned.
    const char* home = std::getenv("HOME");
    const std::string oldHome = home != nullptr ? home : "";
    setenv("HOME", dir.c_str(), 1);
    // xdg-user-dir falls back to the home folder when no pictures folder is configured.
    fs::create_directories(dir / "config");
    // $HOME stays literal in the file; xdg-user-dir puts in the value of HOME, which now is the
    // test's folder. The file is found through XDG_CONFIG_HOME from SetUp.
    WriteFile(dir / "config" / "user-dirs.dirs", "XDG_PICTURES_DIR=\"$HOME/Картинки\"\n");
    // The button is tapped twice in one run, so the second save meets the first one's file and has
    // to pick another name.
    ASSERT_EQ(RunScript("frames 30\ntap-button MainPageShareTransactionButton\nframes 20\n"
                        "tap-button CreateScreenShot\ntap-button ShareMain\n"
                        "tap-button SaveSharedPicture\ntap-button SaveSharedPicture\n"
                        "dump " +
                        At("saved.json") + "\n"),
              0)
        << ReadFile(dir / "out.txt");
    setenv("HOME", oldHome.c_str(), 1);
    const bool hasXdgUserDir = std::system("command -v xdg-user-dir >/dev/null 2>&1") == 0;
    // The expected folder depends on the machine: with xdg-user-dir installed it is the configured
    // one, without it Pictures under HOME. Both lie inside the test's folder.
    const fs::path folder = (hasXdgUserDir ? dir / "Картинки" : dir / "Pictures") / "Selvanor";
    EXPECT_TRUE(fs::exists(folder / "2026-12-24-Main.png")) << ReadFile(dir / "out.txt");
    EXPECT_TRUE(fs::exists(folder / "2026-12-24-Main-2.png"));
    // Compares the bytes, so the saved file has to be an exact copy of the shared picture and not
    // a new encoding of it.
    EXPECT_EQ(ReadFile(folder / "2026-12-24-Main.png"),
              ReadFile(dir / "cache" / "selvanor" / "share" / "HoroscopeScreen.png"));
    const Dump saved = Read("saved.json");
    // The dump follows both taps, so the status names the second copy.
    EXPECT_EQ(saved.at("SharePreview/ShareSheet/Status").value("text", ""),
              "Снимок сохранён: " + (folder / "2026-12-24-Main-2.png").string());
}

} // namespace
