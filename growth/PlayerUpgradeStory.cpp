// The hero tab's story book: every story and help file, the ones seen with their title
// and the day they were first shown (a tap plays them again), the others hidden.

#include "battle/Game.h"
#include "battle/Tags.h"
#include "engine/render/Button.h"
#include "engine/render/Label.h"
#include "engine/render/ScrollView.h"
#include "growth/GrowthKit.h"
#include "growth/PlayerUpgrade.h"
#include "model/DataManager.h"
#include "support/Modal.h"
#include "support/text/StoryFile.h"
#include "support/text/TranslateManager.h"

namespace {
// Fixed height, not derived from the number of names. Row k hangs from 1950 - (20 + 50k), so row
// 38 starts at y 30 and is the last to start inside the book; a fortieth name needs a larger
// value.
constexpr float kBookHeight = 1950;
constexpr float kBookWidth = 490;
}  // namespace

void PlayerUpgrade::showStory() {
    Game* g = game();
    // One window at a time: this returns before the button refresh is stopped, so a refused call
    // leaves nothing to undo.
    if (g == nullptr || g->getWindow() != nullptr) return;
    TranslateManager* texts = TranslateManager::getInstance();
    Modal* modal = Modal::create();
    modal->createWindow({550, 850}, {cx_, cy_}, true);
    // Stopped while the window is up and started again by the close callback. An early return
    // added after this line would leave it stopped.
    buttonScheduleUpdate(false);
    modal->setCloseCallback([this] { buttonScheduleUpdate(true); });
    eng::Node* layer = modal->getChildLayer();
    eng::Label* title = texts->getTLabel("story", 30);
    title->setAnchorPoint({0, 0});
    title->setPosition(cx_ - 240, cy_ + 350);
    layer->addChild(title, 1);

    eng::ScrollView* book = eng::ScrollView::create({kBookWidth, 660});
    book->setBounceEnabled(true);
    book->setAnchorPoint({0.5f, 0.5f});
    book->setPosition(cx_, cy_ - 30);
    book->setInnerContainerSize({kBookWidth, kBookHeight});
    book->jumpToTop();
    book->setName("book");
    layer->addChild(book, 1);

    const std::vector<std::string> names = data_->getStoryFileNames();
    for (size_t k = 0; k < names.size(); ++k) {
        // Heights count up from the bottom, so the first row is the highest: k = 0 gives 1930, k =
        // 1 gives 1880.
        const float y = kBookHeight - (20 + 50 * static_cast<float>(k));
        // The prefixed path is the key for the seen flag, the date, the title and the replay
        // alike.
        const std::string path = "story/" + names[k];
        std::string date = "--/--/--";
        if (data_->isShowStoryFile(path)) {
            date = Utils::intToDate(data_->getShowStoryFileDate(path));
            eng::Button* entry = eng::Button::create();
            entry->setTitleFontName(texts->getFontName());
            entry->setTitleFontSize(20);
            entry->setTitleText(StoryFile::load(path).title);
            const eng::Size size = entry->getTitleLabel()->getContentSize();
            // The button has no picture, so it takes the size of its title, which is then centred
            // in it again.
            entry->setContentSize(size);
            entry->getTitleLabel()->setPosition(size.width / 2, size.height / 2);
            entry->setAnchorPoint({0, 1});
            entry->setPosition(34, y);
            // The path is captured by value because the tap comes long after this loop's string is
            // gone.
            entry->addTouchEventListener([this, path](eng::Button*, eng::Button::TouchEvent e) {
                if (e != eng::Button::TouchEvent::Ended) return;
                if (Game* scene = game()) scene->playStory(path);
            });
            book->addChild(entry, 1, "story_" + std::to_string(k));
        } else {
            eng::Label* unknown = texts->getLabel("?????????????????", 20);
            unknown->setAnchorPoint({0, 1});
            unknown->setPosition(34, y);
            book->addChild(unknown, 1);
        }
        eng::Label* day = texts->getLabel(date, 20);
        day->setAnchorPoint({1, 1});
        day->setPosition(464, y);
        book->addChild(day, 1);
    }
    g->addChild(modal, tags::kModal, tags::kModal);
}
