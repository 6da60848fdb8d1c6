// The hero tab's prestige window: what a prestige would pay now (crystals for the seeds,
// the levels and the area, and the next mercenary armor), and its yes, which closes an
// iris over the battle scene and hands over to the reset scene.

#include "battle/Game.h"
#include "battle/Tags.h"
#include "engine/core/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/Random.h"
#include "engine/render/ClippingNode.h"
#include "engine/render/ColorLayer.h"
#include "engine/render/Label.h"
#include "engine/render/Menu.h"
#include "engine/render/MenuItem.h"
#include "engine/render/Sprite.h"
#include "growth/GrowthKit.h"
#include "growth/PlayerUpgrade.h"
#include "growth/Prestige.h"
#include "growth/WindowParts.h"
#include "model/DataManager.h"
#include "support/AudioManager.h"
#include "support/Modal.h"
#include "support/text/TranslateManager.h"

namespace {

// Bounds the random number that goes into the voice file name in execPrestige, so it has to change
// together with the set of files.
constexpr int kVoices = 5;
// Shared by the picture, the seed and the picture that replaces it, so that the cross-fade in
// execPrestige lines up.
constexpr float kPictureY = 240;
constexpr eng::Color3B kBlack{0, 0, 0};

std::string str(const std::string& key) {
    return TranslateManager::getInstance()->getString(key);
}

// A menu of one item under `name`.
eng::Menu* menuOf(eng::MenuItem* item, const std::string& name) {
    // The menu sits at the origin, so the item's position is read in layer coordinates. The name
    // is what lets execPrestige find the menu and disable it.
    eng::Menu* menu = eng::Menu::create({item});
    menu->setPosition(0, 0);
    menu->setName(name);
    return menu;
}

}  // namespace

// Opens only when the game has no window at all. The amounts are a preview read once while
// building; nothing is paid or reset here.
void PlayerUpgrade::prestige() {
    Game* g = game();
    if (g == nullptr || g->getWindow() != nullptr) return;
    Modal* modal = Modal::create();
    modal->createWindow({550, 800}, {cx_, cy_ + 50}, false);
    g->addChild(modal, tags::kModal, tags::kModal);
    eng::Node* layer = modal->getChildLayer();

    layer->addChild(growth::textLabel(str("prestige"), 30, {cx_ - 235, cy_ + 390}, {0, 0.5f}), 1);
    layer->addChild(growth::textLabel(str("prestige_takeover"), 16, {cx_ + 240, cy_ + 335}, {1, 1}),
                    1);
    eng::Sprite* picture = eng::Sprite::createWithSpriteFrameName("risutora_img_0.png");
    picture->setPosition(cx_ - 25, cy_ + kPictureY);
    layer->addChild(picture, 1);
    // The seed is a separate sprite over the picture, under a name, so that execPrestige can fade
    // it out alone.
    eng::Sprite* seed = eng::Sprite::createWithSpriteFrameName("risutora_img_1.png");
    seed->setPosition(cx_ - 25, cy_ + kPictureY);
    layer->addChild(seed, 2, kPrestigeSeedName);

    eng::Sprite* help = eng::Sprite::createWithSpriteFrameName("risutora_help_bg.png");
    help->setPosition(cx_, cy_ + 130);
    eng::Label* what = growth::textLabel(str("what_is_prestige"), 20, {25, 90}, {0, 1});
    what->setColor(growth::kGreen);
    help->addChild(what);
    eng::Label* description = growth::textLabel(str("prestige_description"), 14, {27, 68}, {0, 1});
    description->setWidth(430);
    help->addChild(description);
    layer->addChild(help, 1);

    eng::Label* listTitle =
        growth::textLabel(str("prestige_reward_list"), 26, {cx_ - 230, cy_ + 65}, {0, 1});
    listTitle->setColor(growth::kGreen);
    layer->addChild(listTitle, 1);

    // The order must match the captions prestige_reward_0 to prestige_reward_2. The fourth box has
    // no entry here, which is why the loop reads values only for b below 3.
    const int values[] = {data_->getPrestigeLevelBonus(),
                          data_->getPrestigeAreaBonus(data_->getArea()), data_->getCrystalSeed()};
    for (int b = 0; b < 4; ++b) {
        eng::Sprite* box = eng::Sprite::createWithSpriteFrameName("risutora_bg.png");
        // Four boxes, 120 apart and centred on the window: cx_ - 180, cx_ - 60, cx_ + 60 and cx_ +
        // 180.
        box->setPosition(cx_ - 180 + 120.0f * static_cast<float>(b), cy_ - 50);
        const eng::Size size = box->getContentSize();
        eng::Label* caption = growth::textLabel(str(Utils::format("prestige_reward_%d", b)), 16,
                                                {size.width / 2, 130});
        caption->setColor(kBlack);
        box->addChild(caption, 1, "caption");
        if (b < 3) {
            eng::Sprite* icon = eng::Sprite::createWithSpriteFrameName("main_seed_1.png");
            icon->setPosition(size.width / 2, 70);
            box->addChild(icon, 1);
            box->addChild(growth::textLabel(Utils::formatNumberK(BigInt(values[b])), 16,
                                            {size.width / 2, 30}),
                          1, "value");
        } else if (const std::string armor = data_->getNextOpenMercenaryArmorName();
                   !armor.empty()) {
            // The returned name doubles as the sprite frame's name. An empty one means there is no
            // armor to announce, and the box then shows the "none" text.
            eng::Sprite* sprite = eng::Sprite::createWithSpriteFrameName(armor);
            sprite->setPosition(size.width / 2, 50);
            sprite->setScale(0.48f);
            sprite->setFlippedX(true);
            box->addChild(sprite, 1, "armor");
        } else {
            box->addChild(growth::textLabel(str("none"), 16, {size.width / 2, 60}), 1, "value");
        }
        layer->addChild(box, 1, Utils::format(kPrestigeBoxName, b));
    }
    eng::Sprite* note = eng::Sprite::createWithSpriteFrameName("risutora_txt.png");
    note->setPosition(cx_, cy_ - 175);
    layer->addChild(note, 1);

    auto* no = growth::answerButton("no", growth::kLearnColor, true, 1.05f, [this] {
        growth::playSE("se/btn.mp3");
        // Looks the modal up again at the tap rather than capturing the pointer from above, so a
        // window already gone is simply ignored.
        Game* owner = game();
        if (auto* window = owner != nullptr
                               ? dynamic_cast<Modal*>(owner->getChildByTag(tags::kModal))
                               : nullptr) {
            window->close();
        }
    });
    no->setPosition(cx_ - 130, cy_ - 260);
    layer->addChild(menuOf(no, kPrestigeNoName), 3);
    auto* yes = growth::answerButton("yes", growth::kGreen, false, 1.05f, [this] {
        growth::playSE("se/btn.mp3");
        execPrestige();
    });
    yes->setPosition(cx_ + 130, cy_ - 260);
    layer->addChild(menuOf(yes, kPrestigeYesName), 3);
}

