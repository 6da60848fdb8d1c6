// The prestige from the hero tab: the window's four rewards, its no, and its yes with the
// iris that blocks every touch, the reset scene that runs once and the new battle scene.

#include <gtest/gtest.h>

#include "GrowthSceneFixture.h"
#include "battle/Tags.h"
#include "engine/render/Label.h"
#include "engine/render/Menu.h"
#include "engine/render/MenuItem.h"
#include "growth/PlayerUpgrade.h"
#include "model/HelpPages.h"
#include "model/StoryFiles.h"
#include "support/Modal.h"

namespace {

using PU = PlayerUpgrade;

// Drives the prestige from the tab's row or by direct calls, with the window's parts looked up by
// name. The accessors below modal() need an open window, and game_ has to be set anew once the yes
// has replaced the scene.
class PrestigeTest : public GrowthSceneTest {
protected:
    void SetUp() override {
        GrowthSceneTest::SetUp();
        // Here a story ends inside the call that asks for it, so what follows it has already
        // happened when the call returns. The end may be empty, hence the check.
        screenHooks().story = [this](const std::string& file, std::function<void()> onEnd) {
            stories_.push_back(file);
            if (onEnd) onEnd();
            return static_cast<eng::Node*>(nullptr);
        };
        // Marks the prestige help as told, so the row opens the window straight away and that
        // story does not turn up in stories_.
        data_->setShowHelp(help::kPrestige);
    }

    PU* tab() const { return game_->getChildByTag<PU>(tags::kHeroTab); }
    Modal* modal() const { return game_->getChildByTag<Modal>(tags::kModal); }
    eng::Node* window() const { return modal() != nullptr ? modal()->getChildLayer() : nullptr; }
    // Boxes by number: 0 the level bonus, 1 the area bonus, 2 the seeds, 3 the next armor.
    eng::Node* box(int b) const {
        return window()->getChildByName(Utils::format(PU::kPrestigeBoxName, b));
    }
    std::string value(int b) const {
        auto* label = box(b)->getChildByName<eng::Label>("value");
        return label != nullptr ? label->getString() : "<none>";
    }
    // Yes and no are separate menus with one name each, and the item to press is the first in its
    // menu.
    eng::MenuItem* answer(const char* name) const {
        auto* menu = window()->getChildByName<eng::Menu>(name);
        return menu != nullptr ? dynamic_cast<eng::MenuItem*>(menu->getChildren().front())
                               : nullptr;
    }
    // A run at area 70 with seeds, levels and two hired mercenaries.
    void prepare() {
        data_->setArea(70);
        data_->setPlayerLv(1500);
        data_->setMercenaryLv(0, 600);
        data_->setMercenaryLv(1, 400);
        data_->setCrystalSeed(3);
        data_->setCrystal(11);
        data_->addCoin(123456);
    }
    // Toggles without asking, so it must be called while the tab is closed.
    void openWindow() {
        game_->togglePlayerUpgrade();
        tab()->tapSkillBtn(PU::kPrestigeRow);
        ASSERT_NE(answer(PU::kPrestigeYesName), nullptr);
    }

