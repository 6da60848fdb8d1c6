// The mercenary tab's armor windows: the detail window and the book, their selectors and
// detail panels, equipping and strengthening with diamonds.

#include <algorithm>
#include <set>
#include <utility>
#include <vector>

#include "battle/Mercenary.h"
#include "engine/render/BitmapLabel.h"
#include "engine/render/Button.h"
#include "engine/render/ClippingNode.h"
#include "engine/render/SpriteFrameCache.h"
#include "model/HelpPages.h"
#include "model/StoryFiles.h"
#include "tests/growth/MercenaryTabFixture.h"

namespace {

using MU = MercenaryUpgrade;

// Drives the armor windows by touches and direct calls, then checks both the node tree and the
// saved data. The lookups take a parent node, because the detail window keeps its selectors in its
// content layer and the book keeps them in its scroll view's inner container; the names are the
// same in both, so one helper serves either window. A test sets levels, armors and diamonds, calls
// openTab, then openDetail or openBook, and passes the node it got to the helpers.
class MercenaryArmorTest : public MercenaryTabTest {
protected:
    void SetUp() override {
        MercenaryTabTest::SetUp();
        if (helpSeen()) data_->setShowHelp(help::kMercenaryDetail);  // no story in front
    }
    // SetUp calls this on the finished object, so an override in a derived fixture takes effect
    // there. Returning false leaves the help flag as it is, and the story then comes with the
    // first detail window.
    virtual bool helpSeen() const { return true; }

    // Opens mercenary m's detail window by its row's portrait and waits out the pop-in.
    eng::Node* openDetail(int m) {
        // Row m must exist and the tab must be open, since the portrait is looked up by tag and
        // used without a null check.
        touch(centreOf(view()->getChildByTag(MU::kPortraitBase + m)));
        frames(30);
        return window();
    }
    // Opens the book and returns the scroll view's inner container (the selectors' parent).
    eng::Node* openBook() {
        tab()->showBook();
        frames(30);
        // With no open window, or a window without a child named "book", the result is null, which
        // the caller can assert on before it looks for slots.
        auto* book =
            window() != nullptr ? window()->getChildByName<eng::ScrollView>("book") : nullptr;
        return book != nullptr ? book->getInnerContainer() : nullptr;
    }

    static eng::Node* slot(eng::Node* node, int m, int a) {
        return node->getChildByName(eng::formatString("btn_%d_%d", m, a));
    }
    static eng::Node* panel(eng::Node* node, int m) {
        return node->getChildByName(eng::formatString("detail_%d", m));
    }
    static eng::Node* panelButton(eng::Node* node, int m, const char* name) {
        eng::Node* p = panel(node, m);
        return p != nullptr ? p->getChildByName(name) : nullptr;
    }
    static std::string named(const eng::Node* parent, const std::string& name) {
        auto* label = parent != nullptr ? parent->getChildByName<eng::Label>(name) : nullptr;
        return label != nullptr ? label->getString() : "<none>";
    }
    // The file shown in a slot (the picture is named after it).
    static std::string slotPicture(eng::Node* node, int m, int a) {
        eng::Node* clip = slot(node, m, a)->getChildByName(eng::formatString("hero_%d_%d", m, a));
        if (clip == nullptr || clip->getChildren().empty()) return "<none>";
        return clip->getChildren().front()->getName();
    }
    // Unlike slotPicture this has no fallback: the slot must hold its hero node with a picture as
    // first child.
    static eng::Color3B slotTint(eng::Node* node, int m, int a) {
        eng::Node* clip = slot(node, m, a)->getChildByName(eng::formatString("hero_%d_%d", m, a));
        return clip->getChildren().front()->getColor();
    }
    // Finds a label by the start of its text, since rfind(prefix, 0) can match only at position 0.
    // Direct children of the content layer are searched, not the selectors inside the scroll view.
    // Passing a complete line as the prefix, and comparing the result with it, checks that exactly
    // this line is shown.
    std::string bookLine(const std::string& prefix) const {
        for (eng::Node* child : window()->getChildren()) {
            auto* label = dynamic_cast<eng::Label*>(child);
            if (label != nullptr && label->getString().rfind(prefix, 0) == 0)
                return label->getString();
        }
        return "<none>";
    }
    // The first collectable armor (slot 1 to 4) with effect type `type`: {m, a}, or {-1, -1}.
    static std::pair<int, int> armorOfType(int type) {
        for (int m = 0; m < DataManager::kMercenaryNum; ++m)
            for (int a = 1; a < DataManager::kMercenaryArmorNum; ++a)
                if (TranslateManager::getInstance()->getMercenaryArmorType(m, a) == type)
                    return {m, a};
        // The caller must test for -1 before using the pair as indices.
        return {-1, -1};
    }
};

}  // namespace

