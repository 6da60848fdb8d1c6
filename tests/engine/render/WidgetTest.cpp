// Menus, buttons and scroll views: hit-testing through transformed parents, swallowing,
// press feedback and scrolling.

#include "RenderFixture.h"
#include "engine/render/Button.h"
#include "engine/render/ColorLayer.h"
#include "engine/render/Menu.h"
#include "engine/render/ScrollView.h"

using eng::Button;
using eng::MenuItem;
using eng::ScrollView;
using eng::TouchPhase;

namespace {

// Sends touches straight to the director's event dispatcher, with no window or input device
// involved. The single finger lives in the fixture, so a gesture can be spread over several calls
// with checks in between.
class WidgetTest : public RenderTest {
protected:
    void SetUp() override {
        // The frame comes first because it also creates the folder into which the two pictures are
        // written.
        setUpFrame(200, 200);
        white = writeSolidPng("white.png", 20, 20, 0xffffffffu);
        grey = writeSolidPng("grey.png", 20, 20, 0xff808080u);
    }

    // A began touch starts from a fresh value with its three locations equal, so nothing carries
    // over from the previous gesture. Later phases first move the current location into the
    // previous one, which makes the difference between the two the step just taken.
    void touch(TouchPhase phase, eng::Vec2 p) {
        if (phase == TouchPhase::Began) {
            finger = {};
            finger.startLocation = finger.previousLocation = finger.location = p;
        } else {
            finger.previousLocation = finger.location;
            finger.location = p;
        }
        eng::Director::instance().getEventDispatcher().dispatchTouch(phase, finger);
    }
    // No frame passes between press and release, so actions and schedules do not advance during a
    // tap.
    void tap(eng::Vec2 p) {
        touch(TouchPhase::Began, p);
        touch(TouchPhase::Ended, p);
    }
    // A finger drag in `steps` moves, one frame apart.
    void drag(eng::Vec2 from, eng::Vec2 to, int steps, bool release = true) {
        touch(TouchPhase::Began, from);
        for (int i = 1; i <= steps; ++i) {
            // The step is worked out from the start each time, so the last move lands on the end
            // point: from y 120 to 60 in 6 steps, the finger goes down 10 at a time.
            touch(TouchPhase::Moved, from + (to - from) * (static_cast<float>(i) / steps));
            // Passing a frame per move gives the drag a speed, which the gliding tests depend on.
            frames(1);
        }
        // With release off the finger stays down, so the caller can look at the held state and
        // then has to send Ended itself.
        if (release) touch(TouchPhase::Ended, to);
    }
    // Counts touch-begans that reach the scene behind every widget.
    int* catchBehind() {
        auto* l = eng::TouchListener::create();
        // Returning true claims the touch. The count rises when no widget in front has swallowed
        // it.
        l->onTouchBegan = [this](eng::Touch&) {
            ++behind;
            return true;
        };
        eng::Director::instance().getEventDispatcher().addListenerWithFixedPriority(l, 1);
        return &behind;
    }

    eng::Touch finger;
    std::string white, grey;
    int behind = 0;
};

}  // namespace

TEST_F(WidgetTest, MenuItemsAreHitInWorldSpaceThroughARotatedScaledParent) {
    // Item 20×10 at (30, 0) in a parent at (100, 100), scale 2, turned 90° clockwise: in
    // the world it covers x 90..110, y 20..60.
    eng::Node* parent = eng::Node::create();
    // The item's (30, 0) is scaled to (60, 0), turned clockwise to (0, −60) and moved to (100,
    // 40). Its 20×10 box becomes 40×20 and, once turned, 20×40.
    parent->setPosition(100, 100);
    parent->setScale(2);
    parent->setRotation(90);
    scene->addChild(parent);
    int fired = 0;
    // The item has a size and no picture, so hits are decided from its box alone.
    MenuItem* item = MenuItem::create({20, 10}, [&](MenuItem*) { ++fired; });
    item->setPosition(30, 0);
    parent->addChild(eng::Menu::create({item}));
    catchBehind();

    struct Case {
        eng::Vec2 at;
        bool hit;
    };
    // The hits are the centre and two points 2 units inside opposite corners. The misses at y 63
    // and 17 are 3 units beyond the ends of the box.
    const Case cases[] = {
        {{100, 40}, true},  {{92, 22}, true},   {{108, 58}, true},
        {{115, 40}, false},  // inside the box an unrotated parent would give
        {{100, 63}, false}, {{100, 17}, false}, {{130, 100}, false},
    };
    for (const Case& c : cases) {
        // Both counters start from zero for each tap, so one of them must read 1 and the other 0:
        // a tap either fires the item or goes through to what lies behind.
        fired = 0;
        behind = 0;
        tap(c.at);
        EXPECT_EQ(fired, c.hit ? 1 : 0) << c.at.x << "," << c.at.y;
        EXPECT_EQ(behind, c.hit ? 0 : 1) << "swallowed only when hit";
    }
}

