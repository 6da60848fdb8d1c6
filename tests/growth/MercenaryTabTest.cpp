// The mercenary tab: rows that grow with hires, the level-up button's states, the marks
// that drive its refresh, the rarity frames and the totals.

#include "battle/Mercenary.h"
#include "model/HelpPages.h"
#include "tests/growth/MercenaryTabFixture.h"

namespace {

using MU = MercenaryUpgrade;

}  // namespace

// Follows the first hire through everything it changes: the data, the list, the field, the new
// mark, the sound and the main status panel.
TEST_F(MercenaryTabTest, FirstHireOpensTheNextRowSendsTheMercenaryInAndRecomputesTheMark) {
    data_->setUnitMercenary(0);
    // The coins equal the first hire's price exactly and are fewer than the second's. So mercenary
    // 0 can be hired, nothing is left over, and the mark has to go afterwards.
    const BigInt hire0 = data_->getMercenaryLvUpCost(0, 1);
    ASSERT_LT(hire0, data_->getMercenaryLvUpCost(1, 1));
    setCoins(hire0);
    openTab();
    frames(1);
    ASSERT_NE(row(0), nullptr);
    EXPECT_EQ(row(1), nullptr);
    EXPECT_NE(game_->getChildByTag(MU::kNewMarkTag), nullptr);  // mercenary 0 is affordable
    EXPECT_TRUE(sameColor(button(0)->getColor(), MU::kHireColor));
    EXPECT_EQ(caption(0), tr("hire"));
    EXPECT_EQ(layer()->getChildByTag(tags::kMercenary), nullptr);

    touch(centreOf(button(0)));

    EXPECT_EQ(data_->getMercenaryLv(0), 1);
    EXPECT_EQ(data_->getCoin(), 0);
    ASSERT_NE(row(1), nullptr);
    EXPECT_NE(button(1), nullptr);
    auto* hired = layer()->getChildByTag<Mercenary>(tags::kMercenary);
    ASSERT_NE(hired, nullptr);
    EXPECT_EQ(hired->getIndex(), 0);
    // Mercenary 1 is out of reach: the mark goes.
    EXPECT_EQ(game_->getChildByTag(MU::kNewMarkTag), nullptr);
    EXPECT_EQ(text(row(0), MU::kLvLabelTag), "Lv.1");
    EXPECT_EQ(played("se/lvup.mp3"), 1);
    // The main status panel follows.
    eng::Node* panel = game_->getChildByTag(tags::kMainStatus);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(text(panel, MU::kStatusDpsTag), Utils::formatNumberK(data_->getTotalMercenaryDps()));
    EXPECT_EQ(text(panel, MU::kStatusLvTag), std::to_string(data_->getTotalLevel()));
}

TEST_F(MercenaryTabTest, RowsButtonsPortraitsAndFramesMoveUpTogetherAsTheListGrows) {
    setCoins(BigInt("1000000000000"));
    MU* t = openTab();
    for (int hires = 1; hires <= 5; ++hires) {
        t->tapLvUpBtn(hires - 1);
        // One row more than the hires is shown: the next mercenary waiting to be hired.
        const int rows = hires + 1;
        const float h = MU::getInnerContainerHeight(rows);
        EXPECT_EQ(view()->getInnerContainerSize().height, h) << hires << " hired";
        for (int m = 0; m < rows; ++m) {
            // Positions count from the bottom of the container, so when it grows by 100 the older
            // rows must move up by 100 to keep their place under the top edge. With 3 rows the
            // height is 350 and the rows lie at 302, 202 and 102.
            const float y = h - 48 - 100.0f * static_cast<float>(m);
            ASSERT_NE(row(m), nullptr);
            EXPECT_EQ(row(m)->getPositionY(), y) << "row " << m << " after " << hires;
            EXPECT_EQ(button(m)->getPositionY(), y) << "button " << m << " after " << hires;
            EXPECT_EQ(view()->getChildByTag(MU::kRareFrameBase + m)->getPositionY(), y);
            const eng::Node* portrait = view()->getChildByTag(MU::kPortraitBase + m);
            // Portraits are lined up by their top edge, so that edge is compared and not the
            // position.
            EXPECT_EQ(portrait->getBoundingBox().maxY(), row(m)->getBoundingBox().maxY());
        }
        EXPECT_EQ(row(rows), nullptr);
    }
    EXPECT_EQ(MU::getInnerContainerHeight(3), 350);
    EXPECT_EQ(MU::getInnerContainerHeight(4), 450);
}

