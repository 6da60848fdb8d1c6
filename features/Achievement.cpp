/*
 * Shows the trophies as a scrolling list and pays out their rewards. init builds the window, the
 * list, the rows and the header values in that order, because later steps look up nodes that
 * earlier ones added. Levels, progress and balance stay in DataManager, so a refresh reads them
 * again and replaces the changing parts of a row by tag. A claim changes and saves the model
 * first, then redraws its row and the header, and posts an event to which this window listens as
 * well.
 */
#include "features/Achievement.h"

#include "battle/Game.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/render/BitmapLabel.h"
#include "engine/render/Button.h"
#include "engine/render/Label.h"
#include "engine/render/ProgressTimer.h"
#include "engine/render/ScrollView.h"
#include "engine/render/Sprite.h"
#include "model/DataManager.h"
#include "model/GameEvents.h"
#include "support/text/TranslateManager.h"

namespace {

constexpr eng::Size kFrameSize{550, 700};
constexpr eng::Size kViewSize{500, 500};
constexpr float kInnerHeight = 2100;
// Row i sits at 2050 - 110 × i inside the 2100 high container, so the nineteenth row (i = 18)
// lands at 70, just above the bottom. Another trophy needs a larger kInnerHeight and kFirstRowY.
constexpr float kFirstRowY = 2050;
constexpr float kRowStep = 110;
constexpr int kRareArmor = DataManager::kMercenaryArmorNum - 1;  // the last armor is the rare one

}  // namespace

Achievement* Achievement::create() {
    return eng::makeAutoreleased<Achievement>();
}

std::string Achievement::rowName(int i) {
    return "bg_" + std::to_string(i);
}

// Levels outside 0 to kLevels are clamped before the table is read: -1 gives medal 0, 7 is read as
// level 5 and gives medal 4.
std::string Achievement::medalFrame(int level) {
    // Levels 1 and 2 share a medal.
    static constexpr int kMedal[kLevels + 1] = {0, 1, 1, 2, 3, 4};
    const int lv = level < 0 ? 0 : (level > kLevels ? kLevels : level);
    return "trophy_medal_" + std::to_string(kMedal[lv]) + ".png";
}

int Achievement::completionPercent(const DataManager& data) {
    int sum = 0;
    for (int i = 0; i < DataManager::kAchievementNum; ++i)
        sum += data.getAchievementLv(i);
    // Multiplying before the integer division keeps the fraction from being lost. With 95 levels
    // in all, 47 claimed give 4700 / 95 = 49 and 48 give 50, so the 48th claim is the one that
    // reaches kArmorPercent.
    return sum * 100 / (DataManager::kAchievementNum * kLevels);
}

bool Achievement::init() {
    if (!Modal::init()) return false;
    // Must be set before the show methods run, as they read the model through it without a check.
    data_ = DataManager::getInstance();
    eng::Director& director = eng::Director::instance();
    const eng::Size visible = director.getVisibleSize();
    const eng::Vec2 origin = director.getVisibleOrigin();
    cx_ = origin.x + visible.width / 2;
    cy_ = origin.y + visible.height / 2;
    createWindow(kFrameSize, {cx_, cy_}, true);
    showScrollView();
    showContents();
    showCompleteLabel();
    showDiamond();
    director.getEventDispatcher().addCustomListener(
        event::kReloadAchivement,
        [this](eng::CustomEvent&) {
            // claim() tests the same flag, so neither a refresh nor a payment happens while it is
            // false. The first fill in init calls showContents directly and does not depend on it.
            if (getCloseOkFlg()) showContents();
        },
        this);
    return true;
}

eng::ScrollView* Achievement::getScrollView() const {
    return getChildLayer()->getChildByTag<eng::ScrollView>(kScrollTag);
}

// Null when the list or the row does not exist yet. showContents takes that as the sign to create
// the row, and showBtnOrBar returns at once on it.
eng::Node* Achievement::getRow(int i) const {
    eng::ScrollView* view = getScrollView();
    return view != nullptr ? view->getInnerContainer()->getChildByName(rowName(i)) : nullptr;
}

void Achievement::showScrollView() {
    eng::ScrollView* view = eng::ScrollView::create(kViewSize);
    view->setBounceEnabled(true);
    view->setAnchorPoint({0.5f, 0.5f});
    view->setPosition(cx_, cy_ - 40);
    view->setInnerContainerSize({kViewSize.width, kInnerHeight});
    view->setScrollBarWidth(10);
    view->setScrollBarPositionFromCorner({10, 10});
    view->setScrollBarColor({255, 255, 255});
    view->setScrollBarOpacity(200);
    // Comes after the inner size is set, because the top position follows from the inner height.
    view->jumpToTop();
    getChildLayer()->addChild(view, kScrollTag, kScrollTag);

    eng::Label* title = TranslateManager::getInstance()->getTLabel("trophies_title", 30);
    title->setAnchorPoint({0, 0.5f});
    title->setPosition(cx_ - 238, cy_ + 290);
    getChildLayer()->addChild(title, kTitleTag, kTitleTag);
}