TEST_F(MercenaryArmorTest, AFreshBookShowsNothingCollectedAndArmorZerosFirstStep) {
    data_->setMercenaryLv(0, 1);
    openTab();
    eng::Node* book = openBook();
    ASSERT_NE(book, nullptr);
    // The total is 13 mercenaries times the 4 collectable slots, 52. Slot 0 is left out of the
    // count: it is worn from the start and the count is still 0.
    EXPECT_EQ(bookLine(tr("complete")), tr("complete") + " 0/52(0%)");
    EXPECT_EQ(bookLine(Utils::format(tr("mercenary_armor_complete_bonus_format"), 0)),
              Utils::format(tr("mercenary_armor_complete_bonus_format"), 0));
    for (int m = 0; m < DataManager::kMercenaryNum; ++m) {
        // The loop covers mercenaries that are not hired too: they also show slot 0 as worn, slot
        // 4 as rare and the collectable slots blacked out.
        EXPECT_NE(slot(book, m, 0)->getChildByTag(MU::kSlotEquipMarkTag), nullptr) << m;
        EXPECT_NE(slot(book, m, 4)->getChildByTag(MU::kSlotRareTag), nullptr) << m;
        EXPECT_EQ(slot(book, m, 0)->getChildByName("lv"), nullptr) << "level 1 has no plate";
        for (int a = 1; a < DataManager::kMercenaryArmorNum; ++a)
            EXPECT_TRUE(sameColor(slotTint(book, m, a), eng::Color3B::black())) << m << "/" << a;
        EXPECT_FALSE(panel(book, m)->isVisible());
    }

    // The "+3%UP" and the effect text expected below belong to type 0, so the test stops here if
    // the armor table gives this slot another type.
    ASSERT_EQ(TranslateManager::getInstance()->getMercenaryArmorType(0, 0), 0);
    tab()->showDetail(book, 0, 0);
    EXPECT_TRUE(panel(book, 0)->isVisible());
    eng::Node* kbtn = panelButton(book, 0, "kbtn");
    // A step costs 10 diamonds times the present level, so 10 at level 1. The effect text still
    // shows 0, because the bonus of armor 0 starts with the first step above level 1.
    EXPECT_EQ(named(kbtn, "cost"), "10");
    EXPECT_EQ(named(kbtn, "up"), "+3%UP");
    const auto detail = TranslateManager::getInstance()->getMercenaryArmorTypeDetail(0);
    EXPECT_EQ(named(panel(book, 0), "armorLabel"), Utils::format(detail.first, 0));
    EXPECT_TRUE(sameColor(kbtn->getColor(), MU::kInactiveColor)) << "no diamonds";
    // Mercenary 1's rare slot is not owned: its panel opens, its buttons stay grey.
    tab()->showDetail(book, 1, 4);
    EXPECT_TRUE(panel(book, 1)->isVisible());
    EXPECT_FALSE(panel(book, 0)->isVisible());
    EXPECT_TRUE(sameColor(panelButton(book, 1, "ebtn")->getColor(), MU::kInactiveColor));
    EXPECT_EQ(named(panelButton(book, 1, "kbtn"), "cost"), "---");
}

