/*
 * Plays a story file page by page above the screen that opened it. init() builds the fixed parts,
 * loadFile() brings the pages, and story() steps through them, with showPage() changing just the
 * elements a page names. Those elements are children of content_ and are found again by tag, which
 * is how one page replaces what an earlier one put up. finish() after the last page and skip()
 * from the close button both set ending_, run the callback as an action and remove the layer. The
 * live layers share a counter, and the last one to let go unloads the sprite sheet.
 */
#include "features/Scenario.h"

#include <algorithm>
#include <optional>

#include "engine/core/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/render/Label.h"
#include "engine/render/Menu.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "support/AudioManager.h"
#include "support/text/TranslateManager.h"

namespace {

constexpr const char* kBackdropFile = "window/window_bg2.png";
constexpr const char* kBalloon = "story_header_balloon.png";
constexpr const char* kNamePlateFrame = "story_name.png";
constexpr const char* kSkip = "window_x.png";
constexpr const char* kNextButton = "window_button_00.png";
constexpr const char* kNextHand = "story_tap.png";
constexpr eng::Color3B kGreen{80, 164, 128};
constexpr eng::Color3B kShade{200, 200, 200};
constexpr uint8_t kWashAlpha = 150;
constexpr float kCharaX = 190;

int sheetUsers = 0;  // live story layers holding the sheet

eng::Layer* centredLayer(eng::Vec2 origin, eng::Size visible) {
    eng::Layer* layer = eng::Layer::create();
    layer->setContentSize(visible);
    // With the anchor and the position both in the middle, scaling the layer grows or shrinks it
    // about the centre of the visible area.
    layer->setAnchorPoint({0.5f, 0.5f});
    layer->setPosition(origin.x + visible.width / 2, origin.y + visible.height / 2);
    return layer;
}

// A picture of the NEXT button: the tinted button, the green word and the hand, all
// grown by `scale` about the middle.
eng::Node* nextFace(float scale) {
    eng::Sprite* button = eng::Sprite::createWithSpriteFrameName(kNextButton);
    eng::Size size = button->getContentSize();
    // The outer node keeps the button's plain size and the scale goes on the inner one. Both
    // states of the menu item therefore report the same size, and the item does not shift when
    // pressed.
    eng::Node* face = eng::Node::create();
    face->setContentSize(size);
    eng::Node* inner = eng::Node::create();
    inner->setContentSize(size);
    inner->setAnchorPoint({0.5f, 0.5f});
    inner->setPosition(size.width / 2, size.height / 2);
    inner->setScale(scale);
    face->addChild(inner);

    button->setColor(kGreen);
    button->setPosition(size.width / 2, size.height / 2);
    inner->addChild(button);
    eng::Label* word = TranslateManager::getInstance()->getLabel("NEXT", 30);
    word->setAnchorPoint({0.5f, 0.5f});
    word->setColor(kGreen);
    // Green on the green button: the outline keeps the word readable.
    word->enableOutline({20, 40, 32, 255}, 2);
    word->setPosition(size.width / 2, size.height / 2);
    inner->addChild(word, 1);
    eng::Sprite* hand = eng::Sprite::createWithSpriteFrameName(kNextHand);
    hand->setPosition(size.width / 2 + 70, size.height / 2);
    inner->addChild(hand, 2);
    return face;
}

}  // namespace

Scenario* Scenario::create() {
    return eng::makeAutoreleased<Scenario>();
}

