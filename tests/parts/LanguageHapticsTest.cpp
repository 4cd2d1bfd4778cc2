/*
 * Drives the caption language switch and the vibration feedback, partly through a complete page
 * scene and partly through the bare services. The scene tests build a SceneFixture, run one frame
 * so that the page has filled itself, then act through clicks, swipes or direct calls and read the
 * labels, the page state and the recorded pulses. The service tests point a LocalizationService at
 * the shipped tables, at files written to a temporary folder, or at a PreferenceStore kept in such
 * a folder. Two substitute haptic devices, one that counts and one that throws, make a pulse's
 * effect on the day change observable.
 */
#include "SceneFixture.h"
#include "core/PreferenceStore.h"

#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace selvanor::parts_test {
namespace {

// The order is fixed as yesterday, today, tomorrow, so comparing with a three-item list also
// catches captions that have changed places.
std::vector<std::string> DayCaptions(SceneFixture& f) {
    return {f.yesterdayText->GetText(), f.todayText->GetText(), f.tomorrowText->GetText()};
}

TEST(Language, ToggleSwitchesBetweenRussianAndEnglishAndReTranslates) {
    SceneFixture f;
    f.Frame();
    // Fetched before the switch and read after it, so the check concerns the same component and
    // not a label built anew.
    const auto onboardingTitle = f.onboardingElement->Find("Title")->GetComponent<engine::Text>();
    ASSERT_EQ(f.language->CurrentLanguage(), "Russian");
    EXPECT_EQ(DayCaptions(f), (std::vector<std::string>{"Вчера", "Сегодня", "Завтра"}));

    f.language->ChangeLanguageOnClick();
    EXPECT_EQ(f.language->CurrentLanguage(), "English");
    EXPECT_EQ(f.localization.CurrentLanguage(), "English");
    EXPECT_EQ(DayCaptions(f), (std::vector<std::string>{"Yesterday", "Today", "Tomorrow"}));
    // Hidden pages follow too, with their tokens filled in.
    EXPECT_EQ(onboardingTitle->GetText(), "Welcome to Selvanor");
    EXPECT_EQ(f.language->GetTextByKey("main.share"), "Share");
    // The forecast itself is not a caption.
    EXPECT_EQ(f.description->GetText(), ForecastTag(ZodiacEnum::Pisces, MonthsEnum::January, 1));

    f.language->ChangeLanguageOnClick();
    EXPECT_EQ(f.language->CurrentLanguage(), "Russian");
    EXPECT_EQ(DayCaptions(f), (std::vector<std::string>{"Вчера", "Сегодня", "Завтра"}));
    EXPECT_EQ(f.language->GetTextByKey("main.share"), "Поделиться");
}

TEST(Language, AnotherLanguageStays) {
    // Language names match by exact case: "russian" counts as another language here, not as
    // Russian.
    for (const char* other : {"German", "russian", ""}) {
        SCOPED_TRACE(other);
        SceneFixture f;
        f.localization.SetLanguage(other); // as detected from the device
        f.Frame();
        const auto before = DayCaptions(f);
        ASSERT_EQ(f.language->CurrentLanguage(), other);
        // A language drawn into the Russian/English pair would move from one to the other on the
        // second click and never get back to its own name, so ending on that name shows that both
        // clicks were ignored.
        f.language->ChangeLanguageOnClick();
        f.language->ChangeLanguageOnClick();
        EXPECT_EQ(f.language->CurrentLanguage(), other);
        EXPECT_EQ(f.localization.CurrentLanguage(), other);
        EXPECT_EQ(DayCaptions(f), before);
    }
}

TEST(Language, MissingKeyHasNoText) {
    SceneFixture f;
    f.Frame();
    // Round 0 looks the keys up in Russian and round 1 in English, because the click at the end of
    // the body switches the language.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(f.language->CurrentLanguage());
        EXPECT_EQ(f.language->GetTextByKey("main.no_such_caption"), std::nullopt);
        EXPECT_EQ(f.language->GetTextByKey(""), std::nullopt);
        // A key that exists is checked beside the two that don't, so a lookup that answers nullopt
        // to everything can't pass.
        EXPECT_NE(f.language->GetTextByKey("main.today"), std::nullopt);
        f.language->ChangeLanguageOnClick();
    }
    // A language without a table translates nothing.
    f.localization.SetLanguage("German");
    EXPECT_EQ(f.localization.Translate("main.today"), std::nullopt);
}