void Achievement::showContents() {
    TranslateManager* texts = TranslateManager::getInstance();
    eng::ScrollView* view = getScrollView();
    const std::vector<std::string> titles = texts->getTrophieTitles();
    // The index is both the place in the list and the trophy number passed to DataManager, so the
    // titles must come in the model's order and not outnumber its trophies.
    for (int i = 0; i < static_cast<int>(titles.size()); ++i) {
        eng::Node* row = getRow(i);
        // Background and title are made once and kept, which leaves the scroll position alone on a
        // refresh; the parts that change are replaced by showBtnOrBar below.
        if (row == nullptr) {
            row = eng::Sprite::createWithSpriteFrameName("trophy_bg.png");
            row->setName(rowName(i));
            row->setPosition(250, kFirstRowY - kRowStep * static_cast<float>(i));
            const eng::Size size = row->getContentSize();
            eng::Label* title = texts->getLabel(titles[static_cast<size_t>(i)], 16);
            title->setAnchorPoint({0, 0.5f});
            title->setPosition(size.width / 2 - 130, size.height / 2 + 20);
            row->addChild(title, 1);
            view->addChild(row, 1);
        }
        showBtnOrBar(row, i);
    }
    eng::Node* layer = getChildLayer();
    if (layer->getChildByName(kDetailName) == nullptr) {
        eng::Label* detail = texts->getTLabel("trophies_detail", 20);
        detail->setName(kDetailName);
        detail->setPosition(cx_ - 120, cy_ + 230);
        layer->addChild(detail, 1);
    }
}

void Achievement::showMedal(eng::Node* row, int i) {
    // Removed first, so that repeated refreshes do not stack medals under one tag.
    row->removeChildByTag(kMedalTag);
    eng::Sprite* medal =
        eng::Sprite::createWithSpriteFrameName(medalFrame(data_->getAchievementLv(i)));
    const eng::Size size = row->getContentSize();
    medal->setPosition(size.width / 2 - 180, size.height / 2);
    row->addChild(medal, 1, kMedalTag);
}

void Achievement::showBtnOrBar(eng::Node* row, int i) {
    if (row == nullptr) return;
    TranslateManager* texts = TranslateManager::getInstance();
    const int lv = data_->getAchievementLv(i);
    const eng::Size size = row->getContentSize();
    const float w = size.width, h = size.height;
    const float right = w / 2 + 147;
    // The reward button is left out of this sweep on purpose of the branches below: the completed
    // and unfinished states remove it, while a met goal keeps the one already there.
    for (int tag : {kRewardPlateTag, kRewardAmountTag, kBarBackTag, kBarTag, kProgressTag})
        row->removeChildByTag(tag);
    for (int k = 0; k < kLevels; ++k)
        row->removeChildByTag(kPointBase + k);

    showMedal(row, i);
    for (int k = 0; k < kLevels; ++k) {
        // Points below the level use frame 0, the rest frame 1: at level 2, points 0 and 1 are
        // reached and 2 to 4 are still open.
        eng::Sprite* point = eng::Sprite::createWithSpriteFrameName(k < lv ? "trophy_point_0.png"
                                                                           : "trophy_point_1.png");
        point->setPosition(w / 2 - 120 + 32 * static_cast<float>(k), h / 2 - 25);
        row->addChild(point, 1, kPointBase + k);
    }

    // A completed trophy reads no reward, goal or progress.
    const bool done = lv >= kLevels;
    eng::Sprite* plate = eng::Sprite::createWithSpriteFrameName("trophy_reward.png");
    plate->setPosition(right, h / 2 + 25);
    row->addChild(plate, 1, kRewardPlateTag);
    // The reward is asked from the model only below the last level; a completed trophy has no next
    // goal to ask about.
    eng::Label* amount = texts->getLabel(
        done ? std::string("---") : Utils::formatNumberK(data_->getAchievementReward(i)), 14);
    amount->setPosition(right, h / 2 + 25);
    row->addChild(amount, 2, kRewardAmountTag);

    if (done) {
        row->removeChildByTag(kRewardButtonTag);
        eng::Label* label = texts->getTLabel("achievievement", 20);
        label->setPosition(right, h / 2 - 22);
        // Shares its tag with the progress text, so the sweep at the top clears whichever of the
        // two the row had.
        row->addChild(label, 2, kProgressTag);
        return;
    }
    const double progress = data_->getAchivementPercent(i);
    if (progress < 100) {
        row->removeChildByTag(kRewardButtonTag);
        eng::Sprite* back = eng::Sprite::createWithSpriteFrameName("trophy_bar_0.png");
        back->setPosition(right, h / 2 - 25);
        row->addChild(back, 1, kBarBackTag);
        eng::ProgressTimer* bar =
            eng::ProgressTimer::create(eng::Sprite::createWithSpriteFrameName("trophy_bar_1.png"));
        bar->setType(eng::ProgressTimer::Type::Bar);
        bar->setMidpoint({0, 0});
        bar->setBarChangeRate({1, 0});
        bar->setPercentage(static_cast<float>(progress));
        bar->setPosition(right, h / 2 - 25);
        row->addChild(bar, 2, kBarTag);
        eng::Label* text =
            texts->getLabel(Utils::formatNumberK(data_->getAchievementValue(i)) + "/" +
                                Utils::formatNumberK(data_->getAchievementGoal(i)),
                            14);
        text->setPosition(right, h / 2 - 25);
        row->addChild(text, 3, kProgressTag);
        return;
    }
    // An existing button still fits after the level has moved on, because its handler holds only
    // the trophy number and claim() reads the level when pressed.
    if (row->getChildByTag(kRewardButtonTag) == nullptr) {
        eng::Button* button = eng::Button::create("trophy_button.png");
        button->setPosition(right, h / 2 - 25);
        button->addTouchEventListener([this, i](eng::Button*, eng::Button::TouchEvent e) {
            if (e == eng::Button::TouchEvent::Ended) claim(i);
        });
        row->addChild(button, kRewardButtonTag, kRewardButtonTag);
    }
}

