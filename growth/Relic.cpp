/*
 * Draws the relic tab from the shared record: a list of open relics with level-up buttons, a
 * header, the crystal balances, and a lottery window that opens further relics. A purchase changes
 * the record first, then saves it, then redraws the parts that depend on it, so the widgets hold
 * no amounts of their own. Nodes are found again by tag or name, which lets a redraw replace or
 * reuse the old one. The list must exist before its row buttons can be drawn, and a lottery draw
 * is paid for before gachaResult() carries it out.
 */
#include "growth/Relic.h"

#include <algorithm>
#include <vector>

#include "battle/Game.h"
#include "battle/Tags.h"
#include "battle/UI.h"
#include "engine/core/Actions.h"
#include "engine/render/BitmapLabel.h"
#include "engine/render/Label.h"
#include "engine/render/Menu.h"
#include "engine/render/MenuItem.h"
#include "engine/render/NineSliceSprite.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ScrollView.h"
#include "engine/render/Sprite.h"
#include "growth/GrowthKit.h"
#include "growth/WindowParts.h"
#include "model/DataManager.h"
#include "support/CButton.h"
#include "support/Modal.h"
#include "support/text/TranslateManager.h"

namespace {

constexpr float kCw = 580;
// Visible height of the list, and also the least height of its content.
constexpr float kViewH = 350;
// The unit number that means "as many levels as the computed step holds" and not a literal
// thousand; showLvUpBtn() compares against it.
constexpr int kMaxStep = 1000;
constexpr float kActiveZoom = 0.05f;
constexpr int kWindowZ = 1;
constexpr const char* kFont = "fonts/sf-intellivised.fnt";
constexpr eng::Color3B kPriceFlash{255, 0, 0};
constexpr eng::Color3B kResultPanel{51, 51, 51};

TranslateManager* texts() {
    return TranslateManager::getInstance();
}
std::string str(const std::string& key) {
    return texts()->getString(key);
}

}  // namespace

Relic* Relic::create() {
    return eng::makeAutoreleased<Relic>();
}

bool Relic::init() {
    // Comes first because everything drawn below is placed from cx_ and cy_.
    if (!growth::initTabLayer(*this, visibleSize_, origin_, cx_, cy_)) return false;
    // Must be set before showScrollView(), which reads the open relics from it at once.
    data_ = DataManager::getInstance();
    showScrollView();
    showCloseBtn();
    showHeaderBtn();
    showCrystalNum(true);
    return true;
}

Game* Relic::game() const {
    return growth::gameOf(this);
}

// Looked up on each call because redrawScrollView() replaces the view, so a pointer kept across a
// redraw would go stale. Null until the list is first built.
eng::ScrollView* Relic::scroll() const {
    return getChildByTag<eng::ScrollView>(kScrollTag);
}

// Each row takes 100 and 50 is spare, but the content is never lower than the view: 2 rows need
// 250 and get 350, 4 rows get 450.
float Relic::getInnerContainerHeight(int n) {
    return std::max(kViewH, 100.0f * static_cast<float>(n) + 50.0f);
}

// --- The list ----------------------------------------------------------------------------

void Relic::showScrollView() {
    eng::Sprite* bg = eng::Sprite::create("window/tab_bg.png");
    bg->setPosition(cx_, cy_ - 200);
    addChild(bg, 0);
    eng::Sprite* header = eng::Sprite::createWithSpriteFrameName("tab_header_bg.png");
    header->setPosition(cx_, cy_ + 15);
    addChild(header, kHeaderBgTag, kHeaderBgTag);
    redrawScrollView();
}

// Rebuilds the whole list, needed when a relic has been opened or the level-up unit has changed.
// The new view starts at the top, so the scroll position is lost; redrawLvUpBtn() keeps it.
void Relic::redrawScrollView() {
    removeChildByTag(kScrollTag);
    eng::ScrollView* view = eng::ScrollView::create({kCw, kViewH});
    view->setBounceEnabled(true);
    view->setAnchorPoint({0.5f, 0.5f});
    view->setPosition(cx_, cy_ - 190);
    view->setScrollBarWidth(5);
    view->setScrollBarPositionFromCorner({5, 5});
    view->setScrollBarColor({255, 255, 255});
    view->setScrollBarOpacity(200);
    const std::vector<int> open = data_->getOpenRelic();
    const float height = getInnerContainerHeight(static_cast<int>(open.size()));
    view->setInnerContainerSize({kCw, height});
    view->jumpToTop();
    // Attached before the rows are made, since showLine() finds the view through scroll() and
    // would return without drawing.
    addChild(view, kScrollTag, kScrollTag);
    for (size_t k = 0; k < open.size(); ++k)
        showLine(static_cast<int>(k), open[k], height);
}

