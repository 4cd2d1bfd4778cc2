/*
 * Checks the desktop share sheet from the request to the panel's actions, and the launcher and
 * clipboard behind it. A SheetScene joins a real sheet and real files in a temporary folder with a
 * fake clipboard and launcher. Share writes the private picture, adds a line to the request log
 * and opens the panel; saving, opening and mailing then work on that written file, so they need a
 * successful Share first. Every outcome, good or bad, ends as one line with a key, which the tests
 * read through LastLine.
 */
#include "core/TempDir.h"
#include "engine/Element.h"
#include "engine/Png.h"
#include "engine/Text.h"
#include "platform/Clipboard.h"
#include "platform/DesktopShareSheet.h"
#include "platform/ProcessLauncher.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

using platform::DesktopShareSheet;
using selvanor::test_support::ReadFile;
using selvanor::test_support::TempDir;
using selvanor::test_support::WriteFile;
namespace fs = std::filesystem;

class FakeClipboard : public platform::Clipboard {
public:
    engine::Result<bool> SetText(const std::string& utf8) override {
        // A refused copy leaves the earlier text as it was.
        if (fail) {
            return engine::Error{"no clipboard here"};
        }
        text = utf8;
        return true;
    }
    bool fail = false;
    std::string text;
};

// Records what would be started instead of starting it.
class FakeLauncher : public platform::ProcessLauncher {
public:
    bool IsInstalled(const std::string& program) const override {
        return installed.count(program) > 0;
    }
    engine::Result<bool> Start(const std::string& program,
                               const std::vector<std::string>& arguments) override {
        // Records even a program that is not installed, so an empty list proves that the sheet
        // asked IsInstalled before starting anything.
        started.push_back({program, arguments});
        return true;
    }
    std::set<std::string> installed{"xdg-open", "xdg-email"};
    std::vector<std::pair<std::string, std::vector<std::string>>> started;
};

std::shared_ptr<engine::Texture> Picture(int w, int h) {
    engine::RgbImage image(w, h);
    for (std::size_t i = 0; i < image.pixels.size(); ++i) {
        // The values wrap at 256, so byte 37 is 259 - 256 = 3. Neighbouring bytes differ, so
        // swapped channels or shifted rows would not compare equal.
        image.pixels[i] = static_cast<std::uint8_t>(i * 7);
    }
    return std::make_shared<engine::Texture>(image);
}

// A null image stands for a screen that could not be captured.
engine::ShareRequest Request(std::shared_ptr<engine::Texture> image) {
    return {std::move(image), "HoroscopeScreen.png", "image/png",
            "Скачать Selvanor по ссылке: https://selvanor.app/download", "Moon"};
}

