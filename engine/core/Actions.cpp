/*
 * Implements the concrete actions: moves, scaling, rotation, fades, tints, instant effects,
 * compositions and frame animation. An action stores its goal when created and reads the node's
 * state when started, so one placed later in a chain continues from where the earlier ones left
 * the node. Progress from 0 to 1 is then turned into a property value. Compositions retain their
 * children and drive them by passing on a local progress. A child can end its own parent, so the
 * compositions check their target again after calling one.
 */
#include "engine/core/Actions.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Node.h"

namespace eng {
namespace {

// Slack for comparing times, so that a child or round due to end on this frame is not delayed by
// rounding.
constexpr double kEpsilon = 1e-6;

template <typename T, typename... Args>
T* make(Args&&... args) {
    return makeAutoreleased<T>(std::forward<Args>(args)...);
}

// Moves the target by the change of an offset curve since the last step.
void applyOffset(Node* target, Vec2 start, Vec2 offset, Vec2& previous) {
    Vec2 current = target->getPosition();
    Vec2 diff = current - previous;  // what others moved since our last step
    // Suppose a move by (100, 0) from the origin has reached (50, 0) and something else shifts the
    // node to (50, 10). At t = 0.6, diff is (0, 10) and the node goes to (60, 10), so both
    // movements count.
    Vec2 next = start + offset + diff;
    target->setPosition(next);
    previous = next;
}

float lerp(float a, float b, float t) {
    return a + (b - a) * t;
}

}  // namespace

// --- moves ---

MoveBy* MoveBy::create(float duration, Vec2 delta) {
    return make<MoveBy>(duration, delta);
}

bool MoveBy::init(float duration, Vec2 delta) {
    delta_ = delta;
    return initWithDuration(duration);
}

void MoveBy::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    start_ = previous_ = target->getPosition();
}

void MoveBy::update(float t) {
    if (target_ == nullptr) return;
    applyOffset(target_, start_, delta_ * t, previous_);
    // Folds any outside shift into the start point. It must use the same offset as the call above,
    // otherwise that shift would be lost on the next step.
    start_ = previous_ - delta_ * t;
}

// The distance is unknown until the node's position is read at start, so the base is set up with
// an empty delta and the destination is kept separately.
MoveTo* MoveTo::create(float duration, Vec2 position) {
    auto* a = new MoveTo();
    a->init(duration, {});
    a->end_ = position;
    a->autorelease();
    return a;
}

void MoveTo::startWithTarget(Node* target) {
    MoveBy::startWithTarget(target);
    // Computed on each start, so a repeated or chained move heads for the same point from wherever
    // the node then is.
    delta_ = end_ - target->getPosition();
}

JumpBy* JumpBy::create(float duration, Vec2 delta, float height, int jumps) {
    return make<JumpBy>(duration, delta, height, jumps);
}

bool JumpBy::init(float duration, Vec2 delta, float height, int jumps) {
    delta_ = delta;
    height_ = height;
    // Zero or negative counts become one jump.
    jumps_ = std::max(1, jumps);
    return initWithDuration(duration);
}

void JumpBy::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    start_ = previous_ = target->getPosition();
}

void JumpBy::update(float t) {
    if (target_ == nullptr) return;
    // Position within the current jump. With 2 jumps and height 50, t = 0.25 gives 0.5 and the
    // peak of 50, while t = 0.5 gives 0 and a landing.
    float frac = std::fmod(t * static_cast<float>(jumps_), 1.0f);
    // Forces the height to zero at the end, so the node finishes exactly on the delta.
    if (t >= 1.0f) frac = 0.0f;
    float y = height_ * 4.0f * frac * (1.0f - frac);
    Vec2 offset{delta_.x * t, y + delta_.y * t};
    applyOffset(target_, start_, offset, previous_);
    start_ = previous_ - offset;
}

JumpTo* JumpTo::create(float duration, Vec2 position, float height, int jumps) {
    auto* a = new JumpTo();
    a->init(duration, {}, height, jumps);
    a->end_ = position;
    a->autorelease();
    return a;
}

void JumpTo::startWithTarget(Node* target) {
    JumpBy::startWithTarget(target);
    // As with MoveTo, the delta is measured at start; the arc is added on top of it.
    delta_ = end_ - target->getPosition();
}