// The level-up button at the edges of its rules.
TEST_F(MercenaryTabTest, NearAnEvolutionTheStepStopsAtTheThousandThenBuysItAlone) {
    data_->setMercenaryLv(0, 995);
    // With all passive skills bought, no skill unlock can take the button over before the
    // evolution.
    for (int i = 0; i < DataManager::kPassiveSkillMax; ++i)
        data_->lvUpPassiveSkill(0);
    data_->setUnitMercenary(1);  // x10
    setCoins(Utils::toBigInt("1" + std::string(400, '0')));
    MU* t = openTab();
    EXPECT_EQ(caption(0), tr("lvup"));
    // A step of 10 from 995 would pass 1000, so it is cut to 1000 - 995 = 5 levels, and the price
    // is for those five.
    EXPECT_EQ(cost(0), Utils::formatNumberK(data_->getMercenaryLvUpCost(0, 5)));
    // The gain shown is the whole step's, though five levels are bought.
    EXPECT_EQ(secondLine(0), "+" +
                                 Utils::formatNumberK(data_->getMercenaryDps(0, 1005) -
                                                      data_->getMercenaryDps(0, 995)) +
                                 " DPS");
    EXPECT_TRUE(sameColor(button(0)->getColor(), MU::kLvUpColor));

    touch(centreOf(button(0)));
    frames(1);
    // The evolution is a step of its own: at exactly 1000 the button offers one level, although
    // the step is still set to 10.
    EXPECT_EQ(data_->getMercenaryLv(0), 1000);
    EXPECT_EQ(caption(0), tr("evolution"));
    EXPECT_EQ(secondLine(0), "");
    EXPECT_TRUE(sameColor(button(0)->getColor(), MU::kEvolutionColor));
    EXPECT_EQ(cost(0), Utils::formatNumberK(data_->getMercenaryLvUpCost(0, 1)));
    // The first level of 1000 brings mercenary 8's rare armor.
    EXPECT_TRUE(data_->hasMercenaryArmor(8, 4));
    // Past a thousand the rarity frame shows, white.
    const eng::Node* frame = view()->getChildByTag(MU::kRareFrameBase + 0);
    // Level 1000 still belongs to the first thousand, so the frame appears with 1001.
    EXPECT_FALSE(frame->isVisible());

    t->tapLvUpBtn(0);
    EXPECT_EQ(data_->getMercenaryLv(0), 1001);
    EXPECT_TRUE(frame->isVisible());
    EXPECT_TRUE(sameColor(frame->getColor(), {255, 255, 255}));
}

TEST_F(MercenaryTabTest, AtAPassiveThresholdTheButtonUnlocksTheSkillBeforeAnyLevel) {
    data_->setMercenaryLv(0, 10);
    data_->setMercenaryLv(1, 1);
    setCoins(BigInt("1000000000000"));
    MU* t = openTab();
    // At level 10 the first skill is due, and the button shows the skill's name and price in place
    // of a level's.
    EXPECT_EQ(caption(0), tr("skill_unlock"));
    EXPECT_EQ(secondLine(0), TranslateManager::getInstance()->getPassiveSkillName(0, 0));
    EXPECT_TRUE(sameColor(button(0)->getColor(), MU::kSkillUnlockColor));
    const BigInt price = data_->getMercenaryPassiveSkillCost(0);
    EXPECT_EQ(cost(0), Utils::formatNumberK(price));
    // The new badge marks the skill that can be bought.
    EXPECT_NE(row(0)->getChildByName("new_0"), nullptr);

    t->tapLvUpBtn(0);  // a level-up tap does nothing while the skill waits
    EXPECT_EQ(data_->getMercenaryLv(0), 10);
    const BigInt before = data_->getCoin();
    // A touch on the same button buys the skill, because the button acts on the state it shows;
    // tapLvUpBtn above went straight to the level-up and was refused.
    touch(centreOf(button(0)));
    EXPECT_EQ(data_->getMercenaryLv(0), 10);
    EXPECT_EQ(data_->getMercenaryPassiveSkillLv(0), 1);
    // The exact difference shows that the skill alone was paid for and no level with it.
    EXPECT_EQ(data_->getCoin(), before - price);
    EXPECT_EQ(row(0)->getChildByName("new_0"), nullptr);
    // The first passive skill plays its help once.
    EXPECT_FALSE(data_->isShowHelp(help::kPassiveSkill));
    // The button changes back on the frame after the purchase, when it is refreshed.
    frames(1);
    EXPECT_EQ(caption(0), tr("lvup"));
}

