// The shop on a battle scene: the diamond rows and what they buy, the crystals without a
// reset, the automatic-tap video with its ten-minute wait, the free-diamond video with its
// three-minute wait and its message, and the edition's answers.

#include <gtest/gtest.h>

#include "GrowthSceneFixture.h"
#include "engine/render/Label.h"
#include "engine/render/Menu.h"
#include "engine/render/MenuItem.h"
#include "engine/render/ScrollView.h"
#include "growth/PlayerUpgrade.h"
#include "growth/Relic.h"
#include "growth/Shop.h"
#include "support/Modal.h"

namespace {

// Colour of a row's button that can't be used, either for lack of diamonds or during the wait for
// a video.
const eng::Color3B kGrey{146, 146, 146};
const eng::Color3B kActive{255, 132, 132};

// Shared helpers for the shop tests. Two kinds of time are in play: the clock that the waits for
// the videos follow, moved by advance(), and the frame time that windows and delayed messages
// follow, moved by seconds().
class ShopTest : public GrowthSceneTest {
protected:
    Shop* shop() const { return game_->getChildByTag<Shop>(tags::kShop); }
    eng::ScrollView* view() const {
        return shop()->getChildByTag<eng::ScrollView>(Shop::kScrollTag);
    }
    // i is one of the shop's item constants, such as kCoinBag, and the matching row uses the same
    // number.
    eng::Node* button(int i) const { return view()->getChildByTag(Shop::kBtnBase + i); }
    eng::Node* row(int i) const { return view()->getChildByTag(Shop::kRowBase + i); }
    static std::string text(const eng::Node* parent, int tag) {
        auto* label = parent != nullptr ? parent->getChildByTag<eng::Label>(tag) : nullptr;
        return label != nullptr ? label->getString() : "<none>";
    }
    static std::string tr(const std::string& key) {
        return TranslateManager::getInstance()->getString(key);
    }
    Modal* modal() const { return game_->getChildByTag<Modal>(tags::kModal); }
    // Returns null when the menu is absent, so tests assert on it before use.
    eng::MenuItem* movieItem() const {
        auto* menu = shop()->getChildByTag(Shop::kMovieMenuTag);
        return menu != nullptr ? menu->getChildByName<eng::MenuItem>(Shop::kMovieItemName)
                               : nullptr;
    }
    // Reads the countdown from the item's disabled face, the one shown during the wait. The item
    // must exist, as its cast isn't checked.
    std::string movieLabel() const {
        auto* item = dynamic_cast<eng::SpriteMenuItem*>(movieItem());
        auto* label = item->getDisabledImage()->getChildByName<eng::Label>(Shop::kMovieLabelName);
        return label != nullptr ? label->getString() : "<none>";
    }
    void open() {
        if (!game_->isVisibleShop()) game_->toggleShop();
        frames(1);
    }
    // Jumps the clock without playing the frames in between, then runs a single frame so that the
    // countdowns are redrawn.
    void advance(int seconds) {
        clock_->advance(seconds);
        frames(1);
    }
};

// 100 is the exact price of the bag, so it must be affordable, while the crystals at 400 must not
// be.
TEST_F(ShopTest, ExactlyAHundredDiamondsBuyTheCoinBagAndGreyBothDiamondRows) {
    data_->setDiamond(100);
    start();
    open();
    EXPECT_EQ(button(Shop::kCoinBag)->getColor(), kActive);
    EXPECT_EQ(button(Shop::kCrystals)->getColor(), kGrey);
    // The bag is worth ten times the total enemy coin, and is worked out before the purchase as
    // the expected gain.
    const BigInt bag = data_->getTotalEnemyCoin() * 10;
    EXPECT_EQ(text(row(Shop::kCoinBag), Shop::kDetailTag),
              Utils::format(tr("shop_item_description_0"), Utils::formatNumberK(bag)));
    EXPECT_EQ(text(button(Shop::kCoinBag), Shop::kPriceTag), "100");
    const BigInt coins = data_->getCoin();
    touch(centreOf(button(Shop::kCoinBag)));
    EXPECT_EQ(data_->getDiamond(), 0);
    EXPECT_EQ(data_->getCoin(), coins + bag);
    EXPECT_EQ(text(shop(), Shop::kDiamondTag), "0");
    // The balance label changes with the purchase itself, but the colours are checked after a
    // frame has run.
    frames(1);
    EXPECT_EQ(button(Shop::kCoinBag)->getColor(), kGrey);
    EXPECT_EQ(button(Shop::kCrystals)->getColor(), kGrey);
    // A second tap with no diamonds left must neither add coins nor take the balance below zero.
    touch(centreOf(button(Shop::kCoinBag)));
    EXPECT_EQ(data_->getCoin(), coins + bag);
    // The purchase is in the save.
    eng::Director::instance().reset();
    DataManager::restartInstanceForTests();
    EXPECT_EQ(DataManager::getInstance()->getDiamond(), 0);
    EXPECT_EQ(DataManager::getInstance()->getCoin(), coins + bag);
}

// The shop's crystal row and the prestige window have to agree on the amount, so the expected
// value is read from the window and not worked out again here.
TEST_F(ShopTest, CrystalsWithoutAResetPayWhatThePrestigeWindowShows) {
    data_->setArea(70);
    data_->setPlayerLv(1500);
    data_->setMercenaryLv(0, 900);
    data_->setCrystalSeed(4);
    data_->setCrystal(2);
    data_->setDiamond(450);
    data_->setRelicLv(0, 1);
    start();
    open();
    // The window's three crystal boxes.
    game_->getChildByTag<PlayerUpgrade>(tags::kHeroTab)->prestige();
    int boxes = 0;
    // The row pays the sum of the three boxes, which are found by their numbered names.
    for (int b = 0; b < 3; ++b) {
        eng::Node* box = modal()->getChildLayer()->getChildByName(
            Utils::format(PlayerUpgrade::kPrestigeBoxName, b));
        boxes += std::stoi(box->getChildByName<eng::Label>("value")->getString());
    }
    // The window has to go before the purchase, because the armor's announcement needs the window
    // slot.
    modal()->removeFromParent();
    EXPECT_EQ(text(row(Shop::kCrystals), Shop::kDetailTag),
              Utils::format(tr("shop_item_description_2"), std::to_string(boxes)));
    touch(centreOf(button(Shop::kCrystals)));
    EXPECT_EQ(data_->getCrystal(), 2 + boxes);
    // 450 less the price of 400.
    EXPECT_EQ(data_->getDiamond(), 50);
    // Area, seeds and mercenary level stay as set, which is what sets this purchase apart from a
    // prestige.
    EXPECT_EQ(data_->getArea(), 70);
    EXPECT_EQ(data_->getCrystalSeed(), 4);
    EXPECT_EQ(data_->getMercenaryLv(0), 900);
    // The purchase also grants armor 1 to mercenary 0.
    EXPECT_EQ(data_->getMercenaryArmorLv(0, 1), 1);
    // The relic tab shows the new balance without being opened first.
    EXPECT_EQ(text(game_->getChildByTag(tags::kRelicTab), Relic::kCrystalTag),
              std::to_string(2 + boxes));
    EXPECT_NE(game_->getWindow(), nullptr);  // the armor's announcement
}

TEST_F(ShopTest, TheAutoTapVideoGreysTheRowForTenMinutesEvenWhenNotWatched) {
    start();
    open();
    EXPECT_EQ(text(button(Shop::kAutoTap), Shop::kPriceTag), tr(Shop::kWatchLabelKey));
    EXPECT_EQ(button(Shop::kAutoTap)->getColor(), kActive);
    touch(centreOf(button(Shop::kAutoTap)));
    EXPECT_EQ(edition_->requests, std::vector<std::string>{"KivADOKAuto video"});
    frames(1);
    // No answer has been posted yet: the wait starts with the request, not with the reward.
    EXPECT_EQ(button(Shop::kAutoTap)->getColor(), kGrey);
    EXPECT_EQ(text(button(Shop::kAutoTap), Shop::kPriceTag), "0:10:00");
    touch(centreOf(button(Shop::kAutoTap)));
    // The count stays at one, so a tap during the wait asks for no further video.
    EXPECT_EQ(edition_->requests.size(), 1u);
    // No answer comes; the wait runs on, hidden or shown.
    game_->toggleShop();
    // 600 - 599 leaves one second; the next second brings back the watch label and the active
    // colour.
    advance(599);
    EXPECT_EQ(text(button(Shop::kAutoTap), Shop::kPriceTag), "0:00:01");
    advance(1);
    EXPECT_EQ(text(button(Shop::kAutoTap), Shop::kPriceTag), tr(Shop::kWatchLabelKey));
    EXPECT_EQ(button(Shop::kAutoTap)->getColor(), kActive);
    // Waiting alone earns nothing; the automatic tap starts when the event below arrives.
    EXPECT_EQ(data_->getAutoTapTime(), 0);

    post(event::kKivADOKAuto);
    EXPECT_EQ(data_->getAutoTapTime(), Shop::kAutoTapSeconds);
}

TEST_F(ShopTest, AFreeDiamondVideoPaysSixStartsThreeMinutesAndTellsASecondLater) {
    data_->setDiamond(10);
    start();
    open();
    ASSERT_NE(movieItem(), nullptr);
    EXPECT_TRUE(movieItem()->isEnabled());
    // The button's "new" badge is the bridge's to show, with the shop tab's.
    auto* normal = dynamic_cast<eng::SpriteMenuItem*>(movieItem())->getNormalImage();
    ASSERT_NE(edition_->movieBadge, nullptr);
    EXPECT_EQ(edition_->movieBadge, normal->getChildByName(Shop::kBadgeName));
    EXPECT_EQ(edition_->newVisible, 1);
    movieItem()->activate();
    ASSERT_NE(modal(), nullptr);
    auto* answers = modal()->getChildLayer()->getChildByName("answers");
    // Item 1 of the answers is the one that starts the video.
    dynamic_cast<eng::MenuItem*>(answers->getChildren().at(1))->activate();  // watch
    EXPECT_EQ(edition_->requests, std::vector<std::string>{"KivADOKShopZS video"});
    // Gives the question time to close, so that a window seen later can only be the message.
    seconds(0.5f);
    EXPECT_EQ(modal(), nullptr);

    post(event::kKivADOKShopZS);
    // Paid in the handler of the event, 10 + 6, before any frame runs.
    EXPECT_EQ(data_->getDiamond(), 16);
    frames(1);
    EXPECT_FALSE(movieItem()->isEnabled());
    EXPECT_EQ(movieLabel(), "03:00");
    EXPECT_EQ(edition_->newVisible, 0);
    // The message is held back for a second, so no window is expected yet even though the diamonds
    // are in.
    EXPECT_EQ(modal(), nullptr);
    seconds(1.1f);
    EXPECT_NE(modal(), nullptr);
    EXPECT_EQ(text(shop(), Shop::kDiamondTag), "16");
    // Taps during the wait open nothing.
    modal()->removeFromParent();
    movieItem()->activate();
    EXPECT_EQ(modal(), nullptr);
    // The 1.1 seconds of frames above don't count towards the wait, which follows the clock: 180 -
    // 179 leaves 1.
    advance(179);
    EXPECT_EQ(movieLabel(), "00:01");
    EXPECT_EQ(edition_->newVisible, 0);
    advance(1);
    EXPECT_TRUE(movieItem()->isEnabled());
    EXPECT_EQ(edition_->newVisible, 1);
    // Paid and saved at once.
    eng::Director::instance().reset();
    DataManager::restartInstanceForTests();
    EXPECT_EQ(DataManager::getInstance()->getDiamond(), 16);
}

TEST_F(ShopTest, NoShopWindowOpensOverAnotherButTheDiamondsArePaid) {
    data_->setDiamond(10);
    start();
    open();
    Modal* other = Modal::create();
    other->createWindow({300, 200}, true);
    // The tag is what marks the window slot as taken, so a plain window with kModal is enough to
    // block the shop's own.
    game_->addChild(other, tags::kModal, tags::kModal);
    movieItem()->activate();
    EXPECT_EQ(modal(), other);
    EXPECT_EQ(other->getChildLayer()->getChildByName("answers"), nullptr);

    post(event::kKivADOKShopZS);
    // Longer than the one-second delay of the message, so a message that was going to open would
    // be here by now.
    seconds(1.5f);
    EXPECT_EQ(data_->getDiamond(), 16);
    EXPECT_EQ(text(shop(), Shop::kDiamondTag), "16");
    EXPECT_EQ(modal(), other);
    int windows = 0;
    // A lookup by tag returns just one match and would hide a second window behind the first, so
    // the children are counted.
    for (eng::Node* child : game_->getChildren())
        windows += child->getTag() == tags::kModal ? 1 : 0;
    EXPECT_EQ(windows, 1);
}

TEST_F(ShopTest, TheListenersGoWithTheTab) {
    start();
    data_->setCrystalSeed(20);
    data_->setCrystal(0);
    post(event::kKivADOKSJ);
    EXPECT_EQ(data_->getCrystal(), 3);  // a tenth of 20, plus 1
    EXPECT_EQ(text(game_->getChildByTag(tags::kRelicTab), Relic::kCrystalTag), "3");
    // If the listeners outlived the shop, the two events below would pay 3 more crystals and 6
    // diamonds, or run on a destroyed node.
    shop()->removeFromParent();
    post(event::kKivADOKSJ);
    post(event::kKivADOKShopZS);
    EXPECT_EQ(data_->getCrystal(), 3);
    EXPECT_EQ(data_->getDiamond(), 0);
}

}  // namespace
