/*
 * Builds a small interactive scene for testing input and maps a scene name to it. The scene draws
 * its own button image, places the button under a rotated and scaled node, and reports through the
 * log what the input does. A press on the button raises a counter on screen, while separate
 * listeners log the start of a touch and handle the back key. The button's pixel position is
 * logged once while the scene is built, so that a script can aim at it.
 */
#include "app/desktop/TestScenes.h"

#include <vector>

#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/Button.h"
#include "engine/render/ColorLayer.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureCache.h"

namespace {

// A rounded white plate drawn in code, so the scene needs no asset files.
eng::Texture* plate(int w, int h) {
    // Zero-initialised pixels, stored row by row: pixel (x, y) is at y * w + x.
    std::vector<uint32_t> px(static_cast<size_t>(w) * h);
    const int r = 16;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // dx and dy measure how far a pixel reaches into the 16-pixel border strip, and are 0
            // between the strips. For w = 160, x = 0 and x = 159 both give 16, while x = 15 and x
            // = 144 both give 1.
            int dx = x < r ? r - x : (x >= w - r ? x - (w - r - 1) : 0);
            int dy = y < r ? r - y : (y >= h - r ? y - (h - r - 1) : 0);
            // Only in a corner are both distances non-zero, so only corners are rounded: (0, 0)
            // gives 512 > 256 and stays transparent, while (0, 50) gives exactly 256 and is kept.
            bool inside = dx * dx + dy * dy <= r * r;
            bool rim = inside && (x < 4 || y < 4 || x >= w - 4 || y >= h - 4 ||
                                  dx * dx + dy * dy > (r - 4) * (r - 4));
            px[static_cast<size_t>(y) * w + x] = !inside ? 0u : (rim ? 0xff404040u : 0xffffffffu);
        }
    }
    return eng::Texture::createFromPixels(w, h, px.data());
}

eng::Scene* clicksScene() {
    eng::Director& d = eng::Director::instance();
    eng::Size size = d.getVisibleSize();
    eng::Scene* scene = eng::Scene::create();
    scene->addChild(eng::ColorLayer::create({28, 36, 64, 255}));

    eng::Label* title = eng::Label::create("點擊目標 · click the target", "", 36);
    title->setPosition(size.width / 2, size.height - 120);
    scene->addChild(title);
    eng::Label* count = eng::Label::create("presses: 0", "", 28);
    count->setPosition(size.width / 2, 160);
    count->setName("count");
    scene->addChild(count);

    // The target sits in a parent that is turned and scaled, so a click only lands when
    // hit-testing follows the whole transform.
    eng::Node* holder = eng::Node::create();
    holder->setPosition(size.width / 2, size.height / 2);
    holder->setRotation(20);
    holder->setScale(1.5f);
    scene->addChild(holder);
    // Registered under the name the button asks for next, so this has to come before
    // Button::create.
    eng::textures().addTexture("test/target.png", plate(160, 100));
    eng::Button* target =
        eng::Button::create("test/target.png", "", "", eng::Button::TextureSource::File);
    target->setName("target");
    target->setColor({255, 170, 60});
    target->setZoomScale(0.1f);
    target->setTitleText("TARGET");
    target->setTitleColor({40, 20, 0});
    target->setTitleFontSize(28);
    target->setPosition(40, 0);
    holder->addChild(target);

    // The count must outlive this function because the listener runs later, so the lambda shares
    // ownership of it.
    auto presses = std::make_shared<int>(0);
    target->addTouchEventListener([presses, count](eng::Button*, eng::Button::TouchEvent e) {
        // Only a completed press counts; the other touch phases are ignored.
        if (e != eng::Button::TouchEvent::Ended) return;
        ++*presses;
        count->setString(eng::formatString("presses: %d", *presses));
        eng::logInfo("test-scene: touch on target (%d)", *presses);
    });

    // Every press, wherever it lands, with its design coordinates.
    auto* all = eng::TouchListener::create();
    all->onTouchBegan = [](eng::Touch& t) {
        eng::logInfo("test-scene: touch began at design (%.1f, %.1f)", t.location.x, t.location.y);
        // Returning false leaves the touch unclaimed, so the button can still receive it.
        return false;
    };
    d.getEventDispatcher().addListenerWithFixedPriority(all, -100, scene);

    auto* keys = eng::KeyboardListener::create();
    keys->onKeyPressed = [](eng::KeyCode k) {
        if (k != eng::KeyCode::Back) return;
        eng::logInfo("test-scene: back key, quitting");
        eng::Director::instance().end();
    };
    d.getEventDispatcher().addListenerWithFixedPriority(keys, 1, scene);

    // Where a script must click: the target's centre in frame pixels (y down).
    eng::Size ts = target->getContentSize();
    // Must run after the button has joined the holder and the holder the scene; otherwise the
    // result would lack their position, rotation and scale.
    eng::Vec2 world = target->convertToWorldSpace({ts.width / 2, ts.height / 2});
    eng::Rect vp = d.getViewport();
    float s = d.getViewScale();
    // Design y points up and pixel y down, hence the subtraction: with a design height of 1024, a
    // scale of 0.75 and no viewport offset, world y 512 lands on pixel row 384.
    eng::logInfo("test-scene: target at pixel (%d, %d)",
                 static_cast<int>(vp.origin.x + world.x * s),
                 static_cast<int>(vp.origin.y + (d.getDesignSize().height - world.y) * s));
    return scene;
}

}  // namespace

eng::Scene* makeTestScene(const std::string& name) {
    if (name == "clicks") return clicksScene();
    return nullptr;
}
