/*
 * Exercises the node tree on a running scene: child order, lookup, transforms, cascading opacity
 * and colour, lifetime, and the director's scene change, view fitting and pause. Lifetime tests
 * hang logging nodes in the tree and compare the recorded sequence; since new nodes belong to an
 * autorelease pool that is emptied at the end of a frame, destruction shows up after frames(1)
 * unless something still holds a reference. The director is shared by the tests and reset around
 * each of them by the fixture.
 */
#include "engine/core/Node.h"

#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/core/Actions.h"

using namespace eng;

namespace {

using NodeTest = EngineTest;

// Writes enter, exit and destroy lines to a log owned by the running test. The static pointer must
// be set before a node enters, leaves or dies, and is cleared at the end because the log is a
// local. Logging comes before the base call, which passes the event on to the children, so a
// parent's line precedes theirs.
struct Tracked : Node {
    static inline std::vector<std::string>* log = nullptr;
    std::string label;
    void onEnter() override {
        log->push_back("enter " + label);
        Node::onEnter();
    }
    void onExit() override {
        log->push_back("exit " + label);
        Node::onExit();
    }
    ~Tracked() override { log->push_back("destroy " + label); }
    static Tracked* make(const std::string& l) {
        auto* t = makeAutoreleased<Tracked>();
        t->label = l;
        return t;
    }
};

TEST_F(NodeTest, ZOrderIsStableForEqualZ) {
    std::vector<Node*> made;
    for (int z : {3, 0, 3, -1, 0}) {
        Node* n = Node::create();
        scene->addChild(n, z);
        made.push_back(n);
    }
    // Sorted by z this is -1, 0, 0, 3, 3, and nodes of equal z keep the order they were added in.
    std::vector<Node*> expected = {made[3], made[1], made[4], made[0], made[2]};
    EXPECT_EQ(scene->getChildren(), expected);
    made[1]->setLocalZOrder(3);  // moves behind the others of z 3
    expected = {made[3], made[4], made[0], made[2], made[1]};
    EXPECT_EQ(scene->getChildren(), expected);
}

TEST_F(NodeTest, FindByTagAndName) {
    Node* a = Node::create();
    Node* b = Node::create();
    scene->addChild(a, 5, 9326);
    scene->addChild(b, 1, "GameScene");
    EXPECT_EQ(scene->getChildByTag(9326), a);
    EXPECT_EQ(scene->getChildByName("GameScene"), b);
    EXPECT_EQ(scene->getChildByTag(1), nullptr);
    scene->removeChildByTag(9326);
    EXPECT_EQ(scene->getChildByTag(9326), nullptr);
}

TEST_F(NodeTest, TransformsAndBoundingBoxes) {
    Node* parent = Node::create();
    parent->setPosition(100, 100);
    parent->setScale(2.0f);
    scene->addChild(parent);
    Node* child = Node::create();
    child->setContentSize({10, 20});
    child->setAnchorPoint({0.5f, 0.5f});
    child->setPosition(10, 0);
    child->setRotation(90);  // clockwise
    parent->addChild(child);

    // In the parent the 10×20 box turns into 20×10 around (10, 0).
    Rect box = child->getBoundingBox();
    EXPECT_NEAR(box.minX(), 0.0f, 1e-4);
    EXPECT_NEAR(box.maxX(), 20.0f, 1e-4);
    EXPECT_NEAR(box.minY(), -5.0f, 1e-4);
    EXPECT_NEAR(box.maxY(), 5.0f, 1e-4);
    Rect world = child->getWorldBoundingBox();
    // The parent scales by 2 and moves by 100: x runs from 100 + 2·0 to 100 + 2·20, y from 100 -
    // 2·5 to 100 + 2·5.
    EXPECT_NEAR(world.minX(), 100.0f, 1e-3);
    EXPECT_NEAR(world.maxX(), 140.0f, 1e-3);
    EXPECT_NEAR(world.minY(), 90.0f, 1e-3);
    EXPECT_NEAR(world.maxY(), 110.0f, 1e-3);

    // The top-left corner of the child (local (0, 20)) turns clockwise to the right.
    Vec2 w = child->convertToWorldSpace({0, 20});
    // From the anchor at (5, 10) the corner is (-5, 10); a clockwise quarter turn makes it (10,
    // 5), adding the position (10, 0) gives (20, 5), and the parent maps that to (140, 110).
    EXPECT_NEAR(w.x, 140.0f, 1e-3);
    EXPECT_NEAR(w.y, 110.0f, 1e-3);
    Vec2 back = child->convertToNodeSpace(w);
    EXPECT_NEAR(back.x, 0.0f, 1e-3);
    EXPECT_NEAR(back.y, 20.0f, 1e-3);
}

TEST_F(NodeTest, OpacityAndColourCascade) {
    Node* parent = Node::create();
    Node* child = Node::create();
    Node* grandchild = Node::create();
    scene->addChild(parent);
    parent->addChild(child);
    child->addChild(grandchild);
    parent->setOpacity(128);
    child->setOpacity(128);
    // 128 · 128 / 255 is 64.25, and the grandchild's own 255 leaves it unchanged.
    EXPECT_EQ(grandchild->getDisplayedOpacity(), 64);
    parent->setColor({255, 0, 128});
    grandchild->setColor({128, 255, 255});
    EXPECT_EQ(grandchild->getDisplayedColor(), (Color3B{128, 0, 128}));
    child->setCascadeOpacityEnabled(false);
    // child now passes on neither its own opacity nor the parent's.
    EXPECT_EQ(grandchild->getDisplayedOpacity(), 255);
    // A node added later picks up its parent's state.
    Node* late = Node::create();
    parent->addChild(late);
    EXPECT_EQ(late->getDisplayedOpacity(), 128);
}

TEST_F(NodeTest, EnterExitAndDestructionOrder) {
    std::vector<std::string> log;
    Tracked::log = &log;
    Tracked* a = Tracked::make("a");
    a->addChild(Tracked::make("b"));
    EXPECT_TRUE(log.empty());  // not on stage yet
    scene->addChild(a);
    EXPECT_EQ(log, (std::vector<std::string>{"enter a", "enter b"}));
    log.clear();
    a->removeFromParent();
    EXPECT_EQ(log, (std::vector<std::string>{"exit a", "exit b"}));
    frames(1);  // the creator's reference was in the pool
    EXPECT_EQ(log, (std::vector<std::string>{"exit a", "exit b", "destroy a", "destroy b"}));
    Tracked::log = nullptr;
}

TEST_F(NodeTest, AutoreleasedNodesDieAtTheEndOfTheFrameUnlessRetained) {
    std::vector<std::string> log;
    Tracked::log = &log;
    Tracked::make("loose");
    Tracked* kept = Tracked::make("kept");
    kept->retain();
    frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"destroy loose"}));
    kept->release();
    EXPECT_EQ(log.back(), "destroy kept");
    Tracked::log = nullptr;
}