bool Scenario::init() {
    if (!eng::ColorLayer::initWithColor({0, 0, 0, 0})) return false;
    // The layer's own colour has alpha 0. If that were passed down, the whole story would be
    // invisible with it.
    setCascadeOpacityEnabled(false);
    setCascadeColorEnabled(false);

    eng::spriteFrames().addSpriteFrames(kSheet, kSheetTexture);
    // Marks this layer's one share in the counter, so that releaseSheet() gives it back once,
    // whether onExit() or the destructor gets there first.
    holdsSheet_ = true;
    ++sheetUsers;

    eng::Director& director = eng::Director::instance();
    // These measurements must be taken before showBg(), showSkip() and showNext(), which place
    // their parts by them.
    visibleSize_ = director.getVisibleSize();
    winSize_ = director.getDesignSize();
    origin_ = director.getVisibleOrigin();
    // Shrinks about the middle when closed.
    setAnchorPoint({0.5f, 0.5f});
    setPosition(origin_.x + visibleSize_.width / 2, origin_.y + visibleSize_.height / 2);

    // Every touch the page's buttons leave ends here, so nothing beneath reacts.
    auto* touch = eng::TouchListener::create();
    touch->setSwallowTouches(true);
    touch->onTouchBegan = [](eng::Touch&) { return true; };
    director.getEventDispatcher().addListenerWithSceneGraphPriority(touch, this);

    content_ = centredLayer(origin_, visibleSize_);
    addChild(content_.get(), kContentZ);
    // The content opens from a tenth of its size, overshoots to 1.2 in 0.1 s and settles at 1.0 in
    // another 0.1 s. The scale is on content_, so the layer beneath it blocks touches at full size
    // from the start.
    content_->setScale(0.1f);
    content_->runAction(eng::Sequence::create(
        {eng::ScaleTo::create(0.1f, 1.2f), eng::ScaleTo::create(0.1f, 1.0f)}));

    // These three add to content_, so it has to exist by now.
    showBg();
    showSkip();
    showNext();
    return true;
}

Scenario::~Scenario() {
    // Covers a layer that was created but never entered a scene, for which onExit() does not run.
    releaseSheet();
}

void Scenario::onExit() {
    eng::ColorLayer::onExit();
    // Leaving the scene ends the story for good: the content is dropped, and story() does nothing
    // without it. The callback is not called from here. The pictures go before the sheet they are
    // cut from.
    if (content_) {
        content_->removeFromParent();
        content_.reset();
    }
    releaseSheet();
}

void Scenario::releaseSheet() {
    if (!holdsSheet_) return;
    holdsSheet_ = false;
    // With two story layers alive, the first to leave takes the count from 2 to 1 and the sheet
    // stays; the second takes it to 0 and the sheet and its texture are unloaded.
    if (--sheetUsers > 0) return;
    eng::spriteFrames().removeSpriteFrames(kSheet);
    eng::textures().removeTexture(kSheetTexture);
}

void Scenario::loadFile(const std::string& fileName) {
    // Replaces the pages but leaves index_ and the elements on show alone, so it belongs before
    // start().
    file_ = StoryFile::load(fileName);
}

void Scenario::showBg() {
    const float w = visibleSize_.width;
    const float h = visibleSize_.height;
    // The texture repeats, so a rect larger than the picture is filled with tiles. The rect adds
    // the origin on both sides: with an origin of (0, 80) and a visible area of 640 x 960 it is
    // 640 x 1120, which reaches past the visible top and bottom.
    eng::Texture* tile = eng::textures().addImage(kBackdropFile, {.repeat = true, .linear = true});
    eng::Sprite* backdrop =
        eng::Sprite::createWithTexture(tile, {0, 0, 2 * origin_.x + w, 2 * origin_.y + h});
    backdrop->setPosition(origin_.x + w / 2, origin_.y + h / 2);
    content_->addChild(backdrop, kBackdrop, kBackdrop);

    content_->addChild(eng::ColorLayer::create({0, 0, 0, kWashAlpha}), kWash, kWash);

    // Its z of 13 puts the band over the figures (4 to 11) and under the text and the name plate,
    // so a tall figure is cut off at its upper edge. At a visible height of 960 and a zero origin
    // that edge is at 520, the plate's middle at 450 and the text's top at 400.
    eng::ColorLayer* bottom = eng::ColorLayer::create({0, 0, 0, 255}, w, 520);
    bottom->setAnchorPoint({0.5f, 0});
    bottom->setPosition(w / 2, 0);
    content_->addChild(bottom, kBottomBand, kBottomBand);

    eng::ColorLayer* top = eng::ColorLayer::create({0, 0, 0, 255}, w, 90);
    top->setAnchorPoint({0.5f, 1});
    top->setPosition(origin_.x + w / 2, origin_.y + h);
    content_->addChild(top, kTopBand, kTopBand);
}

