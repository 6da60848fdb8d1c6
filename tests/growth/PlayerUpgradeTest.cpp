// The hero tab on a battle scene: the hero row with its four steps, the skill and
// prestige rows, the step chooser, refreshes that follow the model's marks, the "new"
// mark, the first learning of skill 1, and the avatar screen with its lottery.

#include <gtest/gtest.h>

#include "GrowthSceneFixture.h"
#include "battle/Loading.h"
#include "battle/UI.h"
#include "engine/render/Label.h"
#include "engine/render/Menu.h"
#include "engine/render/MenuItem.h"
#include "engine/render/ScrollView.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "growth/GrowthKit.h"
#include "growth/PlayerUpgrade.h"
#include "model/HelpPages.h"
#include "model/StoryFiles.h"
#include "support/Modal.h"

namespace {

using PU = PlayerUpgrade;
// The three button colours the tests compare with: grey for a row that is locked, at its top or
// too dear, kLevelUp for a raise the coins cover, kLearn for a first learning or an open prestige.
const eng::Color3B kGrey{146, 146, 146};
const eng::Color3B kLevelUp{95, 157, 165};
const eng::Color3B kLearn{255, 132, 132};

// Runs the hero tab inside a real battle scene. A test sets up the model through data_, usually
// before start(), then lets frames pass and reads colours and label texts back. The accessors
// search the scene again on each call and hold no node, so they stay right when a window or popup
// has been replaced, but they need a started game_.
class PlayerUpgradeTest : public GrowthSceneTest {
protected:
    void SetUp() override {
        GrowthSceneTest::SetUp();
        // Stories end at once, but say which one was asked for.
        screenHooks().story = [this](const std::string& file, std::function<void()> onEnd) {
            stories_.push_back(file);
            // The end is kept and not run: a test calls pendingEnd_() itself, so it can check what
            // has happened before the story ends and what waits for it. A second story overwrites
            // the first one's end.
            pendingEnd_ = std::move(onEnd);
            return static_cast<eng::Node*>(nullptr);
        };
    }

    PU* tab() const { return game_->getChildByTag<PU>(tags::kHeroTab); }
    eng::ScrollView* view() const { return tab()->getChildByTag<eng::ScrollView>(PU::kScrollTag); }
    eng::Node* lvUpBtn() const { return view()->getChildByTag(PU::kLvUpBtnTag); }
    // Row tags are a base plus the row number, so the prestige, row 6 in the case table below, is
    // reached the same way as the skills.
    eng::Node* skillBtn(int i) const { return view()->getChildByTag(PU::kSkillBtnBase + i); }
    eng::Node* skillRow(int i) const { return view()->getChildByTag(PU::kSkillRowBase + i); }
    static std::string text(const eng::Node* parent, int tag) {
        // The list's labels are looked up in the inner container, so callers may pass view() as
        // well as a plain row or button.
        if (auto* scroll = dynamic_cast<const eng::ScrollView*>(parent))
            parent = scroll->getInnerContainer();
        auto* label = parent != nullptr ? parent->getChildByTag<eng::Label>(tag) : nullptr;
        return label != nullptr ? label->getString() : "<none>";
    }
    static std::string tr(const std::string& key) {
        return TranslateManager::getInstance()->getString(key);
    }
    // The tab has only a toggle, so the visibility is asked first; a second open() in a loop would
    // otherwise close it. The frame gives the rows time to refresh.
    void open() {
        if (!game_->isVisiblePlayerUpgrade()) game_->togglePlayerUpgrade();
        frames(1);
    }
    // Brings the prestige and skill rows into the visible band of the list.
    void scrollTo(int i) {
        const float y = skillBtn(i)->getPosition().y;
        // Shifts the container so that the row lands at height 175: a button at y 500 gives -325,
        // and 500 - 325 = 175.
        view()->setInnerContainerPositionY(-(y - 175));
        frames(1);
    }
    // Makes the purse exactly `coins` by emptying it first, whatever it held, and then sets the
    // mark that makes the rows look at the coins again. It touches the model alone, so it also
    // works before start().
    void setCoins(const BigInt& coins) {
        data_->subCoin(data_->getCoin());
        data_->addCoin(coins);
        data_->reloadPlayerLvupBtn();
    }
    // Picks step `i` from the chooser as the player does.
    void chooseStep(int i) {
        eng::Menu* chooser = tab()->getChildByTag<eng::Menu>(PU::kUnitBtnTag);
        // A failed ASSERT leaves this helper but not the test that called it, so the test goes on
        // with the step unchanged.
        ASSERT_NE(chooser, nullptr);
        dynamic_cast<eng::MenuItem*>(chooser->getChildren().front())->activate();
        eng::Node* popup = tab()->getChildByTag(PU::kUnitPopupTag);
        ASSERT_NE(popup, nullptr);
        auto* items = dynamic_cast<eng::Menu*>(popup->getChildren().front());
        ASSERT_NE(items, nullptr);
        // The popup's items stand in step order: 1 asks for 10 levels, 2 for 100 and 3 for as many
        // as the coins pay for. at() throws if there is no such item.
        dynamic_cast<eng::MenuItem*>(items->getChildren().at(static_cast<size_t>(i)))->activate();
    }

