/*
 * Builds menu buttons from a sheet frame, each with a normal, a pressed and a disabled picture.
 * The text button hands a label-making callback to the tinted one, which dresses the three
 * pictures and then enlarges the pressed one. Another helper wraps a single item in a menu at the
 * origin. No state is kept between calls.
 */
#include "features/CasinoKit.h"

#include "engine/render/Label.h"
#include "engine/render/Menu.h"
#include "engine/render/Sprite.h"
#include "support/text/TranslateManager.h"

namespace casino {

eng::SpriteMenuItem* tintedButton(const std::string& frame, eng::Color3B tint, bool mirrored,
                                  const std::function<void(eng::Sprite*)>& dress,
                                  std::function<void(eng::MenuItem*)> onPress) {
    auto picture = [&](eng::Color3B colour) {
        eng::Sprite* s = eng::Sprite::createWithSpriteFrameName(frame);
        s->setFlippedX(mirrored);
        s->setColor(colour);
        s->setCascadeColorEnabled(false);  // the texts keep their colour
        // Runs once for each of the three pictures, so it must create new child nodes on every
        // call.
        if (dress) dress(s);
        return s;
    };
    auto* item = eng::SpriteMenuItem::create(picture(tint), picture(tint), picture(kGrey),
                                             std::move(onPress));
    centreZoom(item);
    return item;
}

eng::SpriteMenuItem* textButton(const std::string& key, eng::Color3B tint, bool mirrored,
                                std::function<void(eng::MenuItem*)> onPress) {
    const std::string text = TranslateManager::getInstance()->getString(key);
    return tintedButton(
        kButtonFrame, tint, mirrored,
        [&text](eng::Sprite* s) {
            // `text` can be captured by reference because tintedButton runs this before it
            // returns.
            eng::Label* label = TranslateManager::getInstance()->getLabel(text, 26);
            label->enableOutline({0, 0, 0, 255}, 2);
            const eng::Size size = s->getContentSize();
            label->setPosition(size.width / 2, size.height / 2);
            s->addChild(label, 1);
        },
        std::move(onPress));
}

eng::Menu* menuOf(eng::MenuItem* item) {
    eng::Menu* menu = eng::Menu::create({item});
    menu->setPosition(0, 0);
    return menu;
}

void centreZoom(eng::SpriteMenuItem* item) {
    eng::Node* pressed = item->getSelectedImage();
    if (pressed == nullptr) return;
    const eng::Size size = item->getContentSize();
    pressed->setAnchorPoint({0.5f, 0.5f});
    pressed->setPosition(size.width / 2, size.height / 2);
    // Multiplies the current scale, so a second call on the same item would compound to 1.1025.
    pressed->setScale(pressed->getScaleX() * 1.05f);
}

}  // namespace casino