void Achievement::claim(int i) {
    if (!getCloseOkFlg()) return;
    // The button may outlive its goal (a refresh is due): check the level and progress again.
    const int lv = data_->getAchievementLv(i);
    if (lv >= kLevels || data_->getAchivementPercent(i) < 100) {
        showBtnOrBar(getRow(i), i);
        return;
    }
    // Read before the level is raised, so that the amount belongs to the goal just met and not to
    // the next one.
    const int reward = data_->getAchievementReward(i);
    data_->setDiamond(data_->getDiamond() + reward);
    data_->setAchievementLv(i, lv + 1);
    // Saved once both the diamonds and the level are changed, so this save holds the payment
    // together with the step that uses it up.
    data_->save();
    showCompleteLabel();
    showBtnOrBar(getRow(i), i);
    showDiamond();
    if (Game* game = Game::running()) game->animationDiamond();
    postGameEvent(event::kReloadAchivement);
}

void Achievement::showCompleteLabel() {
    const int percent = completionPercent(*data_);
    // init comes through here too, so a player already at 50 percent gets the armor on opening the
    // window, not just after a claim. The ownership test keeps later refreshes from granting it
    // again.
    if (percent >= kArmorPercent && !data_->hasMercenaryArmor(kArmorMercenary, kRareArmor)) {
        data_->newRareMercenaryArmor(kArmorMercenary);
        data_->save();
    }
    const std::string text = TranslateManager::getInstance()->getString("complete") + ":" +
                             std::to_string(percent) + "%";
    eng::Node* layer = getChildLayer();
    if (auto* label = layer->getChildByTag<eng::Label>(kCompleteTag)) {
        label->setString(text);
        return;
    }
    eng::Label* label = TranslateManager::getInstance()->getLabel(text, 20);
    label->setAnchorPoint({1, 0.5f});
    label->setPosition(cx_ + 240, cy_ + 230);
    layer->addChild(label, 1, kCompleteTag);
}

void Achievement::showDiamond() {
    eng::Node* layer = getChildLayer();
    // Gem and balance are children of the plate, so removing the plate clears the whole display
    // before it is rebuilt.
    layer->removeChildByTag(kDiamondTag);
    eng::Sprite* plate = eng::Sprite::createWithSpriteFrameName("window_cost_bg.png");
    plate->setAnchorPoint({1, 0.5f});
    plate->setPosition(cx_ + 263, cy_ + 297);
    eng::Sprite* gem = eng::Sprite::createWithSpriteFrameName("tab_main_button_d.png");
    gem->setPosition(30, 35);
    plate->addChild(gem, 1);
    const eng::Size size = plate->getContentSize();
    auto* balance = eng::BitmapLabel::create(Utils::formatNumberK(data_->getDiamond()),
                                             "fonts/sf-intellivised.fnt");
    balance->setScale(0.5f);
    balance->setAnchorPoint({1, 0.5f});
    balance->setPosition(size.width - 70, size.height / 2 + 5);
    plate->addChild(balance, 2);
    layer->addChild(plate, kDiamondTag, kDiamondTag);
}