    // File names of the stories asked for, in order; the size shows that a later action played
    // none.
    std::vector<std::string> stories_;
    // End of the latest story. It is empty until a story has been asked for, and calling it then
    // throws.
    std::function<void()> pendingEnd_;
};

// Gives the purse the exact price of k levels from level 1 and expects the max step to find k
// again, in the caption and in the purchase. A count one too high could not be paid, and one too
// low would leave coins over.
TEST_F(PlayerUpgradeTest, TheMaxStepShowsAndBuysExactlyTheLevelsTheCoinsPayFor) {
    for (int k : {1, 7, 1000}) {
        SCOPED_TRACE(k);
        data_->setPlayerLv(1);
        const BigInt cost = data_->getPlayerLvUpCost(k, 1);
        setCoins(cost);
        data_->setUnitPlayer(3);
        // The scene is started in the first round only. Later rounds put the level back to 1 under
        // a living tab, so they also prove that the row follows the model.
        if (game_ == nullptr) start();
        open();
        EXPECT_EQ(text(lvUpBtn(), PU::kCaptionTag), tr("lvup") + "x" + std::to_string(k));
        EXPECT_EQ(text(view(), PU::kCostTag), Utils::formatNumberK(cost));
        EXPECT_EQ(lvUpBtn()->getColor(), kLevelUp);
        tab()->tapLvUpBtn();
        EXPECT_EQ(data_->getPlayerLv(), 1 + k);
        EXPECT_EQ(data_->getCoin(), 0);
        // Read without a frame in between: the tap itself has to bring the level label up to date.
        EXPECT_EQ(text(view(), PU::kLvTag), "Lv." + std::to_string(1 + k));
    }
    // Coins for no level: the caption has no count, the cost is that of one level, grey.
    frames(1);
    EXPECT_EQ(text(lvUpBtn(), PU::kCaptionTag), tr("lvup"));
    EXPECT_EQ(text(view(), PU::kCostTag), Utils::formatNumberK(data_->getPlayerLvUpCost(1, 0)));
    EXPECT_EQ(lvUpBtn()->getColor(), kGrey);
    // The purse is empty here, so the tap must leave the level at 1 + 1000 from the last round.
    tab()->tapLvUpBtn();
    EXPECT_EQ(data_->getPlayerLv(), 1001);
}

// The step is not cut at the top: 19950 + 100 gives 20050, and from there on the row is closed.
TEST_F(PlayerUpgradeTest, AHundredLevelsFrom19950GoPastTheTopAndTheRowCloses) {
    data_->setPlayerLv(19950);
    data_->setUnitPlayer(2);
    // Twice the price, so coins are left after the purchase. The second tap is then refused
    // because of the level and not because of an empty purse.
    setCoins(data_->getPlayerLvUpCost(100, 19950) * 2);
    start();
    open();
    EXPECT_EQ(lvUpBtn()->getColor(), kLevelUp);
    tab()->tapLvUpBtn();
    EXPECT_EQ(data_->getPlayerLv(), 20050);
    frames(1);
    EXPECT_EQ(text(view(), PU::kLvTag), "Lv.Max");
    EXPECT_EQ(text(lvUpBtn(), PU::kCaptionTag), "");
    EXPECT_EQ(text(lvUpBtn(), PU::kGainTag), "");
    EXPECT_EQ(text(view(), PU::kCostTag), "---");
    EXPECT_EQ(lvUpBtn()->getColor(), kGrey);
    // Level and coins are both compared after the second tap, since a closed row must not take
    // payment either.
    const BigInt coins = data_->getCoin();
    tab()->tapLvUpBtn();
    EXPECT_EQ(data_->getPlayerLv(), 20050);
    EXPECT_EQ(data_->getCoin(), coins);
}

// Walks one living scene through a table of states and compares the texts and both colours of the
// row in question. The thresholds are tested from both sides: hero level 24 and 25 for skill 1,
// area 49 and 50 for the prestige.
TEST_F(PlayerUpgradeTest, SkillAndPrestigeRowsFollowTheirState) {
    struct Case {
        const char* what;
        int row, skillLv, heroLv, area;
        std::string level, caption, second;
        eng::Color3B rowColour, button;
    };
    // A locked row names its condition in the caption, so the expected texts are built from the
    // same translated patterns with the thresholds 25 and 50.
    const std::string at25 = Utils::format(tr("at_lv_format"), 25);
    const std::string at50 = Utils::format(tr("at_area_format"), 50);
    // A level of 0 is shown as an empty text and level 30 as "Lv.Max". `second` is the line under
    // the caption, and the two colours belong to the row and to its button.
    const Case cases[] = {
        {"skill 1 locked at 24", 1, 0, 24, 1, "", at25, tr("unlock"), kGrey, kGrey},
        {"skill 1 to learn at 25", 1, 0, 25, 1, "", tr("active_skill"), tr("learn"),
         eng::Color3B::white(), kLearn},
        {"skill 2 at level 4", 2, 4, 100, 1, "Lv.4", tr("lvup"),
         TranslateManager::getInstance()->getActiveSkillUnit(2), eng::Color3B::white(), kLevelUp},
        {"skill 3 at the top", 3, 30, 100, 1, "Lv.Max", "", "", eng::Color3B::white(), kGrey},
        {"prestige at area 49", 6, 0, 500, 49, "", at50, tr("unlock"), kGrey, kGrey},
        {"prestige at area 50", 6, 0, 500, 50, "", tr("execute_prestige"), "",
         eng::Color3B::white(), kLearn},
    };
    start();
    // Far more coins than any of the cases needs, so a grey button can only come from a lock or
    // from the top level.
    data_->addCoin(Utils::toBigInt("1000000000000000000000000000000000000000"));
    open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        data_->setSkillLv(c.row, c.skillLv);
        data_->setPlayerLv(c.heroLv);
        data_->setArea(c.area);
        // Scrolling comes after the model is changed, because it also runs the frame in which the
        // row picks up the new state.
        scrollTo(c.row);
        ASSERT_TRUE(tab()->isVisibledSkillBtn(c.row));
        EXPECT_EQ(text(skillRow(c.row), PU::kSkillLvTag), c.level);
        EXPECT_EQ(text(skillBtn(c.row), PU::kSkillCaptionTag), c.caption);
        EXPECT_EQ(text(skillBtn(c.row), PU::kSkillSecondTag), c.second);
        EXPECT_EQ(skillRow(c.row)->getColor(), c.rowColour);
        EXPECT_EQ(skillBtn(c.row)->getColor(), c.button);
        // At the top there is no price to show, and a tap must not raise the skill although the
        // coins would allow it.
        if (c.skillLv == 30) {
            EXPECT_EQ(text(skillBtn(c.row), PU::kSkillCostTag), "---");
            tab()->tapSkillBtn(c.row);
            EXPECT_EQ(data_->getSkillLv(c.row), 30);
        }
    }
}