// The row is the place in the list and decides tags and height; r is the relic's own number and
// decides picture, texts and level. The two differ as soon as the open relics have gaps, so they
// must not be swapped.
void Relic::showLine(int row, int r, float height) {
    eng::ScrollView* view = scroll();
    if (view == nullptr) return;
    view->removeChildByTag(kRowBase + row);
    eng::Sprite* bg = eng::Sprite::createWithSpriteFrameName("tab_chara_bg.png");
    // Centre of the row, counted down from the top of the content: with a height of 450, row 0
    // lies at 402 and row 1 at 302.
    bg->setPosition(290, height - 48 - 100.0f * static_cast<float>(row));
    view->addChild(bg, 0, kRowBase + row);
    const eng::Size size = bg->getContentSize();
    eng::Sprite* icon =
        eng::Sprite::createWithSpriteFrameName(growth::frameName("relic_icon_%02d.png", r));
    icon->setScale(0.8f);
    icon->setPosition(70, size.height / 2);
    bg->addChild(icon, 1);
    eng::Label* name = growth::textLabel(texts()->getRelicName(r), 16, {123, 82}, {0, 0.5f});
    name->setColor(growth::kNameColor);
    bg->addChild(name, 1);
    // Last, because showLvUpBtn() looks up the background by its tag and takes its height from it.
    showLvUpBtn(row, r);
}

// --- Steps and costs ---------------------------------------------------------------------

RelicStep Relic::stepFor(int lv, int costFactor, int maxLv, int crystals, int step) {
    return purchase::relicStepFor(lv, costFactor, maxLv, crystals, step);
}

// The level count and the cost come out of one computation, so the amount promised on a button and
// its price belong together.
RelicStep Relic::stepOf(int r) const {
    return purchase::relicStep(*data_, r);
}

int Relic::getMaxUpLv(int r) const {
    return stepOf(r).levels;
}

long long Relic::getCost(int r) const {
    return stepOf(r).cost;
}

// The balance is widened to long long for the comparison, so a cost beyond the range of int still
// compares correctly.
bool Relic::hasLvUpCost(int r) const {
    return data_->getCrystal() >= getCost(r);
}

// --- Row buttons -------------------------------------------------------------------------