BezierBy* BezierBy::create(float duration, const BezierConfig& config) {
    return make<BezierBy>(duration, config);
}

bool BezierBy::init(float duration, const BezierConfig& config) {
    config_ = config;
    return initWithDuration(duration);
}

void BezierBy::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    start_ = previous_ = target->getPosition();
}

void BezierBy::update(float t) {
    if (target_ == nullptr) return;
    float u = 1.0f - t;
    // P0 is the origin of the relative curve.
    Vec2 offset = config_.control1 * (3 * u * u * t) + config_.control2 * (3 * u * t * t) +
                  config_.end * (t * t * t);
    applyOffset(target_, start_, offset, previous_);
    start_ = previous_ - offset;
}

BezierTo* BezierTo::create(float duration, const BezierConfig& config) {
    auto* a = new BezierTo();
    a->init(duration, config);
    // The points as given are kept apart, because each start overwrites config_ with points
    // relative to the node.
    a->absolute_ = config;
    a->autorelease();
    return a;
}

void BezierTo::startWithTarget(Node* target) {
    BezierBy::startWithTarget(target);
    Vec2 p = target->getPosition();
    config_ = {absolute_.control1 - p, absolute_.control2 - p, absolute_.end - p};
}

// --- scale, rotation, opacity, colour ---

ScaleTo* ScaleTo::create(float duration, float scale) {
    return create(duration, scale, scale);
}
ScaleTo* ScaleTo::create(float duration, float sx, float sy) {
    return make<ScaleTo>(duration, sx, sy);
}

bool ScaleTo::init(float duration, float sx, float sy) {
    endX_ = sx;
    endY_ = sy;
    return initWithDuration(duration);
}

// The starting scale is read here and not at creation, so the change begins from the current size
// without a jump.
void ScaleTo::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
}

void ScaleTo::update(float t) {
    if (target_ == nullptr) return;
    target_->setScale(lerp(startX_, endX_, t), lerp(startY_, endY_, t));
}

ScaleBy* ScaleBy::create(float duration, float scale) {
    return create(duration, scale, scale);
}
ScaleBy* ScaleBy::create(float duration, float sx, float sy) {
    auto* a = new ScaleBy();
    a->init(duration, sx, sy);
    // The factors need their own fields, since each start replaces the end values with computed
    // ones.
    a->factorX_ = sx;
    a->factorY_ = sy;
    a->autorelease();
    return a;
}

void ScaleBy::startWithTarget(Node* target) {
    ScaleTo::startWithTarget(target);
    // A start at scale 2 with factor 1.5 ends at 3. Started again from there it ends at 4.5, so
    // repeats compound.
    endX_ = startX_ * factorX_;
    endY_ = startY_ * factorY_;
}

RotateTo* RotateTo::create(float duration, float degrees) {
    return make<RotateTo>(duration, degrees);
}

bool RotateTo::init(float duration, float degrees) {
    end_ = degrees;
    return initWithDuration(duration);
}

// Picks the shorter way round. From 350 to 10 degrees the raw difference is -340, which becomes
// +20, so the node turns forward and ends at 370, the same direction as 10.
void RotateTo::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    start_ = std::fmod(target->getRotation(), 360.0f);
    diff_ = std::fmod(end_ - start_, 360.0f);
    // After fmod the difference lies strictly between -360 and 360, so a single correction brings
    // it within half a turn. Exactly 180 keeps its sign.
    if (diff_ > 180.0f) diff_ -= 360.0f;
    if (diff_ < -180.0f) diff_ += 360.0f;
}

void RotateTo::update(float t) {
    if (target_ == nullptr) return;
    target_->setRotation(start_ + diff_ * t);
}

RotateBy* RotateBy::create(float duration, float degrees) {
    return make<RotateBy>(duration, degrees);
}

bool RotateBy::init(float duration, float degrees) {
    delta_ = degrees;
    return initWithDuration(duration);
}

// Unlike RotateTo, nothing is reduced to one turn: 720 degrees spins the node twice.
void RotateBy::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    start_ = target->getRotation();
}

void RotateBy::update(float t) {
    if (target_ == nullptr) return;
    target_->setRotation(start_ + delta_ * t);
}

FadeTo* FadeTo::create(float duration, uint8_t opacity) {
    return make<FadeTo>(duration, opacity);
}