TEST_F(PlayerUpgradeTest, ThePrestigeRowOpensThePrestigeWindowAfterItsHelpStoryTheFirstTime) {
    // Finds the yes of the prestige window, or null when no modal is up, when its getCloseOkFlg()
    // is false or when it holds something else. It searches anew each time, as the second opening
    // builds another modal.
    auto prestigeWindow = [&]() -> eng::Node* {
        auto* modal = game_->getChildByTag<Modal>(tags::kModal);
        return modal != nullptr && modal->getCloseOkFlg()
                   ? modal->getChildLayer()->getChildByName(PU::kPrestigeYesName)
                   : nullptr;
    };
    data_->setArea(49);
    start();
    open();
    // At area 49 the row is locked: the tap opens no window and, as the list checked further down
    // shows, asks for no story.
    tab()->tapSkillBtn(PU::kPrestigeRow);
    EXPECT_EQ(game_->getWindow(), nullptr);
    data_->setArea(50);
    tab()->tapSkillBtn(PU::kPrestigeRow);
    EXPECT_EQ(stories_, std::vector<std::string>{story::helpFile(help::kPrestige)});
    EXPECT_EQ(game_->getWindow(), nullptr);
    // The window hangs on the story's end: none is up before this call and one is right after it,
    // with the tab still open behind it.
    pendingEnd_();
    EXPECT_NE(prestigeWindow(), nullptr);
    EXPECT_TRUE(game_->isVisiblePlayerUpgrade());
    game_->getChildByTag<Modal>(tags::kModal)->closeByPlayer();
    // Time for the closed window to go, so that the next check finds the new one.
    seconds(0.5f);
    tab()->tapSkillBtn(PU::kPrestigeRow);
    EXPECT_NE(prestigeWindow(), nullptr);
    // Still one story: the help is told the first time and the second tap goes straight to the
    // window.
    EXPECT_EQ(stories_.size(), 1u);
}