void Scenario::showSkip() {
    auto* item = eng::SpriteMenuItem::createWithFrames(kSkip, kSkip, "", [this](eng::MenuItem*) {
        AudioManager::getInstance()->playSE("se/btn.mp3");
        skip();
    });
    item->setName(kSkipItemName);
    item->setPosition(origin_.x + visibleSize_.width - 60, origin_.y + visibleSize_.height - 90);
    eng::Menu* menu = eng::Menu::create({item});
    menu->setPosition(0, 0);
    content_->addChild(menu, kSkipMenu, kSkipMenu);
}

void Scenario::showNext() {
    // Both faces have the same outer size; the pressed one is drawn 5% larger inside it.
    auto* item = eng::SpriteMenuItem::create(nextFace(1.0f), nextFace(1.05f), nullptr,
                                             [this](eng::MenuItem*) {
                                                 AudioManager::getInstance()->playSE("se/btn.mp3");
                                                 story();
                                             });
    item->setName(kNextItemName);
    item->setPosition(origin_.x + visibleSize_.width - 140,
                      origin_.y + visibleSize_.height / 2 - 290);
    eng::Menu* menu = eng::Menu::create({item});
    menu->setPosition(0, 0);
    content_->addChild(menu, kNextMenu, kNextMenu);
}

void Scenario::story() {
    // Presses during the closing animation end here, so the callback is not started twice.
    if (ending_ || !content_) return;
    // With two pages, start() shows page 0 and the next press page 1, leaving index_ at 2; the
    // press after that finds no page and goes to finish(). A story without pages ends on start().
    if (index_ < file_.pages.size()) {
        showPage(file_.pages[index_]);
        ++index_;
        return;
    }
    finish();
}

void Scenario::finish() {
    ending_ = true;
    // Takes the index past the page count, which tells an ended story from one still showing its
    // last page. skip() leaves the index as it is.
    ++index_;
    // The action gets its own copy of the callback, so running it does not reach back into the
    // layer.
    auto callback = callback_;
    // The callback comes first in the sequence, so what it opens can already be in place while the
    // content slides up and off in half a second.
    content_->runAction(
        eng::Sequence::create({eng::CallFunc::create([callback] {
                                   if (callback) callback();
                               }),
                               eng::MoveBy::create(0.5f, {0, visibleSize_.height + origin_.y})}));
    // The removal runs on the layer, not on the content. The layer stays 0.4 s longer than the
    // slide and swallows touches until then.
    runAction(eng::Sequence::create({eng::DelayTime::create(0.9f), eng::RemoveSelf::create()}));
}

void Scenario::skip() {
    if (ending_) return;
    ending_ = true;
    auto callback = callback_;
    // Here the layer itself shrinks: first the height to a tenth at full width, then the width,
    // 0.1 s each, before it is removed.
    runAction(
        eng::Sequence::create({eng::CallFunc::create([callback] {
                                   if (callback) callback();
                               }),
                               eng::ScaleTo::create(0.1f, 1.0f, 0.1f),
                               eng::ScaleTo::create(0.1f, 0.1f, 0.1f), eng::RemoveSelf::create()}));
}

eng::Node* Scenario::replace(int element, const std::string& value,
                             const std::function<eng::Node*()>& make) {
    // The old element goes in either case, so an empty value leaves its place empty. The tag is
    // reused as the z-order, which keeps the layering the same however often an element is
    // replaced.
    content_->removeChildByTag(element);
    if (value.empty()) return nullptr;
    eng::Node* node = make();
    if (node != nullptr) content_->addChild(node, element, element);
    return node;
}