bool FadeTo::init(float duration, uint8_t opacity) {
    end_ = opacity;
    return initWithDuration(duration);
}

void FadeTo::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    start_ = target->getOpacity();
}

void FadeTo::update(float t) {
    if (target_ == nullptr) return;
    float v = lerp(start_, end_, t);
    // Rounded to the nearest step, and clamped first because converting an out-of-range float to
    // uint8_t is undefined.
    target_->setOpacity(static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 255.0f))));
}

// Fades from the node's current opacity, not from 0: a node at 100 goes from 100 to 255. Set the
// opacity to 0 beforehand for a full fade.
FadeIn* FadeIn::create(float duration) {
    auto* a = new FadeIn();
    a->init(duration, 255);
    a->autorelease();
    return a;
}

FadeOut* FadeOut::create(float duration) {
    auto* a = new FadeOut();
    a->init(duration, 0);
    a->autorelease();
    return a;
}

TintTo* TintTo::create(float duration, Color3B color) {
    return make<TintTo>(duration, color);
}

bool TintTo::init(float duration, Color3B color) {
    end_ = color;
    return initWithDuration(duration);
}

void TintTo::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    start_ = target->getColor();
}

void TintTo::update(float t) {
    if (target_ == nullptr) return;
    auto mix = [t](uint8_t a, uint8_t b) {
        // With t between 0 and 1 the result stays between two byte values, so no clamp is needed.
        return static_cast<uint8_t>(std::lround(lerp(a, b, t)));
    };
    target_->setColor({mix(start_.r, end_.r), mix(start_.g, end_.g), mix(start_.b, end_.b)});
}

DelayTime* DelayTime::create(float duration) {
    return make<DelayTime>(duration);
}

// --- instants ---

CallFunc* CallFunc::create(std::function<void()> fn) {
    return make<CallFunc>(std::move(fn));
}

bool CallFunc::init(std::function<void()> fn) {
    fn_ = std::move(fn);
    return true;
}

void CallFunc::update(float) {
    // An empty function is skipped, since calling it would throw. The callback may remove the
    // running action, because ActionManager::update holds a reference during the step.
    if (fn_) fn_();
}

RemoveSelf* RemoveSelf::create(bool cleanup) {
    return make<RemoveSelf>(cleanup);
}

bool RemoveSelf::init(bool cleanup) {
    cleanup_ = cleanup;
    return true;
}

void RemoveSelf::update(float) {
    // The node is told to leave its parent, which can end the actions around this one; the
    // compositions allow for that by checking target_ again.
    if (target_ != nullptr) target_->removeFromParent(cleanup_);
}

Show* Show::create() {
    return make<Show>();
}
void Show::update(float) {
    if (target_ != nullptr) target_->setVisible(true);
}

Hide* Hide::create() {
    return make<Hide>();
}
void Hide::update(float) {
    if (target_ != nullptr) target_->setVisible(false);
}

Place* Place::create(Vec2 position) {
    return make<Place>(position);
}
bool Place::init(Vec2 position) {
    position_ = position;
    return true;
}
void Place::update(float) {
    if (target_ != nullptr) target_->setPosition(position_);
}

// --- composition ---

Sequence* Sequence::create(std::initializer_list<FiniteTimeAction*> actions) {
    return create(std::vector<FiniteTimeAction*>(actions));
}

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
    return make<Sequence>(actions);
}

// Retains the children and notes when each begins. Durations 1, 0 and 2 give starts 0, 1 and 1 and
// a total of 3. Null entries are skipped, so they leave no gap.
bool Sequence::init(const std::vector<FiniteTimeAction*>& actions) {
    double total = 0;
    for (FiniteTimeAction* a : actions) {
        if (a == nullptr) continue;
        a->retain();
        actions_.push_back(a);
        starts_.push_back(total);
        total += a->getDuration();
    }
    return initWithDuration(static_cast<float>(total));
}

Sequence::~Sequence() {
    for (auto* a : actions_)
        a->release();
}

void Sequence::startWithTarget(Node* target) {
    // No child starts here; update starts each when its turn comes, so it sees the node as its
    // predecessors left it.
    IntervalAction::startWithTarget(target);
    current_ = 0;
    currentStarted_ = false;
}