TEST_F(WidgetTest, MenuSelectionFollowsTheFingerAndDisabledItemsLetTouchesThrough) {
    std::vector<std::string> fired;
    auto* a = eng::SpriteMenuItem::create(eng::Sprite::create(white), eng::Sprite::create(grey),
                                          nullptr, [&](MenuItem*) { fired.push_back("a"); });
    // This item has no selected picture, so selecting it must work without one.
    auto* b = eng::SpriteMenuItem::create(eng::Sprite::create(white), nullptr, nullptr,
                                          [&](MenuItem*) { fired.push_back("b"); });
    // The 20×20 items cover x 40..60 and 90..110, with a gap between them.
    a->setPosition(50, 50);
    b->setPosition(100, 50);
    auto* menu = eng::Menu::create({a, b});
    scene->addChild(menu);
    catchBehind();

    // Pressing selects the item and swaps its pictures, but the callback waits for the release.
    touch(TouchPhase::Began, {50, 50});
    EXPECT_TRUE(a->isSelected());
    EXPECT_TRUE(a->getSelectedImage()->isVisible());
    EXPECT_FALSE(a->getNormalImage()->isVisible());
    touch(TouchPhase::Moved, {100, 52});  // slides onto b
    EXPECT_FALSE(a->isSelected());
    EXPECT_TRUE(b->isSelected());
    touch(TouchPhase::Moved, {150, 150});  // off every item
    EXPECT_FALSE(b->isSelected());
    // Releasing away from both items fires neither, although the gesture began on one.
    touch(TouchPhase::Ended, {150, 150});
    EXPECT_TRUE(fired.empty());

    tap({100, 50});
    EXPECT_EQ(fired, std::vector<std::string>{"b"});

    a->setEnabled(false);
    // The earlier touches all began on an enabled item and were swallowed, so the count behind is
    // still 0 before this tap.
    tap({50, 50});
    EXPECT_EQ(fired.size(), 1u);
    EXPECT_EQ(behind, 1);  // the disabled item did not swallow it
    // Here the item itself remains enabled. Switching off the menu alone must stop it from firing
    // and let the tap through.
    menu->setEnabled(false);
    tap({100, 50});
    EXPECT_EQ(fired.size(), 1u);
    EXPECT_EQ(behind, 2);
}

TEST_F(WidgetTest, TopmostWidgetSwallowsAndHiddenOnesGetNothing) {
    std::vector<std::string> got;
    Button* under = Button::create(white, "", "", Button::TextureSource::File);
    // The button covers 50..70 and the menu item, centred at 65, covers 55..75. They share 55..70,
    // which holds (68, 68) but not (52, 52).
    under->setPosition(60, 60);
    under->addClickEventListener([&](Button*) { got.push_back("button"); });
    scene->addChild(under);
    MenuItem* over = MenuItem::create({20, 20}, [&](MenuItem*) { got.push_back("menu"); });
    over->setPosition(65, 65);
    // Added after the button, so it is in front and gets first claim on a touch in the shared
    // area.
    scene->addChild(eng::Menu::create({over}));

    tap({68, 68});  // both boxes; the menu is drawn above
    tap({52, 52});  // the button only
    EXPECT_EQ(got, (std::vector<std::string>{"menu", "button"}));

    // The same tap reached the button a moment ago. The list staying at two entries shows that
    // hiding it is enough to stop the hit.
    under->setVisible(false);
    tap({52, 52});
    EXPECT_EQ(got.size(), 2u);
}