void Scenario::showPage(const StoryPage& page) {
    TranslateManager* texts = TranslateManager::getInstance();
    const float cx = origin_.x + visibleSize_.width / 2;
    const float cy = origin_.y + visibleSize_.height / 2;
    const float top = origin_.y + visibleSize_.height;

    // A voice has no element to take away: a missing or empty name just starts nothing, and a line
    // still playing is not stopped here.
    if (page.voice && !page.voice->empty())
        AudioManager::getInstance()->playVOICE("voice/" + *page.voice);

    // The wash changes only when the page gives all three channels; one or two alone are ignored.
    // Values are clamped first, since a bare cast would wrap: 300 would become 44 instead of 255.
    if (page.colorR && page.colorG && page.colorB) {
        auto channel = [](int v) { return static_cast<uint8_t>(std::clamp(v, 0, 255)); };
        eng::Color4B wash{channel(*page.colorR), channel(*page.colorG), channel(*page.colorB),
                          kWashAlpha};
        content_->removeChildByTag(kWash);
        content_->addChild(eng::ColorLayer::create(wash), kWash, kWash);
    }

    if (page.text) {
        // The builder captures by reference, which holds because replace() calls it before it
        // returns and does not keep it.
        replace(kText, *page.text, [&]() -> eng::Node* {
            eng::Label* label = texts->getLabel(TranslateManager::withLineBreaks(*page.text), 26);
            label->setDimensions({450, 0});
            label->setAlignment(eng::TextAlign::Left);
            label->setAnchorPoint({0.5f, 1});
            label->setPosition(cx, cy - 80);
            return label;
        });
    }

    if (page.name) {
        replace(kNamePlate, *page.name, [&]() -> eng::Node* {
            eng::Sprite* plate = eng::Sprite::createWithSpriteFrameName(kNamePlateFrame);
            plate->setAnchorPoint({0, 0.5f});
            plate->setPosition(origin_.x, cy - 30);
            eng::Label* name = texts->getLabel(*page.name, 20);
            name->setAnchorPoint({0, 0.5f});
            name->setPosition(10, plate->getContentSize().height / 2);
            // The name is a child of the plate, so replacing the plate takes the old name with it.
            plate->addChild(name, 1, kNameTextTag);
            return plate;
        });
    }

    auto balloon = [&](int element, const std::optional<std::string>& text, float x) {
        if (!text) return;
        replace(element, *text, [&]() -> eng::Node* {
            eng::Sprite* picture = eng::Sprite::createWithSpriteFrameName(kBalloon);
            picture->setPosition(x, cy + 330);
            eng::Size s = picture->getContentSize();
            eng::Label* label = texts->getLabel(TranslateManager::withLineBreaks(*text), 26);
            label->setAlignment(eng::TextAlign::Center);
            label->setAnchorPoint({0.5f, 0.5f});
            label->setPosition(s.width / 2, s.height / 2 + 10);
            picture->addChild(label, 1, kBalloonTextTag);
            return picture;
        });
    };
    auto figure = [&](int element, const std::optional<std::string>& frame, float x, bool mirrored,
                      bool dimmed) {
        if (!frame) return;
        replace(element, *frame, [&]() -> eng::Node* {
            eng::Sprite* sprite = eng::Sprite::createWithSpriteFrameName(*frame);
            // Figures hang from their top edge, 60 below the top of the visible area. They overlap
            // the 90 high top band by 30 and are drawn over it, since their z is higher.
            sprite->setAnchorPoint({0.5f, 1});
            sprite->setPosition(x, top - 60);
            sprite->setFlippedX(mirrored);
            if (dimmed) sprite->setColor(kShade);
            return sprite;
        });
    };
    // The shade is applied when a picture is put up. A page that names the shade but no picture
    // leaves the figure as it was, and a new picture without a shade comes up bright.
    const bool rightDim = page.rShade.value_or(0) == 1;
    const bool leftDim = page.lShade.value_or(0) == 1;

    // The character, look and emotion of a side share one x and lie on top of each other; the
    // Element values decide which is in front, not the order of these calls. With cx at 320 the
    // right side stands at 510 and the left at 130, mirrored. Emotions are not dimmed.
    balloon(kRightBalloon, page.rBalloon, cx + kCharaX);
    figure(kRightChara, page.rChara, cx + kCharaX, false, rightDim);
    figure(kRightLook, page.rLook, cx + kCharaX, false, rightDim);
    figure(kRightEmotion, page.rEmotion, cx + kCharaX, false, false);
    balloon(kLeftBalloon, page.lBalloon, cx - kCharaX);
    figure(kLeftChara, page.lChara, cx - kCharaX, true, leftDim);
    figure(kLeftLook, page.lLook, cx - kCharaX, true, leftDim);
    figure(kLeftEmotion, page.lEmotion, cx - kCharaX, true, false);
}
