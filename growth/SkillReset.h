#pragma once
// The last button of the skill bar: with a video, every skill cooldown ends at once; the
// button then recharges for 30 minutes. Hidden (an empty slot) until a skill is learned.
// The video is asked of the edition bridge; its "KivADOKSkillReset" answer may come at
// any time and is honoured as it comes.

#include "engine/core/EventDispatcher.h"
#include "engine/render/Sprite.h"

class DataManager;
namespace eng {
class Label;
class ProgressTimer;
}  // namespace eng

class SkillReset : public eng::Sprite {
public:
    static constexpr int kTimerTag = 0;
    static constexpr int kIconTag = 1;
    static constexpr int kTimeTag = 2;
    static constexpr const char* kPlayBadge = "play";
    static constexpr const char* kVideoRequest = "KivADOKSkillReset";

    static SkillReset* create();
    bool init() override;

    // Ready, no skill active and at least one cooling down.
    bool isEnabled() const;
    bool isShown() const { return shown_; }
    void initialize();
    void showProgress();
    void update(float dt) override;
    void addEvents();
    // The video was watched: every skill is ready, the reset recharges.
    void KivADForSkillReset(eng::CustomEvent& event);

private:
    void tapEnded();

    DataManager* data_ = nullptr;
    bool shown_ = false;
    eng::ProgressTimer* timer_ = nullptr;  // child
    eng::Label* time_ = nullptr;           // child
};