TEST_F(MercenaryTabTest, AtTheCapTheButtonIsGreyWithNoPrice) {
    // Mercenaries 0 to 9 are hired so that row 10 exists; mercenary 10 stands at its cap of 8000.
    for (int m = 0; m <= 10; ++m)
        data_->setMercenaryLv(m, m == 10 ? 8000 : 1);
    // Coins are plentiful, so the grey button comes from the cap and not from a price out of
    // reach.
    setCoins(BigInt("1000000000000000000000000000000000000000"));
    MU* t = openTab();
    view()->setInnerContainerPositionY(0);  // the bottom rows in sight
    t->setLvUpBtnColor(10, true);
    EXPECT_EQ(text(row(10), MU::kLvLabelTag), "Lv.Max");
    EXPECT_EQ(cost(10), "---");
    EXPECT_EQ(caption(10), "");
    EXPECT_TRUE(sameColor(button(10)->getColor(), MU::kInactiveColor));
    // A zoom scale of 0 takes away the button's reaction to a press.
    EXPECT_EQ(button(10)->getZoomScale(), 0);
    t->tapLvUpBtn(10);
    EXPECT_EQ(data_->getMercenaryLv(10), 8000);
}

TEST_F(MercenaryTabTest, MaxWithNoCoinsShowsOneLevelsPriceOnAGreyButton) {
    data_->setMercenaryLv(0, 3);
    setCoins(0);
    MU* t = openTab();
    t->toggleUnitBtn();
    ASSERT_NE(t->getChildByTag(MU::kUnitPopupTag), nullptr);
    // Reading the mark clears it, so the refresh seen below comes from the choice of the step.
    data_->getReloadMercenaryLvupBtn(0);  // nothing pending
    // The chooser's fourth item is "Max".
    t->chooseUnit(3);
    EXPECT_EQ(t->getChildByTag(MU::kUnitPopupTag), nullptr);
    EXPECT_EQ(data_->getUnitMercenary(), 3);
    frames(1);  // the mark the choice raised is consumed
    EXPECT_EQ(caption(0), tr("lvup"));
    // "Max" with no coins would be zero levels; the button then shows the price of one, in grey.
    EXPECT_EQ(cost(0), Utils::formatNumberK(data_->getMercenaryLvUpCost(0, 1)));
    EXPECT_TRUE(sameColor(button(0)->getColor(), MU::kInactiveColor));

    // With coins for 7 levels the caption counts them.
    setCoins(data_->getMercenaryLvUpCost(0, 7));
    // The mark is raised by hand so that the next frame redraws the button for the new coins.
    data_->reloadMercenaryLvupBtn();
    frames(1);
    EXPECT_EQ(data_->getMercenaryMaxUpLv(0), 7);
    EXPECT_EQ(caption(0), tr("lvup") + "x7");
    t->tapLvUpBtn(0);
    // All seven affordable levels are bought by one tap: 3 + 7 = 10.
    EXPECT_EQ(data_->getMercenaryLv(0), 10);
}

