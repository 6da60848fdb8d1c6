// The window kit: closing by a tap outside, by the close button and by the owner, taps
// inside, what lies beneath, the close button's place; CButton's per-frame callback.

#include "support/Modal.h"

#include <gtest/gtest.h>

#include <optional>

#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/render/Menu.h"
#include "engine/render/MenuItem.h"
#include "support/CButton.h"
#include "tests/common/AssetManifest.h"
#include "tests/common/Frames.h"
#include "tests/common/MissingAssets.h"

namespace {

// Opens windows on a scene of 768 by 1024, sends touches straight to the event dispatcher and
// steps the frames by hand. Two things are watched separately: callbacks_ counts runs of the close
// callback, and isOpen() looks the window up by its tag. They change at different moments, since
// the callback runs when a closing starts and the node leaves the scene when its animation ends.
constexpr int kWindowTag = 9326;

class ModalTest : public ::testing::Test {
protected:
    void SetUp() override {
        assets_.emplace();
        assets_->knowFrames(&testkit::manifestFrames());
        eng::Director& d = eng::Director::instance();
        d.reset();
        // The touch points and expected positions below assume this size, with its centre at 384,
        // 512.
        d.setDesignResolution({768, 1024});
        scene_ = eng::Scene::create();
        d.runWithScene(scene_);
    }
    void TearDown() override {
        eng::Director::instance().reset();
        assets_->verify();
        assets_.reset();
    }

    // A 550 × 500 window centred on the screen, its close callback counted.
    Modal* open(bool closeButton = true) {
        Modal* modal = Modal::create();
        modal->createWindow({550, 500}, closeButton);
        modal->setCloseCallback([this] { ++callbacks_; });
        // The number serves as both z-order and tag: it puts the window above the menu a test adds
        // at 1, and lets isOpen() find it.
        scene_->addChild(modal, kWindowTag, kWindowTag);
        frames(30);  // past the pop-in and the close button's growth
        return modal;
    }

    void frames(int n) { testkit::stepFrames(n); }
    void touch(eng::Vec2 at) {
        eng::Touch t;
        // Began and Ended share one point with no frame between them, so this is a tap without
        // movement.
        t.location = t.previousLocation = t.startLocation = at;
        auto& events = eng::Director::instance().getEventDispatcher();
        events.dispatchTouch(eng::TouchPhase::Began, t);
        events.dispatchTouch(eng::TouchPhase::Ended, t);
    }
    bool isOpen() const { return scene_->getChildByTag(kWindowTag) != nullptr; }

    static eng::Node* closeItem(Modal* modal) {
        eng::Node* menu = nullptr;
        for (eng::Node* child : modal->getChildLayer()->getChildren()) {
            // The close button's menu is recognised by its z-order in the content layer; a window
            // made without the button yields null.
            if (child->getLocalZOrder() == Modal::kCloseMenuZ) menu = child;
        }
        return menu != nullptr ? menu->getChildren().front() : nullptr;
    }

    // The frame of open() covers x 109 to 659 and y 262 to 762, so this point is outside it and
    // kInside within.
    static constexpr eng::Vec2 kOutside{60, 60};
    static constexpr eng::Vec2 kInside{384, 400};

