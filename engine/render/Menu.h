#pragma once
// A layer of menu items. A press on an enabled, visible item selects it; moving the
// finger moves the selection to the item under it; releasing activates the selected
// item. Touches on items are swallowed, elsewhere they pass through. Inside a scroll
// view a drag scrolls instead. The menu covers the visible area at (0, 0) with anchor
// (0, 0), so item positions are screen positions unless the menu is moved.

#include <initializer_list>
#include <vector>

#include "engine/core/EventDispatcher.h"
#include "engine/core/Node.h"
#include "engine/render/MenuItem.h"

namespace eng {

class ScrollView;

class Menu : public Node {
public:
    static Menu* create();
    static Menu* create(std::initializer_list<MenuItem*> items);
    static Menu* createWithItems(const std::vector<MenuItem*>& items);
    bool init() override;

    void setEnabled(bool on) { enabled_ = on; }
    bool isEnabled() const { return enabled_; }

    // Lays the items out in a column or a row centred on the menu's origin.
    void alignItemsVertically(float padding = 5);
    void alignItemsHorizontally(float padding = 5);

    // The topmost enabled, visible item under a world point.
    MenuItem* itemAt(Vec2 world) const;

    void onEnter() override;
    void onExit() override;

private:
    bool began(Touch& touch);
    void moved(Touch& touch);
    void ended(Touch& touch);
    void cancelled();

    RefPtr<TouchListener> listener_;
    RefPtr<MenuItem> selected_;
    ScrollView* scroll_ = nullptr;  // the view this touch was shared with
    bool tracking_ = false;
    bool enabled_ = true;
};

}  // namespace eng