TEST_F(MercenaryTabTest, ButtonsRefreshOnMarksOnlyAndOnlyWhileTheTabIsShown) {
    // Three hires and the row of the next mercenary make the four rows counted below.
    for (int m = 0; m < 3; ++m)
        data_->setMercenaryLv(m, 1);
    setCoins(BigInt(1000));
    MU* t = openTab();
    front()->setHp(BigInt(1'000'000'000));  // no kill, so no coin arrives
    // Leaves time for refreshes caused by the start to run out, so that the count taken next is a
    // steady base.
    seconds(4);
    const int settled = t->getButtonRefreshCount();
    frames(600);  // ten idle seconds: no coin, no scroll, no step change
    EXPECT_EQ(t->getButtonRefreshCount(), settled);

    data_->reloadMercenaryLvupBtn();
    frames(5);
    EXPECT_EQ(t->getButtonRefreshCount(), settled + 4);  // the four rows, once each

    game_->toggleMercenaryUpgrade();  // hidden
    data_->reloadMercenaryLvupBtn();
    frames(5);
    // The mark was raised with the tab hidden, so the count must stay where it was.
    EXPECT_EQ(t->getButtonRefreshCount(), settled + 4);
    // The totals go on while hidden.
    data_->setMercenaryLv(0, 50);
    frames(1);
    EXPECT_EQ(text(row(0), MU::kDpsLabelTag), Utils::formatNumberK(data_->getMercenaryDps(0, 50)));
}

TEST_F(MercenaryTabTest, TheRarityFrameTakesTheColourOfItsThousand) {
    data_->setMercenaryLv(0, 1);
    MU* t = openTab();
    const eng::Node* frame = view()->getChildByTag(MU::kRareFrameBase);
    // The colour changes one level after each thousand, as (level - 1) / 1000 in whole numbers:
    // 1000 gives 0 and no frame, 1001 and 2000 give 1, and 2001 gives 2. The cases stand on both
    // sides of these edges.
    const struct {
        int level;
        bool shown;
        eng::Color3B color;
    } cases[] = {
        {1000, false, {}},
        {1001, true, {255, 255, 255}},
        {2000, true, {255, 255, 255}},
        {2001, true, {254, 215, 0}},
        {4500, true, {255, 168, 0}},
        {8000, true, {179, 85, 227}},
        {9001, true, {115, 128, 255}},
        {10000, true, {115, 128, 255}},
    };
    for (const auto& c : cases) {
        data_->setMercenaryLv(0, c.level);
        // The row is redrawn directly, so the case does not wait for a frame.
        t->showLv(0);
        EXPECT_EQ(frame->isVisible(), c.shown) << c.level;
        if (c.shown) {
            EXPECT_TRUE(sameColor(frame->getColor(), c.color)) << c.level;
        }
    }
}

TEST_F(MercenaryTabTest, TheCloseButtonAndTheHelpWindow) {
    MU* t = openTab();
    ASSERT_TRUE(t->isVisible());
    t->showHelp();
    ASSERT_NE(window(), nullptr);
    // The help window is removed first, so that the touch below reaches the tab.
    game_->getWindow()->removeFromParent();
    eng::Node* close = t->getChildByTag(MU::kCloseBtnTag);
    ASSERT_NE(close, nullptr);
    // The tap goes to a fixed place on the screen, (644, 587), so it also checks where the close
    // button lies.
    touch({384 + 260, 512 + 75});
    EXPECT_FALSE(t->isVisible());
    EXPECT_EQ(played("se/maintab.mp3"), 1);
}

TEST_F(MercenaryTabTest, TheLastHireOpensNoFurtherRowAndTheMarkStaysAway) {
    // All but the last mercenary are hired, so the last row is already open and the list has its
    // full 13 rows.
    for (int m = 0; m < DataManager::kMercenaryNum - 1; ++m)
        data_->setMercenaryLv(m, 1);
    setCoins(Utils::toBigInt("1" + std::string(60, '0')));
    MU* t = openTab();
    const int last = DataManager::kMercenaryNum - 1;
    ASSERT_NE(row(last), nullptr);
    EXPECT_EQ(view()->getInnerContainerSize().height, MU::getInnerContainerHeight(13));
    // The mark is there because the last mercenary can still be hired and paid for.
    EXPECT_NE(game_->getChildByTag(MU::kNewMarkTag), nullptr);

    t->tapLvUpBtn(last);
    EXPECT_EQ(data_->getMercenaryLv(last), 1);
    EXPECT_EQ(view()->getInnerContainerSize().height, MU::getInnerContainerHeight(13));
    EXPECT_EQ(row(last + 1), nullptr);
    // The row and the button have separate tags in the scroll view, so both are checked for a
    // mercenary past the last.
    EXPECT_EQ(view()->getChildByTag(MU::kLvUpBtnBase + last + 1), nullptr);
    frames(2);
    EXPECT_EQ(game_->getChildByTag(MU::kNewMarkTag), nullptr);
    // The mercenaries on the field are counted by type among the layer's children, since other
    // nodes live there too.
    int onField = 0;
    for (eng::Node* child : layer()->getChildren())
        if (dynamic_cast<Mercenary*>(child) != nullptr) ++onField;
    EXPECT_EQ(onField, DataManager::kMercenaryNum);
}
