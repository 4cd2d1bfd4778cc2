// The compatibility service's man–woman order and its one lent record, and the result page:
// the overall figure and the ring, the bars, hiding the kinds behind their ads and revealing one.

#include "parts/CompatibilityFixture.h"

#include <algorithm>

namespace selvanor::parts_test {
namespace {

// The enum value itself is the index, so the pool must list its signs in enum order. The page
// tests below rely on the same positions when they write 0 for Aries and 4 for Leo.
const Zodiac& Sign(CompatibilityFixture& f, ZodiacEnum sign) {
    return f.pool.Zodiacs()[static_cast<std::size_t>(sign)];
}

// The man's sign picks the table and the woman's sign the entry in it, whichever was chosen first.
// With Aries first and female, the man is Leo, so the text must come from Leo's table, entry
// Aries; with Aries first and male it is Aries/Leo. The pictures and names, by contrast, must
// follow the order of choice.
TEST(CompatibilityDataServiceTest, TheLookupTakesTheMansTableAndTheWomansEntry) {
    struct Case {
        ZodiacEnum first, second;
        SexEnum firstSex;
        const char* entry; // table/entry
    } cases[] = {
        {ZodiacEnum::Aries, ZodiacEnum::Leo, SexEnum::Female, "Leo/Aries"},
        {ZodiacEnum::Aries, ZodiacEnum::Leo, SexEnum::Male, "Aries/Leo"},
        {ZodiacEnum::Virgo, ZodiacEnum::Virgo, SexEnum::Female, "Virgo/Virgo"},
    };
    for (const Case& c : cases) {
        CompatibilityFixture f;
        // Addresses are kept, not copies. That works because the service lends out a record it
        // goes on holding, so a pointer is still good after the event has returned.
        std::vector<const CompatibilityResultData*> seen;
        f.service->CompatbilityDescriptionAction +=
            [&seen](const CompatibilityResultData& r) { seen.push_back(&r); };
        f.service->SetCompatibilityDescription(Sign(f, c.first), Sign(f, c.second), c.firstSex,
                                               CompatibilitiesEnum::Love);
        // An assert, not an expect: without a delivery, the read of seen[0] below would go past
        // the end of an empty vector.
        ASSERT_EQ(seen.size(), 1u);
        const CompatibilityResultData& r = *seen[0];
        // A match by rfind at position 0 means "starts with". Only the leading tag, such as
        // "Leo/Aries love", is compared, so the rest of the text is free to change.
        EXPECT_EQ(r.CompatibilityDescription.LoveText.rfind(std::string(c.entry) + " love", 0), 0u)
            << r.CompatibilityDescription.LoveText;
        // First and second stay in the order chosen.
        EXPECT_EQ(r.FirstZodiacSprite, f.SignPicture(c.first));
        EXPECT_EQ(r.SecondZodiacSprite, f.SignPicture(c.second));
        EXPECT_EQ(r.FirstZodiacNameText, Sign(f, c.first).GetZodiacName());
        EXPECT_EQ(r.FirstZodiacBackgroundSprite,
                  f.sprites.GetZodiacCircleBackGroundSprite(static_cast<int>(c.first)));
        EXPECT_EQ(r.SecondZodiacBackGroundSprite,
                  f.sprites.GetZodiacCircleBackGroundSprite(static_cast<int>(c.second)));
        // Only the first person's sex is passed in; the second is expected to be the opposite one.
        const SexEnum other = c.firstSex == SexEnum::Male ? SexEnum::Female : SexEnum::Male;
        EXPECT_EQ(r.FirstZoidacSexSprite, f.sprites.GetSexSprite(c.firstSex));
        EXPECT_EQ(r.SecondZoidacSexSprite, f.sprites.GetSexSprite(other));
        // Guards the two checks above: if both sexes had the same picture, they would pass even
        // with the two swapped.
        EXPECT_NE(r.FirstZoidacSexSprite, r.SecondZoidacSexSprite);
    }
}

// Listeners get a reference to one record that is filled again for each request. Whoever needs a
// result beyond the next request has to copy it.
TEST(CompatibilityDataServiceTest, EveryResultComesInTheSameRecordAndOnlyTheKindDiffers) {
    CompatibilityFixture f;
    std::vector<const CompatibilityResultData*> seen;
    f.service->CompatbilityDescriptionAction +=
        [&seen](const CompatibilityResultData& r) { seen.push_back(&r); };
    f.service->SetCompatibilityDescription(Sign(f, ZodiacEnum::Leo), Sign(f, ZodiacEnum::Aries),
                                           SexEnum::Male, CompatibilitiesEnum::Love);
    // This has to be a copy. The next request refills the record, so a reference would end up
    // comparing the record with itself.
    const CompatibilityDescription love = seen[0]->CompatibilityDescription;
    f.service->SetCompatibilityDescription(Sign(f, ZodiacEnum::Leo), Sign(f, ZodiacEnum::Aries),
                                           SexEnum::Male, CompatibilitiesEnum::Friendship);
    ASSERT_EQ(seen.size(), 2u);
    // Compares addresses, not contents: both deliveries lent the same object.
    EXPECT_EQ(seen[0], seen[1]);
    EXPECT_EQ(seen[1]->CompatibilitiesEnum, CompatibilitiesEnum::Friendship);
    EXPECT_EQ(seen[1]->CompatibilityDescription, love);
    f.service->SetCompatibilityDescription(Sign(f, ZodiacEnum::Cancer), Sign(f, ZodiacEnum::Aries),
                                           SexEnum::Male, CompatibilitiesEnum::Love);
    // The pointer from the first delivery now shows Cancer, the sign of the third request, because
    // the record beneath it was overwritten.
    EXPECT_EQ(seen[0]->FirstZodiacNameText, Sign(f, ZodiacEnum::Cancer).GetZodiacName());
}

// The lookup has to succeed before anything is written or raised. A listener therefore never sees
// a half-filled record, and the last good result survives a ContentError.
TEST(CompatibilityDataServiceTest, AFailedLookupReachesTheCallerRaisesNothingAndKeepsTheRecord) {
    CompatibilityFixture f;
    int raised = 0;
    f.service->CompatbilityDescriptionAction +=
        [&raised](const CompatibilityResultData&) { ++raised; };
    f.service->SetCompatibilityDescription(Sign(f, ZodiacEnum::Leo), Sign(f, ZodiacEnum::Aries),
                                           SexEnum::Male, CompatibilitiesEnum::Love);
    // Taken by value, as a snapshot to compare with; a reference would follow any change and hide
    // it.
    const CompatibilityResultData before = f.service->ResultData();

    f.texts.Remove(CompatibilityPath(ZodiacEnum::Gemini));              // missing
    f.texts.Set(CompatibilityPath(ZodiacEnum::Taurus), "{\"Aries\": "); // does not parse
    // This table parses and has the entry Leo, but the requests below ask for Aries, so the
    // failure comes from the missing entry and not from the file.
    f.texts.Set(CompatibilityPath(ZodiacEnum::Cancer),
                "{" + CompatibilityEntry(ZodiacEnum::Cancer, ZodiacEnum::Leo, {1, 2, 3}) +
                    "}"); // lacks the woman's sign
    // The first sign is passed as male, so each broken table is the one the lookup opens. The
    // woman's sign stays Aries throughout.
    for (ZodiacEnum men : {ZodiacEnum::Gemini, ZodiacEnum::Taurus, ZodiacEnum::Cancer}) {
        EXPECT_THROW(
            f.service->SetCompatibilityDescription(Sign(f, men), Sign(f, ZodiacEnum::Aries),
                                                   SexEnum::Male, CompatibilitiesEnum::Wedding),
            ContentError)
            << EnumName(men);
        const CompatibilityResultData& now = f.service->ResultData();
        EXPECT_EQ(now.FirstZodiacNameText, before.FirstZodiacNameText);
        EXPECT_EQ(now.FirstZodiacSprite, before.FirstZodiacSprite);
        EXPECT_EQ(now.CompatibilityDescription, before.CompatibilityDescription);
        // The failed requests asked for Wedding. Finding Love here shows that the kind, too, is
        // not written ahead of the lookup.
        EXPECT_EQ(now.CompatibilitiesEnum, CompatibilitiesEnum::Love);
    }
    // The one event belongs to the good request at the start; the three failures added none.
    EXPECT_EQ(raised, 1);
}

// A result page on show with a result of the given percentages delivered.
struct ResultOnShow : CompatibilityFixture {
    // The table goes in before the request, so that the lookup finds these percentages. The page
    // is opened and given a frame first, so the result reaches a page already on show. No frame
    // runs after the delivery, which lets a test see the bars and the ring before they move.
    explicit ResultOnShow(Percentages p, const std::string& loveText = "") {
        std::string table = "{" + CompatibilityEntry(ZodiacEnum::Aries, ZodiacEnum::Leo, p) + "}";
        if (!loveText.empty()) {
            // The 12 is the length of the key with its quotes, the colon and the opening quote of
            // the value, so the position is the value's first character. The text up to the next
            // quote is replaced. The new text goes into the JSON as it is and must hold no quote
            // or backslash.
            const auto at = table.find("\"LoveText\":\"") + 12;
            table.replace(at, table.find('"', at) - at, loveText);
        }
        texts.Set(CompatibilityPath(ZodiacEnum::Aries), table);
        resultState->Open();
        Frame();
        // Aries comes first and is male, so the lookup takes Aries's table and Leo's entry, the
        // very one written above.
        service->SetCompatibilityDescription(pool.Zodiacs()[0], pool.Zodiacs()[4], SexEnum::Male,
                                             CompatibilitiesEnum::Love);
    }
    // Bars are read on a scale of 0 to 100, unlike the ring's fill, which runs from 0 to 1. The
    // index is 0 for love, 1 for friendship and 2 for wedding.
    float Bar(int i) const { return result._compatibilitySlidersStats[i]->ProgressBar()->Value(); }
};

// For 70, 80 and 91 the sum is 241 and the average 80.33: the label drops the fraction and says
// 80%, while the ring fills to 0.8033. For 0, 0 and 1 the label says 0% although the ring still
// ends slightly above empty.
TEST(CompatibilityResultPageTest, TheOverallFigureIsTheTruncatedAverageTheRingTheExactOne) {
    struct Case {
        Percentages p;
        const char* overall;
    } cases[] = {{{70, 80, 91}, "80%"}, {{0, 0, 1}, "0%"}, {{100, 100, 100}, "100%"}};
    for (const Case& c : cases) {
        ResultOnShow f(c.p);
        EXPECT_EQ(f.result._resultText->GetText(), c.overall);
        EXPECT_EQ(f.result._compatibilityTextStats[0]->GetText(), std::to_string(c.p.love) + "%");
        EXPECT_EQ(f.result._compatibilityTextStats[1]->GetText(),
                  std::to_string(c.p.friendship) + "%");
        EXPECT_EQ(f.result._compatibilityTextStats[2]->GetText(),
                  std::to_string(c.p.wedding) + "%");
        // Dividing by 300 takes the average of three and turns percent into a fraction in one
        // step, with no rounding to whole percent in between.
        const float ring = static_cast<float>(c.p.love + c.p.friendship + c.p.wedding) / 300.0f;
        EXPECT_EQ(f.result._resultCircleBar->FillAmount(), 0.0f) << "the ring starts empty";
        f.Frames(37, 0.02); // 0.74 s: half way
        // The bounds are loose on purpose of the check: the ring must be clearly under way but not
        // finished, whatever its easing. For a target of 0.8033 that means between 0.241 and
        // 0.8033.
        EXPECT_GT(f.result._resultCircleBar->FillAmount(), ring * 0.3f);
        EXPECT_LT(f.result._resultCircleBar->FillAmount(), ring);
        EXPECT_FLOAT_EQ(f.Bar(0), static_cast<float>(c.p.love)) << "bars take 0.5 s";
        // Brings the total to 77 frames, or 1.54 s, by which time the ring must have arrived as
        // well.
        f.Frames(40, 0.02);
        EXPECT_FLOAT_EQ(f.result._resultCircleBar->FillAmount(), ring);
        EXPECT_FLOAT_EQ(f.Bar(1), static_cast<float>(c.p.friendship));
        EXPECT_FLOAT_EQ(f.Bar(2), static_cast<float>(c.p.wedding));
    }
}

TEST(CompatibilityResultPageTest, TheFirstSignFillsTheMenFieldsAndTheListComesBackToTheTop) {
    ResultOnShow f({70, 80, 91});
    EXPECT_EQ(f.result._menZodiacImage->GetSprite(), f.SignPicture(ZodiacEnum::Aries));
    EXPECT_EQ(f.result._womenZodiacImage->GetSprite(), f.SignPicture(ZodiacEnum::Leo));
    EXPECT_EQ(f.result._womenZodiacText->GetText(), f.pool.Zodiacs()[4].GetZodiacName());
    EXPECT_EQ(f.result._secondZodiacBackGround->GetSprite(),
              f.sprites.GetZodiacCircleBackGroundSprite(4));
    EXPECT_EQ(f.result._firstZodiacSexImage->GetSprite(), f.sprites.GetSexSprite(SexEnum::Male));
    // The label is compared with the page's own copy of the description, which is the whole text,
    // before any hiding.
    EXPECT_EQ(f.result._loveText->GetText(), f.resultPage->Description().LoveText);
    // The view's pivot is its top-left corner: the content lands at its top.
    EXPECT_EQ(f.result._panels->AnchoredPosition().y, 0.0f);
}

// The text is 150 Cyrillic letters and an exclamation mark, 301 bytes. A limit counted in bytes
// would stop after 20 letters, so this tells characters from bytes.
TEST(CompatibilityResultPageTest, HideResultsCutsEachTextAfter40CharactersNeverInsideOne) {
    std::string russian;
    for (int i = 0; i < 50; ++i) {
        russian += "Лев"; // 150 characters of two bytes each
    }
    ResultOnShow f({70, 80, 91}, russian + "!");
    f.resultPage->HideResults();
    std::string expected;
    // Thirteen rounds of three letters make 39; the single letter added after the loop is the
    // fortieth.
    for (int i = 0; i < 13; ++i) {
        expected += "Лев";
    }
    expected += "Л\u2026"; // 40 characters, then the ellipsis
    EXPECT_EQ(f.result._loveText->GetText(), expected);
    const std::string friendship = f.resultPage->Description().FriendShipText;
    // Here substr counts bytes, which equals characters only while the fixture's friendship text
    // is plain ASCII. It must also be longer than 40, or no ellipsis would be due.
    EXPECT_EQ(f.result._friendshipText->GetText(), friendship.substr(0, 40) + "\u2026");
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(f.result._compatibilityTextStats[i]->GetElement().ShownSelf()) << i;
        EXPECT_FALSE(f.result._compatibilitySlidersStats[i]->GetElement().ShownSelf()) << i;
        EXPECT_FALSE(f.result._shareButtons[i]->ShownSelf()) << i;
        EXPECT_TRUE(f.result._adsButtons[i]->ShownSelf()) << i;
    }
    // Revealing brings back the whole text, so hiding must shorten only the label and leave the
    // stored description alone.
    f.resultPage->ShowChoosedCompatibility(0);
    EXPECT_EQ(f.result._loveText->GetText(), russian + "!");
}

// CutText returns the shortened text without an ellipsis; HideResults shows one after it. The
// heart's literal is split in two because a hex escape swallows every hex digit that follows, and
// "b" is one.
TEST(CompatibilityResultPageTest, CutTextCountsCodePointsOfEveryLength) {
    struct Case {
        std::string text;
        std::size_t characters;
        std::string shown;
        // True only if something was dropped: "abc" with a limit of 3 fits exactly and is not cut.
        bool cut;
    } cases[] = {
        {"", 40, "", false},
        {"short", 40, "short", false},
        {"abc", 3, "abc", false},
        {"abcd", 3, "abc", true},
        {"дом", 2, "до", true},
        {"a\xF0\x9F\x92\x9E"
         "b",
         2, "a\xF0\x9F\x92\x9E", true}, // a four-byte heart stays whole
        {"\xE2\x80\xA6\xE2\x80\xA6", 1, "\xE2\x80\xA6", true},
    };
    for (const Case& c : cases) {
        // Starts at the opposite of the expected value, so the check passes only if CutText writes
        // the flag both when it cuts and when it does not.
        bool cut = !c.cut;
        EXPECT_EQ(CompatibilityResultPage::CutText(c.text, c.characters, cut), c.shown) << c.text;
        EXPECT_EQ(cut, c.cut) << c.text;
    }
}

// The text has 14 characters but 27 bytes; nothing is dropped, so no ellipsis may follow.
TEST(CompatibilityResultPageTest, ATextShorterThan40IsShownWholeBehindTheAdButton) {
    ResultOnShow f({70, 80, 91}, "Короткий текст");
    f.resultPage->HideResults();
    EXPECT_EQ(f.result._loveText->GetText(), "Короткий текст");
}

TEST(CompatibilityResultPageTest, ShowChoosedCompatibilityMovesOneKindToTheTopAndRevealsOnlyIt) {
    ResultOnShow f({70, 80, 91});
    f.resultPage->HideResults();
    f.resultPage->ShowChoosedCompatibility(2);
    // Gives the layout a frame to follow the new sibling order before the rectangles are read.
    f.Frame();
    EXPECT_EQ(f.result._resultPanels[2]->SiblingIndex(), 0);
    EXPECT_TRUE(f.result._adsButtons[0]->ShownSelf());
    EXPECT_TRUE(f.result._adsButtons[1]->ShownSelf());
    EXPECT_FALSE(f.result._adsButtons[2]->ShownSelf());
    EXPECT_TRUE(f.result._shareButtons[2]->ShownSelf());
    EXPECT_FALSE(f.result._shareButtons[0]->ShownSelf());
    EXPECT_TRUE(f.result._compatibilityTextStats[2]->GetElement().ShownSelf());
    EXPECT_FALSE(f.result._compatibilityTextStats[1]->GetElement().ShownSelf());
    EXPECT_EQ(f.result._weddingText->GetText(), f.resultPage->Description().WeddingText);
    // The love text must still be the cut one, since only wedding was revealed.
    EXPECT_NE(f.result._loveText->GetText(), f.resultPage->Description().LoveText);
    // Laid out at the top of the list, the other two below it in their order.
    const float top2 = f.result._resultPanels[2]->WorldRect().yMax();
    const float top0 = f.result._resultPanels[0]->WorldRect().yMax();
    const float top1 = f.result._resultPanels[1]->WorldRect().yMax();
    // World y grows upwards, so a larger yMax is higher on the screen. The expected order from the
    // top is 2, 0, 1.
    EXPECT_GT(top2, top0);
    EXPECT_GT(top0, top1);
    EXPECT_FLOAT_EQ(top2, f.resultView->WorldRect().yMax());
}

// Five frames leave the bars and the ring in mid-run. Zeroing the values alone would not do, as a
// running animation would write over them in the next frame; the animations have to be ended too.
TEST(CompatibilityResultPageTest, SetDefaultValuesEmptiesBarsAndRingEvenWhileTheyRun) {
    ResultOnShow f({70, 80, 91});
    f.Frames(5);
    f.resultPage->SetDefaultValues();
    // Time for any animation still alive to show itself by moving a value away from zero.
    f.Frames(100);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(f.Bar(i), 0.0f) << i;
    }
    EXPECT_EQ(f.result._resultCircleBar->FillAmount(), 0.0f);
}

} // namespace
} // namespace selvanor::parts_test