void Relic::showLvUpBtn(int row, int r) {
    eng::ScrollView* view = scroll();
    eng::Node* bg = view != nullptr ? view->getChildByTag(kRowBase + row) : nullptr;
    if (bg == nullptr) return;
    const int lv = data_->getRelicLv(r);
    const int maxLv = texts()->getRelicMaxLv(r);
    // A level above the maximum counts as the top too.
    const bool top = lv >= maxLv;
    const RelicStep step = stepOf(r);

    view->removeChildByTag(kBtnBase + row);
    CButton* button = CButton::create();
    button->loadTextureNormal("tab_main_button.png");
    // The button is a child of the view, not of the row, so it takes the row's height in the
    // view's coordinates.
    button->setPosition(485, bg->getPosition().y);
    // At the top level the button is inactive whatever the balance; below it, 50 crystals against
    // a cost of 60 make it inactive and 60 are enough.
    const bool active = !top && data_->getCrystal() >= step.cost;
    button->setColor(active ? growth::kLevelUpColor : growth::kInactiveColor);
    // An inactive button only loses its colour and zoom. It still receives taps, so tapLvUpBtn()
    // has to check the purchase itself.
    button->setZoomScale(active ? kActiveZoom : 0);
    button->addTouchEventListener([this, row, r](eng::Button*, eng::Button::TouchEvent e) {
        if (e == eng::Button::TouchEvent::Ended) tapLvUpBtn(row, r);
    });
    const eng::Size size = button->getContentSize();
    eng::Sprite* plate = eng::Sprite::createWithSpriteFrameName("tab_main_button_number.png");
    plate->setPosition(size.width / 2, size.height / 2);
    button->addChild(plate, 0, kPlateTag);
    eng::Sprite* crystal = eng::Sprite::createWithSpriteFrameName("tab_main_button_s.png");
    crystal->setPosition(25, 76);
    button->addChild(crystal, 1, kCrystalBtnIconTag);
    view->addChild(button, 1, kBtnBase + row);

    const eng::Size rowSize = bg->getContentSize();
    eng::Label* level = growth::labelOn(bg, kLvTag, 16, false);
    level->setAnchorPoint({1, 0.5f});
    level->setPosition(rowSize.width / 2 + 100, rowSize.height / 2 + 32);
    level->setString(top ? std::string("Lv.Max") : Utils::format("Lv.%d", lv));
    eng::Label* detail = growth::labelOn(bg, kDetailTag, 16, false);
    detail->setAnchorPoint({0, 0.5f});
    detail->setPosition(123, 42);
    detail->setWidth(growth::kRowDetailWidth);
    detail->setString(texts()->getRelicDetail(r, lv));

    // Both stay empty at the top level, where there is no next step to describe.
    std::string second;
    std::string caption;
    if (!top) {
        const int n = DataManager::getUnitNum(data_->getUnitRelic());
        // With an amount of 2 per level, a unit of 10 shows 20. If the unit is kMaxStep and the
        // step holds 7 levels, it shows 14 and the caption gains "x7".
        const int m = n == kMaxStep ? step.levels : n;
        // The format string comes from the relic's unit text, so its placeholder must fit the type
        // of this product.
        second = Utils::format(texts()->getRelicUnit(r), texts()->getRelicUpnum(r) * m);
        caption = str("lvup");
        if (n == kMaxStep) caption += "x" + std::to_string(step.levels);
    }
    eng::Label* secondLabel = growth::labelOn(button, kSecondTag, 16, true);
    secondLabel->setPosition(size.width / 2, 23);
    secondLabel->setString(second);
    eng::Label* captionLabel = growth::labelOn(button, kCaptionTag, 20, true);
    captionLabel->setPosition(size.width / 2, 42);
    captionLabel->setString(caption);
    eng::Label* cost = growth::labelOn(button, kCostTag, 20, true);
    cost->setAnchorPoint({1, 0});
    cost->setPosition(160, 64);
    cost->setString(top ? std::string("---") : Utils::formatNumberK(BigInt(step.cost)));
}

// Walks the open relics in the order used by redrawScrollView(), so row k means the same relic as
// long as the list is current. A relic opened since then needs redrawScrollView(), as it has no
// row yet.
void Relic::redrawLvUpBtn() {
    const std::vector<int> open = data_->getOpenRelic();
    for (size_t k = 0; k < open.size(); ++k)
        showLvUpBtn(static_cast<int>(k), open[k]);
}

void Relic::tapLvUpBtn(int row, int r) {
    // Checked before the sound and the payment, so a tap on an inactive button changes nothing.
    if (!purchase::canLevelRelic(*data_, r)) return;
    growth::playSE("se/lvup.mp3");
    purchase::levelRelic(*data_, r);
    data_->save();
    showLvUpBtn(row, r);
    // Redraws the buttons of all open relics, not just this one: the lower balance can put other
    // levels out of reach.
    showCrystalNum(true);
}

// --- Balances ----------------------------------------------------------------------------

void Relic::showCrystalNum(bool redrawButtons) {
    const float y = cy_ + 70;
    // Creates the label on first use and afterwards only changes its text, so repeated calls add
    // no nodes. The tag serves as the drawing order too.
    auto figure = [&](int tag, int value) {
        auto* label = getChildByTag<eng::Label>(tag);
        if (label == nullptr) {
            label = texts()->getLabel("", 18);
            label->setAnchorPoint({1, 0.5f});
            addChild(label, tag, tag);
        }
        label->setString(Utils::formatNumberK(BigInt(value)));
        return label;
    };
    auto icon = [&](int tag, const char* frame) {
        eng::Node* node = getChildByTag(tag);
        if (node == nullptr) {
            node = eng::Sprite::createWithSpriteFrameName(frame);
            addChild(node, tag, tag);
        }
        return node;
    };
    eng::Label* crystals = figure(kCrystalTag, data_->getCrystal());
    crystals->setPosition(cx_ + 240, y);
    // Measured after the new text is set; the old width would misplace the other three nodes.
    const float crystalW = crystals->getContentSize().width;
    icon(kCrystalIconTag, "tab_main_button_s.png")->setPosition(cx_ + 230 - crystalW, y);
    eng::Label* seeds = figure(kSeedTag, data_->getCrystalSeed());
    seeds->setPosition(cx_ + 210 - crystalW, y);
    const float seedW = seeds->getContentSize().width;
    icon(kSeedIconTag, "tab_main_button_s0.png")->setPosition(cx_ + 195 - crystalW - seedW, y);
    if (redrawButtons) redrawLvUpBtn();
}

