/*
 * Drives the event dispatcher by hand and checks who is called, in what order, and for how long a
 * listener lives. A test builds nodes under the fixture's scene, attaches listeners to them, and
 * dispatches touches, keys or custom events directly; the touch callbacks append to a shared log
 * that is then compared whole. Dispatch is synchronous, so results are read right after it, and a
 * frame is stepped just where a node must actually be destroyed.
 */
#include "engine/core/EventDispatcher.h"

#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/core/Node.h"

using namespace eng;

namespace {

class EventTest : public EngineTest {
protected:
    EventDispatcher& events() { return Director::instance().getEventDispatcher(); }

    // A node with a touch listener that records its name on began.
    TouchListener* listen(Node* node, const std::string& name, bool claim, bool swallow,
                          int fixedPriority = 0) {
        // A fixedPriority of 0 selects scene graph order, so 0 itself cannot be tested as a fixed
        // priority here. The returned pointer is for passing to removeListener.
        TouchListener* l = TouchListener::create();
        l->setSwallowTouches(swallow);
        l->onTouchBegan = [this, name, claim](Touch&) {
            log.push_back(name + " began");
            return claim;
        };
        l->onTouchEnded = [this, name](Touch&) { log.push_back(name + " ended"); };
        if (fixedPriority != 0) {
            events().addListenerWithFixedPriority(l, fixedPriority, node);
        } else {
            events().addListenerWithSceneGraphPriority(l, node);
        }
        return l;
    }

    void tap() {
        Touch t;
        t.location = {10, 10};
        events().dispatchTouch(TouchPhase::Began, t);
        events().dispatchTouch(TouchPhase::Ended, t);
    }

    std::vector<std::string> log;
};

TEST_F(EventTest, TopmostNodeFirstAndSwallowing) {
    Node* back = Node::create();
    Node* front = Node::create();
    scene->addChild(front, 2);
    scene->addChild(back, 1);
    // front was added first but has the higher z, so the order in the log must come from z. It
    // claims and swallows, which keeps even the began from back.
    listen(back, "back", true, false);
    listen(front, "front", true, true);
    tap();
    EXPECT_EQ(log, (std::vector<std::string>{"front began", "front ended"}));
}

TEST_F(EventTest, UnclaimedTouchFallsThroughAndClaimsGetTheEnd) {
    Node* back = Node::create();
    Node* front = Node::create();
    scene->addChild(back, 1);
    scene->addChild(front, 2);
    listen(back, "back", true, false);
    listen(front, "front", false, true);  // swallows only what it claims
    tap();
    EXPECT_EQ(log, (std::vector<std::string>{"front began", "back began", "back ended"}));
}

TEST_F(EventTest, NegativeFixedPriorityComesBeforeTheScene) {
    Node* top = Node::create();
    Node* modal = Node::create();
    scene->addChild(top, 100);
    scene->addChild(modal, 1);
    listen(top, "scene", true, true);
    // modal sits at z 1 under top at z 100; the fixed priority of -1 alone puts it ahead.
    listen(modal, "modal", true, true, -1);
    tap();
    EXPECT_EQ(log, (std::vector<std::string>{"modal began", "modal ended"}));
    modal->removeFromParent();  // its listener goes with it
    log.clear();
    tap();
    EXPECT_EQ(log, (std::vector<std::string>{"scene began", "scene ended"}));
}

TEST_F(EventTest, HiddenAndOffStageNodesGetNoTouches) {
    Node* tab = Node::create();
    Node* inside = Node::create();
    tab->addChild(inside);
    scene->addChild(tab);
    listen(inside, "inside", true, true);
    // The listener is on inside, whose own flag stays visible; hiding must be inherited from tab.
    tab->setVisible(false);
    tap();
    EXPECT_TRUE(log.empty());
    tab->setVisible(true);
    tap();
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(EventTest, ListenersAddedOrRemovedDuringDispatch) {
    Node* a = Node::create();
    Node* b = Node::create();
    scene->addChild(a, 2);
    scene->addChild(b, 1);
    TouchListener* lb = listen(b, "b", true, false);
    TouchListener* la = TouchListener::create();
    la->onTouchBegan = [&](Touch&) {
        log.push_back("a began");
        events().removeListener(lb);      // b must not be called in this dispatch
        listen(a, "added", true, false);  // nor a listener added now
        return false;
    };
    events().addListenerWithSceneGraphPriority(la, a);
    tap();
    EXPECT_EQ(log, (std::vector<std::string>{"a began"}));
    log.clear();
    tap();
    // Both listeners are now on node a, and the newer one goes first. It claims without
    // swallowing, so the older one still gets its began, but having returned false it gets no end.
    EXPECT_EQ(log, (std::vector<std::string>{"added began", "a began", "added ended"}));
}

TEST_F(EventTest, CustomListenersAreRemovedWithTheirNode) {
    Node* mob = Node::create();
    scene->addChild(mob);
    int hits = 0;
    double last = 0;
    events().addCustomListener(
        "damageMob",
        [&](CustomEvent& e) {
            ++hits;
            if (const double* v = e.get<double>()) last = *v;
        },
        mob);
    events().dispatchCustomEvent("damageMob", 12.5);
    events().dispatchCustomEvent("otherEvent");
    EXPECT_EQ(hits, 1);
    EXPECT_EQ(last, 12.5);
    mob->removeFromParent();
    frames(1);  // the node is destroyed
    events().dispatchCustomEvent("damageMob", 1.0);
    EXPECT_EQ(hits, 1);
    EXPECT_EQ(events().listenerCount(), 0u);
}

TEST_F(EventTest, CustomListenerMayRemoveItsOwnNode) {
    Node* mob = Node::create();
    scene->addChild(mob);
    int calls = 0;
    events().addCustomListener(
        "kill",
        [&](CustomEvent&) {
            ++calls;
            mob->removeFromParent();
        },
        mob);
    Node* other = Node::create();
    scene->addChild(other);
    events().addCustomListener(
        "kill", [&](CustomEvent&) { ++calls; }, other);
    events().dispatchCustomEvent("kill");
    events().dispatchCustomEvent("kill");
    // The first dispatch reaches both listeners although mob leaves in the middle of it; the
    // second finds only other's, so 2 + 1 = 3.
    EXPECT_EQ(calls, 3);
}

TEST_F(EventTest, KeyboardBackKey) {
    Node* n = Node::create();
    scene->addChild(n);
    std::vector<KeyCode> keys;
    KeyboardListener* k = KeyboardListener::create();
    k->onKeyReleased = [&](KeyCode c) { keys.push_back(c); };
    events().addListenerWithSceneGraphPriority(k, n);
    events().dispatchKey(KeyCode::Back, true);
    events().dispatchKey(KeyCode::Back, false);
    // Both the press and the release are dispatched, but one callback is set, so the key is
    // recorded once.
    EXPECT_EQ(keys, (std::vector<KeyCode>{KeyCode::Back}));
}

}  // namespace