TEST_F(MercenaryArmorTest, StrengtheningToSixCostsAHundredAndFiftyAndSwitchesEveryPicture) {
    data_->setMercenaryLv(0, 1);
    data_->setDiamond(160);
    openTab();
    // Mercenary 1's rare armor must be absent at the start, or the check after the last step would
    // not show that strengthening brought it.
    ASSERT_FALSE(data_->hasMercenaryArmor(1, 4));
    eng::Node* w = openDetail(0);
    ASSERT_NE(w, nullptr);
    touch(centreOf(slot(w, 0, 0)));
    ASSERT_TRUE(panel(w, 0)->isVisible());
    eng::Node* kbtn = panelButton(w, 0, "kbtn");
    // Five steps lead from level 1 to 6 and cost 10 + 20 + 30 + 40 + 50 = 150, which leaves 10 of
    // the 160 diamonds. The price is read before each tap, so it also shows that the panel was
    // redrawn after the step before.
    for (int lv = 1; lv < 6; ++lv) {
        EXPECT_EQ(named(kbtn, "cost"), std::to_string(10 * lv));
        EXPECT_TRUE(sameColor(kbtn->getColor(), growth::kLevelUpColor)) << lv;
        touch(centreOf(kbtn));
        EXPECT_EQ(data_->getMercenaryArmorLv(0, 0), lv + 1);
    }
    EXPECT_EQ(data_->getDiamond(), 10);
    EXPECT_EQ(played("se/diamond.mp3"), 5);
    // The plate counts the steps taken, not the level: level 6 reads "+5".
    eng::Node* plate = slot(w, 0, 0)->getChildByName("lv");
    ASSERT_NE(plate, nullptr);
    EXPECT_EQ(dynamic_cast<eng::Label*>(plate->getChildren().front())->getString(), "+5");
    EXPECT_EQ(named(kbtn, "cost"), "---");
    EXPECT_EQ(named(kbtn, "up"), "");
    EXPECT_TRUE(sameColor(kbtn->getColor(), MU::kInactiveColor));
    // At level 6 the picture names gain the "_m" ending, here in the window's slot, next in the
    // tab's portrait and then on the field.
    EXPECT_EQ(slotPicture(w, 0, 0), "heroes_00_0_m.png");
    EXPECT_EQ(view()->getChildByTag(MU::kPortraitBase)->getName(), "h_00_0_s_0_m.png");
    // The mercenary on the field took the upgraded frames.
    auto* onField = layer()->getChildByTag<Mercenary>(tags::kMercenary);
    ASSERT_NE(onField, nullptr);
    // The mercenary may be in either pose and at either picture of it, so all four upgraded frames
    // are gathered and the one on display must be among them.
    std::set<eng::SpriteFrame*> upgraded;
    for (const char* pose : {"r", "a"})
        for (int n = 0; n < 2; ++n)
            upgraded.insert(eng::spriteFrames().getSpriteFrame(onField->frameName(pose, n)));
    frames(2);
    EXPECT_EQ(onField->frameName("r", 0), "h_00_0_r_0_m.png");
    EXPECT_TRUE(upgraded.count(onField->getSpriteFrame()) == 1);
    // The first armor at level 6 brings mercenary 1's rare armor; the window for it waits.
    EXPECT_TRUE(data_->hasMercenaryArmor(1, 4));
    EXPECT_GT(data_->getPrestigeArmor(), 0);
    // Level 6 is the top: a further tap spends nothing.
    touch(centreOf(kbtn));
    EXPECT_EQ(data_->getMercenaryArmorLv(0, 0), 6);
    EXPECT_EQ(data_->getDiamond(), 10);
    EXPECT_EQ(played("se/diamond.mp3"), 5);
    // The armor-0 bonus raised the DPS shown.
    EXPECT_EQ(text(row(0), MU::kDpsLabelTag), Utils::formatNumberK(data_->getMercenaryDps(0, 1)));
    // Five steps above level 1 at 3 percent each give 15.
    EXPECT_EQ(data_->getArmor0UpPercent(), 15);

    // Every step was saved: a restart reads level 6 and the diamonds left.
    DataManager::waitForBackgroundSave();
    // The wait before this matters: the save runs in the background, and a restart ahead of it
    // could read an older state. The fixture's pointer is then fetched again so that the checks
    // below read the restarted instance.
    DataManager::restartInstanceForTests();
    data_ = DataManager::getInstance();
    EXPECT_EQ(data_->getMercenaryArmorLv(0, 0), 6);
    EXPECT_EQ(data_->getDiamond(), 10);
    EXPECT_TRUE(data_->hasMercenaryArmor(1, 4));
}