    std::optional<testkit::MissingAssetCheck> assets_;
    eng::Scene* scene_ = nullptr;
    int callbacks_ = 0;
};

TEST_F(ModalTest, TwoQuickTapsOutsideCloseOnceAndRunTheCallbackOnce) {
    Modal* modal = open();
    touch(kOutside);
    // The flag drops as soon as a closing begins, which is how the second tap is refused.
    EXPECT_FALSE(modal->getCloseOkFlg());
    frames(6);  // inside the 0.3 s of the closing
    touch(kOutside);
    EXPECT_EQ(callbacks_, 1);
    // The callback has already run, but the window is still in the scene until the animation ends.
    EXPECT_TRUE(isOpen());
    frames(13);
    EXPECT_FALSE(isOpen());
    EXPECT_EQ(callbacks_, 1);
}

TEST_F(ModalTest, ATapInsideTheFrameNeverCloses) {
    for (bool tapClose : {true, false}) {
        Modal* modal = open();
        modal->setTapClose(tapClose);
        touch(kInside);
        // This is 654, 267: 5 inside the right edge at 659 and 5 above the lower edge at 262.
        touch({384 + 270, 512 - 245});  // just inside a corner
        frames(30);
        EXPECT_TRUE(isOpen()) << "tap close " << tapClose;
        EXPECT_TRUE(modal->getCloseOkFlg());
        // Removed so that the next round's isOpen() cannot find this window under the same tag;
        // the final count shows that removal does not run the callback.
        modal->removeFromParent();
    }
    EXPECT_EQ(callbacks_, 0);
}

TEST_F(ModalTest, WithoutTapCloseOnlyTheCloseButtonClosesAndRunsTheCallback) {
    Modal* modal = open();
    modal->setTapClose(false);
    touch(kOutside);
    frames(30);
    ASSERT_TRUE(isOpen());
    EXPECT_EQ(callbacks_, 0);

    eng::Node* item = closeItem(modal);
    ASSERT_NE(item, nullptr);
    // Touches are in world coordinates, so the middle of the button is converted from its own
    // space.
    touch(item->convertToWorldSpace(
        {item->getContentSize().width / 2, item->getContentSize().height / 2}));
    EXPECT_EQ(callbacks_, 1);
    frames(19);
    EXPECT_FALSE(isOpen());
}

TEST_F(ModalTest, TheOwnersCloseSkipsTheCallbackAndASecondCloseIsIgnored) {
    Modal* modal = open();
    modal->close();
    modal->close();
    // The window is already closing, so this tap must not run the callback either.
    touch(kOutside);
    frames(19);
    EXPECT_FALSE(isOpen());
    EXPECT_EQ(callbacks_, 0);
}

TEST_F(ModalTest, TheCloseButtonSitsThirtyFiveInsideTheFramesUpperRightCorner) {
    Modal* modal = open();
    eng::Node* item = closeItem(modal);
    ASSERT_NE(item, nullptr);
    // The frame spans 384 ± 275 by 512 ± 250.
    eng::Vec2 centre = item->convertToWorldSpace(
        {item->getContentSize().width / 2, item->getContentSize().height / 2});
    // 384 + 275 - 35 = 624 across, and 512 + 250 - 35 = 727 up.
    EXPECT_NEAR(centre.x, 384 + 275 - 35, 1e-3);
    EXPECT_NEAR(centre.y, 512 + 250 - 35, 1e-3);
    EXPECT_EQ(item->getScale(), 1.0f);

    Modal* bare = Modal::create();
    bare->createWindow({550, 500}, false);
    EXPECT_EQ(closeItem(bare), nullptr);
}

TEST_F(ModalTest, NothingBeneathTheWindowSeesTouchesButItsOwnButtonsDo) {
    int beneath = 0;
    auto* under = eng::SpriteMenuItem::create(eng::Node::create(), nullptr, nullptr,
                                              [&](eng::MenuItem*) { ++beneath; });
    // The blank node has no picture to take a size from, so the touch area is set by hand.
    under->setContentSize({100, 100});
    under->setPosition(kOutside);
    eng::Menu* menu = eng::Menu::create({under});
    scene_->addChild(menu, 1);

    Modal* modal = open();
    // With tap close on, the outside tap would close the window; off, the test shows only that the
    // touch is held back.
    modal->setTapClose(false);
    int inside = 0;
    auto* button = eng::SpriteMenuItem::create(eng::Node::create(), nullptr, nullptr,
                                               [&](eng::MenuItem*) { ++inside; });
    button->setContentSize({100, 60});
    button->setPosition(kInside);
    modal->getChildLayer()->addChild(eng::Menu::create({button}), 5);
    frames(1);

    touch(kOutside);
    touch(kInside);
    EXPECT_EQ(beneath, 0);
    EXPECT_EQ(inside, 1);
}

TEST_F(ModalTest, InitLayerRebuildsTheContentWithoutThePopIn) {
    Modal* modal = open();
    eng::Node* before = modal->getChildLayer();
    modal->initLayer();
    // Only the addresses are compared; the old layer has been replaced and must not be used
    // through `before`.
    EXPECT_NE(modal->getChildLayer(), before);
    EXPECT_EQ(modal->getChildLayer()->getScale(), 1.0f);
    // The frame is gone after initLayer, so createWindow has to be called again.
    EXPECT_EQ(modal->getChildLayer()->getChildByName(Modal::kFrameName), nullptr);
    modal->createWindow({300, 200}, false);
    // The new frame covers x 234 to 534 and y 412 to 612.
    touch({384, 500});  // within the new, smaller frame
    EXPECT_TRUE(modal->getCloseOkFlg());
}

TEST_F(ModalTest, ACButtonRunsItsCallbackEveryFrameWhileScheduled) {
    CButton* button = CButton::create();
    int calls = 0;
    button->setCallback([&] { ++calls; });
    scene_->addChild(button);
    button->scheduleUpdate();
    frames(3);
    EXPECT_EQ(calls, 3);
    button->removeFromParent();
    frames(3);
    // Leaving the scene ends the updates, so the count stays at 3.
    EXPECT_EQ(calls, 3);
}

}  // namespace
