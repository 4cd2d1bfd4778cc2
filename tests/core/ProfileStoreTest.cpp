/*
 * Tests the stored profile from its JSON text up to the manager that loads, merges and saves it,
 * using real files in temporary folders. PlayerDataToJson and PlayerDataFromJson convert between
 * record and text, SaveCodec and SaveStore take that text to and from its enciphered file, and
 * DataManager works on top of them. In the Fixture, Store puts a record in place, Make builds a
 * manager over the same folder, and Stored reads the file back without asking the manager. The
 * authored themes have to be set before LoadData, since the load takes them over or merges them
 * with the stored ones.
 */
#include "TempDir.h"
#include "core/DataManager.h"
#include "core/DurableFile.h"
#include "core/SaveCodec.h"
#include "core/SavePassword.h"

#include <gtest/gtest.h>
#include <sstream>
#include <sys/stat.h>

namespace selvanor {
namespace {

using test_support::ReadFile;
using test_support::ScopedEnv;
using test_support::TempDir;
using test_support::WriteFile;

// The log is searched for this text to show that the password stays out of it, so it must be a
// word no message would contain for another reason.
constexpr const char* Password = "test-secret";

// Callers pass real calendar dates only, since the result is dereferenced without a test.
engine::DateTime Date(int y, int m, int d) {
    return *engine::DateTime::FromParts(y, m, d);
}
// The time behind the suffix 20270305T142501 in the names of files set aside.
engine::DateTime FixedClock() {
    return *engine::DateTime::FromParts(2027, 3, 5, 14, 25, 1);
}

// Gives one entry for each ThemeEnum value, in the order of the Values list, with only LigthTheme
// open. The merge tests rely on there being ten, with the dark theme at index 1.
std::vector<ThemeData> TenThemes() {
    std::vector<ThemeData> themes;
    for (const auto& m : EnumMembers<ThemeEnum>::Values) {
        themes.push_back({m.Value, m.Value == ThemeEnum::LigthTheme});
    }
    return themes;
}

// A directory iterator promises no order, so the paths are sorted to make them comparable with an
// expected list.
std::vector<std::filesystem::path> FilesIn(const std::filesystem::path& dir) {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

struct Fixture {
    TempDir dir;
    std::ostringstream log;
    // The manager receives the address of log, so the fixture has to outlive each manager it
    // makes.
    DataManager Make(const char* password = Password) {
        DataManager manager(dir.Path(), password, FixedClock, &log);
        manager.SetCurrentThemes(TenThemes());
        return manager;
    }
    // ASSERT_TRUE needs a function that returns void. On failure it leaves Store but not the
    // calling test, which goes on without a stored record.
    void Store(const PlayerData& data, const char* password = Password) {
        std::string error;
        ASSERT_TRUE(
            SaveStore(dir.Path(), password).Save("playerData", PlayerDataToJson(data), error))
            << error;
    }
    // Reads through a store of its own, so the result is what reached the disk and not what a
    // manager holds in memory. If nothing can be parsed, the test is already marked as failed and
    // a default record comes back.
    PlayerData Stored() {
        auto loaded = SaveStore(dir.Path(), Password).Load("playerData");
        EXPECT_EQ(loaded.Status, SaveStore::LoadStatus::Ok) << loaded.Error;
        auto parsed = PlayerDataFromJson(loaded.Json);
        EXPECT_TRUE(parsed.Data) << parsed.Error;
        return parsed.Data.value_or(PlayerData{});
    }
};

TEST(ProfileJsonTest, CompactFormInFieldOrder) {
    // IsFirstLoad is not set here, so the false in the expected text is the default of the record.
    PlayerData data;
    data.UserSex = SexEnum::Female;
    data.UserBirthday = Date(2000, 1, 1);
    data.CurrentTheme = ThemeEnum::DarkTheme;
    data.CountOfDarkWatched = 2;
    data.Themes = {{ThemeEnum::LigthTheme, true}, {ThemeEnum::DarkTheme, false}};
    const std::string expected =
        R"({"UserSex":"Female","UserBirthday":"2000-01-01T00:00:00.0000000","CurrentTheme":"DarkTheme",)"
        R"("IsFirstLoad":false,"CountOfDarkWatched":2,"Themes":[{"ThemeState":"LigthTheme","IsThemeOpen":true},)"
        R"({"ThemeState":"DarkTheme","IsThemeOpen":false}]})";
    // Comparing the whole text pins down member names, their order and the absence of spaces;
    // parsing it back then has to give an equal record.
    EXPECT_EQ(PlayerDataToJson(data), expected);
    auto back = PlayerDataFromJson(expected);
    ASSERT_TRUE(back.Data) << back.Error;
    EXPECT_EQ(*back.Data, data);
}

TEST(ProfileJsonTest, ReadsOtherWritersLeniently) {
    // Letter case of member names and enumeration names, numbers for enumerations, missing
    // members, unknown members and a date with an offset.
    auto parsed = PlayerDataFromJson(
        R"({"usersex":"female","USERBIRTHDAY":"1990-03-05T00:00:00Z","CurrentTheme":5,)"
        R"("Unknown":[1,2],"themes":[{"themestate":"PinkTheme","isthemeopen":true}]})");
    ASSERT_TRUE(parsed.Data) << parsed.Error;
    EXPECT_EQ(parsed.Data->UserSex, SexEnum::Female);
    // The offset Z must not shift the value to local time, or the day would depend on the time
    // zone of the machine.
    EXPECT_EQ(parsed.Data->UserBirthday, Date(1990, 3, 5));
    EXPECT_EQ(parsed.Data->CurrentTheme, ThemeEnum::GoldTheme);
    // Neither this member nor the count is in the text, so both keep their defaults.
    EXPECT_FALSE(parsed.Data->IsFirstLoad);
    EXPECT_EQ(parsed.Data->CountOfDarkWatched, 0);
    ASSERT_EQ(parsed.Data->Themes.size(), 1u);
    EXPECT_EQ(parsed.Data->Themes[0], (ThemeData{ThemeEnum::PinkTheme, true}));
}

TEST(ProfileJsonTest, WrongTypesAndNamesAreErrors) {
    // Some rows are near misses: 1.5 is a number but no integer, 4294967296 is 2 to the power of
    // 32 and too large for 32 bits, and the last object lacks its closing brace. The final row is
    // no JSON at all, only an empty text.
    const char* cases[] = {
        R"({"UserSex":"Other"})",
        R"({"UserSex":2})",
        R"({"UserSex":true})",
        R"({"UserBirthday":"yesterday"})",
        R"({"UserBirthday":12})",
        R"({"IsFirstLoad":"false"})",
        R"({"CountOfDarkWatched":1.5})",
        R"({"CountOfDarkWatched":4294967296})",
        R"({"Themes":{}})",
        R"({"Themes":[1]})",
        R"({"Themes":[{"ThemeState":"Purple"}]})",
        R"([1,2])",
        R"({"UserSex":"Male")",
        "",
    };
    for (const char* json : cases) {
        auto parsed = PlayerDataFromJson(json);
        // Missing data and a filled error go together, so a caller can test Data and then print
        // Error.
        EXPECT_FALSE(parsed.Data) << json;
        EXPECT_FALSE(parsed.Error.empty()) << json;
    }
}

TEST(DataManagerTest, FirstLaunchTakesTheAuthoredThemesAndWritesNothing) {
    Fixture f;
    DataManager manager = f.Make();
    int raised = 0;
    // The handler has to run even when there is nothing to load, because a first launch also ends
    // with a profile in force.
    manager.DataLoadedAction().Add([&] { ++raised; });
    manager.LoadData();
    EXPECT_TRUE(manager.IsFirstLoad());
    EXPECT_EQ(manager.GetPlayerData().Themes, TenThemes());
    EXPECT_EQ(manager.GetPlayerData().CountOfDarkWatched, 0);
    EXPECT_EQ(manager.UserBirthday(), engine::DateTime{});
    EXPECT_EQ(raised, 1);
    // Loading must not create a file, and an absent profile is no fault worth logging.
    EXPECT_TRUE(FilesIn(f.dir.Path()).empty());
    EXPECT_TRUE(f.log.str().empty());
}

TEST(DataManagerTest, LoadedActionRunsHandlersInOrder) {
    Fixture f;
    DataManager manager = f.Make();
    std::string order;
    // Both handlers append to one string, so it shows their order and also that each ran once.
    manager.DataLoadedAction().Add([&] { order += 'a'; });
    manager.DataLoadedAction().Add([&] {
        order += 'b';
        EXPECT_TRUE(manager.IsFirstLoad()); // the profile is in force when handlers run
    });
    manager.LoadData();
    EXPECT_EQ(order, "ab");
}

TEST(DataManagerTest, MergingStoredThemes) {
    // The flag darkOpenAfter is about index 1, where TenThemes has the dark theme.
    struct Case {
        const char* what;
        int storedEntries;
        int countOfDarkWatched;
        bool darkOpenAfter;
        std::size_t entriesAfter;
    };
    const Case cases[] = {
        {"same count: merge does nothing, even with dark watched", 10, 3, false, 10},
        {"eight stored: two appended, dark opened", 8, 1, true, 10},
        {"eight stored, dark never watched", 8, 0, false, 10},
    };
    // A new Fixture for each row means a new folder, so no stored profile carries over to the next
    // case.
    for (const auto& c : cases) {
        Fixture f;
        PlayerData stored;
        stored.CountOfDarkWatched = c.countOfDarkWatched;
        auto all = TenThemes();
        // With eight stored entries, indexes 8 and 9 are left out, and these are the ones the
        // merge has to append.
        stored.Themes.assign(all.begin(), all.begin() + c.storedEntries);
        for (auto& t : stored.Themes) {
            t.IsThemeOpen = false; // different from the authored list, to see what is kept
        }
        f.Store(stored);
        DataManager manager = f.Make();
        manager.LoadData();
        const auto& themes = manager.GetPlayerData().Themes;
        ASSERT_EQ(themes.size(), c.entriesAfter) << c.what;
        EXPECT_EQ(themes[1].IsThemeOpen, c.darkOpenAfter) << c.what;
        EXPECT_FALSE(themes[0].IsThemeOpen) << c.what << ": stored entries are kept as stored";
        // Appended entries must equal the authored ones. With ten stored the loop has no turns.
        for (int i = c.storedEntries; i < 10; ++i) {
            EXPECT_EQ(themes[i], all[i]) << c.what;
        }
        EXPECT_FALSE(manager.IsFirstLoad()) << c.what;
        // The merge itself does not write.
        EXPECT_EQ(f.Stored().Themes.size(), static_cast<std::size_t>(c.storedEntries)) << c.what;
    }
}

TEST(DataManagerTest, ThemeChoicesAndTheirSaves) {
    Fixture f;
    PlayerData stored;
    // GoldTheme is listed twice, first closed and then open, so a lookup that used the last entry,
    // or any open one, would answer differently.
    stored.Themes = {
        {ThemeEnum::LigthTheme, true}, {ThemeEnum::GoldTheme, false}, {ThemeEnum::GoldTheme, true}};
    f.Store(stored);
    DataManager manager = f.Make();
    manager.SetCurrentThemes({{}, {}, {}}); // as many as stored: the merge keeps them
    manager.LoadData();

    EXPECT_FALSE(manager.IsChoosedThemeOpen(ThemeEnum::GoldTheme)); // the first entry answers
    EXPECT_FALSE(manager.IsChoosedThemeOpen(ThemeEnum::PinkTheme)); // no entry at all
    EXPECT_TRUE(manager.IsChoosedThemeOpen(ThemeEnum::LigthTheme));

    // Choosing a theme opens its entries, makes it current and saves, all in one call: index 1
    // goes from closed to open and index 2 stays open.
    manager.SetChoosedThemes(ThemeEnum::GoldTheme);
    EXPECT_TRUE(manager.IsChoosedThemeOpen(ThemeEnum::GoldTheme));
    PlayerData afterGold = f.Stored();
    EXPECT_TRUE(afterGold.Themes[1].IsThemeOpen);
    EXPECT_TRUE(afterGold.Themes[2].IsThemeOpen);
    EXPECT_EQ(afterGold.CurrentTheme, ThemeEnum::GoldTheme);

    // A theme without an entry still becomes the current one and is saved, but no entry is added
    // for it.
    manager.SetChoosedThemes(ThemeEnum::PinkTheme);
    PlayerData afterPink = f.Stored();
    EXPECT_EQ(afterPink.CurrentTheme, ThemeEnum::PinkTheme);
    EXPECT_EQ(afterPink.Themes, afterGold.Themes);

    // SetTheme saves the current theme without opening anything, so NeonTheme can be current and
    // still count as not open.
    manager.SetTheme(ThemeEnum::NeonTheme);
    EXPECT_EQ(f.Stored().CurrentTheme, ThemeEnum::NeonTheme);
    EXPECT_FALSE(manager.IsChoosedThemeOpen(ThemeEnum::NeonTheme));
}

TEST(DataManagerTest, OnboardingWritesThreeTimesAndTheLastWriteHoldsEverything) {
    Fixture f;
    {
        DataManager manager = f.Make();
        manager.LoadData();
        // Each setter writes the whole record, so the file passes through half-finished states:
        // after this call the sex is still the default Male, and after the next one the birthday
        // is still the default date.
        manager.SetIsFirstLoad(false);
        EXPECT_EQ(f.Stored().UserSex, SexEnum::Male);
        manager.SetUserSex(SexEnum::Female);
        EXPECT_EQ(f.Stored().UserBirthday, engine::DateTime{});
        manager.SetUserBirthday(Date(1990, 3, 5));
    }
    PlayerData last = f.Stored();
    EXPECT_FALSE(last.IsFirstLoad);
    EXPECT_EQ(last.UserSex, SexEnum::Female);
    EXPECT_EQ(last.UserBirthday, Date(1990, 3, 5));
    EXPECT_EQ(last.Themes, TenThemes());

    // A second manager over the same folder has only the file to go by, so it must find the
    // answers there.
    DataManager again = f.Make();
    again.LoadData();
    EXPECT_FALSE(again.IsFirstLoad());
    EXPECT_EQ(again.UserSex(), SexEnum::Female);
    EXPECT_EQ(again.UserBirthday(), Date(1990, 3, 5));
}

TEST(DataManagerTest, StoredFileHasTheByteOrderMarkModeAndNoLeftovers) {
    Fixture f;
    DataManager manager = f.Make();
    manager.LoadData();
    manager.SetUserSex(SexEnum::Female);
    const std::string first = ReadFile(f.dir / "playerData");
    // Setting the same value again still writes; the differing bytes below depend on that.
    manager.SetUserSex(SexEnum::Female);
    const std::string second = ReadFile(f.dir / "playerData");

    EXPECT_EQ(first.substr(0, 3), "\xEF\xBB\xBF");
    struct stat info {};
    ASSERT_EQ(::stat((f.dir / "playerData").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    // With playerData as the only entry, the writes have left no temporary file behind.
    EXPECT_EQ(FilesIn(f.dir.Path()), std::vector<std::filesystem::path>{f.dir / "playerData"});

    // Same record, different bytes (fresh salt and vector), same reading.
    EXPECT_NE(first, second);
    auto a = SaveCodec::Decode(first, Password);
    auto b = SaveCodec::Decode(second, Password);
    ASSERT_TRUE(a.Ok && b.Ok);
    EXPECT_EQ(a.Json, b.Json);
    EXPECT_EQ(a.Json, PlayerDataToJson(manager.GetPlayerData()));
}

TEST(DataManagerTest, UnreadableProfilesAreKeptAsideAndNeverOverwritten) {
    PlayerData valid;
    valid.UserSex = SexEnum::Female;
    const auto encode = [](const std::string& json, const char* password) {
        return SaveCodec::Encode(json, password).value();
    };
    std::string badPadding = encode(PlayerDataToJson(valid), Password);
    {
        // Flip a bit of the last cipher block's end: the padding check fails.
        auto payload = Base64Decode(badPadding.substr(3)).value();
        // Length and Base64 form stay valid, so the damage only shows once the payload is
        // deciphered.
        payload.back() ^= 0x5a;
        // The three mark bytes cut off before decoding go back in front, so only the payload's
        // last byte differs from a good file.
        badPadding = std::string(Utf8Bom) + Base64Encode(payload);
    }
    struct Case {
        const char* what;
        std::string bytes;
        const char* diagnosticHas;
    };
    // The rows fail at different stages, from the Base64 text through password and padding to the
    // JSON and the type of a member. The third column holds words that the log must contain for
    // that row.
    const Case cases[] = {
        {"bad Base64", "\xEF\xBB\xBF###not base64###", "Base64"},
        {"wrong password", encode(PlayerDataToJson(valid), "another"), "SELVANOR_SAVE_PASSWORD"},
        {"bad padding", badPadding, "padding"},
        {"bad JSON", encode("{\"UserSex\":", Password), "JSON"},
        {"wrong types", encode(R"({"UserSex":"Female","IsFirstLoad":"no"})", Password),
         "IsFirstLoad"},
        {"empty file", "", "cannot be read"},
    };
    for (const auto& c : cases) {
        Fixture f;
        WriteFile(f.dir / "playerData", c.bytes);
        DataManager manager = f.Make();
        manager.LoadData();
        EXPECT_TRUE(manager.IsFirstLoad()) << c.what;
        // In the row with wrong types a valid Female stands before the bad member, so Male here
        // shows that nothing from a failed parse is taken over.
        EXPECT_EQ(manager.UserSex(), SexEnum::Male) << c.what;
        const std::string log = f.log.str();
        EXPECT_NE(log.find("selvanor: stored profile cannot be read"), std::string::npos) << c.what;
        EXPECT_NE(log.find("selvanor profile restore"), std::string::npos) << c.what << ": " << log;
        EXPECT_NE(log.find(c.diagnosticHas), std::string::npos) << c.what << ": " << log;
        // One newline means that the whole report is a single log line.
        EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << c.what;
        EXPECT_EQ(log.find(Password), std::string::npos) << c.what;

        const auto aside = f.dir / "playerData.unreadable-20270305T142501";
        EXPECT_EQ(ReadFile(aside), c.bytes) << c.what;
        manager.SetUserSex(SexEnum::Female);
        EXPECT_EQ(ReadFile(aside), c.bytes) << c.what << ": a new save leaves it alone";
        // The two files are the one set aside and the playerData that the save has just written.
        EXPECT_EQ(FilesIn(f.dir.Path()).size(), 2u) << c.what;

        // A second unreadable profile on the same second gets its own name.
        WriteFile(f.dir / "playerData", "junk");
        DataManager next = f.Make();
        next.LoadData();
        EXPECT_EQ(ReadFile(aside), c.bytes) << c.what;
        // The clock has not moved, so the plain name is already taken and the second file gets the
        // ending -2.
        EXPECT_EQ(ReadFile(f.dir / "playerData.unreadable-20270305T142501-2"), "junk") << c.what;
    }
}

TEST(DataManagerTest, APrefetchedLoadIsTheSameLoadAndASaveBeforeItWins) {
    PlayerData stored;
    stored.IsFirstLoad = false;
    stored.UserSex = SexEnum::Female;
    stored.UserBirthday = Date(1990, 3, 5);
    struct Case {
        const char* what;
        bool store;          // a profile on disk
        const char* garbage; // or these bytes
    };
    for (const Case c : {Case{"stored", true, nullptr}, Case{"absent", false, nullptr},
                         Case{"unreadable", false, "junk"}}) {
        // Both folders get the same content, one is loaded directly and the other after a
        // prefetch, so any difference in record or log comes from the prefetch.
        Fixture direct, prefetched;
        for (Fixture* f : {&direct, &prefetched}) {
            if (c.store) {
                f->Store(stored);
            } else if (c.garbage != nullptr) {
                WriteFile(f->dir / "playerData", c.garbage);
            }
        }
        DataManager a = direct.Make();
        a.LoadData();
        DataManager b = prefetched.Make();
        b.PrefetchData();
        b.LoadData();
        EXPECT_EQ(PlayerDataToJson(b.GetPlayerData()), PlayerDataToJson(a.GetPlayerData()))
            << c.what;
        // Each fixture has its own folder name, so the paths in the logs are replaced by DIR
        // before they are compared. The search ends because the replacement does not contain the
        // path.
        const auto logOf = [](Fixture& f) {
            std::string log = f.log.str();
            const std::string dir = f.dir.Path().string();
            for (auto at = log.find(dir); at != std::string::npos; at = log.find(dir)) {
                log.replace(at, dir.size(), "DIR");
            }
            return log;
        };
        EXPECT_EQ(logOf(prefetched), logOf(direct)) << c.what;
    }
    // A save between the prefetch and the load: the load reads what was saved.
    Fixture f;
    f.Store(stored);
    DataManager writer = f.Make();
    // The prefetch sees the stored Female with a birthday in 1990. The save that follows replaces
    // that file, so the load has to drop what was fetched.
    writer.PrefetchData();
    writer.SetUserSex(SexEnum::Male); // saves the (not yet loaded) record in force
    writer.LoadData();
    EXPECT_EQ(writer.UserSex(), SexEnum::Male);
    EXPECT_EQ(writer.UserBirthday(), engine::DateTime{})
        << "the saved record, not the one prefetched";
}

TEST(DataManagerTest, FailedWriteIsReportedAndKeepsTheRecordInMemory) {
    Fixture f;
    // A regular file stands where a folder is needed, so creating data beneath it fails whatever
    // rights the user has.
    const auto blocked = f.dir / "file-not-folder";
    WriteFile(blocked, "x");
    DataManager manager(blocked / "data", Password, FixedClock, &f.log);
    manager.LoadData();
    manager.SetUserSex(SexEnum::Female);
    // The setter keeps the new value although its save failed; SaveData hands the failure to a
    // caller who asks.
    EXPECT_EQ(manager.UserSex(), SexEnum::Female);
    EXPECT_FALSE(manager.SaveData());
    EXPECT_NE(f.log.str().find("selvanor: profile not saved"), std::string::npos);
}

TEST(SaveStoreTest, IntegersIdentifiersAndDurableReplacement) {
    TempDir dir;
    // The folder sub does not exist yet. Loading from it counts as absent, and the first save has
    // to create it.
    SaveStore store(dir.Path() / "sub", Password);
    std::string error;
    EXPECT_FALSE(store.LoadInt64("UsualHoroscopeTime", error));
    EXPECT_TRUE(error.empty()); // absent is no error
    ASSERT_TRUE(store.SaveInt64("UsualHoroscopeTime", 1'804'000'000'123LL, error)) << error;
    // The integer is stored as plain JSON, so the general Load shows its digits.
    EXPECT_EQ(store.Load("UsualHoroscopeTime").Json, "1804000000123");
    EXPECT_EQ(store.LoadInt64("UsualHoroscopeTime", error), 1'804'000'000'123LL);
    ASSERT_TRUE(store.SaveInt64("UsualHoroscopeTime", -5, error)) << error;
    EXPECT_EQ(store.LoadInt64("UsualHoroscopeTime", error), -5);

    ASSERT_TRUE(store.Save("UsualHoroscopeTime", "\"text\"", error));
    // An empty result has two meanings that error tells apart: no text when nothing is stored, and
    // a text when the stored value is no integer.
    EXPECT_FALSE(store.LoadInt64("UsualHoroscopeTime", error));
    EXPECT_FALSE(error.empty());

    // Identifiers become file names, so empty names, dot names and names with a slash are refused;
    // otherwise ../x would leave the folder.
    for (const char* bad : {"", ".", "..", "../x", "a/b"}) {
        EXPECT_FALSE(store.PathOf(bad)) << bad;
        EXPECT_FALSE(store.Save(bad, "1", error)) << bad;
    }
    struct stat info {};
    ASSERT_EQ(::stat((dir.Path() / "sub").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
}

TEST(SavePasswordTest, EnvironmentFirstThenAPersistentSecret) {
    TempDir dir;
    const auto config = dir.Path() / "config" / "selvanor";
    {
        ScopedEnv env("SELVANOR_SAVE_PASSWORD", "from-env");
        auto resolved = ResolveSavePassword(config);
        EXPECT_EQ(resolved.Password, "from-env");
        // A password from the environment is used without creating a secret file.
        EXPECT_FALSE(std::filesystem::exists(config / "save-password"));
    }
    ScopedEnv env("SELVANOR_SAVE_PASSWORD", ""); // empty means not set
    auto first = ResolveSavePassword(config);
    ASSERT_TRUE(first.Password) << first.Error;
    EXPECT_GE(first.Password->size(), 40u);
    struct stat info {};
    ASSERT_EQ(::stat((config / "save-password").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    // The second call has to read the secret back instead of making another, or profiles saved
    // with the first could no longer be deciphered.
    EXPECT_EQ(ResolveSavePassword(config).Password, first.Password);
    EXPECT_EQ(FilesIn(config).size(), 1u);

    // A secret file with nothing but a newline counts as empty. That is reported as an error and
    // the file is left as it is, not filled with a new secret.
    WriteFile(config / "save-password", "\n");
    auto empty = ResolveSavePassword(config);
    EXPECT_FALSE(empty.Password);
    EXPECT_NE(empty.Error.find("empty"), std::string::npos);
    EXPECT_EQ(ReadFile(config / "save-password"), "\n");
}

} // namespace
} // namespace selvanor
