/*
 * Plays the phone's part on the desktop: a request name arrives in callJava(), which answers at
 * once with codes, opens a yes/no window or runs a timed overlay on the running scene. Codes leave
 * through kivCallC(), which hands them to the main thread, where the Kivmanager matches video
 * codes to its pending requests. A video that ends early sends its closed code, if it has one, and
 * has its pending request dropped. The overlay's timer and its button share one done flag, which
 * decides whether a press pays or cancels.
 */
#include "bridge/DesktopEdition.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "bridge/Kivmanager.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/ColorLayer.h"
#include "engine/render/Label.h"
#include "engine/render/Menu.h"
#include "engine/render/MenuItem.h"
#include "engine/render/Sprite.h"
#include "support/AudioManager.h"
#include "support/Modal.h"
#include "support/text/TranslateManager.h"

namespace {

struct VideoCodes {
    const char* request;
    int watched;
    int closed;
};
// The codes must agree with kVideoAnswers in Kivmanager.cpp, which maps each code back to its
// request. A closed value of 0 means that closing early sends no code; only KivADOKDuBo (6) and
// KivADOKPig (8) have one.
constexpr VideoCodes kVideos[] = {
    {"KivADOKSJ", 1, 0},         {"KivADOKAuto", 2, 0},    {"KivADOKShopZS", 3, 0},
    {"KivADOKSkillReset", 4, 0}, {"KivADOKDuBo", 5, 6},    {"KivADOKPig", 7, 8},
    {"KivADOKBox", 9, 0},        {"KivADOK2xCoin", 10, 0},
};

// Null for a name that is not in the table, which is how callJava() tells video requests from the
// rest.
const VideoCodes* videoOf(const std::string& request) {
    auto it = std::find_if(std::begin(kVideos), std::end(kVideos),
                           [&](const VideoCodes& v) { return request == v.request; });
    return it == std::end(kVideos) ? nullptr : &*it;
}

eng::Label* label(const std::string& text, int size) {
    return TranslateManager::getInstance()->getLabel(text, size);
}

// A text of the tables: the stand-in windows speak the chosen locale.
std::string tr(const std::string& key) {
    return TranslateManager::getInstance()->getString(key);
}

// A framed button with a text, built from the window button picture.
eng::MenuItem* textButton(const std::string& text, eng::MenuItem::Callback callback) {
    auto* item = eng::SpriteMenuItem::createWithFrames(
        "window_button_00.png", "window_button_00.png", "", std::move(callback));
    // Both states use the same picture, so the grey tint is what marks a press.
    if (auto* pressed = dynamic_cast<eng::Sprite*>(item->getSelectedImage()))
        pressed->setColor({146, 146, 146});
    eng::Label* caption = label(text, 28);
    caption->setAnchorPoint({0.5f, 0.5f});
    // The caption is a child of the button, so its centre is half the button's size, wherever the
    // button stands.
    eng::Size s = item->getContentSize();
    caption->setPosition(s.width / 2, s.height / 2);
    item->addChild(caption, 1);
    return item;
}

// 0 stands for "no answer", so the table's zeros can be passed in without a check at the call.
void answer(int code) {
    if (code != 0) kivCallC(code);
}

}  // namespace

// "KivADOKDuBo" gives 5 here and 6 from closedAnswer(); "Start" is no video and gives 0 from both.
int DesktopEdition::watchedAnswer(const std::string& request) {
    const VideoCodes* v = videoOf(request);
    return v == nullptr ? 0 : v->watched;
}

int DesktopEdition::closedAnswer(const std::string& request) {
    const VideoCodes* v = videoOf(request);
    return v == nullptr ? 0 : v->closed;
}

void DesktopEdition::callJava(const std::string& request) {
    // Logged before the dispatch, so a name that no branch handles still leaves a trace.
    eng::logInfo("edition: request %s", request.c_str());
    if (request == "Start") {
        // Level 3 is sent as 43, which JavaCallBack() turns back into 3. With 0 or a level out of
        // range nothing is sent and the Kivmanager's reward level stays as it was.
        if (options_.welcomeLevel >= 1 && options_.welcomeLevel <= 3)
            answer(40 + options_.welcomeLevel);
        answer(99);  // the back key asks before quitting
    } else if (request == "Quite") {
        showQuitWindow();
    } else if (videoOf(request) != nullptr) {
        showAdvert(request);
    }
}