// Locks the window, starts the iris and lets the iris's last step change the scene; the pictures
// and the voice run alongside. The reset itself is left to the next scene.
void PlayerUpgrade::execPrestige() {
    Game* g = game();
    auto* modal = g != nullptr ? dynamic_cast<Modal*>(g->getChildByTag(tags::kModal)) : nullptr;
    // An iris already in the game means a prestige is under way, so a second one can't start.
    if (modal == nullptr || g->getChildByTag(kIrisTag) != nullptr) return;
    eng::Node* layer = modal->getChildLayer();
    auto* yes = layer->getChildByName<eng::Menu>(kPrestigeYesName);
    auto* no = layer->getChildByName<eng::Menu>(kPrestigeNoName);
    if (yes == nullptr || !yes->isEnabled()) return;  // not the prestige window, or said yes
    // From here on there is no way back. Both answers and closing by a tap are shut off, so the
    // window can't vanish beneath the running iris.
    yes->setEnabled(false);
    if (no != nullptr) no->setEnabled(false);
    modal->setTapClose(false);

    // The iris: white everywhere but a circle that opens, rests and closes to nothing.
    eng::Sprite* hole = eng::Sprite::create("window/maru.png");
    hole->setScale(5);
    hole->setPosition(cx_, cy_ + 200);
    eng::ClippingNode* iris = eng::ClippingNode::create(hole);
    // Inverted, the stencil lets the white show outside the circle. At scale 0 nothing is left
    // uncovered, so the scene changes behind full white.
    iris->setInverted(true);
    iris->setAlphaThreshold(0);
    eng::ColorLayer* white =
        eng::ColorLayer::create({255, 255, 255, 255}, visibleSize_.width, visibleSize_.height);
    white->setPosition(origin_);
    iris->addChild(white);
    g->addChild(iris, kIrisTag, kIrisTag);
    // Nothing under the iris reacts while it closes.
    eng::TouchListener* block = eng::TouchListener::create();
    // Both halves are needed: returning true claims the touch, and swallowing keeps it from being
    // passed on.
    block->setSwallowTouches(true);
    block->onTouchBegan = [](eng::Touch&) { return true; };
    eng::Director::instance().getEventDispatcher().addListenerWithFixedPriority(block, -1, iris);
    // From scale 5 the circle shrinks to 0.8, springs back to 1, rests and closes: 0.3 + 0.1 + 1.5
    // + 0.3 = 2.2 seconds. Replacing the scene is the last step of the sequence, so it can't
    // happen before the circle has closed.
    hole->runAction(eng::Sequence::create(
        {eng::ScaleTo::create(0.3f, 0.8f), eng::ScaleTo::create(0.1f, 1),
         eng::DelayTime::create(1.5f), eng::ScaleTo::create(0.3f, 0), eng::CallFunc::create([] {
             eng::Director::instance().replaceScene(Prestige::scene());
         })}));

    if (eng::Node* seed = layer->getChildByName(kPrestigeSeedName)) {
        seed->runAction(
            eng::Sequence::create({eng::FadeOut::create(0.9f), eng::RemoveSelf::create()}));
    }
    // Fades in from 0.5 to 1.0 seconds, overlapping the seed's fade-out, which ends at 0.9. Both
    // are done well before the circle starts to close at 1.9, so changes to these times should
    // keep to that limit.
    eng::Sprite* after = eng::Sprite::createWithSpriteFrameName("risutora_img_2.png");
    after->setPosition(cx_ - 25, cy_ + kPictureY);
    after->setOpacity(0);
    after->runAction(
        eng::Sequence::create({eng::DelayTime::create(0.5f), eng::FadeIn::create(0.5f)}));
    layer->addChild(after, 2, "after");
    AudioManager::getInstance()->playVOICE(
        Utils::format("voice/r%d.mp3", static_cast<int>(eng::random().uniform(kVoices))));
}
