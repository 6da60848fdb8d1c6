/*
 * Implements a tappable item that holds a callback, and a variant that switches between up to
 * three child nodes as its pictures. In the variant, a change of picture, enabled state or press
 * state ends in show(), which decides which node is visible. activate() runs the callback, and
 * only while the item is enabled and a callback is set.
 */
#include "engine/render/MenuItem.h"

#include "engine/render/Sprite.h"

namespace eng {

MenuItem* MenuItem::create(Callback callback) {
    MenuItem* item = makeAutoreleased<MenuItem>();
    if (item != nullptr) item->setCallback(std::move(callback));
    return item;
}

MenuItem* MenuItem::create(Size size, Callback callback) {
    MenuItem* item = create(std::move(callback));
    if (item != nullptr) item->setContentSize(size);
    return item;
}

bool MenuItem::init() {
    setAnchorPoint({0.5f, 0.5f});
    return true;
}

void MenuItem::activate() {
    if (!enabled_ || !callback_) return;
    RefPtr<MenuItem> keep(this);  // the callback may remove the item
    callback_(this);
}

SpriteMenuItem* SpriteMenuItem::create(Node* normal, Node* selected, Node* disabled,
                                       Callback callback) {
    auto* item = makeAutoreleased<SpriteMenuItem>();
    if (item == nullptr) return nullptr;
    item->setNormalImage(normal);
    item->setSelectedImage(selected);
    item->setDisabledImage(disabled);
    item->setCallback(std::move(callback));
    return item;
}

SpriteMenuItem* SpriteMenuItem::createWithFrames(const std::string& normal,
                                                 const std::string& selected,
                                                 const std::string& disabled, Callback callback) {
    auto frame = [](const std::string& name) -> Node* {
        return name.empty() ? nullptr : Sprite::createWithSpriteFrameName(name);
    };
    return create(frame(normal), frame(selected), frame(disabled), std::move(callback));
}

void SpriteMenuItem::replace(RefPtr<Node>& slot, Node* image) {
    // The slot keeps its reference while the old child is removed, so setting the same image again
    // takes it out and adds it back without freeing it in between.
    if (slot) removeChild(slot.get());
    slot = image;
    if (image != nullptr) {
        // With both anchor and position at (0, 0), the picture's lower-left corner meets that of
        // the item's box.
        image->setAnchorPoint({0, 0});
        image->setPosition(0, 0);
        addChild(image);
    }
    show();
}

void SpriteMenuItem::setNormalImage(Node* image) {
    replace(normal_, image);
    // Only the normal picture sets the content size, so the touch box does not change when another
    // picture is shown. Clearing it with null keeps the old size.
    if (image != nullptr) setContentSize(image->getContentSize());
}

void SpriteMenuItem::setSelectedImage(Node* image) {
    replace(selected_, image);
}

void SpriteMenuItem::setDisabledImage(Node* image) {
    replace(disabled_, image);
}

void SpriteMenuItem::show() {
    // One picture at a time; a missing one falls back to the normal picture.
    Node* shown = normal_.get();
    // The enabled state is decided first: a disabled item without a disabled picture shows the
    // normal one, even if it is still marked as selected.
    if (!isEnabled() && disabled_) shown = disabled_.get();
    if (isEnabled() && isSelected() && selected_) shown = selected_.get();
    for (Node* n : {normal_.get(), selected_.get(), disabled_.get()}) {
        if (n != nullptr) n->setVisible(n == shown);
    }
}

void SpriteMenuItem::setEnabled(bool on) {
    MenuItem::setEnabled(on);
    show();
}

void SpriteMenuItem::selected() {
    MenuItem::selected();
    show();
}

void SpriteMenuItem::unselected() {
    MenuItem::unselected();
    show();
}

}  // namespace eng