void DesktopEdition::showLocalNotification(const std::string& text, int delaySeconds, int id) {
    eng::logInfo("reminder %d in %d s: %s", id, delaySeconds, text.c_str());
}

void DesktopEdition::cancelLocalNotification(int id) {
    eng::logInfo("reminder %d cancelled", id);
}

// A dark screen with a panel: the "advertisement" counts down with a bar; its close
// button closes it early (no reward), and once it has run to the end the button collects.
void DesktopEdition::showAdvert(const std::string& request) {
    eng::Director& director = eng::Director::instance();
    eng::Scene* scene = director.getRunningScene();
    if (scene == nullptr) {
        // Without a scene there is nothing to draw on, so the request ends as if closed early. The
        // code goes out before the drop, because an answer whose request is no longer pending is
        // ignored.
        answer(closedAnswer(request));
        kivVideoClosed(request);
        return;
    }
    // Keeps a single advertisement on the scene: an older overlay is removed before the new one
    // takes its tag.
    scene->removeChildByTag(kAdvertTag);
    eng::Size size = director.getVisibleSize();
    eng::Vec2 origin = director.getVisibleOrigin();
    float cx = origin.x + size.width / 2, cy = origin.y + size.height / 2;

    eng::ColorLayer* overlay = eng::ColorLayer::create({0, 0, 0, 210}, size.width, size.height);
    // Otherwise the overlay's black and its opacity would carry over to the panel and its texts.
    overlay->setCascadeColorEnabled(false);
    overlay->setCascadeOpacityEnabled(false);
    overlay->setPosition(origin);
    auto* swallow = eng::TouchListener::create();
    swallow->setSwallowTouches(true);
    // Claiming the touch is what lets the listener swallow it, so the game below does not react
    // while the overlay is up.
    swallow->onTouchBegan = [](eng::Touch&) { return true; };
    director.getEventDispatcher().addListenerWithSceneGraphPriority(swallow, overlay);
    scene->addChild(overlay, kAdvertTag, kAdvertTag);

    constexpr float kPanelW = 480, kPanelH = 600, kBarW = 380;
    eng::ColorLayer* panel = eng::ColorLayer::create({40, 46, 70, 255}, kPanelW, kPanelH);
    panel->setCascadeColorEnabled(false);
    panel->setCascadeOpacityEnabled(false);
    // The overlay already stands at the origin, so the origin is taken off again for its children:
    // with a visible width of 640 the panel starts at 320 - 240 = 80.
    panel->setPosition(cx - origin.x - kPanelW / 2, cy - origin.y - kPanelH / 2);
    overlay->addChild(panel, 1);
    eng::ColorLayer* screen = eng::ColorLayer::create({250, 196, 60, 255}, kPanelW - 60, 300);
    screen->setCascadeColorEnabled(false);
    screen->setCascadeOpacityEnabled(false);
    screen->setPosition(30, 210);
    panel->addChild(screen, 1);
    eng::Label* title = label(tr("desktop_ad_title"), 44);
    title->setAnchorPoint({0.5f, 0.5f});
    title->setPosition((kPanelW - 60) / 2, 190);
    title->setTextColor({70, 40, 10, 255});
    screen->addChild(title, 1);
    eng::Label* pitch = label(tr("desktop_ad_pitch"), 26);
    pitch->setAnchorPoint({0.5f, 0.5f});
    pitch->setPosition((kPanelW - 60) / 2, 110);
    pitch->setTextColor({70, 40, 10, 255});
    screen->addChild(pitch, 1);

    eng::ColorLayer* track = eng::ColorLayer::create({20, 20, 30, 255}, kBarW, 16);
    track->setCascadeColorEnabled(false);
    track->setCascadeOpacityEnabled(false);
    track->setPosition((kPanelW - kBarW) / 2, 170);
    panel->addChild(track, 1);
    eng::ColorLayer* bar = eng::ColorLayer::create({90, 220, 120, 255}, kBarW, 16);
    // With the anchor at the left edge, a growing x scale fills the track from left to right.
    bar->setAnchorPoint({0, 0});
    bar->setScaleX(0);
    bar->setName(kAdvertBarName);
    track->addChild(bar, 1);
    eng::Label* left = label("", 24);
    left->setAnchorPoint({0.5f, 0.5f});
    left->setPosition(kPanelW / 2, 140);
    left->setName(kAdvertLeftName);
    panel->addChild(left, 1);

    auto elapsed = std::make_shared<float>(0.0f);
    // The lambdas capture by value; the shared pointer makes the timer and the button see the same
    // flag.
    auto done = std::make_shared<bool>(false);
    // The lower bound keeps the division in tick defined when the option is 0 or negative.
    float total = std::max(0.1f, options_.videoSeconds);
    eng::MenuItem* close =
        textButton(tr("desktop_ad_close"), [overlay, request, done](eng::MenuItem*) {
            AudioManager::getInstance()->playSE("se/btn.mp3");
            if (*done) {
                answer(watchedAnswer(request));
            } else {
                eng::logInfo("edition: advertisement %s closed before its end", request.c_str());
                // Without a closed code answer() sends nothing, and kivVideoClosed() alone
                // withdraws the request. With one, the code has to find the request still pending,
                // hence this order.
                answer(closedAnswer(request));
                kivVideoClosed(request);
            }
            // Comes last, since the button that holds this callback and its captures belongs to
            // the overlay.
            overlay->removeFromParent();
        });
    close->setPosition(kPanelW / 2, 70);
    eng::Menu* menu = eng::Menu::create({close});
    menu->setPosition(0, 0);
    panel->addChild(menu, 2);

    // The raw node pointers rely on tick being scheduled on the overlay, the ancestor of the nodes
    // it uses.
    auto tick = [left, bar, close, elapsed, done, total, request](float dt) {
        if (*done) return;
        *elapsed += dt;
        float part = std::min(1.0f, *elapsed / total);
        bar->setScaleX(part);
        if (part >= 1.0f) {
            *done = true;
            eng::logInfo("edition: advertisement %s ran to its end", request.c_str());
            left->setString(tr("desktop_ad_done"));
            // textButton() adds the caption to the button at z-order 1, so it is looked for as the
            // last child; the cast skips anything that is not a label.
            if (auto* caption =
                    close->getChildren().empty() ? nullptr : close->getChildren().back())
                if (auto* text = dynamic_cast<eng::Label*>(caption))
                    text->setString(tr("desktop_ad_claim"));
        } else {
            // Rounded up: with 5 s in total and 2.1 s run, 2.9 is shown as 3, and the count does
            // not show 0 before the end.
            int seconds = static_cast<int>(std::ceil(total - *elapsed));
            // The number is put in by hand, so a translation without %d is shown as it is.
            std::string text = tr("desktop_ad_seconds_format");
            if (auto at = text.find("%d"); at != std::string::npos)
                text.replace(at, 2, std::to_string(seconds));
            left->setString(text);
        }
    };
    // Fills in the time label before the first frame; it was created empty.
    tick(0);
    overlay->schedule(tick, 0.0f, "advert");
}

