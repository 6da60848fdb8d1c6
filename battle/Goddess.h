#pragma once
// The goddess visitor: flies across the top right of the screen and, when tapped, asks the
// battle scene for a gift. Whether tapped or not, her leaving starts the model's 120 s
// wait for the next one.

#include "engine/render/Sprite.h"

namespace eng {
class TouchListener;
}

class Goddess : public eng::Sprite {
public:
    static Goddess* create();
    bool init() override;

    // Flaps, sways and flies through seven points, then fades out and leaves (18.5 s).
    void move();

    bool isTapped() const { return tapped_; }

    void onExit() override;

private:
    bool onTouchBegan(const eng::Vec2& location) const;
    void onTapped();

    bool tapped_ = false;
    bool left_ = false;
};