TEST_F(WidgetTest, ButtonZoomsWhilePressedAndReportsEndedOnlyWhenReleasedInside) {
    Button* b = Button::create(white, grey, "", Button::TextureSource::File);
    // A zoom of 0.5 adds half the size while pressed: 20 grows to 30, so the button reaches x 115
    // instead of 110. The samples at x 113 tell the two states apart.
    b->setZoomScale(0.5f);
    b->setPosition(100, 100);
    scene->addChild(b);
    std::vector<Button::TouchEvent> events;
    int clicks = 0;
    b->addTouchEventListener([&](Button*, Button::TouchEvent e) { events.push_back(e); });
    b->addClickEventListener([&](Button*) { ++clicks; });

    touch(TouchPhase::Began, {105, 105});
    // Ten frames give the zoom time to finish before the picture is checked, and the same is done
    // after the release.
    frames(10);
    draw();
    EXPECT_TRUE(b->isHighlighted());
    EXPECT_TRUE(near(at(100, 100), {128, 128, 128, 255}));  // the pressed picture
    EXPECT_TRUE(near(at(113, 100), {128, 128, 128, 255}));  // 30 wide now, not 20
    touch(TouchPhase::Ended, {105, 105});
    frames(10);
    draw();
    EXPECT_TRUE(near(at(100, 100), kWhite));
    EXPECT_TRUE(near(at(113, 100), kBlack));
    EXPECT_EQ(clicks, 1);

    touch(TouchPhase::Began, {95, 95});
    // Sliding off drops the highlight at once, while the finger is still down. The release outside
    // then reports Canceled and adds no click.
    touch(TouchPhase::Moved, {150, 150});
    EXPECT_FALSE(b->isHighlighted());
    touch(TouchPhase::Ended, {150, 150});
    EXPECT_EQ(clicks, 1);
    using E = Button::TouchEvent;
    // The first gesture had no move, so its Ended follows Began directly. The two gestures share
    // one list, which also proves that no extra event came between them.
    EXPECT_EQ(events, (std::vector<E>{E::Began, E::Ended, E::Began, E::Moved, E::Canceled}));

    // The colour multiplies the white picture, giving pure red.
    b->setColor({255, 0, 0});
    draw();
    EXPECT_TRUE(near(at(100, 100), kRed));
    b->setEnabled(false);
    tap({100, 100});
    EXPECT_EQ(clicks, 1);
}

TEST_F(WidgetTest, ScrollViewHoldsChildrenInItsContainerAndClipsToItsView) {
    // View 100×60 at (50, 70); content 100×200 with a white block near its top and one
    // near its bottom.
    auto* view = ScrollView::create({100, 60});
    view->setPosition(50, 70);
    // The content is 140 taller than the view, so the container's y runs from −140 with the top
    // showing to 0 with the bottom showing.
    view->setInnerContainerSize({100, 200});
    view->setScrollBarEnabled(false);
    auto* top = eng::ColorLayer::create({255, 255, 255, 255}, 100, 20);
    top->setPosition(0, 170);
    auto* bottom = eng::ColorLayer::create({255, 0, 0, 255}, 100, 20);
    bottom->setPosition(0, 10);
    // Order 0 and tag 7. The child is added through the view but placed in the inner container,
    // and the view's own tag lookup must still find it there.
    view->addChild(top, 0, 7);
    view->addChild(bottom);
    scene->addChild(view);

    EXPECT_EQ(view->getChildByTag(7), top);
    EXPECT_EQ(top->getParent(), view->getInnerContainer());
    EXPECT_FLOAT_EQ(view->getInnerContainerPositionY(), 60 - 200);  // starts at the top
    draw();
    // Container y −140: the top block is at view y 30..50, i.e. world 100..120.
    EXPECT_TRUE(near(at(100, 110), kWhite));
    EXPECT_TRUE(near(at(100, 125), kBlack));  // 120..130 is empty content
    EXPECT_TRUE(near(at(100, 60), kBlack));   // below the view: nothing leaks

    // Moves the container without a drag, and the draw that follows must already show the new
    // position.
    view->jumpToBottom();
    draw();
    // Container y 0: the bottom block at world 80..100, the top block far above the view.
    EXPECT_TRUE(near(at(100, 90), kRed));
    EXPECT_TRUE(near(at(100, 180), kBlack));
    EXPECT_FLOAT_EQ(view->getScrolledPercent(), 100);
}

TEST_F(WidgetTest, DraggingScrollsAndCancelsAButtonButATapPressesIt) {
    auto* view = ScrollView::create({100, 100});
    view->setPosition(50, 50);
    view->setInnerContainerSize({100, 300});
    Button* b = Button::create(white, "", "", Button::TextureSource::File);
    // The container starts at 100 − 300 = −200, so the button is at 250 − 200 = 50 in the view,
    // and the view's own corner adds another 50.
    b->setPosition(50, 250);  // world (100, 100) at the start
    view->addChild(b);
    scene->addChild(view);
    std::vector<Button::TouchEvent> events;
    b->addTouchEventListener([&](Button*, Button::TouchEvent e) { events.push_back(e); });
    using E = Button::TouchEvent;

    // With no movement the scroll view must leave the press to the button, which gets both of its
    // events.
    tap({100, 100});
    EXPECT_EQ(events, (std::vector<E>{E::Began, E::Ended}));

    events.clear();
    float y0 = view->getInnerContainerPositionY();
    drag({100, 100}, {100, 140}, 8);  // up by 40
    // The button hears of the press first and loses it once the drag turns into scrolling. Just
    // the first and last events are fixed, so the number of moves it sees before that is left
    // open.
    EXPECT_EQ(events.front(), E::Began);
    EXPECT_EQ(events.back(), E::Canceled);
    EXPECT_EQ(std::count(events.begin(), events.end(), E::Ended), 0);
    // The bound is below the finger's 40, which leaves room for movement used up before the
    // content starts to follow.
    EXPECT_GT(view->getInnerContainerPositionY(), y0 + 25);  // the content followed

    // Scrolled fully down, the button lies above the view: a touch there is not on it.
    view->jumpToBottom();
    events.clear();
    // The middle of the 20×20 button. With the container at y 0 it lies at world y 50 + 250 = 300,
    // above the view's top edge at 150, so the tap hits the button's box outside the part of it
    // that may be seen.
    eng::Vec2 world = b->convertToWorldSpace({10, 10});
    EXPECT_GT(world.y, 150);
    tap(world);
    EXPECT_TRUE(events.empty());
}

