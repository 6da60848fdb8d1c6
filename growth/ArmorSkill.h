#pragma once
// A small gauge of the skill bar for one mercenary-armor skill (type 1 to 5): its charge
// fills from the bottom and a number shows stacked charges. The skills fire from the
// characters' attacks; the gauge only counts their time down and shows it.

#include "engine/render/Sprite.h"

class DataManager;
namespace eng {
class Label;
class ProgressTimer;
}  // namespace eng

class ArmorSkill : public eng::Sprite {
public:
    static constexpr int kTimerTag = 1;
    static constexpr int kCountTag = 2;

    static ArmorSkill* create(int type);
    bool initWithType(int type);

    int getType() const { return type_; }
    void update(float dt) override;
    void showProgress();

private:
    DataManager* data_ = nullptr;
    int type_ = 0;
    eng::ProgressTimer* timer_ = nullptr;  // child
    eng::Label* count_ = nullptr;          // child
};
