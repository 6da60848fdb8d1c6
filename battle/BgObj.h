#pragma once
// One scrolling strip of the battle scenery. The strip shows its picture and carries a row
// of copies to its right, edge to edge with one unit of overlap; while it moves left, every
// copy that has left the screen jumps to the end of the row, so the strip never runs out.

#include <string>
#include <vector>

#include "engine/render/Sprite.h"

class BgObj : public eng::Sprite {
public:
    static constexpr float kDefaultSpeed = -1000.0f;

    static BgObj* create(const std::string& frameName);
    bool initWithStrip(const std::string& frameName);

    // Starts the endless movement by (speed, 0) per period; nothing when already moving.
    void move();
    // Stops where it is.
    void stop();
    bool isMoving() const { return getNumberOfRunningActions() > 0; }
    void setSpeed(float speed) { speed_ = speed; }
    float getSpeed() const { return speed_; }
    // Seconds per movement period: 7, less 0.9 per level of relic 18.
    static float period();

    const std::vector<eng::Sprite*>& getCopies() const { return copies_; }

    // Moves the copies that have left the screen to the end of the row.
    void update(float dt) override;

private:
    float speed_ = kDefaultSpeed;
    float step_ = 0;                    // picture width less the overlap
    std::vector<eng::Sprite*> copies_;  // children
};