// --- Header ------------------------------------------------------------------------------

void Relic::showHeaderBtn() {
    showHelpBtn();
    showUnitBtn();
    showBuyRelicBtn();
}

void Relic::showHelpBtn() {
    removeChildByTag(kHelpBtnTag);
    auto* item = eng::SpriteMenuItem::createWithFrames("relic_help.png", "relic_help.png", "",
                                                       [this](eng::MenuItem*) {
                                                           growth::playSE("se/btn.mp3");
                                                           showHelp();
                                                       });
    item->setPosition(cx_ - 190, cy_ + 20);
    eng::Menu* menu = eng::Menu::create({item});
    menu->setPosition(0, 0);
    addChild(menu, kHelpBtnTag, kHelpBtnTag);
}

// Built anew after each choice because the unit's name is part of the button's picture.
void Relic::showUnitBtn() {
    removeChildByTag(kUnitBtnTag);
    const std::vector<growth::HeaderLine> lines = {
        {DataManager::getUnitString(data_->getUnitRelic()), 20, 24}, {str("lvup_unit"), 12, 42}};
    auto* item = eng::SpriteMenuItem::create(growth::headerPicture(lines, false),
                                             growth::headerPicture(lines, true), nullptr,
                                             [this](eng::MenuItem*) {
                                                 growth::playSE("se/btn.mp3");
                                                 toggleUnitBtn();
                                             });
    item->setPosition(cx_, cy_ + 20);
    eng::Menu* menu = eng::Menu::create({item});
    menu->setPosition(0, 0);
    addChild(menu, kUnitBtnTag, kUnitBtnTag);
}

void Relic::toggleUnitBtn() {
    // The popup's presence is the only record of whether it is open, so the same call opens and
    // closes it.
    if (getChildByTag(kUnitPopupTag) != nullptr) {
        removeChildByTag(kUnitPopupTag);
        return;
    }
    eng::Sprite* popup = eng::Sprite::createWithSpriteFrameName("tab_unit_bg.png");
    popup->setAnchorPoint({0.5f, 1});
    popup->setPosition(cx_, cy_ - 10);
    // Starts flat and grows to full height; with the anchor on its upper edge it unfolds downwards
    // from the header.
    popup->setScale(1, 0);
    popup->runAction(eng::ScaleTo::create(0.2f, 1, 1));
    const eng::Size size = popup->getContentSize();
    std::vector<eng::MenuItem*> items;
    // The index is the unit value stored in the record. The four items stand at -195, -65, 65 and
    // 195 from the middle, so a fifth would need new spacing.
    for (int i = 0; i < 4; ++i) {
        const char* frame = i == data_->getUnitRelic() ? "tab_unit_1.png" : "tab_unit_0.png";
        eng::Sprite* image = eng::Sprite::createWithSpriteFrameName(frame);
        const eng::Size s = image->getContentSize();
        image->addChild(
            growth::textLabel(DataManager::getUnitString(i), 20, {s.width / 2, s.height / 2}));
        auto* item =
            eng::SpriteMenuItem::create(image, nullptr, nullptr, [this, i](eng::MenuItem*) {
                growth::playSE("se/btn.mp3");
                // Stored first, since the header button and the list both read it when redrawn.
                // The popup is still open here, so toggleUnitBtn() closes it.
                data_->setUnitRelic(i);
                showUnitBtn();
                toggleUnitBtn();
                redrawScrollView();
            });
        item->setPosition(size.width / 2 - 195 + 130.0f * static_cast<float>(i),
                          size.height / 2 - 8);
        items.push_back(item);
    }
    eng::Menu* menu = eng::Menu::createWithItems(items);
    menu->setPosition(0, 0);
    popup->addChild(menu);
    addChild(popup, kUnitPopupTag, kUnitPopupTag);
}