TEST_F(MercenaryArmorTest, StrengtheningNeedsTheArmorAndEnoughDiamonds) {
    data_->setMercenaryLv(0, 1);
    data_->setDiamond(25);
    data_->setMercenaryArmorLv(0, 2, 2);  // owned, level 2: 20 diamonds a step
    MU* t = openTab();
    eng::Node* w = openDetail(0);
    // The method is called directly, not through the button, so its own refusal is tested. An
    // armor at level 0 is not owned and stays at 0.
    t->strengthen(w, 0, 3);  // not owned
    EXPECT_EQ(data_->getMercenaryArmorLv(0, 3), 0);
    // This step costs 10 x 2 = 20, so 25 diamonds become 5 and the level becomes 3. The next step
    // would cost 30 and is refused with level and diamonds unchanged.
    t->strengthen(w, 0, 2);
    EXPECT_EQ(data_->getMercenaryArmorLv(0, 2), 3);
    EXPECT_EQ(data_->getDiamond(), 5);
    t->strengthen(w, 0, 2);  // 30 wanted
    EXPECT_EQ(data_->getMercenaryArmorLv(0, 2), 3);
    EXPECT_EQ(data_->getDiamond(), 5);
    // One sound for three calls: the two refused ones are silent.
    EXPECT_EQ(played("se/diamond.mp3"), 1);
    EXPECT_EQ(
        w->getChildByTag(MU::kDiamondTag)->getChildByName<eng::BitmapLabel>("amount")->getString(),
        "5");
}

TEST_F(MercenaryArmorTest, EffectValuesFollowTheSlotAndTheLevel) {
    const auto [m1, a1] = armorOfType(1);
    ASSERT_GE(m1, 0) << "no collectable armor of type 1";
    const int step0 = TranslateManager::getInstance()->getMercenaryArmorTypeDetail(0).second;
    const int step1 = TranslateManager::getInstance()->getMercenaryArmorTypeDetail(1).second;
    // The values in the table below are worked out from steps of 3 and 2 percent, so a change of
    // the armor data stops the test here and not in the middle of the cases.
    ASSERT_EQ(step0, 3);
    ASSERT_EQ(step1, 2);
    // Level 0 is worth nothing. The collectable slot starts at 5 and gains 2 a level, so level 6
    // gives 5 + 5 x 2 = 15. Armor 0 starts at 0 and gains 3 a level, so level 3 gives 6 and level
    // 6 gives 15.
    const struct {
        int m, a, level, value;
    } cases[] = {
        {m1, 2, 0, 0}, {m1, 2, 1, 5}, {m1, 2, 6, 15}, {0, 0, 1, 0}, {0, 0, 3, 6}, {0, 0, 6, 15},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MU::getArmorEffectValue(c.m, c.a, c.level), c.value) << c.m << "/" << c.a;

    // The panel writes the value into the type's text.
    data_->setMercenaryLv(0, 1);
    data_->setMercenaryArmorLv(m1, a1, 1);
    openTab();
    eng::Node* book = openBook();
    tab()->showDetail(book, m1, a1);
    const auto detail = TranslateManager::getInstance()->getMercenaryArmorTypeDetail(1);
    EXPECT_EQ(named(panel(book, m1), "armorLabel"), Utils::format(detail.first, 5));
    EXPECT_EQ(named(panelButton(book, m1, "kbtn"), "up"), "+2%UP");
}

TEST_F(MercenaryArmorTest, TheBookCountsTheCollectedArmors) {
    data_->setMercenaryLv(0, 1);
    // The percentage is cut off, not rounded: 1 of 52 is 1.9 percent and reads 1%.
    const struct {
        int owned;
        const char* line;
    } cases[] = {{1, " 1/52(1%)"}, {26, " 26/52(50%)"}, {52, " 52/52(100%)"}};
    openTab();
    for (const auto& c : cases) {
        // Fills slot 1 for all 13 mercenaries, then slot 2 and so on: i = 25 is mercenary 12, slot
        // 2, and i = 51 is mercenary 12, slot 4. A later case sets the earlier armors again to the
        // same level, so the collection only grows.
        for (int i = 0; i < c.owned; ++i)
            data_->setMercenaryArmorLv(i % 13, 1 + i / 13, 1);
        ASSERT_EQ(data_->getOpenMercenaryArmorNum(), c.owned);
        openBook();
        EXPECT_EQ(bookLine(tr("complete")), tr("complete") + c.line);
        // Each collected armor adds 100 to the bonus, so 26 armors give 2600.
        const std::string bonus =
            Utils::format(tr("mercenary_armor_complete_bonus_format"), 100 * c.owned);
        EXPECT_EQ(bookLine(bonus), bonus);
        // The window is taken away so that the next pass opens a new book with the new count.
        game_->getWindow()->removeFromParent();
    }
}

