// The relic tab on a battle scene: the price of a step, the rows and what a tap buys,
// the balances, and the lottery with its price, its last relic and the rare armor it
// grants on the way.

#include <gtest/gtest.h>

#include "GrowthSceneFixture.h"
#include "engine/render/Label.h"
#include "engine/render/Menu.h"
#include "engine/render/MenuItem.h"
#include "engine/render/ScrollView.h"
#include "growth/Relic.h"
#include "model/HelpPages.h"
#include "support/Modal.h"

namespace {

// Colour a level-up button takes when its price can't be paid or the relic is at its top level.
const eng::Color3B kGrey{146, 146, 146};
const eng::Color3B kLevelUp{95, 157, 165};

// The price of going from level lv to lv + 1 is lv x c, and a step sums these while the crystals
// last, stopping at the step size or at maxLv. One level is the least it reports, even when
// unaffordable, so that a row has a price to show; the caller still has to compare the cost with
// the balance before buying.
TEST(RelicStepTest, AStepBuysTheLevelsTheCrystalsPayForAndAtLeastOne) {
    struct Case {
        const char* what;
        int lv, c, maxLv, crystals, step;
        int levels;
        long long cost;
    };
    // In the second case the prices 5 to 35 add up to 140, and the eighth level at 40 would bring
    // 180, over the 150 held. In the third, level 24 is one below 25, so a step of 100 shrinks to
    // a single level for 24 x 5 = 120. A step of 1000 works as Max: from 20 to 30 it is bounded by
    // maxLv and not by the step.
    const Case cases[] = {
        {"x10 at c 5 with 100: 5 + 10 + 15 + 20 + 25", 1, 5, 25, 100, 10, 5, 75},
        {"x10 at c 5 with 150: seven levels for 140", 1, 5, 25, 150, 10, 7, 140},
        {"x100 one level below the top", 24, 5, 25, 100000, 100, 1, 120},
        {"Max stops at the top", 20, 2, 30, 100000, 1000, 10, 2 * (20 + 29) * 10 / 2},
        {"too few for one: that level's price", 10, 5, 25, 49, 1, 1, 50},
        {"c 0: one crystal per level bought", 7, 0, 10, 800, 1000, 3, 3},
        {"c 0 with x10 and 4 crystals", 1, 0, 100, 4, 10, 4, 4},
        {"c 0 without crystals", 1, 0, 100, 0, 1000, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both the count and the cost are checked, since a wrong stopping point could still give a
        // plausible value for one of them.
        const RelicStep s = Relic::stepFor(c.lv, c.c, c.maxLv, c.crystals, c.step);
        EXPECT_EQ(s.levels, c.levels);
        EXPECT_EQ(s.cost, c.cost);
    }
}

// Rows take 100 each plus 50 of margin, with 350 as the floor: three rows give exactly 350, four
// give 450 and 23 give 2350. An empty list keeps the floor too, so row positions measured from the
// top don't shift while the list is short.
TEST(RelicStepTest, TheListIsAtLeastAsHighAsTheView) {
    EXPECT_EQ(Relic::getInnerContainerHeight(0), 350);
    EXPECT_EQ(Relic::getInnerContainerHeight(3), 350);
    EXPECT_EQ(Relic::getInnerContainerHeight(4), 450);
    EXPECT_EQ(Relic::getInnerContainerHeight(23), 2350);
}

// Shared helpers for the relic tests. Records are set through data_ before start() builds the
// scene; the helpers then look nodes up afresh by tag on every call, because a redraw or a closing
// window may replace them and a kept pointer could go stale.
class RelicTest : public GrowthSceneTest {
protected:
    // Relic 12: cost factor 5, top level 25; relic 17: top level 5.
    static constexpr int kFive = 12;
    // Its cost factor is 50, which the Max test relies on: 50 + 100 + 150 + 200 = 500 from level 1
    // to 5.
    static constexpr int kSmall = 17;

    Relic* tab() const { return game_->getChildByTag<Relic>(tags::kRelicTab); }
    eng::ScrollView* view() const {
        return tab()->getChildByTag<eng::ScrollView>(Relic::kScrollTag);
    }
    // k is the position in the displayed list, not the relic's index: with relics 12 and 17 open,
    // relic 17 is row 1.
    eng::Node* row(int k) const { return view()->getChildByTag(Relic::kRowBase + k); }
    eng::Node* button(int k) const { return view()->getChildByTag(Relic::kBtnBase + k); }
    // A missing parent or label yields a marker string, so a comparison fails with a readable
    // message instead of crashing on a null pointer.
    static std::string text(const eng::Node* parent, int tag) {
        auto* label = parent != nullptr ? parent->getChildByTag<eng::Label>(tag) : nullptr;
        return label != nullptr ? label->getString() : "<none>";
    }
    static std::string tr(const std::string& key) {
        return TranslateManager::getInstance()->getString(key);
    }
    Modal* modal() const { return game_->getChildByTag<Modal>(tags::kModal); }
    eng::Node* window() const { return modal() != nullptr ? modal()->getChildLayer() : nullptr; }
    // The lottery's answers: 0 no, 1 yes (nullptr when not offered).
    eng::MenuItem* answer(int i) const {
        // The menu is searched by name inside the window, so a window of another kind, such as the
        // help, gives no answers at all.
        auto* menu = window() != nullptr ? window()->getChildByName(Relic::kAnswersName) : nullptr;
        // The size is checked before at(), because the yes item is absent once there is nothing
        // left to draw.
        if (menu == nullptr || menu->getChildren().size() <= static_cast<size_t>(i)) return nullptr;
        return dynamic_cast<eng::MenuItem*>(menu->getChildren().at(static_cast<size_t>(i)));
    }
    // The toggle would hide a tab that is already visible, hence the check first.
    void open() {
        if (!game_->isVisibleRelic()) game_->toggleRelic();
        frames(1);
    }
    int openCount() const { return static_cast<int>(data_->getOpenRelic().size()); }
    // Opens the first `n` drawable relics at level 1 (relic 1 is never drawn).
    void openRelics(int n) {
        // Stops at n relics or at the end of the range, whichever comes first. Asking for
        // kRelicNum therefore opens all but relic 1 and ends with n still above zero.
        for (int r = 0; n > 0 && r < DataManager::kRelicNum; ++r) {
            // Relics that are already open don't count towards n, so levels set earlier by a test
            // are kept.
            if (r == 1 || data_->getRelicLv(r) > 0) continue;
            data_->setRelicLv(r, 1);
            --n;
        }
    }
    void SetUp() override {
        // The base set-up has to run first, since data_ is used right after it.
        GrowthSceneTest::SetUp();
        // The first opening of the tab tells its help story; it has been told.
        data_->setShowHelp(help::kRelic);
    }
};

// The levels are recorded in the order 17, 12, 0 and expected as 0, 12, 17, which shows that the
// list follows the index and not the order of opening.
TEST_F(RelicTest, RowsListTheOpenRelicsInIndexOrder) {
    data_->setRelicLv(kSmall, 2);
    data_->setRelicLv(kFive, 3);
    data_->setRelicLv(0, 1);
    start();
    open();
    const float h = view()->getInnerContainerSize().height;
    EXPECT_EQ(h, 350);
    const int relics[] = {0, kFive, kSmall};
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        ASSERT_NE(row(k), nullptr);
        // With a height of 350 the rows sit at 302, 202 and 102. Buttons are children of the view,
        // not of the row, so their height is checked separately.
        EXPECT_EQ(row(k)->getPosition().y, h - 48 - 100.0f * static_cast<float>(k));
        EXPECT_EQ(button(k)->getPosition().y, row(k)->getPosition().y);
        EXPECT_EQ(text(row(k), Relic::kLvTag),
                  "Lv." + std::to_string(data_->getRelicLv(relics[k])));
        EXPECT_EQ(text(row(k), Relic::kDetailTag), TranslateManager::getInstance()->getRelicDetail(
                                                       relics[k], data_->getRelicLv(relics[k])));
    }
    // Relics at level 0 get no row.
    EXPECT_EQ(row(3), nullptr);
}

TEST_F(RelicTest, TenStepsWithAHundredCrystalsBuyFiveLevelsForSeventyFive) {
    data_->setRelicLv(kFive, 1);
    data_->setCrystal(100);
    data_->setUnitRelic(1);  // x10
    start();
    open();
    auto* texts = TranslateManager::getInstance();
    EXPECT_EQ(text(button(0), Relic::kCostTag), "75");
    EXPECT_EQ(text(button(0), Relic::kCaptionTag), tr("lvup"));
    // The gain shown is for the full step of ten, even though the crystals pay for only five
    // levels here.
    EXPECT_EQ(text(button(0), Relic::kSecondTag),
              Utils::format(texts->getRelicUnit(kFive), texts->getRelicUpnum(kFive) * 10));
    EXPECT_EQ(button(0)->getColor(), kLevelUp);
    // The tap goes through the touch path, so the button's place on the screen and its handler are
    // tested together: 1 + 5 levels, and 100 - 75 crystals.
    touch(centreOf(button(0)));
    EXPECT_EQ(data_->getRelicLv(kFive), 6);
    EXPECT_EQ(data_->getCrystal(), 25);
    EXPECT_EQ(text(row(0), Relic::kLvTag), "Lv.6");
    EXPECT_EQ(text(tab(), Relic::kCrystalTag), "25");
    // 6 x 5 = 30 is more than 25: the next tap is refused.
    EXPECT_EQ(text(button(0), Relic::kCostTag), "30");
    EXPECT_EQ(button(0)->getColor(), kGrey);
    touch(centreOf(button(0)));
    EXPECT_EQ(data_->getRelicLv(kFive), 6);
    // The purchase is in the save.
    eng::Director::instance().reset();
    // The scene is torn down first because its nodes work on the old record. After the restart
    // data_ must be fetched again, and the values it then gives can only come from the save.
    DataManager::restartInstanceForTests();
    data_ = DataManager::getInstance();
    EXPECT_EQ(data_->getRelicLv(kFive), 6);
    EXPECT_EQ(data_->getCrystal(), 25);
}

// Both limits that end a step early appear here, on two relics with different factors.
TEST_F(RelicTest, TheMaxStepNamesItsCountAndAHundredStepsStopAtTheTop) {
    data_->setRelicLv(kFive, 24);
    data_->setRelicLv(kSmall, 1);
    data_->setCrystal(10000);
    data_->setUnitRelic(3);  // Max
    start();
    open();
    // Relic 17 from 1 to its top of 5: four levels of 50, 100, 150, 200.
    EXPECT_EQ(text(button(1), Relic::kCaptionTag), tr("lvup") + "x4");
    EXPECT_EQ(text(button(1), Relic::kCostTag), "500");
    // The row and the relic are passed separately and have to agree: relic 12 takes row 0, so
    // relic 17 is in row 1.
    tab()->tapLvUpBtn(1, kSmall);
    EXPECT_EQ(data_->getRelicLv(kSmall), 5);
    EXPECT_EQ(data_->getCrystal(), 9500);

    data_->setUnitRelic(2);  // x100, as the chooser leaves it
    // Setting the unit on the record doesn't touch the rows, so the redraw is asked for by hand
    // before the price is read.
    tab()->redrawScrollView();
    EXPECT_EQ(text(button(0), Relic::kCostTag), "120");
    // One level from 24 costs 24 x 5 = 120, which takes the 9500 left by the first purchase to
    // 9380.
    tab()->tapLvUpBtn(0, kFive);
    EXPECT_EQ(data_->getRelicLv(kFive), 25);
    EXPECT_EQ(data_->getCrystal(), 9380);
}

// Level 5 is the top of relic 17. Crystals are plentiful, so the refusal can only come from the
// level.
TEST_F(RelicTest, ATopLevelRowShowsMaxAndBuysNothing) {
    data_->setRelicLv(kSmall, 5);
    data_->setCrystal(10000);
    start();
    open();
    EXPECT_EQ(text(row(0), Relic::kLvTag), "Lv.Max");
    EXPECT_EQ(text(button(0), Relic::kCostTag), "---");
    EXPECT_EQ(text(button(0), Relic::kCaptionTag), "");
    EXPECT_EQ(text(button(0), Relic::kSecondTag), "");
    EXPECT_EQ(button(0)->getColor(), kGrey);
    touch(centreOf(button(0)));
    EXPECT_EQ(data_->getRelicLv(kSmall), 5);
    EXPECT_EQ(data_->getCrystal(), 10000);
}

TEST_F(RelicTest, ChoosingAStepRedrawsTheRowsAndNewCrystalsRecolourThem) {
    data_->setRelicLv(kFive, 1);
    // One crystal short of the 5 that the first level costs, so the button starts grey.
    data_->setCrystal(4);
    start();
    open();
    EXPECT_EQ(button(0)->getColor(), kGrey);
    // Seeds and crystals arrive: the battle scene tells the tab.
    data_->setCrystal(60);
    data_->setCrystalSeed(7);
    // Refreshes both balances and the button colours without rebuilding anything by hand in the
    // test.
    game_->showCrystalSeed();
    EXPECT_EQ(text(tab(), Relic::kCrystalTag), "60");
    EXPECT_EQ(text(tab(), Relic::kSeedTag), "7");
    EXPECT_EQ(button(0)->getColor(), kLevelUp);
    // The icons are compared with their numbers by position only, so the check holds for a balance
    // of any width.
    const float crystalLeft = tab()->getChildByTag(Relic::kCrystalIconTag)->getPosition().x;
    EXPECT_LT(crystalLeft, tab()->getChildByTag(Relic::kCrystalTag)->getPosition().x);
    EXPECT_LT(tab()->getChildByTag(Relic::kSeedIconTag)->getPosition().x,
              tab()->getChildByTag(Relic::kSeedTag)->getPosition().x);

    auto* chooser = tab()->getChildByTag<eng::Menu>(Relic::kUnitBtnTag);
    dynamic_cast<eng::MenuItem*>(chooser->getChildren().front())->activate();
    eng::Node* popup = tab()->getChildByTag(Relic::kUnitPopupTag);
    ASSERT_NE(popup, nullptr);
    // The popup's first child is its menu, and the item's place in it equals the stored unit: item
    // 1 is x10.
    auto* items = dynamic_cast<eng::Menu*>(popup->getChildren().front());
    dynamic_cast<eng::MenuItem*>(items->getChildren().at(1))->activate();
    EXPECT_EQ(data_->getUnitRelic(), 1);
    // Choosing also takes the popup away.
    EXPECT_EQ(tab()->getChildByTag(Relic::kUnitPopupTag), nullptr);
    // 5 + 10 + 15 + 20 = 50 of 60.
    EXPECT_EQ(text(button(0), Relic::kCostTag), "50");
}

TEST_F(RelicTest, TheLotteryChargesItsPriceOrFlashesIt) {
    openRelics(2);
    const int price = data_->getRelicPrice();
    // One crystal below the price tests the boundary from the refusing side; the exact price is
    // used further down for the accepting side.
    data_->setCrystal(price - 1);
    start();
    open();
    tab()->gacha();
    ASSERT_NE(answer(1), nullptr);
    // A refused yes leaves the window open, which lets the same answer be tapped again after the
    // balance is raised.
    answer(1)->activate();
    EXPECT_EQ(data_->getCrystal(), price - 1);
    EXPECT_EQ(openCount(), 2);
    // The flash is looked at after one frame, while the label is still red.
    frames(1);
    eng::Node* label =
        window()->getChildByName(Relic::kPricePlateName)->getChildByName(Relic::kPriceName);
    EXPECT_EQ(label->getColor(), (eng::Color3B{255, 0, 0}));

    data_->setCrystal(price);
    answer(1)->activate();
    EXPECT_EQ(data_->getCrystal(), 0);
    EXPECT_EQ(openCount(), 3);
    // Two relics were open, so the drawn one adds a third row at k = 2 wherever its index sorts.
    ASSERT_NE(view()->getChildByTag(Relic::kRowBase + 2), nullptr);
    EXPECT_NE(window()->getChildByName(Relic::kRelicImageName), nullptr);
    // The next draw costs more and the window says so.
    auto* newPrice = dynamic_cast<eng::Label*>(
        window()->getChildByName(Relic::kPricePlateName)->getChildByName(Relic::kPriceName));
    EXPECT_EQ(newPrice->getString(), Utils::formatNumberK(data_->getRelicPrice()));
    eng::Director::instance().reset();
    DataManager::restartInstanceForTests();
    EXPECT_EQ(DataManager::getInstance()->getOpenRelic().size(), 3u);
    EXPECT_EQ(DataManager::getInstance()->getCrystal(), 0);
}

TEST_F(RelicTest, TheDrawWithNineteenLeftGrantsTheRareArmorAfterTheWindowCloses) {
    openRelics(3);
    // The grant depends on the number left before the draw. Three open relics leave 19, which
    // makes 22 that can be drawn; if the relic count changes, this assertion stops the test before
    // the misleading failures below.
    ASSERT_EQ(data_->getRelicGachaRestNum(), Relic::kRareArmorRest);
    data_->setCrystal(100000);
    start();
    open();
    tab()->gacha();
    answer(1)->activate();
    // The armor is recorded at once, while its announcement is kept pending as number 4 in the
    // prestige armor field.
    EXPECT_EQ(data_->getMercenaryArmorLv(0, 4), 1);
    EXPECT_EQ(data_->getPrestigeArmor(), 4);  // waits: the lottery holds the window slot
    EXPECT_NE(window()->getChildByName(Relic::kRelicImageName), nullptr);
    // A second draw (18 left) grants nothing more.
    answer(1)->activate();
    EXPECT_EQ(data_->getPrestigeArmor(), 4);
    modal()->closeByPlayer();
    // Closing takes some time, and the window slot must be free before the announcement can open.
    seconds(0.5f);
    EXPECT_EQ(modal(), nullptr);
    game_->showPrestigeArmor();
    EXPECT_NE(modal(), nullptr);
    // Showing the announcement clears the pending number, so it isn't shown twice.
    EXPECT_EQ(data_->getPrestigeArmor(), 0);
}

TEST_F(RelicTest, WithEveryRelicDrawnTheLotteryOffersNoYes) {
    openRelics(DataManager::kRelicNum);
    ASSERT_EQ(data_->getRelicGachaRestNum(), 0);
    data_->setCrystal(100000);
    start();
    open();
    tab()->gacha();
    EXPECT_EQ(answer(1), nullptr);
    EXPECT_NE(window()->getChildByName(Relic::kCompleteName), nullptr);
    // Called directly, past the missing yes, to show that the draw itself also refuses when
    // nothing is left and takes no crystals.
    tab()->gachaResult();
    EXPECT_EQ(data_->getCrystal(), 100000);
    // The no button closes the window.
    answer(0)->activate();
    // The window is still there right after the tap, so the flag is read instead of waiting for it
    // to go.
    EXPECT_FALSE(modal()->getCloseOkFlg());
}

TEST_F(RelicTest, TheHelpAndTheLotteryDoNotOpenOverAnotherWindow) {
    data_->setRelicLv(0, 1);
    start();
    open();
    // An explicit request opens the help even though the set-up marks its story as told.
    tab()->showHelp();
    Modal* help = modal();
    ASSERT_NE(help, nullptr);
    tab()->gacha();
    // The pointer is compared, not just checked for null, since a replaced window would also be
    // non-null.
    EXPECT_EQ(modal(), help);
    EXPECT_EQ(answer(1), nullptr);
}

}  // namespace