void Sequence::stop() {
    // Earlier children were stopped when they finished and later ones have not begun, so the
    // current child is the one to stop.
    if (current_ < actions_.size() && currentStarted_ && actions_[current_]->getTarget()) {
        actions_[current_]->stop();
    }
    IntervalAction::stop();
}

// With children of 1 and 2 seconds, t = 0.5 means time 1.5: the first is finished and stopped, and
// the second gets 0.5 / 2 = 0.25.
void Sequence::update(float t) {
    // At the end the time is pushed a second past the total, so rounding in the sums cannot leave
    // the last child unfinished.
    double now = t >= 1.0f ? duration_ + 1.0 : static_cast<double>(t) * duration_;
    // Loops because one long frame may finish several children. A child may also stop the
    // sequence, which clears target_ and ends the loop.
    while (target_ != nullptr && current_ < actions_.size()) {
        FiniteTimeAction* a = actions_[current_];
        if (!currentStarted_) {
            a->startWithTarget(target_);
            currentStarted_ = true;
        }
        double local = now - starts_[current_];
        double d = a->getDuration();
        // A child without duration passes this test at once, so the division below never sees a
        // zero duration.
        if (local + kEpsilon >= d) {
            a->update(1.0f);
            // The child has no target left if its update stopped the whole sequence, and must not
            // be stopped a second time.
            if (a->getTarget() != nullptr) a->stop();
            ++current_;
            currentStarted_ = false;
        } else {
            // The tolerance can end the previous child slightly early, which makes local a tiny
            // negative number here.
            a->update(static_cast<float>(std::max(0.0, local / d)));
            break;
        }
    }
}

Spawn* Spawn::create(std::initializer_list<FiniteTimeAction*> actions) {
    return create(std::vector<FiniteTimeAction*>(actions));
}

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) {
    return make<Spawn>(actions);
}

// The spawn lasts as long as its longest child.
bool Spawn::init(const std::vector<FiniteTimeAction*>& actions) {
    float longest = 0;
    for (FiniteTimeAction* a : actions) {
        if (a == nullptr) continue;
        a->retain();
        actions_.push_back(a);
        longest = std::max(longest, a->getDuration());
    }
    return initWithDuration(longest);
}

Spawn::~Spawn() {
    for (auto* a : actions_)
        a->release();
}

void Spawn::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    // Sized and cleared on each start, so a spawn can run again; update and stop depend on it.
    finished_.assign(actions_.size(), false);
    for (auto* a : actions_)
        a->startWithTarget(target);
}

void Spawn::stop() {
    for (size_t i = 0; i < actions_.size(); ++i) {
        if (!finished_[i] && actions_[i]->getTarget() != nullptr) actions_[i]->stop();
    }
    IntervalAction::stop();
}

// Children of 1 and 2 seconds at t = 0.75 are at time 1.5: the first has ended, the second gets
// 0.75.
void Spawn::update(float t) {
    double now = static_cast<double>(t) * duration_;
    for (size_t i = 0; i < actions_.size() && target_ != nullptr; ++i) {
        if (finished_[i]) continue;
        double d = actions_[i]->getDuration();
        // The end of the spawn finishes whatever is left, whatever the rounding. A child with zero
        // duration ends on its first update, before any division by it.
        bool ends = t >= 1.0f || now + kEpsilon >= d;
        actions_[i]->update(ends ? 1.0f : static_cast<float>(now / d));
        if (ends) {
            // Marked finished so that its last value is applied once and it cannot disturb the
            // node while longer children go on.
            finished_[i] = true;
            if (actions_[i]->getTarget() != nullptr) actions_[i]->stop();
        }
    }
}

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) {
    return make<Repeat>(action, times);
}

// Refuses a null action by returning false. A count of 0 becomes 1.
bool Repeat::init(FiniteTimeAction* action, unsigned times) {
    if (action == nullptr) return false;
    inner_ = action;
    inner_->retain();
    times_ = std::max(1u, times);
    return initWithDuration(action->getDuration() * static_cast<float>(times_));
}

Repeat::~Repeat() {
    if (inner_ != nullptr) inner_->release();
}

void Repeat::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    completed_ = 0;
    inner_->startWithTarget(target);
}

void Repeat::stop() {
    // After the last round the inner action has already been stopped.
    if (completed_ < times_ && inner_->getTarget() != nullptr) inner_->stop();
    IntervalAction::stop();
}

