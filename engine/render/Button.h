#pragma once
// A push button: normal, pressed and disabled pictures (files or sheet frames), an
// optional title, and a press zoom (the pictures and title grow by the zoom scale while
// pressed). Touch events: Began on a press inside, Moved, then Ended when released
// inside or Canceled when released outside or taken over by a scroll view; a click
// follows Ended. Content size is the normal picture's. Anchor (0.5, 0.5).
// The node's colour tints the pictures and children (colour cascades).

#include <functional>
#include <string>

#include "engine/core/EventDispatcher.h"
#include "engine/core/Node.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"

namespace eng {

class ScrollView;

class Button : public Node {
public:
    enum class TouchEvent { Began, Moved, Ended, Canceled };
    enum class TextureSource { File, Frame };
    using TouchCallback = std::function<void(Button*, TouchEvent)>;
    using ClickCallback = std::function<void(Button*)>;

    static Button* create();  // no pictures yet
    static Button* create(const std::string& normal, const std::string& pressed = "",
                          const std::string& disabled = "",
                          TextureSource source = TextureSource::Frame);
    bool init() override;

    // Pictures; "" leaves one out (the normal picture stands in).
    void loadTextures(const std::string& normal, const std::string& pressed,
                      const std::string& disabled, TextureSource source = TextureSource::Frame);
    void loadTextureNormal(const std::string& name, TextureSource source = TextureSource::Frame);
    void loadTexturePressed(const std::string& name, TextureSource source = TextureSource::Frame);
    void loadTextureDisabled(const std::string& name, TextureSource source = TextureSource::Frame);

    // Title, centred.
    void setTitleText(const std::string& text);
    std::string getTitleText() const;
    void setTitleFontName(const std::string& font);
    void setTitleFontSize(float size);
    void setTitleColor(Color3B color);
    Label* getTitleLabel();

    // Press feedback: scale 1 + zoom while pressed (0: none).
    void setZoomScale(float zoom) { zoom_ = zoom; }
    float getZoomScale() const { return zoom_; }
    void setPressedActionEnabled(bool on) { pressedAction_ = on; }

    void setEnabled(bool on);
    bool isEnabled() const { return enabled_; }
    void setTouchEnabled(bool on) { touchEnabled_ = on; }
    bool isTouchEnabled() const { return touchEnabled_; }
    void setSwallowTouches(bool on);
    bool isHighlighted() const { return highlighted_; }

    void addTouchEventListener(TouchCallback callback) { touchCallback_ = std::move(callback); }
    void addClickEventListener(ClickCallback callback) { clickCallback_ = std::move(callback); }

    void onEnter() override;
    void onExit() override;

private:
    Sprite* load(Sprite* slot, const std::string& name, TextureSource source);
    void setHighlighted(bool on);
    void showState();
    void layoutFace();
    void fire(TouchEvent event);
    bool began(Touch& touch);
    void moved(Touch& touch);
    void ended(Touch& touch);
    void cancelled();

    Node* face_ = nullptr;  // zooms: holds the pictures and the title
    Sprite* normal_ = nullptr;
    Sprite* pressed_ = nullptr;
    Sprite* disabled_ = nullptr;
    bool hasPressed_ = false;
    bool hasDisabled_ = false;
    Label* title_ = nullptr;
    std::string titleFont_;
    float titleSize_ = 20;
    Color3B titleColor_{255, 255, 255};

    float zoom_ = 0;
    bool pressedAction_ = true;
    bool enabled_ = true;
    bool touchEnabled_ = true;
    bool swallow_ = true;
    bool highlighted_ = false;
    bool tracking_ = false;
    bool cancelledByScroll_ = false;
    ScrollView* scroll_ = nullptr;
    RefPtr<TouchListener> listener_;
    TouchCallback touchCallback_;
    ClickCallback clickCallback_;
};

}  // namespace eng