// The order matters here: tab closed, skill raised and coins taken at the tap, and only the arrow
// left for the end of the story. A story that is cut short therefore cannot lose the purchase.
TEST_F(PlayerUpgradeTest, TheFirstLearningOfSkillOneClosesTheTabAndIsPaidBeforeTheStoryEnds) {
    data_->setPlayerLv(25);
    const BigInt cost = data_->getSkillLvUpCost(1);
    // The 5 coins over show that exactly the price was taken.
    setCoins(cost + 5);
    start();
    open();
    tab()->tapSkillBtn(1);
    EXPECT_FALSE(game_->isVisiblePlayerUpgrade());
    EXPECT_EQ(stories_, std::vector<std::string>{story::helpFile(help::kSkill)});
    EXPECT_EQ(data_->getSkillLv(1), 1);
    EXPECT_EQ(data_->getCoin(), 5);
    EXPECT_EQ(game_->getChildByTag(9272), nullptr);
    pendingEnd_();
    EXPECT_NE(game_->getChildByTag(9272), nullptr);  // the arrow at the skill bar
    // The next skill bought plays no story.
    setCoins(data_->getSkillLvUpCost(1));
    // The tab is closed by now, but tapSkillBtn() called directly still buys.
    tab()->tapSkillBtn(1);
    EXPECT_EQ(data_->getSkillLv(1), 2);
    EXPECT_EQ(stories_.size(), 1u);
}

// Choosing a step must mark the row by itself. The coins stay the same throughout, so a row that
// followed coin changes alone would keep its old colour and price.
TEST_F(PlayerUpgradeTest, AStepChosenRefreshesTheRowOnTheNextFrameWithoutACoinChange) {
    data_->setPlayerLv(10);
    setCoins(data_->getPlayerLvUpCost(5, 10));
    start();
    open();
    EXPECT_EQ(lvUpBtn()->getColor(), kLevelUp);
    chooseStep(1);
    EXPECT_EQ(data_->getUnitPlayer(), 1);
    EXPECT_EQ(tab()->getChildByTag(PU::kUnitPopupTag), nullptr);  // the pick closes it
    frames(1);
    EXPECT_EQ(lvUpBtn()->getColor(), kGrey);  // 5 levels paid for, 10 asked
    EXPECT_EQ(text(view(), PU::kCostTag), Utils::formatNumberK(data_->getPlayerLvUpCost(10, 10)));
    // Step 3 goes back to what the coins allow: the price of 5 levels from level 10 gives "x5" and
    // lights the button again.
    chooseStep(3);
    frames(1);
    EXPECT_EQ(text(lvUpBtn(), PU::kCaptionTag), tr("lvup") + "x5");
    EXPECT_EQ(lvUpBtn()->getColor(), kLevelUp);
}

