// The window that tells the player what happened to the save: a backup restored, part of
// it rebuilt, a new game after a save that did not read, or saves that fail.

#include <string>

#include "battle/Game.h"
#include "battle/Tags.h"
#include "engine/core/Log.h"
#include "engine/render/Label.h"
#include "model/DataManager.h"
#include "model/SaveFiles.h"
#include "support/Modal.h"
#include "support/text/TranslateManager.h"

namespace {

// The text with its "%s" replaced by `value`.
std::string fill(std::string text, const std::string& value) {
    size_t at = text.find("%s");
    return at == std::string::npos ? text : text.replace(at, 2, value);
}

const char* kindName(DataManager::SaveNotice::Kind kind) {
    using Kind = DataManager::SaveNotice::Kind;
    switch (kind) {
        case Kind::Restored:
            return "a backup was restored";
        case Kind::Salvaged:
            return "the save was rebuilt";
        case Kind::StartedOver:
            return "a new game started";
        case Kind::NotSaving:
            return "progress is not being saved";
    }
    return "?";
}

}  // namespace

std::string Game::saveNoticeText(const DataManager::SaveNotice& notice) {
    TranslateManager* texts = TranslateManager::getInstance();
    using Kind = DataManager::SaveNotice::Kind;
    switch (notice.kind) {
        case Kind::Restored:
            return fill(texts->getString("save_restored"),
                        savefiles::localTimeText(notice.backupTime));
        case Kind::Salvaged:
            return fill(texts->getString("save_salvaged"), std::to_string(notice.lostRows));
        case Kind::StartedOver:
            return fill(texts->getString("save_started_over"), notice.keptAs);
        case Kind::NotSaving:
            return texts->getString("save_not_saving");
    }
    return {};
}

void Game::showSaveNotice() {
    // It waits for the window or story on screen to go.
    if (getWindow() != nullptr || getChildByTag(tags::kStory) != nullptr) return;
    std::optional<DataManager::SaveNotice> notice = DataManager::takeSaveNotice();
    if (!notice) return;
    eng::logInfo("save notice: %s", kindName(notice->kind));
    TranslateManager* texts = TranslateManager::getInstance();
    Modal* window = Modal::create();
    window->createWindow({550, 400}, true);
    window->setName(kSaveNoticeWindow);
    eng::Node* layer = window->getChildLayer();
    eng::Label* title = texts->getTLabel("save_notice_title", 30);
    title->setAnchorPoint({0.5f, 1});
    title->setPosition(cx_, cy_ + 165);
    layer->addChild(title, 1);
    eng::Label* text = texts->getLabel(saveNoticeText(*notice), 24);
    text->setDimensions({440, 0});
    text->setAlignment(eng::TextAlign::Center);
    text->setAnchorPoint({0.5f, 1});
    text->setPosition(cx_, cy_ + 90);
    text->setName(kSaveNoticeText);
    layer->addChild(text, 1);
    addChild(window, tags::kModal, tags::kModal);
}