void Relic::showBuyRelicBtn() {
    removeChildByTag(kGachaBtnTag);
    const std::vector<growth::HeaderLine> lines = {{str("get_relic"), 20, 32}};
    auto* item = eng::SpriteMenuItem::create(growth::headerPicture(lines, false),
                                             growth::headerPicture(lines, true), nullptr,
                                             [this](eng::MenuItem*) {
                                                 growth::playSE("se/btn.mp3");
                                                 gacha();
                                             });
    item->setPosition(cx_ + 190, cy_ + 20);
    eng::Menu* menu = eng::Menu::create({item});
    menu->setPosition(0, 0);
    addChild(menu, kGachaBtnTag, kGachaBtnTag);
}

void Relic::showCloseBtn() {
    removeChildByTag(kCloseBtnTag);
    // The item has a size but no picture of its own: it only supplies a touch area.
    auto* item = eng::MenuItem::create({60, 50}, [this](eng::MenuItem*) {
        growth::playSE("se/maintab.mp3");
        Game* g = game();
        if (g == nullptr) return;
        if (UI* ui = g->getUI()) ui->showRelicBtn(true);
        g->toggleRelic();
    });
    item->setAnchorPoint({0, 0.5f});
    item->setPosition(cx_ + 230, cy_ + 75);
    eng::Menu* menu = eng::Menu::create({item});
    menu->setPosition(0, 0);
    addChild(menu, kCloseBtnTag, kCloseBtnTag);
}

void Relic::showHelp() {
    Game* g = game();
    // Gives way to a window that is already open, as gacha() does, so two never share the modal
    // tag.
    if (g == nullptr || g->getWindow() != nullptr) return;
    Modal* modal = Modal::create();
    modal->createWindow({500, 630}, true);
    eng::Node* layer = modal->getChildLayer();
    // One text of the help window; x and y are offsets from the centre of the layer, and body
    // marks wrapped text.
    struct Line {
        const char* key;
        int size;
        float x, y;
        bool body;
    };
    const Line lines[] = {
        {"relic_help_title", 30, -220, 235, false},     {"what_is_relic", 26, -220, 170, false},
        {"relic_description", 16, -200, 160, true},     {"what_is_crystal", 26, -220, 40, false},
        {"crystal_description", 16, -200, 25, true},    {"what_is_prestige", 26, -220, -135, false},
        {"prestige_description", 16, -200, -150, true},
    };
    // Headings stand on their point (the title clear of the window's header line), bodies
    // hang from theirs, as on the mercenary help.
    for (const Line& line : lines) {
        eng::Label* label =
            growth::textLabel(str(line.key), line.size, {cx_ + line.x, cy_ + line.y},
                              line.body ? eng::Vec2{0, 1} : eng::Vec2{0, 0});
        if (line.body) label->setWidth(400);
        layer->addChild(label, kWindowZ);
    }
    g->addChild(modal, tags::kModal, tags::kModal);
}

// --- The lottery -------------------------------------------------------------------------

eng::Node* Relic::windowLayer() const {
    Game* g = game();
    // Yields null without a game, or when the node under the tag is missing or is not a Modal;
    // flashPrice() accepts that.
    auto* modal = g != nullptr ? dynamic_cast<Modal*>(g->getChildByTag(tags::kModal)) : nullptr;
    return modal != nullptr ? modal->getChildLayer() : nullptr;
}

void Relic::gacha() {
    Game* g = game();
    if (g == nullptr || g->getWindow() != nullptr) return;
    Modal* modal = Modal::create();
    modal->createWindow({550, 550}, {cx_, cy_}, false);
    g->addChild(modal, tags::kModal, tags::kModal);
    eng::Node* layer = modal->getChildLayer();
    layer->addChild(growth::textLabel(str("get_relic_title"), 30, {cx_ - 235, cy_ + 200}, {0, 0}),
                    kWindowZ);
    showGachaBtn(layer);
    eng::Label* description =
        growth::textLabel(str("relic_gacha_description"), 20, {cx_, cy_ + 140});
    description->setAlignment(eng::TextAlign::Center);
    layer->addChild(description, kWindowZ);
    layer->addChild(growth::textLabel(str("open_relic"), 26, {cx_, cy_ - 100}), kWindowZ);
    eng::Sprite* box = eng::Sprite::createWithSpriteFrameName("gacha_icon_1.png");
    // Anchored at the foot, so the box stretches upwards and rocks about its base.
    box->setAnchorPoint({0.5f, 0});
    box->setPosition(cx_, cy_ - 100);
    // Up and down take 0.3 seconds together, the same as one turn, so both end at once. A full
    // round is the pause of 3 seconds plus three turns, 3.9 seconds.
    auto squash = [] {
        return eng::Sequence::create(
            {eng::ScaleTo::create(0.15f, 1, 1.2f), eng::ScaleTo::create(0.15f, 1, 1)});
    };
    auto turn = [&](float degrees) {
        return eng::Spawn::create({eng::RotateTo::create(0.3f, degrees), squash()});
    };
    box->runAction(eng::RepeatForever::create(
        eng::Sequence::create({eng::DelayTime::create(3), turn(10), turn(-10), turn(0)})));
    layer->addChild(box, kWindowZ);
}