TEST_F(MercenaryArmorTest, TheSameSlotTappedThreeTimesOpensClosesAndOpensWithOneVoice) {
    data_->setMercenaryLv(0, 1);
    openTab();
    eng::Node* w = openDetail(0);
    const std::string mercenary = TranslateManager::getInstance()->getMercenaryName(0);
    const std::string armor = TranslateManager::getInstance()->getMercenaryArmorName(0, 1);
    const bool shown[] = {true, false, true};
    // The first tap opens the panel, the second closes it and the third opens it again. The
    // armor's name follows the mercenary's just while the panel is open, but the tapped slot stays
    // transparent through all three, because it remains the selected one. The armor is not owned
    // here, so selecting does not depend on that.
    for (bool expected : shown) {
        touch(centreOf(slot(w, 0, 1)));
        EXPECT_EQ(panel(w, 0)->isVisible(), expected);
        EXPECT_EQ(named(w, "nameLabel_0"), expected ? mercenary + armor : mercenary);
        EXPECT_EQ(slot(w, 0, 1)->getOpacity(), 0);
        EXPECT_EQ(slot(w, 0, 0)->getOpacity(), 255);
    }
    // The voice belongs to a change of selection, not to opening or closing, so three taps on one
    // slot play it once.
    EXPECT_EQ(played("voice/se_v_tap.mp3"), 1);
    EXPECT_EQ(tab()->getSelectedArmor(), 1);
    // The choice outlives the window: the first tap after reopening toggles silently.
    game_->getWindow()->removeFromParent();
    w = openDetail(0);
    touch(centreOf(slot(w, 0, 1)));
    EXPECT_TRUE(panel(w, 0)->isVisible());
    EXPECT_EQ(played("voice/se_v_tap.mp3"), 1);
}

TEST_F(MercenaryArmorTest, InTheBookASecondMercenarysSlotHidesTheFirstPanel) {
    data_->setMercenaryLv(0, 1);
    openTab();
    eng::Node* book = openBook();
    tab()->showDetail(book, 3, 2);
    EXPECT_TRUE(panel(book, 3)->isVisible());
    EXPECT_EQ(slot(book, 3, 2)->getOpacity(), 0);
    tab()->showDetail(book, 7, 0);
    EXPECT_FALSE(panel(book, 3)->isVisible());
    EXPECT_TRUE(panel(book, 7)->isVisible());
    // Selecting in another mercenary's row must also give the former slot its opacity back, or two
    // slots would look selected.
    EXPECT_EQ(slot(book, 3, 2)->getOpacity(), 255);
    EXPECT_EQ(slot(book, 7, 0)->getOpacity(), 0);
    int hidden = 0;
    for (int m = 0; m < DataManager::kMercenaryNum; ++m) {
        if (!panel(book, m)->isVisible()) ++hidden;
        for (int a = 0; a < DataManager::kMercenaryArmorNum; ++a)
            if (m != 7 || a != 0) {
                EXPECT_EQ(slot(book, m, a)->getOpacity(), 255) << m << "/" << a;
            }
    }
    EXPECT_EQ(hidden, DataManager::kMercenaryNum - 1);
    // Each panel is drawn after the selector below it, so it lies in front.
    const auto& children = book->getChildren();
    // Both iterators come from the same child list, so comparing them compares the places of the
    // two nodes in it.
    auto at = [&](const eng::Node* n) { return std::find(children.begin(), children.end(), n); };
    EXPECT_GT(at(panel(book, 3)), at(slot(book, 4, 0)));
}

