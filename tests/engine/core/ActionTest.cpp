/*
 * Checks timed actions by running them on nodes and advancing the scene in whole frames at 60 a
 * second. Most tests start an action, run a chosen number of frames, then compare the node's state
 * with the value expected for that time; callbacks and a recording node show when steps inside a
 * sequence or animation fire. An action advances only while its node is in the scene, so nodes are
 * normally added before time moves.
 */
#include "engine/core/Actions.h"

#include <vector>

#include "EngineFixture.h"
#include "engine/core/Node.h"

using namespace eng;

namespace {

class ActionTest : public EngineTest {
protected:
    // The scene keeps the node alive; the plain pointer is good only until the node is removed.
    Node* node() {
        Node* n = Node::create();
        scene->addChild(n);
        return n;
    }
};

TEST_F(ActionTest, CallAfterMoveRunsOnTheFrameTheMoveEnds) {
    Node* n = node();
    int calledAtFrame = -1;
    int frame = 0;
    n->runAction(Sequence::create(
        {MoveBy::create(0.1f, {60, 0}), CallFunc::create([&] { calledAtFrame = frame; })}));
    // The counter is set before the frame runs, and the callback holds it by reference, so it
    // records the number of the frame it fires in.
    for (frame = 1; frame <= 10; ++frame) {
        frames(1);
        if (frame == 5) {
            EXPECT_EQ(calledAtFrame, -1);
        }
    }
    // 0.1 s at 60 frames per second: the move ends on frame 6, and so does the call.
    EXPECT_EQ(calledAtFrame, 6);
    EXPECT_FLOAT_EQ(n->getPositionX(), 60.0f);
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, MoveIsProportionalToElapsedTime) {
    Node* n = node();
    n->setPosition(10, 10);
    n->runAction(MoveTo::create(1.0f, {110, 210}));
    // Half of the second: 10 + 100 / 2 = 60 and 10 + 200 / 2 = 110. The 40 frames after that go
    // past the end, and the node must stop at the target.
    frames(30);
    EXPECT_NEAR(n->getPositionX(), 60.0f, 0.01f);
    EXPECT_NEAR(n->getPositionY(), 110.0f, 0.01f);
    frames(40);
    EXPECT_NEAR(n->getPositionX(), 110.0f, 1e-3);
    EXPECT_NEAR(n->getPositionY(), 210.0f, 1e-3);
}

TEST_F(ActionTest, RepeatForeverKeepsCyclingAndCarriesOverTime) {
    Node* n = node();
    int calls = 0;
    n->runAction(RepeatForever::create(
        Sequence::create({DelayTime::create(0.25f), CallFunc::create([&] { ++calls; })})));
    frames(60);  // 1 s: four rounds
    EXPECT_EQ(calls, 4);
    // A round is 15 frames, so 10 s hold 40. Time lost at each round's end would add up over this
    // long run and lower the count.
    frames(60 * 9);
    EXPECT_EQ(calls, 40);
    EXPECT_EQ(n->getNumberOfRunningActions(), 1u);
}

TEST_F(ActionTest, RepeatRunsExactlyNTimes) {
    Node* n = node();
    int calls = 0;
    n->runAction(Repeat::create(
        Sequence::create({DelayTime::create(0.1f), CallFunc::create([&] { ++calls; })}), 3));
    // Three rounds need only 0.3 s. The 2 s leave room for a wrong fourth call to show up.
    frames(120);
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, SpawnRunsTogetherAndLastsAsTheLongest) {
    Node* n = node();
    bool done = false;
    n->runAction(
        Sequence::create({Spawn::create({MoveBy::create(0.5f, {100, 0}), FadeTo::create(1.0f, 0),
                                         JumpBy::create(0.5f, {0, 0}, 50, 1)}),
                          CallFunc::create([&] { done = true; })}));
    frames(15);  // 0.25 s: halfway along, at the top of the jump
    EXPECT_NEAR(n->getPositionX(), 50.0f, 0.01f);
    EXPECT_NEAR(n->getPositionY(), 50.0f, 0.01f);
    frames(15);
    // At 0.5 s the move and the jump are over but the fade is only halfway, at about 128. The
    // callback must wait for the fade, the longest of the three.
    EXPECT_EQ(n->getPosition(), Vec2(100, 0));
    EXPECT_NEAR(n->getOpacity(), 128, 1);
    EXPECT_FALSE(done);
    frames(30);
    EXPECT_TRUE(done);
    EXPECT_EQ(n->getOpacity(), 0);
}

TEST_F(ActionTest, EndPointsOfJumpsAndCurves) {
    struct Case {
        const char* name;
        Action* action;
        Vec2 end;
    };
    Node* a = node();
    Node* b = node();
    Node* c = node();
    Node* d = node();
    for (Node* n : {a, b, c, d})
        n->setPosition(20, 30);
    // From (20, 30) the "By" forms add their offset, so JumpBy ends at (120, 20), while the "To"
    // forms end at the given point. For curves the last of the three points is the end.
    std::vector<std::pair<Node*, Case>> cases = {
        {a, {"JumpBy", JumpBy::create(0.7f, {100, -10}, 80, 3), {120, 20}}},
        {b, {"JumpTo", JumpTo::create(0.7f, {300, 400}, 80, 2), {300, 400}}},
        {c, {"BezierBy", BezierBy::create(0.5f, {{0, 200}, {100, 200}, {100, 0}}), {120, 30}}},
        {d, {"BezierTo", BezierTo::create(0.5f, {{0, 500}, {500, 500}, {640, 480}}), {640, 480}}},
    };
    for (auto& [n, c2] : cases)
        n->runAction(c2.action);
    frames(60);
    for (auto& [n, c2] : cases) {
        EXPECT_NEAR(n->getPositionX(), c2.end.x, 1e-3) << c2.name;
        EXPECT_NEAR(n->getPositionY(), c2.end.y, 1e-3) << c2.name;
    }
}

TEST_F(ActionTest, BezierPassesThroughTheCurveMidpoint) {
    Node* n = node();
    // With control points (0, 100) and (100, 100) and the end at (100, 0), halfway gives x = 37.5
    // + 12.5 = 50 and y = 37.5 + 37.5 = 75.
    n->runAction(BezierBy::create(1.0f, {{0, 100}, {100, 100}, {100, 0}}));
    frames(30);
    // B(0.5) = 3/8·c1 + 3/8·c2 + 1/8·end
    EXPECT_NEAR(n->getPositionX(), 50.0f, 0.05f);
    EXPECT_NEAR(n->getPositionY(), 75.0f, 0.05f);
}

TEST_F(ActionTest, ScaleRotateTintAndFadeReachTheirTargets) {
    Node* n = node();
    // From 350 to 10 the short way is +20, and the result stays at 370 without being wrapped. The
    // relative turn below therefore ends at 370 - 90 = 280.
    n->setRotation(350);
    n->runAction(Spawn::create({ScaleTo::create(0.2f, 2.0f, 3.0f), RotateTo::create(0.2f, 10),
                                TintTo::create(0.2f, {255, 0, 0}), FadeOut::create(0.2f)}));
    frames(12);
    EXPECT_FLOAT_EQ(n->getScaleX(), 2.0f);
    EXPECT_FLOAT_EQ(n->getScaleY(), 3.0f);
    EXPECT_NEAR(n->getRotation(), 370.0f, 1e-3);  // the short way round
    EXPECT_EQ(n->getColor(), (Color3B{255, 0, 0}));
    EXPECT_EQ(n->getOpacity(), 0);
    n->runAction(Sequence::create({ScaleBy::create(0.1f, 0.5f), RotateBy::create(0.1f, -90)}));
    frames(20);
    EXPECT_FLOAT_EQ(n->getScaleX(), 1.0f);
    EXPECT_NEAR(n->getRotation(), 280.0f, 1e-3);
}

TEST_F(ActionTest, StopByTagStopsOnlyThatKind) {
    Node* n = node();
    Action* move = MoveBy::create(1.0f, {100, 0});
    move->setTag(7);
    n->runAction(move);
    n->runAction(FadeOut::create(1.0f));
    frames(30);
    n->stopActionByTag(7);
    // Both actions are halfway here. Thirty frames later the position must not have changed, while
    // the untagged fade has run to its end.
    float x = n->getPositionX();
    frames(30);
    EXPECT_FLOAT_EQ(n->getPositionX(), x);
    EXPECT_EQ(n->getOpacity(), 0);
    n->runAction(MoveBy::create(1.0f, {1, 0}));
    n->stopAllActions();
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, RemoveSelfInSequenceDestroysTheNodeSafely) {
    Node* n = node();
    bool after = false;
    n->runAction(Sequence::create({DelayTime::create(0.1f), Hide::create(), RemoveSelf::create(),
                                   CallFunc::create([&] { after = true; })}));
    // Removing the node in the middle of its own sequence may free it, so from here on `n` must
    // not be used; the test asks the scene instead.
    frames(10);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    EXPECT_FALSE(after);  // the sequence stopped with its node
}

TEST_F(ActionTest, ActionsWaitUntilTheNodeIsOnStage) {
    Node* n = Node::create();
    n->runAction(MoveBy::create(0.1f, {10, 0}));
    // Without a parent nothing else would keep the node alive through the frames. Once the scene
    // holds it, this extra reference is given back.
    n->retain();
    frames(10);
    EXPECT_FLOAT_EQ(n->getPositionX(), 0.0f);
    scene->addChild(n);
    n->release();
    frames(10);
    EXPECT_FLOAT_EQ(n->getPositionX(), 10.0f);
}

// Stores each frame an animation hands to the node, in order, so a test can compare the whole
// series.
struct FrameRecorder : Node {
    std::vector<Ref*> shown;
    void setAnimationFrame(Ref* frame) override { shown.push_back(frame); }
};

TEST_F(ActionTest, FrameAnimationOnceAndForever) {
    auto* r = makeAutoreleased<FrameRecorder>();
    scene->addChild(r);
    // Any distinct objects can serve as frames. The animation gets plain pointers from this test,
    // so these references keep the objects alive throughout.
    std::vector<RefPtr<Node>> keep = {Node::create(), Node::create(), Node::create()};
    std::vector<Ref*> frames3 = {keep[0].get(), keep[1].get(), keep[2].get()};
    r->runAction(Animate::create(Animation::create(frames3, 0.1f)));
    // 0.5 s is longer than the 0.3 s animation; an equal list means each frame was shown once, in
    // order, with no repeat at the end.
    frames(30);
    EXPECT_EQ(r->shown, frames3);

    auto* f = makeAutoreleased<FrameRecorder>();
    scene->addChild(f);
    f->runAction(RepeatForever::create(Animate::create(Animation::create(frames3, 0.1f))));
    frames(60);  // 1 s = 10 frame slots: 0 1 2 0 1 2 0 1 2 0 and the next round's 1
    // The second may also take in the start of the next slot, so an eleventh entry is allowed and
    // only the first ten are compared.
    ASSERT_GE(f->shown.size(), 10u);
    for (size_t i = 0; i < 10; ++i)
        EXPECT_EQ(f->shown[i], frames3[i % 3]) << i;
}

}  // namespace
