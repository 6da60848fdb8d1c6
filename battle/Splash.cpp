/*
 * Shows a full-height title picture and uses the wait to get the loading scene's sheets decoding.
 * A one-shot callback scheduled in init then swaps in the loading scene.
 */
#include "battle/Splash.h"

#include "battle/Loading.h"
#include "battle/OneShotKeys.h"
#include "engine/core/Director.h"
#include "engine/render/Sprite.h"
#include "support/text/TranslateManager.h"

eng::Scene* Splash::scene() {
    eng::Scene* scene = eng::Scene::create();
    scene->addChild(Splash::create());
    return scene;
}

Splash* Splash::create() {
    return eng::makeAutoreleased<Splash>();
}

bool Splash::init() {
    if (!eng::Layer::init()) return false;
    eng::Director& director = eng::Director::instance();
    eng::Size size = director.getVisibleSize();
    eng::Vec2 origin = director.getVisibleOrigin();

    eng::Sprite* picture = eng::Sprite::create("768x1024.png");
    picture->setPosition(origin.x + size.width / 2, origin.y + size.height / 2);
    float height = picture->getContentSize().height;
    // Fits the height and lets the width follow: a picture 1000 high in a view of 1500 is scaled
    // by 1.5. The check avoids dividing by a zero height.
    if (height > 0) picture->setScale(size.height / height);
    addChild(picture, 0);
    // The loading scene's sheets decode on other threads while the splash stands.
    Loading::decodeSheetsAhead(TranslateManager::getInstance()->getLocale());

    scheduleOnce([this](float dt) { gameStart(dt); }, kSeconds, oneshot::kGameStart);
    return true;
}

void Splash::gameStart(float) {
    eng::Director::instance().replaceScene(Loading::scene());
}