TEST_F(WidgetTest, ScrollViewBouncesBackPastItsEndsAndGlidesAfterAFlick) {
    auto* view = ScrollView::create({100, 100});
    view->setPosition(50, 50);
    view->setInnerContainerSize({100, 400});
    std::vector<ScrollView::Event> events;
    view->addEventListener([&](ScrollView*, ScrollView::Event e) { events.push_back(e); });
    scene->addChild(view);
    // The container's y with the top of the content showing; 0 is the other end.
    const float top = 100 - 400;

    // Pulling down at the top: without bounce the content stays put.
    drag({100, 120}, {100, 60}, 6);
    EXPECT_FLOAT_EQ(view->getInnerContainerPositionY(), top);

    view->setBounceEnabled(true);
    // The finger is kept down, because letting go would start the return and the stretched
    // position could no longer be read.
    drag({100, 120}, {100, 60}, 6, false);
    float pulled = view->getInnerContainerPositionY();
    // Pulling down moves the content below its resting y of −300. The position must lie between
    // −360, which would follow the finger fully, and −310.
    EXPECT_LT(pulled, top - 10);
    EXPECT_GT(pulled, top - 60);  // resisted: less than the finger's 60
    touch(TouchPhase::Ended, {100, 60});
    // Two seconds, enough for the content to return exactly to its end.
    frames(120);
    EXPECT_FLOAT_EQ(view->getInnerContainerPositionY(), top);
    // Other scroll events share the list, so the bounce is searched for and not expected at a
    // fixed place.
    EXPECT_NE(std::find(events.begin(), events.end(), ScrollView::Event::BouncedTop), events.end());

    // A quick flick upwards keeps the content moving after the finger lifts.
    drag({100, 60}, {100, 120}, 3);
    float released = view->getInnerContainerPositionY();
    frames(10);
    float later = view->getInnerContainerPositionY();
    EXPECT_GT(later, released + 10);
    // Ten seconds, for the glide to die out. Bouncing is still on, so the content may pass an end
    // on the way but has to come to rest between the two.
    frames(600);
    float y = view->getInnerContainerPositionY();
    EXPECT_LE(y, 0);
    EXPECT_GE(y, top);
    frames(10);
    EXPECT_FLOAT_EQ(view->getInnerContainerPositionY(), y);  // and then stops
}

TEST_F(WidgetTest, ScrollBarShowsWhileScrollingInItsColourAndHides) {
    auto* view = ScrollView::create({100, 100});
    view->setPosition(50, 50);
    view->setInnerContainerSize({100, 400});
    view->setScrollBarWidth(6);
    view->setScrollBarColor({255, 0, 0});
    view->setScrollBarOpacity(255);
    // The margin of 4 at both ends leaves a track of 100 − 8 = 92, and it puts the bar's right
    // edge at 100 − 4 = 96.
    view->setScrollBarPositionFromCorner({4, 4});
    scene->addChild(view);

    // The finger stays down so that the bar is still showing when it is measured and drawn.
    drag({100, 60}, {100, 100}, 5, false);
    eng::Rect bar = view->getScrollBarRect();
    EXPECT_FLOAT_EQ(bar.size.width, 6);
    // The view shows 100 of 400 units, a quarter, so the bar takes a quarter of the track: 23.
    EXPECT_NEAR(bar.size.height, 92.0f / 4, 0.01f);  // track × view / content
    EXPECT_FLOAT_EQ(bar.maxX(), 96);
    draw();
    // The bar's rectangle is in view coordinates, hence the 50 added for the view's position. It
    // spans x 90..96, so 93 is on it and 88 just to its left.
    EXPECT_TRUE(near(at(50 + 93, 50 + bar.midY()), kRed));
    EXPECT_TRUE(near(at(50 + 88, 50 + bar.midY()), kBlack));
    touch(TouchPhase::Ended, {100, 100});
    frames(120);  // the glide ends, then the bar fades
    EXPECT_EQ(view->getScrollBarDisplayedOpacity(), 0);
    draw();
    // Reads the place where the bar was drawn before. With the displayed opacity at 0 the
    // background shows again.
    EXPECT_TRUE(near(at(50 + 93, 50 + bar.midY()), kBlack));
}