// Fills in the balance, the price and the answers, both for the first lottery window and for the
// result window, which can thus start another draw. It expects a layer of the current modal.
void Relic::showGachaBtn(eng::Node* layer) {
    layer->removeChildByName("crystalPlate");
    eng::Sprite* balance = eng::Sprite::createWithSpriteFrameName("window_cost_bg.png");
    balance->setAnchorPoint({1, 0.5f});
    balance->setPosition(cx_ + 263, cy_ + 219);
    eng::Sprite* icon = eng::Sprite::createWithSpriteFrameName("tab_main_button_s.png");
    icon->setPosition(30, 35);
    balance->addChild(icon);
    const eng::Size size = balance->getContentSize();
    // If the bitmap font gives no label, the plate is shown without a figure.
    if (eng::BitmapLabel* amount =
            eng::BitmapLabel::create(Utils::formatNumberK(BigInt(data_->getCrystal())), kFont)) {
        amount->setScale(0.5f);
        amount->setAnchorPoint({1, 0.5f});
        amount->setPosition(size.width - 70, size.height / 2 + 5);
        balance->addChild(amount, 1, "amount");
    }
    layer->addChild(balance, 1, "crystalPlate");

    auto* no = growth::answerButton("no", growth::kLearnColor, true, 1.1f, [this] {
        growth::playSE("se/btn.mp3");
        if (Game* g = game()) {
            // The modal is looked up at the tap and not captured, so the handler holds no pointer
            // to a window that may be gone.
            if (auto* modal = dynamic_cast<Modal*>(g->getChildByTag(tags::kModal))) modal->close();
        }
    });
    no->setPosition(cx_ - 130, cy_ - 205);
    std::vector<eng::MenuItem*> items = {no};

    layer->removeChildByName(kPricePlateName);
    eng::Sprite* plate = eng::Sprite::createWithSpriteFrameName("cost_bg.png");
    plate->setPosition(cx_, cy_ - 140);
    eng::Sprite* crystal = eng::Sprite::createWithSpriteFrameName("tab_main_button_s.png");
    crystal->setPosition(20, 16);
    plate->addChild(crystal);
    plate->addChild(growth::textLabel(Utils::formatNumberK(BigInt(data_->getRelicPrice())), 20,
                                      {105, 18}, {1, 0.5f}),
                    1, kPriceName);
    layer->addChild(plate, 2, kPricePlateName);

    layer->removeChildByName(kCompleteName);
    // With draws left "yes" is a menu item. With none left it is a plain picture that takes no
    // taps, and the completion mark is drawn above it.
    if (data_->getRelicGachaRestNum() > 0) {
        auto* yes = growth::answerButton("yes", growth::kGreen, false, 1.1f, [this] {
            // Asked again at the tap, before paying, because the number may have changed since the
            // button was drawn.
            if (data_->getRelicGachaRestNum() <= 0) return;
            // Payment comes before the draw. If it is refused, the price flashes, the window stays
            // and no relic is drawn.
            if (!purchase::payRelicDraw(*data_)) {
                flashPrice(windowLayer());
                return;
            }
            growth::playSE("se/btn.mp3");
            gachaResult();
        });
        yes->setPosition(cx_ + 130, cy_ - 205);
        items.push_back(yes);
    } else {
        eng::Sprite* yes = growth::answerPicture("yes", growth::kGreen, false);
        yes->setPosition(cx_ + 130, cy_ - 205);
        layer->addChild(yes, 2);
        eng::Sprite* complete = eng::Sprite::createWithSpriteFrameName("gacha_complete.png");
        complete->setPosition(cx_, cy_ - 205);
        layer->addChild(complete, 4, kCompleteName);
    }
    layer->removeChildByName(kAnswersName);
    eng::Menu* menu = eng::Menu::createWithItems(items);
    menu->setPosition(0, 0);
    layer->addChild(menu, 3, kAnswersName);
}

