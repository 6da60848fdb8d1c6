// The casino's windows (the result of a cash-out, the video offer, the help page) and its
// two characters.

#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/Label.h"
#include "engine/render/Menu.h"
#include "engine/render/ScrollView.h"
#include "engine/render/Sprite.h"
#include "features/Casino.h"
#include "features/CasinoKit.h"
#include "model/DataManager.h"
#include "model/EditionHooks.h"
#include "model/GameEvents.h"
#include "support/AudioManager.h"
#include "support/Modal.h"
#include "support/text/TranslateManager.h"

using namespace casino;

// --- Cash-out ------------------------------------------------------------------------------

void Casino::showResultWindow() {
    // With no stake there is nothing to cash out. As the stake is zeroed below, this also makes a
    // second call do nothing, so the same winnings cannot be paid twice.
    if (stake_ <= 0) return;
    TranslateManager* texts = TranslateManager::getInstance();
    // The window slot holds one window under kWindowTag, so whatever stands there goes before the
    // result takes its place.
    if (eng::Node* old = getChildByTag(kWindowTag)) old->removeFromParent();
    Modal* window = Modal::create();
    window->setName(kResultWindowName);
    window->createWindow({550, 400}, c_, true);
    // Closing the window counts as quitting: it leads to leave(), just like the cancel button.
    window->setCloseCallback([this] { leave(); });
    eng::Node* layer = window->getChildLayer();
    eng::Label* title = texts->getTLabel("result", 40);
    title->setPosition(c_.x, c_.y + 140);
    layer->addChild(title, 1);
    eng::Label* message = texts->getLabel(
        Utils::format(texts->getString("result_message_format"), Utils::formatNumberK(stake_)), 30);
    message->setPosition(c_);
    layer->addChild(message, 1);

    // The winnings are saved with the coins: the bet was saved when it was placed.
    data_->addCoin(stake_);
    data_->save();
    showHeaderLabel();
    // Zeroed only now, because the message and the coin payment above both read the stake.
    stake_ = 0;

    auto* again = textButton("rechallenge", kGreen, false, [this](eng::MenuItem*) {
        AudioManager::getInstance()->playSE(kButtonSound);
        // The result is taken off the layer directly and not through its close callback, which
        // would leave the casino instead of opening a new bet.
        if (eng::Node* w = getChildByTag(kWindowTag)) w->removeFromParent();
        showBetWindow();
    });
    again->setName(kGoOn);
    again->setPosition(c_.x + 130, c_.y - 120);
    auto* quit = textButton("cancel", kPink, true, [this](eng::MenuItem*) {
        AudioManager::getInstance()->playSE(kButtonSound);
        leave();
    });
    quit->setName(kLeave);
    quit->setPosition(c_.x - 130, c_.y - 120);
    eng::Menu* menu = eng::Menu::create({again, quit});
    menu->setPosition(0, 0);
    menu->setName(kResultMenuName);
    layer->addChild(menu, 2);
    addChild(window, kWindowTag, kWindowTag);
}

// --- The video offer -----------------------------------------------------------------------

void Casino::ShowKivDubowindow() {
    // Asks whether the player wants to win a lost stake back. Declining ends the game at once;
    // accepting sets videoPending_ and waits for KivADForDuBo or KivNADForDuBo. All three paths
    // meet in KivDuboResult, which shows the end of the game.
    TranslateManager* texts = TranslateManager::getInstance();
    // The guess is over: nothing may be guessed while the offer waits.
    removeChildByTag(kHighLowTag);
    removeChildByTag(kOrTag);
    Modal* window = Modal::create();
    // No close button and no tap outside: every way out goes through KivDuboResult.
    window->setTapClose(false);
    window->createWindow({550, 400}, c_, false);
    eng::Node* layer = window->getChildLayer();
    // The centre in absolute coordinates: half the visible size, shifted by the origin. With an
    // origin of 0 and a width of 640, hw is 320.
    const float hw = origin_.x + visible_.width / 2, hh = origin_.y + visible_.height / 2;
    eng::Label* title = texts->getTLabel("moviead_title", 30);
    title->setAnchorPoint({0, 0.5f});
    title->setPosition(hw - 230, hh + 140);
    layer->addChild(title, 1);
    eng::Label* offer = texts->getTLabel("casino_continue_offer", 30);
    offer->setAlignment(eng::TextAlign::Center);
    offer->setPosition(hw, hh);
    layer->addChild(offer, 1);

    auto* later = textButton("next_time", kPink, true, [this, window](eng::MenuItem*) {
        AudioManager::getInstance()->playSE(kButtonSound);
        window->close();
        // Declining gives the held stake up. KivDuboResult does not touch it, so it has to be
        // cleared here.
        heldStake_ = 0;
        KivDuboResult();
    });
    later->setName(kLeave);
    later->setPosition(hw - 130, hh - 115);
    auto* watch = tintedButton(
        kButtonFrame, kGreen, false,
        [](eng::Sprite* s) {
            const eng::Size size = s->getContentSize();
            eng::Sprite* icon = eng::Sprite::createWithSpriteFrameName("item_window_ad.png");
            icon->setPosition(size.width / 2 - 50, size.height / 2);
            s->addChild(icon, 1);
            eng::Label* label = TranslateManager::getInstance()->getTLabel("watch", 26);
            label->enableOutline({0, 0, 0, 255}, 2);
            label->setPosition(size.width / 2 + 20, size.height / 2);
            s->addChild(label, 1);
        },
        [this, window](eng::MenuItem*) {
            AudioManager::getInstance()->playSE(kButtonSound);
            window->close();
            // Set before the request goes out, so that an answer arriving during the call itself
            // is still accepted.
            videoPending_ = true;
            editionHooks().KivManagerCallJni(event::kKivADOKDuBo, true);
        });
    watch->setName(kGoOn);
    watch->setPosition(hw + 130, hh - 115);
    eng::Menu* menu = eng::Menu::create({later, watch});
    menu->setPosition(0, 0);
    menu->setName(kOfferMenuName);
    layer->addChild(menu, 2);
    // As a child of the scene the offer lies above the whole casino layer. A layer that has no
    // parent yet holds the window itself.
    if (eng::Node* scene = getParent()) {
        scene->addChild(window, kOfferTag, kOfferTag);
    } else {
        addChild(window, kOfferTag, kOfferTag);
    }
}

