#pragma once
// One button of the skill bar: fires active skill 1 to 5 and shows its active time and
// cooldown. Its per-frame update also runs the skill's timers in the game state record,
// so the bar must exist while skills run. An empty slot until the skill is learned.

#include "engine/render/Sprite.h"

class DataManager;
namespace eng {
class Label;
class ProgressTimer;
}  // namespace eng

class Skill : public eng::Sprite {
public:
    static constexpr int kTimerTag = 0;
    static constexpr int kIconTag = 1;
    static constexpr int kTimeTag = 2;
    // The hint near the reset button after the very first skill use ends (battle scene).
    static constexpr int kResetHintTag = 9273;

    static Skill* create();
    bool init() override;

    // Which skill this slot fires; shows its face once the skill has a level.
    void setSkillNo(int skill);
    int getSkillNo() const { return skill_; }
    bool isShown() const { return shown_; }

    void update(float dt) override;
    void showProgress();
    void addEvents();

private:
    void tapEnded();
    void showResetHint();

    DataManager* data_ = nullptr;
    int skill_ = 0;
    bool shown_ = false;
    eng::ProgressTimer* timer_ = nullptr;  // child
    eng::Label* time_ = nullptr;           // child
};
