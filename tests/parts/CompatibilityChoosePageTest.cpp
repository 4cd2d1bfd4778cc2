// The compatibility choice page: the slots, the sliding panel, the sex exchange with its toggle,
// the kinds, the wide-screen shift, and its state's open and close.

#include "parts/CompatibilityFixture.h"

namespace selvanor::parts_test {
namespace {

TEST(CompatibilityChoosePageTest, BothSlotsStartAtAriesWithTheirPicturesAndRectBackgrounds) {
    CompatibilityFixture f;
    f.OpenChoosePage();
    EXPECT_EQ(f.choosePage->FirstZodiac.GetZodiacNum(), 0);
    EXPECT_EQ(f.choosePage->SecondZodiac.GetZodiacNum(), 0);
    for (engine::Image* picture : {f.firstPicture, f.secondPicture}) {
        EXPECT_EQ(picture->GetSprite(), f.SignPicture(ZodiacEnum::Aries));
        // Equality alone would also pass if both lookups gave null, so the picture must be a real
        // sprite as well.
        EXPECT_NE(picture->GetSprite(), nullptr);
    }
    EXPECT_EQ(f.firstBackground->GetSprite(), f.sprites.GetZodiacRectBackGroundSprite(0));
    EXPECT_EQ(f.firstName->GetText(), f.pool.Zodiacs()[0].GetZodiacName());
    EXPECT_FALSE(f.choosingPanel->ShownSelf());
    // The fixture builds the marker hidden, so seeing it here means that opening the page switched
    // it on.
    EXPECT_TRUE(f.adsMarker->ShownSelf()) << "the result opens after an ad";
}

TEST(CompatibilityChoosePageTest, ConfirmingTheWheelPaintsOnlyTheSlotBeingChosen) {
    CompatibilityFixture f;
    f.OpenChoosePage();
    // Leo is index 4: the helper sets the wheel to y = 400, which puts the fifth panel on the
    // selection line.
    f.ChooseSign(true, ZodiacEnum::Leo);
    EXPECT_EQ(f.choosePage->FirstZodiac.GetZodiacNum(), 4);
    EXPECT_EQ(f.choosePage->CurrentFirstZodiacNum(), 4);
    EXPECT_EQ(f.firstPicture->GetSprite(), f.SignPicture(ZodiacEnum::Leo));
    EXPECT_EQ(f.firstBackground->GetSprite(), f.sprites.GetZodiacRectBackGroundSprite(4));
    EXPECT_EQ(f.firstName->GetText(), f.pool.Zodiacs()[4].GetZodiacName());
    EXPECT_NE(f.firstBackground->GetSprite(), f.secondBackground->GetSprite());
    // The second slot is as it was.
    EXPECT_EQ(f.choosePage->SecondZodiac.GetZodiacNum(), 0);
    EXPECT_EQ(f.secondPicture->GetSprite(), f.SignPicture(ZodiacEnum::Aries));
    EXPECT_FALSE(f.choosingPanel->ShownSelf());
    EXPECT_EQ(f.slidingPanel->AnchoredPosition().x, 0.0f);

    f.ChooseSign(false, ZodiacEnum::Pisces);
    EXPECT_EQ(f.choosePage->SecondZodiac.GetZodiacNum(), 11);
    EXPECT_EQ(f.choosePage->FirstZodiac.GetZodiacNum(), 4);
}

TEST(CompatibilityChoosePageTest, ThePanelSlidesInByItsWidthWithBothFadesAndClosesWithoutConfirm) {
    CompatibilityFixture f;
    f.OpenChoosePage();
    f.choosePage->SecondZodiacChoose();
    EXPECT_FALSE(f.choosePage->IsFirstZodiac());
    EXPECT_TRUE(f.choosingPanel->ShownSelf());
    // No frame has run since the slot was chosen, so these are the starting values. The sheet is
    // 360 wide and begins half of that to the right; it ends at -180, a travel of one full width.
    EXPECT_FLOAT_EQ(f.slidingPanel->AnchoredPosition().x, 180.0f); // w × 0.5
    EXPECT_FLOAT_EQ(f.backdrop->Alpha(), 0.3f);
    EXPECT_FLOAT_EQ(f.wheelName->Alpha(), 0.0f);
    const engine::Color colour = f.backdrop->GetColor();
    f.Frames(30); // 0.6 s, past the 0.4 s of the slide
    EXPECT_FLOAT_EQ(f.slidingPanel->AnchoredPosition().x, -180.0f);
    EXPECT_FLOAT_EQ(f.backdrop->Alpha(), 0.8f);
    EXPECT_FLOAT_EQ(f.wheelName->Alpha(), 1.0f);
    EXPECT_EQ(f.backdrop->GetColor().r, colour.r) << "the fade keeps the colour";

    // The wheel is brought to sign 7 and given a frame, so a close that stored the sign would show
    // up in the second slot.
    f.SetWheel(700);
    f.Frame();
    f.choosePage->CloseZodiacPanel();
    EXPECT_FALSE(f.choosingPanel->ShownSelf());
    EXPECT_EQ(f.slidingPanel->AnchoredPosition().x, 0.0f);
    EXPECT_EQ(f.choosePage->SecondZodiac.GetZodiacNum(), 0);
    EXPECT_EQ(f.choosePage->FirstZodiac.GetZodiacNum(), 0);
    EXPECT_EQ(f.secondPicture->GetSprite(), f.SignPicture(ZodiacEnum::Aries));

    // Closed in the middle of the slide, the panel stays put at 0.
    f.choosePage->FirstZodiacChoose();
    // Three frames are 0.06 s of the 0.4 s slide. The 30 frames after the close would carry a
    // slide still running all the way to -180.
    f.Frames(3);
    f.choosePage->CloseZodiacPanel();
    f.Frames(30);
    EXPECT_EQ(f.slidingPanel->AnchoredPosition().x, 0.0f);
}

TEST(CompatibilityChoosePageTest, SexChangesSwapTheButtonsSlideTheKnobAndTwoRestoreEverything) {
    CompatibilityFixture f;
    f.OpenChoosePage();
    const auto male = f.sprites.GetThemeSprite("Male");
    const auto female = f.sprites.GetThemeSprite("Female");
    const auto men = f.sprites.GetThemeSprite("men");
    const auto women = f.sprites.GetThemeSprite("women");
    // Missing sprites would compare equal as nulls, so the test stops here without them.
    ASSERT_TRUE(male && female && men && women);
    EXPECT_EQ(f.knob->GetSprite(), men);
    // The track is 120 wide and the knob 52, which leaves 68 to travel, or 34 either side of the
    // middle.
    EXPECT_FLOAT_EQ(f.toggle->OnX(), (120.0f - 52.0f) * 0.5f);
    const float startX = f.knob->GetElement().AnchoredPosition().x;

    f.choosePage->ChangeSex();
    EXPECT_EQ(f.choosePage->FirstZodiacSex, SexEnum::Female);
    EXPECT_EQ(f.firstSexButton->GetSprite(), female);
    EXPECT_EQ(f.secondSexButton->GetSprite(), male);
    EXPECT_EQ(f.knob->GetSprite(), women) << "the picture changes at once";
    EXPECT_FALSE(f.toggle->IsLeftSide());
    // One frame of 0.02 s leaves the knob between its two ends, which tells a slide from a jump.
    f.Frame();
    EXPECT_GT(f.knob->GetElement().AnchoredPosition().x, startX);
    EXPECT_LT(f.knob->GetElement().AnchoredPosition().x, 34.0f) << "it slides";
    f.Frames(30);
    EXPECT_FLOAT_EQ(f.knob->GetElement().AnchoredPosition().x, 34.0f);

    f.choosePage->ChangeSex();
    f.Frames(30);
    EXPECT_EQ(f.choosePage->FirstZodiacSex, SexEnum::Male);
    EXPECT_EQ(f.firstSexButton->GetSprite(), male);
    EXPECT_EQ(f.secondSexButton->GetSprite(), female);
    EXPECT_EQ(f.knob->GetSprite(), men);
    EXPECT_TRUE(f.toggle->IsLeftSide());
    EXPECT_FLOAT_EQ(f.knob->GetElement().AnchoredPosition().x, -34.0f);
}

TEST(CompatibilityChoosePageTest, TheKindControlsSetTheKind) {
    CompatibilityFixture f;
    // The page is neither opened nor given a frame here: the default and the setter have to work
    // before the first showing.
    EXPECT_EQ(f.choosePage->CompatibilitiesEnum, CompatibilitiesEnum::Love);
    f.choosePage->SetChoosedCompatibility(2);
    EXPECT_EQ(f.choosePage->CompatibilitiesEnum, CompatibilitiesEnum::Wedding);
    f.choosePage->SetChoosedCompatibility(1);
    EXPECT_EQ(f.choosePage->CompatibilitiesEnum, CompatibilitiesEnum::Friendship);
}

TEST(CompatibilityChoosePageTest, TheWideScreenShiftFromWidthTimes135OnceInThePagesLife) {
    struct Case {
        // The shift applies while the height is at most width × 1.35. A width of 1000 gives 1350,
        // so 1350 shifts and 1351 does not; 1080 gives 1458, far below 2340.
        int width, height;
        bool shifted;
    } cases[] = {{1000, 1350, true}, {1000, 1351, false}, {1080, 2340, false}, {2000, 1000, true}};
    for (const Case& c : cases) {
        CompatibilityFixture f(c.width, c.height);
        const float y = f.shifted->AnchoredPosition().y;
        // A shift repeated at each showing would move the title from 500 to 800; done once, it
        // ends at 600.
        for (int showing = 0; showing < 3; ++showing) {
            f.chooseElement->SetShown(true);
            f.Frame();
            f.chooseElement->SetShown(false);
        }
        EXPECT_EQ(f.choosePage->IsLayoutFixed(), c.shifted) << c.width << "x" << c.height;
        EXPECT_FLOAT_EQ(f.shifted->AnchoredPosition().y, c.shifted ? y + 100.0f : y)
            << c.width << "x" << c.height;
    }
}

TEST(CompatibilityChoosePageTest, TheStateReportsOpeningEmptiesTheBarsAndEveryCloseBuildsAResult) {
    CompatibilityFixture f;
    // A result from before, with its bars filled.
    f.resultElement->SetShown(true);
    f.service->SetCompatibilityDescription(f.pool.Zodiacs()[1], f.pool.Zodiacs()[2], SexEnum::Male,
                                           CompatibilitiesEnum::Love);
    f.Frames(100);
    // Stops the test if the bars have not filled after 2 s of frames, since finding them empty
    // later would then prove nothing.
    ASSERT_GT(f.result._compatibilitySlidersStats[0]->ProgressBar()->Value(), 0.0f);

    // Drops the events of the earlier result, so the list compared below holds just what opening
    // the page reported.
    f.sink.Clear();
    f.OpenChoosePage();
    EXPECT_TRUE(f.chooseElement->ShownSelf());
    EXPECT_EQ(f.sink.Events, std::vector<AmplitudeEnum>{AmplitudeEnum::Compatibility_open});
    for (AnimatedSlider* bar : f.result._compatibilitySlidersStats) {
        EXPECT_EQ(bar->ProgressBar()->Value(), 0.0f);
    }
    EXPECT_EQ(f.result._resultCircleBar->FillAmount(), 0.0f);

    f.ChooseSign(true, ZodiacEnum::Leo);
    f.choosePage->ChangeSex(); // Leo is the woman's sign, Aries the man's
    f.chooseState->Close();    // leaving for any page
    EXPECT_FALSE(f.chooseElement->ShownSelf());
    // rfind from position 0 tests the beginning of the text, which names its source: the man's
    // table, Aries, and the woman's entry, Leo.
    EXPECT_EQ(f.resultPage->Description().LoveText.rfind("Aries/Leo love", 0), 0u);
    // Despite its name, this field holds the first slot's sign. Leo is the woman's sign in this
    // pairing, so the text follows the slot and not the sex.
    EXPECT_EQ(f.result._menZodiacText->GetText(), f.pool.Zodiacs()[4].GetZodiacName());
}

TEST(CompatibilityChoosePageTest, AMissingTableLeavesTheResultPageEmptyWithOneLogLine) {
    CompatibilityFixture f;
    // Both slots still stand at Aries, so the man's table is this one whichever slot he is in.
    f.texts.Remove(CompatibilityPath(ZodiacEnum::Aries));
    f.OpenChoosePage();
    f.resultState->Open();
    // The capture starts after both pages are open, so the single line counted below belongs to
    // the close.
    testing::internal::CaptureStderr();
    f.chooseState->Close();
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("ZoidacsCompatibility/Aries/compfile"), std::string::npos) << log;
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
    EXPECT_EQ(f.result._resultText->GetText(), "");
    EXPECT_EQ(f.result._compatibilitySlidersStats[0]->ProgressBar()->Value(), 0.0f);
    f.Frames(10);
    EXPECT_TRUE(f.resultElement->ShownSelf());
}

} // namespace
} // namespace selvanor::parts_test