void Casino::KivDuboResult() {
    // Cleared before the end is shown, so any further answer from the bridge is ignored.
    videoPending_ = false;
    showEnd();
}

// An answer counts only while the offered video is out; a stray, late or doubled one changes
// nothing.
void Casino::KivADForDuBo() {
    // Watching restores the stake by moving it, not copying it. A held 500 becomes a stake of 500
    // with 0 held, so one loss cannot be refunded twice.
    if (!videoPending_) return;
    stake_ = heldStake_;
    heldStake_ = 0;
    KivDuboResult();
}

void Casino::KivNADForDuBo() {
    if (!videoPending_) return;
    // The video was not watched, so the held stake is lost, as if the offer had been declined.
    heldStake_ = 0;
    KivDuboResult();
}

// --- Characters ----------------------------------------------------------------------------

void Casino::showCharactor(State state) {
    // The old figures go first, since the new ones reuse their tags. The effect needs this most:
    // Start adds none, so one left from the last guess would otherwise stay on screen.
    for (int tag : {kHostTag, kEffectTag, kDealerTag, kBalloonTag})
        removeChildByTag(tag);
    eng::Random& random = eng::random();
    std::string host, dealer, voice, line;
    // A negative value means no effect picture; Start leaves it so, and leaves the voice empty
    // too.
    int effect = -1;
    switch (state) {
        case State::Start:
            host = "casino_right_n_0.png";
            dealer = "casino_left_n_0.png";
            line = "start";
            break;
        case State::Win:
            // The remainder picks one of five pictures, numbered 0 to 4. Host, dealer and voice
            // draw from the shared generator, while the effect draws from the layer's own
            // effects_.
            host = eng::formatString("casino_right_w_%u.png", random.next32() % 5);
            // Both bounds are included: a win uses effect pictures 4 to 11 and a loss 0 to 3, so
            // the two sets never overlap.
            effect = std::uniform_int_distribution<int>(4, 11)(effects_);
            dealer = eng::formatString("casino_left_n_%u.png", random.next32() % 3);
            voice = eng::formatString("voice/cw%u.mp3", random.next32() % 5);
            line = "win";
            break;
        case State::Lose:
            host = "casino_right_l_0.png";
            effect = std::uniform_int_distribution<int>(0, 3)(effects_);
            dealer = eng::formatString("casino_left_l_%u.png", random.next32() % 3);
            voice = eng::formatString("voice/cl%u.mp3", random.next32() % 5);
            line = "lose";
            break;
    }
    eng::Sprite* right = eng::Sprite::createWithSpriteFrameName(host);
    right->setPosition(c_.x + 200, c_.y + 290);
    addChild(right, kHostTag, kHostTag);
    if (effect >= 0) {
        // The number is padded to two digits: effect 7 gives casino_right_e_07.png and effect 11
        // gives casino_right_e_11.png.
        eng::Sprite* e = eng::Sprite::createWithSpriteFrameName(
            eng::formatString("casino_right_e_%02u.png", static_cast<unsigned>(effect)));
        e->setPosition(c_.x + 200, c_.y + 280);
        addChild(e, kEffectTag, kEffectTag);
    }
    eng::Sprite* left = eng::Sprite::createWithSpriteFrameName(dealer);
    left->setPosition(c_.x - 200, c_.y - 150);
    addChild(left, kDealerTag, kDealerTag);
    if (!voice.empty()) AudioManager::getInstance()->playVOICE(voice);

    eng::Sprite* balloon = eng::Sprite::createWithSpriteFrameName("casino_left_balloon.png");
    // Same position as the dealer, but with a higher z-order, so the balloon is drawn over him.
    balloon->setPosition(c_.x - 200, c_.y - 150);
    eng::Label* text = TranslateManager::getInstance()->getLabel(
        TranslateManager::getInstance()->getCasinoMessage(line), 16);
    text->setWidth(120);
    text->setAlignment(eng::TextAlign::Center);
    const eng::Size size = balloon->getContentSize();
    // Measured inside the balloon picture, from its own corner and not from the screen centre.
    text->setPosition(size.width / 2 + 10, size.height / 2 + 92);
    balloon->addChild(text, 1);
    addChild(balloon, kBalloonTag, kBalloonTag);
}