// getCostCount() grows when the tab works out a price. The test holds it still over idle frames,
// then shows that a mark makes it move, that a hidden tab ignores the mark and that opening it
// catches up.
TEST_F(PlayerUpgradeTest, IdleFramesComputeNoCostAndAMarkedChangeDoes) {
    data_->setPlayerLv(30);
    data_->setUnitPlayer(3);
    start();
    open();
    // Skill 1 has to be in view, since its button is checked below together with the hero row.
    scrollTo(1);
    // Lets the refreshes left from opening and scrolling run out before the count is taken.
    frames(5);
    const long before = tab()->getCostCount();
    frames(600);
    EXPECT_EQ(tab()->getCostCount(), before);
    // Coins arrive: the rows look again, and the affordable ones light up.
    data_->addCoin(data_->getSkillLvUpCost(1) + data_->getPlayerLvUpCost(3, 30));
    data_->reloadPlayerLvupBtn();
    frames(1);
    EXPECT_GT(tab()->getCostCount(), before);
    EXPECT_EQ(skillBtn(1)->getColor(), kLearn);
    EXPECT_EQ(lvUpBtn()->getColor(), kLevelUp);
    // Hidden, the buttons rest even when coins change.
    game_->togglePlayerUpgrade();
    frames(2);
    data_->subCoin(data_->getCoin());
    data_->reloadPlayerLvupBtn();
    frames(2);
    // The old colour is the proof: the coins are gone, yet the hidden button has not been redrawn.
    EXPECT_EQ(lvUpBtn()->getColor(), kLevelUp);
    open();
    frames(1);
    // The change made while the tab was hidden is not lost but shows once it is open again.
    EXPECT_EQ(lvUpBtn()->getColor(), kGrey);
    EXPECT_EQ(skillBtn(1)->getColor(), kGrey);
}

// The mark hangs on the scene and not on the tab, which stays closed for the whole test. It needs
// both conditions, an unlocked skill and its price, and goes as soon as one of them fails.
TEST_F(PlayerUpgradeTest, TheNewMarkShowsWhileASkillCanBeLearnedOrRaised) {
    data_->setPlayerLv(24);
    start();
    data_->addCoin(data_->getSkillLvUpCost(1));
    data_->reloadPlayerLvupBtn();
    frames(1);
    EXPECT_EQ(game_->getChildByTag(PU::kNewMarkTag), nullptr);  // skill 1 still locked
    // No coins are added here; reaching level 25 is enough to bring the mark up.
    data_->setPlayerLv(25);
    frames(1);
    EXPECT_NE(game_->getChildByTag(PU::kNewMarkTag), nullptr);
    data_->subCoin(data_->getCoin());
    frames(1);
    EXPECT_EQ(game_->getChildByTag(PU::kNewMarkTag), nullptr);
}

// The figures must follow the hero's level without the tab being opened, both on the panel of the
// battle scene and on the tab's own label.
TEST_F(PlayerUpgradeTest, TheMainStatusPanelShowsTapDamageAndCriticalFigures) {
    data_->setPlayerLv(40);
    start();
    frames(1);
    eng::Node* panel = game_->getChildByTag(tags::kMainStatus);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(text(panel, PU::kStatusTdmgTag), Utils::formatNumberK(data_->getPlayerTdmg(40)));
    EXPECT_EQ(text(panel, PU::kStatusCriticalPerTag),
              std::to_string(data_->getCriticalPer()) + "%");
    data_->setPlayerLv(400);
    frames(1);
    EXPECT_EQ(text(panel, PU::kStatusTdmgTag), Utils::formatNumberK(data_->getPlayerTdmg(400)));
    EXPECT_EQ(text(tab(), PU::kTdmgTag), Utils::formatNumberK(data_->getPlayerTdmg(400)));
}

// --- The avatar screen -------------------------------------------------------------------------

class AvatarScreenTest : public PlayerUpgradeTest {
protected:
    // The content of the open window, or null without one. list() and answer() use it unchecked,
    // so they need an open window.
    eng::Node* window() const {
        auto* modal = game_->getChildByTag<Modal>(tags::kModal);
        return modal != nullptr ? modal->getChildLayer() : nullptr;
    }
    eng::ScrollView* list() const {
        return window()->getChildByTag<eng::ScrollView>(PU::kAvatarScrollTag);
    }
    // Item k of the "answers" menu, where 1 is the yes. Null means that the menu is missing or has
    // fewer items, which is how a test sees that no yes is offered.
    eng::MenuItem* answer(size_t k) const {
        auto* menu = window()->getChildByName<eng::Menu>("answers");
        return menu != nullptr && menu->getChildrenCount() > k
                   ? dynamic_cast<eng::MenuItem*>(menu->getChildren().at(k))
                   : nullptr;
    }
    // Counts the owned avatars over all kinds, so a draw shows up whichever kind it falls in.
    int owned() const {
        int n = 0;
        for (int kind = 0; kind < DataManager::kAvatarKindNum; ++kind)
            for (int i = 0; i < DataManager::kAvatarNum[kind]; ++i)
                n += data_->hasAvatar(i, kind) ? 1 : 0;
        return n;
    }
};