void Repeat::update(float t) {
    // Measures progress in rounds. With 3 rounds, t = 0.5 is 1.5: the first round is completed,
    // the second is started and gets 0.5.
    double now = t >= 1.0f ? times_ : static_cast<double>(t) * times_;
    while (target_ != nullptr && completed_ < times_ && now + kEpsilon >= completed_ + 1.0) {
        // Each round is brought to exactly 1 before the next starts, so relative actions add their
        // full amount every time even when a frame skips past the boundary.
        inner_->update(1.0f);
        if (inner_->getTarget() != nullptr) inner_->stop();
        ++completed_;
        if (completed_ < times_ && target_ != nullptr) inner_->startWithTarget(target_);
    }
    if (target_ != nullptr && completed_ < times_) {
        inner_->update(static_cast<float>(std::max(0.0, now - completed_)));
    }
}

bool Repeat::isDone() const {
    // Counts rounds instead of time. If the inner action has no duration, the first step passes t
    // = 1 and update runs all rounds in that call.
    return completed_ >= times_;
}

RepeatForever* RepeatForever::create(IntervalAction* action) {
    return make<RepeatForever>(action);
}

bool RepeatForever::init(IntervalAction* action) {
    if (action == nullptr) return false;
    inner_ = action;
    inner_->retain();
    return true;
}

RepeatForever::~RepeatForever() {
    if (inner_ != nullptr) inner_->release();
}

// Starts the inner action alongside; step then drives it directly with frame time, as an endless
// action has no overall progress.
void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    inner_->startWithTarget(target);
}

void RepeatForever::stop() {
    if (inner_->getTarget() != nullptr) inner_->stop();
    Action::stop();
}

void RepeatForever::step(float dt) {
    if (target_ == nullptr) return;
    inner_->step(dt);
    // The inner step may have stopped this action, in which case starting another round would use
    // a target that is gone.
    if (target_ == nullptr || !inner_->isDone()) return;
    // Read before the restart, which resets the elapsed time. For a 1-second round at 0.95, a
    // frame of 0.1 leaves 0.05 for the next one.
    double over = inner_->getElapsed() - inner_->getDuration();
    inner_->stop();
    inner_->startWithTarget(target_);
    // Carry the rest of the frame into the next round (once: a zero-length round
    // must not spin).
    if (over > kEpsilon && inner_->getDuration() > 0) inner_->step(static_cast<float>(over));
}

// --- frame animation ---

Animation* Animation::create(std::vector<Ref*> frames, float delay, unsigned loops) {
    return make<Animation>(std::move(frames), delay, loops);
}

// Null frames are dropped and the others retained until the destructor releases them. A negative
// delay becomes 0, and at least one loop is kept.
bool Animation::init(std::vector<Ref*> frames, float delay, unsigned loops) {
    for (Ref* f : frames) {
        if (f != nullptr) {
            f->retain();
            frames_.push_back(f);
        }
    }
    delay_ = std::max(0.0f, delay);
    loops_ = std::max(1u, loops);
    return true;
}

Animation::~Animation() {
    for (Ref* f : frames_)
        f->release();
}

Animate* Animate::create(Animation* animation) {
    return make<Animate>(animation);
}

bool Animate::init(Animation* animation) {
    if (animation == nullptr) return false;
    animation_ = animation;
    return initWithDuration(animation->getDuration());
}

void Animate::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    // No frame has index -1, so the update below sets the first frame at once instead of waiting
    // for the first step.
    shown_ = -1;
    update(0.0f);
}

// Four frames in 2 loops make 8 steps: t = 0.6 gives step 4, which is frame 0 of the second loop.
// At t = 1 the step is capped at 7, so the last frame stays.
void Animate::update(float t) {
    const auto& frames = animation_->getFrames();
    if (target_ == nullptr || frames.empty()) return;
    size_t total = frames.size() * animation_->getLoops();
    size_t step =
        std::min(total - 1, static_cast<size_t>(static_cast<double>(t) * total + kEpsilon));
    int index = static_cast<int>(step % frames.size());
    // Several updates usually fall on the same frame, so the node is told just when the index
    // changes.
    if (index != shown_) {
        shown_ = index;
        target_->setAnimationFrame(frames[static_cast<size_t>(index)]);
    }
}

}  // namespace eng