// Everything a sheet needs, inside one temporary folder. The sheet is emplaced in the constructor
// because its settings are built from that folder.
struct SheetScene {
    explicit SheetScene(bool log = true) {
        DesktopShareSheet::Settings settings;
        settings.cacheDir = folder / "cache" / "share";
        // A function and not a fixed path, so a test can change or clear pictures after the sheet
        // is made and the next save sees it.
        settings.picturesDir = [this]() -> std::optional<fs::path> { return pictures; };
        if (log) {
            settings.requestLog = folder / "data" / DesktopShareSheet::RequestLogName;
        }
        // A fixed moment, because its date becomes part of the names of saved pictures.
        settings.clock = [] { return *engine::DateTime::FromParts(2027, 3, 5, 14, 25, 1); };
        sheet.emplace(settings, clipboard, launcher);
        panel.SetShown(false);
        status = &panel.AddComponent<engine::Text>();
        // Only one key has a text here. For the others the sheet gets no translation, and the
        // tests still expect a line that is not empty.
        sheet->SetView(&panel, status, [](std::string_view key) -> std::optional<std::string> {
            if (key == "share.saved") {
                return std::string("Снимок сохранён: {file}");
            }
            return std::nullopt;
        });
    }
    // Reads the request log as one JSON value per line; a line that is no valid JSON throws and so
    // fails the test.
    std::vector<nlohmann::json> LogLines() const {
        std::vector<nlohmann::json> lines;
        std::istringstream in(ReadFile(folder / "data" / DesktopShareSheet::RequestLogName));
        for (std::string line; std::getline(in, line);) {
            lines.push_back(nlohmann::json::parse(line));
        }
        return lines;
    }
    // Gives an empty list for a missing folder, thanks to the error code, and sorts the names
    // because a directory is read in no fixed order.
    static std::vector<std::string> Names(const fs::path& dir) {
        std::vector<std::string> names;
        std::error_code ec;
        for (const auto& e : fs::directory_iterator(dir, ec)) {
            names.push_back(e.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    TempDir folder;
    std::optional<fs::path> pictures = folder / "Pictures";
    FakeClipboard clipboard;
    FakeLauncher launcher;
    // Declared after the clipboard and the launcher it is given, so it is destroyed before them.
    std::optional<DesktopShareSheet> sheet;
    engine::Element panel{"ShareSheet"};
    engine::Text* status = nullptr;
};

TEST(ShareSheet, WritesThePrivatePictureRecordsTheRequestAndOpensThePanel) {
    SheetScene s;
    const auto image = Picture(36, 78);
    s.sheet->Share(Request(image));

    const fs::path file = s.folder / "cache" / "share" / "HoroscopeScreen.png";
    ASSERT_EQ(s.sheet->SharedFile(), file);
    struct stat info {};
    ASSERT_EQ(::stat(file.c_str(), &info), 0);
    // Keeps only the permission bits: the owner may read and write, and nobody else may do either.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    auto decoded = engine::ReadPngFile(file);
    ASSERT_TRUE(decoded) << decoded.ErrorMessage();
    // PNG loses nothing, so the pixels must come back exactly.
    EXPECT_EQ(decoded->pixels, image->Image().pixels);
    // Also shows that no temporary file is left beside the finished picture.
    EXPECT_EQ(SheetScene::Names(s.folder / "cache" / "share"),
              std::vector<std::string>{"HoroscopeScreen.png"});

    const auto lines = s.LogLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["file"], file.string());
    EXPECT_EQ(lines[0]["type"], "image/png");
    EXPECT_EQ(lines[0]["text"], "Скачать Selvanor по ссылке: https://selvanor.app/download");
    EXPECT_EQ(lines[0]["page"], "Moon");
    EXPECT_TRUE(s.panel.ShownSelf());
    EXPECT_EQ(s.sheet->LastLine().key, "share.ready");

    // A temporary file left by a share cut short goes with the next share.
    WriteFile(s.folder / "cache" / "share" / ".HoroscopeScreen.png.tmp-abc123", "half");
    s.sheet->Share(Request(Picture(4, 4)));
    EXPECT_EQ(s.LogLines().size(), 2u);
    EXPECT_EQ(SheetScene::Names(s.folder / "cache" / "share"),
              std::vector<std::string>{"HoroscopeScreen.png"});
    // The first picture was 36 wide, so a width of 4 proves that the second share replaced the
    // file under the same name.
    EXPECT_EQ(engine::ReadPngFile(file)->width, 4);
}

TEST(ShareSheet, WithNothingCapturedSharesNothingAndSaysSo) {
    SheetScene s;
    s.sheet->Share(Request(nullptr));
    EXPECT_FALSE(s.sheet->SharedFile());
    EXPECT_FALSE(fs::exists(s.folder / "cache" / "share" / "HoroscopeScreen.png"));
    // A share without a picture is not logged as a request, though the panel still opens to say
    // why.
    EXPECT_FALSE(fs::exists(s.folder / "data" / DesktopShareSheet::RequestLogName));
    EXPECT_EQ(s.sheet->LastLine().key, "share.nothing");
    EXPECT_FALSE(s.sheet->LastLine().ok);
    EXPECT_TRUE(s.panel.ShownSelf());
    // The actions that need the picture say why they cannot.
    s.sheet->SavePicture();
    EXPECT_EQ(s.sheet->LastLine().key, "share.no_picture");
    s.sheet->OpenPicture();
    EXPECT_EQ(s.sheet->LastLine().key, "share.no_picture");
    EXPECT_TRUE(s.launcher.started.empty());
    // A save that has nothing to copy must not create the pictures folder either.
    EXPECT_FALSE(fs::exists(*s.pictures));
}

TEST(ShareSheet, AnUnwritableFolderIsOneLineAndLeavesNoFileBehind) {
    SheetScene s;
    // With a file in the place of the parent folder, the share folder below it cannot be made.
    WriteFile(s.folder / "cache", "a file where the folder should be");
    s.sheet->Share(Request(Picture(8, 8)));
    EXPECT_FALSE(s.sheet->SharedFile());
    EXPECT_EQ(s.sheet->LastLine().key, "share.write_failed");
    EXPECT_FALSE(s.sheet->LastLine().ok);
    // This key has no translation, so the line has to carry the key itself.
    EXPECT_NE(s.sheet->LineText().find("share.write_failed"), std::string::npos);
    EXPECT_FALSE(fs::exists(s.folder / "data" / DesktopShareSheet::RequestLogName));
    // The file in the way must be neither removed nor overwritten.
    EXPECT_EQ(ReadFile(s.folder / "cache"), "a file where the folder should be");
}

TEST(ShareSheet, AFullDiskForTheRequestLogIsReported) {
    // Used for its folder and its fakes; the sheet under test is a separate one with no panel.
    SheetScene s(false);
    DesktopShareSheet::Settings settings;
    settings.cacheDir = s.folder / "cache";
    // On Linux every write to this device fails as if the disk were full, while opening it works.
    settings.requestLog = "/dev/full";
    DesktopShareSheet sheet(settings, s.clipboard, s.launcher);
    sheet.Share(Request(Picture(8, 8)));
    EXPECT_EQ(sheet.LastLine().key, "share.log_failed");
    EXPECT_FALSE(sheet.LastLine().ok);
}

TEST(ShareSheet, SavesCopiesIntoThePicturesFolderWithoutEverOverwriting) {
    SheetScene s;
    s.sheet->Share(Request(Picture(16, 16)));
    const fs::path folder = *s.pictures / "Selvanor";
    fs::create_directories(folder);
    // Takes the second name in advance. The first save then gets the plain name, and the second
    // finds that taken, finds -2 taken as well and ends at -3.
    WriteFile(folder / "2027-03-05-Moon-2.png", "someone else's picture");

    s.sheet->SavePicture();
    s.sheet->SavePicture();

    EXPECT_EQ(SheetScene::Names(folder),
              (std::vector<std::string>{"2027-03-05-Moon-2.png", "2027-03-05-Moon-3.png",
                                        "2027-03-05-Moon.png"}));
    const std::string shared = ReadFile(*s.sheet->SharedFile());
    EXPECT_EQ(ReadFile(folder / "2027-03-05-Moon.png"), shared);
    EXPECT_EQ(ReadFile(folder / "2027-03-05-Moon-3.png"), shared);
    EXPECT_EQ(ReadFile(folder / "2027-03-05-Moon-2.png"), "someone else's picture");
    EXPECT_EQ(s.sheet->LastLine().key, "share.saved");
    // The {file} in the translated text is replaced by the path of the latest save, which is the
    // -3 copy.
    EXPECT_EQ(s.status->GetText(),
              "Снимок сохранён: " + (folder / "2027-03-05-Moon-3.png").string());
}

TEST(ShareSheet, ASaveThatCannotBeMadeIsOneLine) {
    struct Case {
        const char* name;
        bool noPictures;
    };
    // Either the system names no pictures folder at all, or a file stands where the folder should
    // be. In both the share itself has worked, so only the save can fail.
    for (const Case c : {Case{"no pictures folder", true}, Case{"a file in the way", false}}) {
        SCOPED_TRACE(c.name);
        SheetScene s;
        s.sheet->Share(Request(Picture(8, 8)));
        if (c.noPictures) {
            s.pictures.reset();
        } else {
            WriteFile(*s.pictures, "not a folder");
        }
        s.sheet->SavePicture();
        EXPECT_EQ(s.sheet->LastLine().key, "share.save_failed");
        EXPECT_FALSE(s.sheet->LastLine().ok);
    }
}

TEST(ShareSheet, CopiesTheTextAndStartsTheViewerAndMailWithPlainArguments) {
    SheetScene s;
    engine::ShareRequest request = Request(Picture(8, 8));
    // Full of characters a shell would act on; they must arrive unchanged in the clipboard and in
    // the mail's arguments.
    request.text = "ссылка; $(rm -rf ~) `x` 'y'";
    s.sheet->Share(request);
    const std::string file = s.sheet->SharedFile()->string();

    s.sheet->CopyText();
    EXPECT_EQ(s.clipboard.text, request.text);
    EXPECT_EQ(s.sheet->LastLine().key, "share.copied");

    s.sheet->OpenPicture();
    s.sheet->EmailPicture();
    ASSERT_EQ(s.launcher.started.size(), 2u);
    EXPECT_EQ(s.launcher.started[0].first, "xdg-open");
    EXPECT_EQ(s.launcher.started[0].second, std::vector<std::string>{file});
    EXPECT_EQ(s.launcher.started[1].first, "xdg-email");
    // The path and the text are each an argument of their own, so neither needs quoting.
    EXPECT_EQ(s.launcher.started[1].second,
              (std::vector<std::string>{"--attach", file, "--body", request.text}));
    EXPECT_EQ(s.sheet->LastLine().key, "share.emailing");

    s.sheet->Close();
    EXPECT_FALSE(s.panel.ShownSelf());
}

TEST(ShareSheet, MissingHelpersAndClipboardSayWhy) {
    SheetScene s;
    s.sheet->Share(Request(Picture(8, 8)));
    // Cleared only after the share, so the picture exists and the missing helpers are the only
    // reason left for failing.
    s.launcher.installed.clear();
    s.clipboard.fail = true;

    s.sheet->OpenPicture();
    EXPECT_EQ(s.sheet->LastLine().key, "share.open_missing");
    s.sheet->EmailPicture();
    EXPECT_EQ(s.sheet->LastLine().key, "share.email_missing");
    s.sheet->CopyText();
    EXPECT_EQ(s.sheet->LastLine().key, "share.copy_failed");
    EXPECT_NE(s.sheet->LineText(), "");
    EXPECT_TRUE(s.launcher.started.empty());
}

TEST(ProcessLauncher, PassesArgumentsWithoutAShellAndNamesAMissingProgram) {
    platform::ProcessLauncher launcher;
    EXPECT_TRUE(launcher.IsInstalled("sh"));
    EXPECT_FALSE(launcher.IsInstalled("selvanor-no-such-helper"));

    // A shell would have replaced $HOME and run the command in backquotes; getting the text back
    // as written shows that none took part.
    auto echoed = launcher.ReadOutput("printf", {"%s", "a b; echo $HOME `id`"});
    ASSERT_TRUE(echoed) << echoed.ErrorMessage();
    EXPECT_EQ(*echoed, "a b; echo $HOME `id`");

    auto missing = launcher.Start("selvanor-no-such-helper", {});
    ASSERT_FALSE(missing);
    EXPECT_NE(missing.ErrorMessage().find("not installed"), std::string::npos);
    // This program prints nothing and exits with status 1, so a failing exit status has to count
    // as an error, not as empty output.
    EXPECT_FALSE(launcher.ReadOutput("false", {}));
    EXPECT_TRUE(launcher.Start("true", {}));
}

TEST(Clipboard, WithoutAWindowSaysSoInsteadOfFailingSilently) {
    platform::SdlClipboard clipboard;
    // No window has been made for this clipboard, so the copy must fail with an error that names
    // the window as the reason.
    auto copied = clipboard.SetText("текст");
    ASSERT_FALSE(copied);
    EXPECT_NE(copied.ErrorMessage().find("window"), std::string::npos);
}

} // namespace