// 14 of 27 is the first count past half. The percentage is cut and not rounded: 13/27 is 48.1 and
// shows 48, 14/27 is 51.9 and shows 51.
TEST_F(AvatarScreenTest, HalfTheArmorsGrantMercenarySixsRareArmorWhenTheListShows) {
    for (int have : {13, 14}) {
        SCOPED_TRACE(have);
        DataManager::resetInstanceForTests();
        // The reset replaces the model, so the pointer kept by the fixture has to be fetched again
        // before it is used.
        data_ = DataManager::getInstance();
        // Starts at 1 because a new save already owns armor 0: with `have` 13 the loop adds 12.
        for (int i = 1; i < have; ++i)
            data_->setAvatar(i, 0, true);
        start();
        open();
        tab()->showEquip();
        EXPECT_EQ(data_->hasMercenaryArmor(6, 4), have == 14);
        // The count, then the percentage with one percent sign (the pattern writes it "%%").
        const std::string count = std::to_string(have) + "/27";
        const std::string percent = have == 14 ? "51%" : "48%";
        std::string shown;
        // The label is found by its text, so an absent count leaves `shown` empty and the percent
        // check below fails.
        for (eng::Node* child : window()->getChildByTag(PU::kListFrameTag)->getChildren()) {
            auto* label = dynamic_cast<eng::Label*>(child);
            if (label != nullptr && label->getString().find(count) != std::string::npos)
                shown = label->getString();
        }
        EXPECT_NE(shown.find(percent), std::string::npos) << shown;
        EXPECT_EQ(shown.find("%%"), std::string::npos) << shown;
        // Takes the scene down before the next round replaces the model it was built on.
        eng::Director::instance().reset();
    }
}

// Separates wearing from owning: putting on an avatar moves the marker and changes the hero's
// picture, while the critical bonus comes out the same before and after.
TEST_F(AvatarScreenTest, EquippingMovesTheMarkerAndChangesTheHeroButNotTheBonuses) {
    data_->setAvatar(2, 1, true);
    start();
    waitForFight();
    open();
    tab()->showEquip();
    for (int e = 0; e < 3; ++e)
        ASSERT_NE(window()->getChildByTag(PU::kAvatarTabBase + e), nullptr);
    // Switches the list to kind 1, the kind of avatar 2 given above.
    dynamic_cast<eng::MenuItem*>(
        window()->getChildByTag(PU::kAvatarTabBase + 1)->getChildren().front())
        ->activate();
    ASSERT_EQ(tab()->getAvatarCategory(), 1);
    const int critical = data_->getAvatarUpCriticalDmg();
    const eng::SpriteFrame* heroBefore = hero()->getSpriteFrame();
    EXPECT_EQ(list()->getChildByName("equip")->getPosition(), tab()->getAvatarPos(0));

    // Not owned: nothing happens.
    auto tapCell = [&](int i) {
        auto* cell = list()->getChildByName("btn_" + std::to_string(i) + "_1");
        ASSERT_NE(cell, nullptr);
        touch(centreOf(cell));
    };
    tapCell(5);
    EXPECT_EQ(data_->getEquipAvatar(1), 0);
    tapCell(2);
    EXPECT_EQ(data_->getEquipAvatar(1), 2);
    EXPECT_EQ(list()->getChildByName("equip")->getPosition(), tab()->getAvatarPos(2));
    EXPECT_NE(hero()->getSpriteFrame(), heroBefore);
    EXPECT_EQ(data_->getAvatarUpCriticalDmg(), critical);
    auto* effect = window()->getChildByTag(PU::kBonusTag)->getChildByName<eng::Label>("label");
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->getString(), TranslateManager::getInstance()->getAvatarDetail(2, 1));
}