TEST(Language, ShippedTablesHoldTheSameKeys) {
    LocalizationService service;
    ASSERT_TRUE(service.LoadLanguages(SourceResources() / "i18n", {"Russian", "English"}));
    const auto russianKeys = service.Keys("Russian");
    // Sets make the comparison independent of the order in which Keys lists the entries.
    const std::set<std::string> russian(russianKeys.begin(), russianKeys.end());
    const auto englishKeys = service.Keys("English");
    const std::set<std::string> english(englishKeys.begin(), englishKeys.end());
    // Two empty sets are equal, so without this line the next check would pass on tables that hold
    // nothing.
    EXPECT_FALSE(russian.empty());
    EXPECT_EQ(russian, english);
    for (const char* language : {"Russian", "English"}) {
        service.SetLanguage(language);
        // Walks the Russian keys for both languages. A key absent from English is named here by
        // its failed lookup, while a key found only in English is caught by the set comparison
        // alone.
        for (const auto& key : russian) {
            const auto text = service.Translate(key);
            EXPECT_TRUE(text && !text->empty()) << language << " " << key;
        }
    }
    for (const char* needed : {"main.yesterday", "main.today", "main.tomorrow", "failure.title",
                               "failure.message", "failure.close"}) {
        EXPECT_TRUE(russian.count(needed)) << needed;
    }
}

TEST(Language, FeatureFilesMergeAndAKeyInTwoFilesNamesBoth) {
    test_support::TempDir dir;
    // Here the language is a folder with one file per feature; the next test supplies it as a
    // single Russian.json instead. LoadLanguages accepts both layouts.
    std::filesystem::create_directories(dir / "Russian");
    test_support::WriteFile(dir / "Russian" / "main.json", "{\"main.today\": \"Сегодня\"}");
    test_support::WriteFile(dir / "Russian" / "moon.json", "{\"moon.title\": \"Луна\"}");
    LocalizationService service;
    ASSERT_TRUE(service.LoadLanguages(dir.Path(), {"Russian"}));
    // No SetLanguage call comes first, so a freshly loaded service already answers in Russian.
    EXPECT_EQ(service.Translate("main.today"), "Сегодня");
    EXPECT_EQ(service.Translate("moon.title"), "Луна");

    test_support::WriteFile(dir / "Russian" / "share.json", "{\"moon.title\": \"Ещё луна\"}");
    const auto twice = service.LoadLanguages(dir.Path(), {"Russian"});
    // The result converts to false on failure. The message is then searched for the two file names
    // and the key, which leaves its wording free to change.
    ASSERT_FALSE(twice);
    EXPECT_NE(twice.ErrorMessage().find("moon.json"), std::string::npos);
    EXPECT_NE(twice.ErrorMessage().find("share.json"), std::string::npos);
    EXPECT_NE(twice.ErrorMessage().find("moon.title"), std::string::npos);
}

TEST(Language, UnreadableTableIsAnErrorNamingTheFile) {
    test_support::TempDir dir;
    test_support::WriteFile(dir / "Russian.json", "{\"main.today\": \"Сегодня\"}");
    // This is valid JSON, but an array where a table of keys and texts is expected, so a
    // successful parse alone is not enough to accept the file.
    test_support::WriteFile(dir / "English.json", "[\"not a table\"]");
    LocalizationService service;
    const auto loaded = service.LoadLanguages(dir.Path(), {"Russian", "English"});
    ASSERT_FALSE(loaded);
    EXPECT_NE(loaded.ErrorMessage().find("English.json"), std::string::npos);
    // The Russian table was sound, and it stays usable although the same call reported an error
    // for English.
    EXPECT_EQ(service.Translate("main.today"), "Сегодня");

    const auto missing = service.LoadLanguages(dir.Path(), {"French"});
    ASSERT_FALSE(missing);
    EXPECT_NE(missing.ErrorMessage().find("French.json"), std::string::npos);
}

TEST(Language, TheFirstStartFollowsTheLocale) {
    struct Case {
        const char *lcAll, *lcMessages, *lang, *language;
    };
    // The first value that is not empty decides, in the order LC_ALL, LC_MESSAGES, LANG. In the
    // sixth row LC_MESSAGES gives Russian over an English LANG; in the last, a German LC_ALL gives
    // English although the other two are Russian, since a locale that is not Russian falls to
    // English.
    for (const Case c :
         {Case{"", "", "ru_RU.UTF-8", "Russian"}, Case{"", "", "ru", "Russian"},
          Case{"", "", "en_GB.UTF-8", "English"}, Case{"", "", "", "English"},
          Case{"", "", "C.UTF-8", "English"}, Case{"", "ru_RU.UTF-8", "en_US.UTF-8", "Russian"},
          Case{"de_DE.UTF-8", "ru_RU.UTF-8", "ru_RU.UTF-8", "English"}}) {
        EXPECT_EQ(LocalizationService::DetectLanguage(c.lcAll, c.lcMessages, c.lang), c.language)
            << c.lcAll << "|" << c.lcMessages << "|" << c.lang;
    }
}