TEST_F(MercenaryArmorTest, EquippingChangesTheMarksThePortraitTheFieldAndTheTotals) {
    data_->setMercenaryLv(0, 200);
    // Level 6 is five steps of 3 percent, which gives the 15. Armor 2 at level 1 is owned but has
    // no such bonus, so changing to it must lower the total.
    data_->setMercenaryArmorLv(0, 0, 6);  // armor 0 at the top: a 15% bonus while worn
    data_->setMercenaryArmorLv(0, 2, 1);
    openTab();
    const BigInt before = data_->getTotalMercenaryDps();
    eng::Node* w = openDetail(0);
    // Tapping a slot that is not owned still selects it, so the equip button then refers to armor
    // 3 and has to refuse.
    touch(centreOf(slot(w, 0, 3)));  // not owned: equip does nothing
    touch(centreOf(panelButton(w, 0, "ebtn")));
    EXPECT_EQ(data_->getMercenaryEquipArmorNo(0), 0);
    EXPECT_EQ(played("voice/se_v_ok.mp3"), 0);

    touch(centreOf(slot(w, 0, 2)));
    touch(centreOf(panelButton(w, 0, "ebtn")));
    EXPECT_EQ(data_->getMercenaryEquipArmorNo(0), 2);
    EXPECT_EQ(played("voice/se_v_ok.mp3"), 1);
    EXPECT_EQ(slot(w, 0, 0)->getChildByName("emark"), nullptr);
    EXPECT_NE(slot(w, 0, 2)->getChildByName("emark"), nullptr);
    // The tint tells three states apart: white is worn, dark is owned but not worn, and black, as
    // in a fresh book, is not collected.
    EXPECT_TRUE(sameColor(slotTint(w, 0, 0), growth::kDark));
    EXPECT_TRUE(sameColor(slotTint(w, 0, 2), eng::Color3B::white()));
    // The portrait's name carries the worn slot, 2 here, and has no "_m" because this armor is at
    // level 1.
    EXPECT_EQ(view()->getChildByTag(MU::kPortraitBase)->getName(), "h_00_2_s_0.png");
    auto* onField = layer()->getChildByTag<Mercenary>(tags::kMercenary);
    ASSERT_NE(onField, nullptr);
    EXPECT_EQ(onField->frameName("r", 0), "h_00_2_r_0.png");
    // The bonus of the upgraded armor 0 is gone from the totals.
    EXPECT_LT(data_->getTotalMercenaryDps(), before);
    EXPECT_EQ(text(game_->getChildByTag(tags::kMainStatus), MU::kStatusDpsTag),
              Utils::formatNumberK(data_->getTotalMercenaryDps()));

    // Wearing it again leaves the same state.
    touch(centreOf(panelButton(w, 0, "ebtn")));
    EXPECT_EQ(data_->getMercenaryEquipArmorNo(0), 2);
    EXPECT_NE(slot(w, 0, 2)->getChildByName("emark"), nullptr);
}

namespace {

// Leaves the help flag unset, so that opening a window for the first time asks for its story. The
// story hook is replaced by one that notes the file and returns no node, so nothing is played and
// the finish callback is not called.
class MercenaryArmorFirstTimeTest : public MercenaryArmorTest {
protected:
    bool helpSeen() const override { return false; }
    void SetUp() override {
        MercenaryArmorTest::SetUp();
        screenHooks().story = [this](const std::string& file, std::function<void()>) {
            stories_.push_back(file);
            return static_cast<eng::Node*>(nullptr);
        };
    }
    std::vector<std::string> stories_;
};

}  // namespace

TEST_F(MercenaryArmorFirstTimeTest, TheBookPausesTheTabsButtonsTheDetailWindowDoesNot) {
    for (int m = 0; m < 3; ++m)
        data_->setMercenaryLv(m, 1);
    MU* t = openTab();
    frames(2);
    openDetail(0);
    EXPECT_FALSE(data_->isShowHelp(help::kMercenaryDetail));
    EXPECT_EQ(stories_, std::vector<std::string>{story::helpFile(help::kMercenaryDetail)});
    ASSERT_NE(window(), nullptr) << "the window opens with the story";
    // The refresh counter keeps growing, so it is compared with its value just before the mark.
    // Here the detail window is open and the buttons still answer the mark.
    int before = t->getButtonRefreshCount();
    data_->reloadMercenaryLvupBtn();
    frames(2);
    EXPECT_GT(t->getButtonRefreshCount(), before);
    game_->getWindow()->removeFromParent();

    t->showBook();
    frames(30);
    EXPECT_EQ(stories_.size(), 1u) << "the help story is told once";
    before = t->getButtonRefreshCount();
    data_->reloadMercenaryLvupBtn();
    frames(2);
    // The same mark as before, but with the book open: no button is refreshed.
    EXPECT_EQ(t->getButtonRefreshCount(), before);
    // The book is closed as a player closes it, not just detached like the detail window above,
    // and after that the buttons follow the marks again.
    dynamic_cast<Modal*>(game_->getWindow())->closeByPlayer();
    frames(30);
    data_->reloadMercenaryLvupBtn();
    frames(2);
    EXPECT_GT(t->getButtonRefreshCount(), before);
}