    std::vector<std::string> stories_;
};

// The reward grows by 10 at every tenth area: 58 gives 0, 59 to 68 give 10, 69 gives 20. Both
// edges of the first step are in the table.
TEST_F(PrestigeTest, TheAreaRewardStartsAtAreaFiftyNine) {
    const std::pair<int, const char*> cases[] = {{58, "0"}, {59, "10"}, {68, "10"}, {69, "20"}};
    start();
    for (const auto& [area, shown] : cases) {
        SCOPED_TRACE(area);
        data_->setArea(area);
        tab()->prestige();
        EXPECT_EQ(value(1), shown);
        // Removed at once, without the closing time, so that modal() finds the next round's window
        // and not this one.
        modal()->removeFromParent();
    }
}

TEST_F(PrestigeTest, TheBoxesShowLevelsSeedsAndTheNextArmorOrNone) {
    prepare();
    start();
    openWindow();
    EXPECT_EQ(value(0), std::to_string(data_->getPrestigeLevelBonus()));
    EXPECT_EQ(value(2), "3");
    EXPECT_NE(box(3)->getChildByName("armor"), nullptr);
    modal()->removeFromParent();

    // With armors 1 to 3 owned by all mercenaries there is no next one, and the box has to say so
    // in words instead of a picture.
    for (int m = 0; m < DataManager::kMercenaryNum; ++m)
        for (int k = 1; k <= 3; ++k)
            data_->setMercenaryArmorLv(m, k, 1);
    tab()->prestige();
    EXPECT_EQ(box(3)->getChildByName("armor"), nullptr);
    EXPECT_EQ(value(3), TranslateManager::getInstance()->getString("none"));
}

TEST_F(PrestigeTest, NoClosesTheWindowAndChangesNothing) {
    prepare();
    start();
    openWindow();
    answer(PU::kPrestigeNoName)->activate();
    seconds(0.5f);
    EXPECT_EQ(modal(), nullptr);
    // The same scene is still running, so the no neither reset the run nor rebuilt the battle.
    EXPECT_EQ(Game::running(), game_);
    EXPECT_EQ(data_->getArea(), 70);
    EXPECT_EQ(data_->getTotalPrestigeNum(), 0);
}

// Follows the yes through the iris, the reset and the new scene, and then reads the save again.
// The point is that one yes pays once, whatever is tapped meanwhile.
TEST_F(PrestigeTest, YesClosesTheIrisOverEveryTouchAndResetsOnce) {
    prepare();
    start();
    waitForFight();
    // Worked out before the yes, because the reset clears the seeds, the level and the area it is
    // made from.
    const int payout = 3 + data_->getPrestigeLevelBonus() + data_->getPrestigeAreaBonus(70);
    const std::string armor = data_->getNextOpenMercenaryArmorName();
    ASSERT_EQ(armor, "heroes_00_1.png");
    openWindow();
    answer(PU::kPrestigeYesName)->activate();
    EXPECT_NE(game_->getChildByTag(PU::kIrisTag), nullptr);
    EXPECT_FALSE(window()->getChildByName<eng::Menu>(PU::kPrestigeYesName)->isEnabled());
    EXPECT_FALSE(window()->getChildByName<eng::Menu>(PU::kPrestigeNoName)->isEnabled());
    EXPECT_FALSE(modal()->isTapClose());

    // Half way: a tap on the monster, the prestige row again, the casino button: nothing,
    // even once the back key has taken the window away.
    seconds(1.0f);
    // The tap total as it stands under the iris; if it has not moved after the touches below, none
    // of them reached the monster.
    const BigInt taps = data_->getTotalTapNum();
    touch(onFront());
    // Without the window the iris alone has to hold the touches back.
    game_->closeWindow();
    seconds(0.4f);
    touch(onFront());
    if (eng::Node* casino = game_->getChildByTag(tags::kCasinoButton)) touch(centreOf(casino));
    tab()->tapSkillBtn(PU::kPrestigeRow);
    // A direct second call while the first is running must not start another reset.
    tab()->execPrestige();
    EXPECT_EQ(data_->getTotalTapNum(), taps);
    EXPECT_EQ(Game::running(), game_);

    // Now 2.4 s after the yes, past the closing of the iris; the checks above ran at 1.4 s, before
    // it.
    seconds(1.0f);
    Game* after = Game::running();
    ASSERT_NE(after, nullptr);
    EXPECT_NE(after, game_);
    // The old scene has been replaced, so the fixture's pointer must move on before a helper uses
    // it.
    game_ = after;
    EXPECT_EQ(data_->getTotalPrestigeNum(), 1);
    EXPECT_EQ(data_->getCrystal(), 11 + payout);
    EXPECT_EQ(data_->getArea(), 0);
    EXPECT_EQ(data_->getPlayerLv(), 1);
    EXPECT_EQ(data_->getCoin(), 0);
    EXPECT_EQ(data_->getCrystalSeed(), 0);
    EXPECT_EQ(data_->getMercenaryLv(0), 0);
    EXPECT_EQ(data_->getMercenaryArmorLv(0, 1), 1);
    // The first return tells its help, then announces the armor.
    EXPECT_EQ(stories_, std::vector<std::string>{story::helpFile(help::kPrestigeReturn)});
    EXPECT_NE(game_->getWindow(), nullptr);
    // Further time in the new scene, to show that the reset does not run again.
    seconds(3);
    EXPECT_EQ(data_->getTotalPrestigeNum(), 1);

    // Takes the scene down and loads the model anew, so the payout and the armor must come from
    // the save.
    eng::Director::instance().reset();
    DataManager::restartInstanceForTests();
    data_ = DataManager::getInstance();
    EXPECT_EQ(data_->getTotalPrestigeNum(), 1);
    EXPECT_EQ(data_->getCrystal(), 11 + payout);
    EXPECT_EQ(data_->getArea(), 0);
    EXPECT_EQ(data_->getMercenaryArmorLv(0, 1), 1);
}

}  // namespace