TEST(Language, TheChosenLanguageIsRememberedAcrossStarts) {
    test_support::TempDir dir;
    auto clock = [] { return engine::DateTime(); };
    {
        // The inner scope plays the first run. Its store and service are gone before a second
        // store opens the same folder, so the choice can reach the second run only through what
        // was saved there. The service is declared after the store it points to and is therefore
        // destroyed first.
        PreferenceStore store(dir.Path(), clock);
        LocalizationService service;
        service.StartWith(&store, "Russian");
        EXPECT_EQ(service.CurrentLanguage(), "Russian");
        service.SetLanguage("English");
    }
    PreferenceStore store(dir.Path(), clock);
    LocalizationService service;
    service.StartWith(&store, "Russian"); // a Russian locale, but the user chose English
    EXPECT_EQ(service.CurrentLanguage(), "English");
    // A value the facility does not know leaves the detected language.
    store.SetInt(LocalizationService::LanguageKey, 7);
    LocalizationService other;
    other.StartWith(&store, "Russian");
    EXPECT_EQ(other.CurrentLanguage(), "Russian");
}

// ---------------------------------------------------------------------------------------------
// Haptics

TEST(Haptics, PulseOnlyWhileVibrationIsOn) {
    struct Case {
        // An unset value leaves the manager untouched, so that row tests the default, which is on.
        std::optional<bool> enable;
        std::size_t pulses;
    };
    const Case cases[] = {{std::nullopt, 1}, {false, 0}, {true, 1}};
    for (const auto& c : cases) {
        engine::RecordingHaptics haptics;
        VibrationManager vibration(haptics);
        EXPECT_TRUE(vibration.IsVibroOn());
        if (c.enable) {
            vibration.EnableVibro(*c.enable);
        }
        vibration.StartVibration();
        EXPECT_EQ(haptics.Pulses(), c.pulses);

        engine::Element element("Control");
        auto& controller = element.AddComponent<VibrationController>(vibration);
        controller.StartVibration();
        // The controller works through the same manager and device, so the counts add up: with
        // vibration on, 1 from the direct call and 1 from the controller make 2; switched off, the
        // sum stays 0.
        EXPECT_EQ(haptics.Pulses(), 2 * c.pulses);
    }
}

TEST(Haptics, SwitchedOffVibrationStillChangesTheDay) {
    SceneFixture f;
    f.Frame();
    f.vibration.EnableVibro(false);
    f.SwipeLeft();
    EXPECT_EQ(f.page->CurrentPageState, PageEnum::Tomorrow);
    EXPECT_EQ(f.Pulses(), 0u);
}

// A device that fails at each pulse, either with a std::exception or with a plain int. The attempt
// is counted before the throw, so a test can tell a pulse that failed from one that was never
// tried.
class ThrowingHaptics : public engine::Haptics {
public:
    explicit ThrowingHaptics(bool standard) : _standard(standard) {}
    void Pulse() override {
        ++Attempts;
        if (_standard) {
            throw std::runtime_error("haptic device lost");
        }
        // A handler for std::exception does not catch an int, so this branch requires the caller
        // to catch whatever is thrown.
        throw 7;
    }
    int Attempts = 0;

private:
    bool _standard;
};

TEST(Haptics, AFailingDeviceDoesNotInterruptTheDayChange) {
    for (bool standard : {true, false}) {
        SCOPED_TRACE(standard ? "std::exception" : "other");
        // Declared before the fixture, which reaches it through a pointer, so it is still alive
        // while the fixture is being destroyed.
        ThrowingHaptics haptics(standard);
        SceneOptions options;
        options.Haptics = &haptics;
        SceneFixture f(options);
        f.Frame();
        // Drops the event reported by the opening, so that the swipe's own event stands alone
        // below.
        f.sink.Clear();

        f.SwipeLeft();
        EXPECT_EQ(haptics.Attempts, 1);
        EXPECT_EQ(f.page->CurrentPageState, PageEnum::Tomorrow);
        EXPECT_EQ(f.description->GetText(),
                  ForecastTag(ZodiacEnum::Pisces, MonthsEnum::January, 2));
        EXPECT_EQ(f.sink.Events, std::vector<AmplitudeEnum>{AmplitudeEnum::Horoscope_tomorrow});

        EXPECT_NO_THROW(f.switcher->SetCurrentValue(0));
        EXPECT_EQ(f.page->CurrentPageState, PageEnum::Yesterday);
        EXPECT_NO_THROW(f.vibrationController->StartVibration());
        // One attempt each from the swipe, SetCurrentValue(0) and the controller: an earlier
        // failure does not stop later pulses from being tried.
        EXPECT_EQ(haptics.Attempts, 3);

        // Later swipes keep working.
        f.SwipeLeft();
        // The switcher stood at 0, yesterday, so one step to the left ends on today.
        EXPECT_EQ(f.page->CurrentPageState, PageEnum::Today);
    }
}

} // namespace
} // namespace selvanor::parts_test
