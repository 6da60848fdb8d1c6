#pragma once
// Entries of a Menu. A plain MenuItem is an invisible tappable box of its content size;
// a SpriteMenuItem shows a normal, a selected (while pressed) and a disabled picture.
// The callback runs when a press is released on the item. Anchor (0.5, 0.5).

#include <functional>

#include "engine/core/Node.h"
#include "engine/core/Ref.h"

namespace eng {

class MenuItem : public Node {
public:
    using Callback = std::function<void(MenuItem*)>;

    static MenuItem* create(Callback callback = {});
    static MenuItem* create(Size size, Callback callback = {});
    bool init() override;

    void setCallback(Callback callback) { callback_ = std::move(callback); }
    virtual void setEnabled(bool on) { enabled_ = on; }
    bool isEnabled() const { return enabled_; }
    bool isSelected() const { return selected_; }

    // Called by the menu.
    virtual void selected() { selected_ = true; }
    virtual void unselected() { selected_ = false; }
    virtual void activate();

private:
    Callback callback_;
    bool enabled_ = true;
    bool selected_ = false;
};

class SpriteMenuItem : public MenuItem {
public:
    // Any node can be a picture (usually a Sprite); selected and disabled are optional.
    static SpriteMenuItem* create(Node* normal, Node* selected = nullptr, Node* disabled = nullptr,
                                  Callback callback = {});
    // Pictures from sheet frames; "" leaves one out.
    static SpriteMenuItem* createWithFrames(const std::string& normal,
                                            const std::string& selected = "",
                                            const std::string& disabled = "",
                                            Callback callback = {});

    void setNormalImage(Node* image);
    void setSelectedImage(Node* image);
    void setDisabledImage(Node* image);
    Node* getNormalImage() const { return normal_.get(); }
    Node* getSelectedImage() const { return selected_.get(); }
    Node* getDisabledImage() const { return disabled_.get(); }

    void setEnabled(bool on) override;
    void selected() override;
    void unselected() override;

private:
    void replace(RefPtr<Node>& slot, Node* image);
    void show();

    RefPtr<Node> normal_;
    RefPtr<Node> selected_;
    RefPtr<Node> disabled_;
};

}  // namespace eng