// --- Help ----------------------------------------------------------------------------------

void Casino::showHelp() {
    // If the help page already fills the window slot, another press changes nothing.
    if (eng::Node* old = getChildByTag(kWindowTag);
        old != nullptr && old->getName() == kHelpWindowName)
        return;
    TranslateManager* texts = TranslateManager::getInstance();
    Modal* window = Modal::create();
    window->setName(kHelpWindowName);
    window->createWindow({550, 870}, {c_.x, c_.y + 40}, true);
    eng::Node* layer = window->getChildLayer();
    eng::Label* title = texts->getLabel("HELP", 40);
    title->setPosition(c_.x, c_.y + 410);
    layer->addChild(title, 1);

    // The page is 2400 high and seen through a view 690 high. The heights below count up from the
    // bottom of the page, so the first rule sits near the top at 2360 and the last at 120. Adding
    // content at the top means raising kInner and shifting these heights.
    constexpr float kWidth = 490, kInner = 2400;
    eng::ScrollView* view = eng::ScrollView::create({kWidth, 690});
    view->setBounceEnabled(true);
    view->setAnchorPoint({0.5f, 0.5f});
    view->setPosition(c_.x, c_.y + 10);
    view->setInnerContainerSize({kWidth, kInner});
    view->setScrollBarWidth(5);
    view->setScrollBarColor({255, 255, 255});
    view->setScrollBarOpacity(200);
    // Comes after the inner size is set, because the top depends on that height.
    view->jumpToTop();
    layer->addChild(view, 1);

    auto text = [&](const char* key, float y) {
        eng::Label* label = texts->getTLabel(key, 20);
        // Long texts wrap at 460. Starting at x = 10 they end by 470, inside the 490 wide page.
        // The anchor is at mid-height, so a text grows equally up and down from its y.
        label->setWidth(460);
        label->setAnchorPoint({0, 0.5f});
        label->setPosition(10, y);
        view->addChild(label, 1);
    };
    auto picture = [&](const char* frame, float y) {
        eng::Sprite* s = eng::Sprite::createWithSpriteFrameName(frame);
        s->setPosition(kWidth / 2, y);
        view->addChild(s, 1);
        return s;
    };
    // Texts laid on a sample picture at fractions of its size.
    auto lay = [&](eng::Sprite* on, const std::string& value, float fx, float fy) {
        eng::Label* label = texts->getLabel(value, 18);
        const eng::Size size = on->getContentSize();
        // Fractions keep a text on its spot whatever the size of the picture: on one 400 wide,
        // 0.27 gives x = 108.
        label->setPosition(size.width * fx, size.height * fy);
        on->addChild(label, 1);
    };
    text("rule1", 2360);
    eng::Sprite* cards = picture("casino_help_0.png", 2110);
    for (int k = 0; k < 2; ++k) {
        eng::Sprite* card =
            eng::Sprite::createWithSpriteFrameName(eng::formatString("casino_help_0_%d.png", k));
        const eng::Size size = cards->getContentSize();
        // The two cards mirror each other about the middle, 0.23 of the width to either side.
        card->setPosition(size.width * (k == 0 ? 0.27f : 0.73f), size.height / 2);
        cards->addChild(card, 1);
    }
    picture("casino_help_1.png", 1830);
    text("howto", 1670);
    eng::Sprite* bet = picture("casino_help_2.png", 1500);
    lay(bet, texts->getString("casino_str"), 0.5f, 0.62f);
    lay(bet, texts->getString("cancel"), 0.27f, 0.2f);
    lay(bet, texts->getString("ok"), 0.73f, 0.2f);
    text("rule2", 1280);
    picture("casino_help_3.png", 1050);
    text("rule3", 850);
    text("rule4", 700);
    eng::Sprite* end = picture("casino_help_4.png", 400);
    lay(end, texts->getString("cancel"), 0.27f, 0.3f);
    lay(end, texts->getString("continue"), 0.73f, 0.3f);
    text("rule5", 120);

    // The window below keeps kWindowTag, so code that looks up the slot still finds the bet or
    // result window and not the help.
    if (eng::Node* old = getChildByTag(kWindowTag)) {
        // Over the bet window or a result: the help goes above it without replacing it.
        addChild(window, kWindowTag + 1, kWindowTag + 1);
        (void)old;
        return;
    }
    addChild(window, kWindowTag, kWindowTag);
}