// The price is met exactly, so a comparison that asked for more than 200 would fail here.
TEST_F(AvatarScreenTest, ExactlyTwoHundredDiamondsBuyOneDrawThatIsSaved) {
    data_->setDiamond(200);
    start();
    open();
    tab()->showEquip();
    tab()->gacha();
    ASSERT_NE(answer(1), nullptr);
    answer(1)->activate();  // yes
    EXPECT_EQ(data_->getDiamond(), 0);
    EXPECT_EQ(owned(), 4);
    EXPECT_NE(window()->getChildByName("avatar"), nullptr);
    // A second yes without diamonds spends nothing and draws nothing.
    answer(1)->activate();
    EXPECT_EQ(data_->getDiamond(), 0);
    EXPECT_EQ(owned(), 4);
    // What the draw changed is in the save already.
    eng::Director::instance().reset();
    DataManager::restartInstanceForTests();
    data_ = DataManager::getInstance();
    EXPECT_EQ(data_->getDiamond(), 0);
    EXPECT_EQ(owned(), 4);
}

// With nothing left to draw, the window shows "complete" in place of the yes, and calling the draw
// directly must not take diamonds either.
TEST_F(AvatarScreenTest, WithEveryAvatarOwnedTheLotteryOffersNoYes) {
    for (int kind = 0; kind < DataManager::kAvatarKindNum; ++kind)
        for (int i = 0; i < DataManager::kAvatarNum[kind]; ++i)
            data_->setAvatar(i, kind, true);
    data_->setDiamond(1000);
    start();
    open();
    tab()->showEquip();
    tab()->gacha();
    EXPECT_EQ(answer(1), nullptr);
    EXPECT_NE(window()->getChildByName("complete"), nullptr);
    // Goes past the window on purpose: the refusal has to sit in the draw itself and not only in
    // the missing button.
    tab()->gachaResult();
    EXPECT_EQ(data_->getDiamond(), 1000);
}

TEST_F(AvatarScreenTest, ItsSheetIsInMemoryOnlyWhileOneOfItsWindowsIsOpen) {
    // As after the loading screen: the avatar sheet's step loads nothing.
    const std::string plist = std::string(Loading::kAvatarStem) + ".plist";
    const std::string png = std::string(Loading::kAvatarStem) + ".png";
    // Both the frames and the texture are removed, so the test starts with the sheet out of memory
    // whatever ran before it.
    eng::spriteFrames().removeSpriteFrames(plist);
    eng::textures().removeTexture(png);
    data_->setDiamond(200);
    start();
    open();
    ASSERT_FALSE(eng::textures().hasTexture(png));
    ASSERT_FALSE(eng::spriteFrames().isSheetLoaded(plist));

    tab()->showEquip();
    EXPECT_TRUE(eng::spriteFrames().isSheetLoaded(plist));
    EXPECT_TRUE(eng::textures().hasTexture(png));
    auto* icon = list()->getChildByName("btn_0_0");
    ASSERT_NE(icon, nullptr);
    const eng::SpriteFrame* first = eng::spriteFrames().getSpriteFrame("avatar_form_00.png");
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(first->isPlaceholder());

    // The lottery and its result replace the window and keep the sheet.
    tab()->gacha();
    // A frame after each change of window, so that the old window's leaving has had its effect
    // before the sheet is checked.
    frames(1);
    answer(1)->activate();
    frames(1);
    EXPECT_TRUE(eng::spriteFrames().isSheetLoaded(plist));
    auto* won = window()->getChildByName<eng::Sprite>("avatar");
    ASSERT_NE(won, nullptr);
    EXPECT_FALSE(won->getSpriteFrame()->isPlaceholder());

    game_->getChildByTag<Modal>(tags::kModal)->closeByPlayer();
    // The sheet goes once the closing has run its course, hence the 30 frames.
    frames(30);
    EXPECT_FALSE(eng::spriteFrames().isSheetLoaded(plist));
    EXPECT_FALSE(eng::textures().hasTexture(png));
}

// Coins that arrive under the open window must not redraw the button, and must not be forgotten:
// one frame after the close it lights up.
TEST_F(AvatarScreenTest, TheButtonsRestWhileTheWindowIsOpenAndResumeWhenItCloses) {
    data_->setPlayerLv(30);
    start();
    open();
    EXPECT_EQ(lvUpBtn()->getColor(), kGrey);
    tab()->showEquip();
    frames(1);
    data_->addCoin(data_->getPlayerLvUpCost(1, 30));
    data_->reloadPlayerLvupBtn();
    frames(3);
    EXPECT_EQ(lvUpBtn()->getColor(), kGrey);
    game_->getChildByTag<Modal>(tags::kModal)->closeByPlayer();
    frames(1);
    EXPECT_EQ(lvUpBtn()->getColor(), kLevelUp);
}

}  // namespace