void DesktopEdition::showQuitWindow() {
    eng::Scene* scene = eng::Director::instance().getRunningScene();
    // A second quit request leaves the open window alone instead of stacking another on it.
    if (scene == nullptr || scene->getChildByTag(kQuitWindowTag) != nullptr) return;
    Modal* window = Modal::create();
    window->createWindow({520, 320}, false);
    window->setTapClose(false);
    eng::Size size = eng::Director::instance().getVisibleSize();
    eng::Vec2 o = eng::Director::instance().getVisibleOrigin();
    float cx = o.x + size.width / 2, cy = o.y + size.height / 2;
    eng::Node* layer = window->getChildLayer();
    eng::Label* question = label(tr("desktop_quit_question"), 32);
    question->setAnchorPoint({0.5f, 0.5f});
    question->setPosition(cx, cy + 20);  // midway between the header line and the buttons
    layer->addChild(question, 1);
    eng::MenuItem* yes = textButton(tr("desktop_quit_yes"), [window](eng::MenuItem*) {
        AudioManager::getInstance()->playSE("se/btn.mp3");
        window->close();
        // On 50 the Kivmanager saves the game and ends the director.
        answer(50);
    });
    // No code is sent, so the game simply goes on.
    eng::MenuItem* no = textButton(tr("desktop_quit_no"), [window](eng::MenuItem*) {
        AudioManager::getInstance()->playSE("se/btn.mp3");
        window->close();
    });
    yes->setPosition(cx - 115, cy - 60);
    no->setPosition(cx + 115, cy - 60);
    eng::Menu* menu = eng::Menu::create({yes, no});
    menu->setPosition(0, 0);
    layer->addChild(menu, 2);
    scene->addChild(window, kQuitWindowTag, kQuitWindowTag);
}