void Relic::flashPrice(eng::Node* layer) {
    growth::playSE("se/error.mp3");
    eng::Node* plate = layer != nullptr ? layer->getChildByName(kPricePlateName) : nullptr;
    eng::Node* price = plate != nullptr ? plate->getChildByName(kPriceName) : nullptr;
    if (price == nullptr) return;
    // A quick second tap can arrive in mid-stretch; stopping and resetting the scale makes each
    // flash start from the normal shape.
    price->stopAllActions();
    price->setScale(1);
    // The tints take no time, so the price is red during the two stretches, 0.4 seconds in all,
    // and then turns white.
    price->runAction(eng::Sequence::create(
        {eng::TintTo::create(0, kPriceFlash), eng::ScaleTo::create(0.1f, 1, 1.2f),
         eng::ScaleTo::create(0.1f, 1, 1), eng::ScaleTo::create(0.1f, 1, 1.2f),
         eng::ScaleTo::create(0.1f, 1, 1), eng::TintTo::create(0, growth::kWhite)}));
}

// Carries out a draw that payRelicDraw() has already paid for, so it must not be called without
// that payment.
void Relic::gachaResult() {
    if (data_->getRelicGachaRestNum() <= 0) return;
    Game* g = game();
    const purchase::RelicDraw draw = purchase::drawPaidRelic(*data_);
    // The lottery window holds the slot: the armor window opens at a later request.
    if (draw.rareArmor && g != nullptr) g->showPrestigeArmor();
    growth::playSE("se/gacha.mp3");
    const int r = draw.relic;
    // The crystals are spent and the relic is open: keep both even if the game stops now.
    data_->save();
    // A new relic needs a new row, which redrawing the buttons alone would not add.
    redrawScrollView();
    showCrystalNum(true);
    auto* modal = g != nullptr ? dynamic_cast<Modal*>(g->getChildByTag(tags::kModal)) : nullptr;
    // Only the display is skipped here: the record is already saved and the tab redrawn, so a
    // missing window or a negative relic number loses nothing.
    if (modal == nullptr || r < 0) return;
    // The same modal is refilled instead of closed, so it keeps its place under the modal tag. The
    // layer is fetched after this, not before.
    modal->initLayer();
    modal->createWindow({550, 550}, {cx_, cy_}, false);
    eng::Node* layer = modal->getChildLayer();
    layer->addChild(growth::textLabel(str("get_new_relic"), 30, {cx_ - 235, cy_ + 200}, {0, 0}),
                    kWindowZ);
    showGachaBtn(layer);
    eng::Sprite* icon =
        eng::Sprite::createWithSpriteFrameName(growth::frameName("relic_icon_%02d.png", r));
    icon->setPosition(cx_, cy_ + 70);
    layer->addChild(icon, kWindowZ, kRelicImageName);
    // The effect is optional: without its particle file the result is still shown.
    if (eng::ParticleSystem* particle =
            eng::ParticleSystem::create("plist/particle_texture.plist")) {
        particle->setPosition(cx_, cy_ + 100);
        particle->setScale(0.8f);
        particle->setAutoRemoveOnFinish(true);
        layer->addChild(particle, kWindowZ + 1, "particle");
    }
    layer->addChild(growth::textLabel(str("open_relic2"), 26, {cx_, cy_ - 100}), kWindowZ);
    eng::NineSliceSprite* panel = eng::NineSliceSprite::createWithSpriteFrameName(
        "avatar_bonus_bg.png", eng::Rect{30, 30, 30, 30});
    panel->setContentSize({486, 90});
    panel->setColor(kResultPanel);
    // Keeps the panel's dark colour from being passed on to the detail text inside it.
    panel->setCascadeColorEnabled(false);
    panel->setPosition(cx_, cy_ - 30);
    // The text is asked for level 1 outright, not for a level read from the record. The point 243,
    // 45 is the middle of the 486 by 90 panel.
    eng::Label* detail = growth::textLabel(texts()->getRelicDetail(r, 1), 20, {243, 45});
    detail->setWidth(400);
    detail->setAlignment(eng::TextAlign::Center);
    panel->addChild(detail, 1, "detail");
    layer->addChild(panel, kWindowZ);
    layer->addChild(growth::textLabel(texts()->getRelicName(r), 20, {cx_, cy_ + 150}), kWindowZ,
                    "name");
}