TEST_F(NodeTest, ReplaceSceneExitsAndDestroysTheOldSceneAfterTheFrame) {
    std::vector<std::string> log;
    Tracked::log = &log;
    scene->addChild(Tracked::make("old"));
    log.clear();
    Scene* next = Scene::create();
    next->addChild(Tracked::make("new"));
    Director::instance().replaceScene(next);
    // The change is only queued here; mainLoop carries it out, exiting the old scene before the
    // new one enters.
    EXPECT_EQ(Director::instance().getRunningScene(), scene);
    frames(1);
    EXPECT_EQ(Director::instance().getRunningScene(), next);
    EXPECT_EQ(log, (std::vector<std::string>{"exit old", "enter new", "destroy old"}));
    log.clear();
    Director::instance().reset();
    EXPECT_EQ(log, (std::vector<std::string>{"exit new", "destroy new"}));
    Tracked::log = nullptr;
}

TEST_F(NodeTest, RemovalStopsActionsAndSchedulesOfTheSubtree) {
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    scene->addChild(parent);
    // Keeps the subtree alive, independent of the pool, until it is back in the scene.
    parent->retain();
    child->runAction(MoveBy::create(1.0f, {10, 0}));
    int fired = 0;
    child->scheduleOnce([&](float) { ++fired; }, 0.1f, "k");
    parent->removeFromParent();
    EXPECT_EQ(child->getNumberOfRunningActions(), 0u);
    EXPECT_FALSE(child->isScheduled("k"));
    scene->addChild(parent);
    parent->release();
    // 0.5 s, far past the 0.1 s delay: coming back on stage must not revive what the removal
    // cancelled.
    frames(30);
    EXPECT_EQ(fired, 0);
    EXPECT_FLOAT_EQ(child->getPositionX(), 0.0f);
}

TEST_F(NodeTest, ShowAllDesignResolution) {
    Director& d = Director::instance();
    d.setDesignResolution({768, 1024});
    d.setFrameSize({1080, 1920});  // taller: bars top and bottom
    EXPECT_NEAR(d.getViewScale(), 1080.0f / 768.0f, 1e-5);
    // The width decides: 1080 / 768 = 1.40625 is less than 1920 / 1024 = 1.875. The design is then
    // 1440 high, leaving (1920 - 1440) / 2 = 240 per bar, and y 960 maps to (960 - 240) / 1.40625
    // = 512.
    EXPECT_NEAR(d.getViewport().origin.y, (1920 - 1024 * 1080.0f / 768.0f) / 2, 1e-3);
    EXPECT_EQ(d.getVisibleSize(), Size(768, 1024));
    Vec2 p = d.frameToDesign({540, 960});
    EXPECT_NEAR(p.x, 384.0f, 1e-3);
    EXPECT_NEAR(p.y, 512.0f, 1e-3);
    d.setFrameSize({768, 1024});
}

TEST_F(NodeTest, PausedLoopRunsNoFrames) {
    Node* n = Node::create();
    scene->addChild(n);
    n->runAction(MoveBy::create(0.1f, {10, 0}));
    Director::instance().pauseLoop();
    frames(30);
    EXPECT_FLOAT_EQ(n->getPositionX(), 0.0f);
    Director::instance().resumeLoop();
    frames(30);
    EXPECT_FLOAT_EQ(n->getPositionX(), 10.0f);
}

}  // namespace
