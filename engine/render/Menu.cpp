/*
 * Lays out menu items and turns one touch at a time into selection and activation. onEnter()
 * registers the listener that feeds began(), moved(), ended() and cancelled(); onExit() removes it
 * and drops a press in progress. While a touch is tracked, a scroll view above the menu is told of
 * it too and can take it over.
 */
#include "engine/render/Menu.h"

#include "engine/core/Director.h"
#include "engine/render/HitTest.h"
#include "engine/render/ScrollView.h"

namespace eng {

Menu* Menu::create() {
    return makeAutoreleased<Menu>();
}

Menu* Menu::create(std::initializer_list<MenuItem*> items) {
    return createWithItems(std::vector<MenuItem*>(items));
}

Menu* Menu::createWithItems(const std::vector<MenuItem*>& items) {
    Menu* menu = create();
    if (menu == nullptr) return nullptr;
    for (MenuItem* item : items) {
        if (item != nullptr) menu->addChild(item);
    }
    return menu;
}

bool Menu::init() {
    setContentSize(Director::instance().getVisibleSize());
    return true;
}

void Menu::alignItemsVertically(float padding) {
    // Starting at -padding cancels the one gap too many. Two items 40 high with padding 5 give a
    // total of 85, and their middles land at 22.5 and -22.5.
    float total = -padding;
    for (Node* c : getChildren())
        total += c->getContentSize().height * c->getScaleY() + padding;
    float y = total / 2;
    for (Node* c : getChildren()) {
        float h = c->getContentSize().height * c->getScaleY();
        c->setPosition(0, y - h / 2);
        y -= h + padding;
    }
}

void Menu::alignItemsHorizontally(float padding) {
    float total = -padding;
    for (Node* c : getChildren())
        total += c->getContentSize().width * c->getScaleX() + padding;
    float x = -total / 2;
    for (Node* c : getChildren()) {
        float w = c->getContentSize().width * c->getScaleX();
        c->setPosition(x + w / 2, 0);
        x += w + padding;
    }
}

MenuItem* Menu::itemAt(Vec2 world) const {
    const auto& children = getChildren();
    // Children are searched from last to first, so where items overlap the later one wins.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(*it);
        if (item == nullptr || !item->isVisible() || !item->isEnabled()) continue;
        if (hitTest(item, world)) return item;
    }
    return nullptr;
}

bool Menu::began(Touch& touch) {
    // A second finger is refused while a press is tracked, so selected_ and scroll_ belong to a
    // single touch.
    if (!enabled_ || tracking_) return false;
    MenuItem* item = itemAt(touch.location);
    if (item == nullptr) return false;
    tracking_ = true;
    selected_ = item;
    item->selected();
    scroll_ = enclosingScrollView(this);
    if (scroll_ != nullptr) scroll_->childTouchBegan(touch);
    return true;
}

void Menu::moved(Touch& touch) {
    if (!tracking_) return;
    if (scroll_ != nullptr && scroll_->childTouchMoved(touch)) {
        // The scroll view took the touch: no item fires.
        if (selected_) selected_->unselected();
        // tracking_ stays true, so ended() still reports the release to the scroll view but finds
        // no item to activate.
        selected_.reset();
        return;
    }
    // While the view drags, the finger may pass over items; returning here keeps them from being
    // selected again.
    if (scroll_ != nullptr && scroll_->isDragging()) return;
    MenuItem* item = itemAt(touch.location);
    if (item == selected_.get()) return;
    if (selected_) selected_->unselected();
    selected_ = item;
    if (item != nullptr) item->selected();
}

void Menu::ended(Touch& touch) {
    if (!tracking_) return;
    tracking_ = false;
    if (scroll_ != nullptr) scroll_->childTouchEnded(touch);
    scroll_ = nullptr;
    // The press state is cleared before activate(), and a local reference holds the item, because
    // the callback may remove items or change the menu. Nothing here touches the menu's members
    // after the callback.
    RefPtr<MenuItem> item = selected_;
    selected_.reset();
    if (item) {
        item->unselected();
        item->activate();
    }
}

void Menu::cancelled() {
    tracking_ = false;
    scroll_ = nullptr;
    if (selected_) selected_->unselected();
    selected_.reset();
}

void Menu::onEnter() {
    Node::onEnter();
    auto* l = TouchListener::create();
    l->setSwallowTouches(true);
    // The lambdas hold a bare this, so onExit() has to remove the listener before the menu goes
    // away.
    l->onTouchBegan = [this](Touch& t) { return began(t); };
    l->onTouchMoved = [this](Touch& t) { moved(t); };
    l->onTouchEnded = [this](Touch& t) { ended(t); };
    l->onTouchCancelled = [this](Touch&) { cancelled(); };
    Director::instance().getEventDispatcher().addListenerWithSceneGraphPriority(l, this);
    listener_ = l;
}

void Menu::onExit() {
    if (listener_) {
        Director::instance().getEventDispatcher().removeListener(listener_.get());
        listener_.reset();
    }
    cancelled();
    Node::onExit();
}

}  // namespace eng
