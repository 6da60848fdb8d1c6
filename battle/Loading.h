#pragma once
// The loading screen: preloads the sound effects at once and the sprite sheets one per
// step (a short delay between two, so the bar moves), then hands over to the battle.

#include <array>
#include <string>
#include <vector>

#include "engine/core/Scene.h"

class Loading : public eng::Layer {
public:
    // Sheet stems: stem + ".plist" (atlas) and stem + ".png" (texture). "images/image_" is
    // the language sheet, loaded with the locale appended.
    static const std::array<const char*, 14> LOAD_IMAGE;
    static const std::array<const char*, 27> LOAD_SE;
    static constexpr const char* kLanguageStem = "images/image_";
    // The avatar screen's sheet: its step passes without loading it, the screen holds it
    // while it is open (eng::SheetHold), so its pictures are in memory only then.
    static constexpr const char* kAvatarStem = "images/avatar2";
    // The world strips' steps add nothing either: the battle holds the sheet of the world
    // it shows (worldSheet), one world of the twenty at a time.
    static constexpr std::array<const char*, 3> kWorldStems = {
        "images/bg_rgba4444_0", "images/bg_rgba4444_1", "images/bg_rgba4444_2"};
    static constexpr float kStepDelay = 0.01f;
    static constexpr float kHandOverDelay = 0.5f;
    // The start-up milestone of the frame that replaces the loading scene by the battle.
    static constexpr const char* kBattleBuiltMilestone = "battle scene built";

    static eng::Scene* scene();
    static Loading* create();
    bool init() override;
    void onEnter() override;
    void update(float dt) override;

    // Loads the next sheet after a short delay, and so on until every sheet is in (the
    // avatar screen's step loads nothing).
    void loadImage();
    // The bar follows the sheets loaded; full after the thirteenth.
    void progress();
    // Schedules the switch to the battle scene ("wincutin", 0.5 s).
    void start();

    // Adds one sheet to the frame cache (the language sheet for `locale`; nothing for the
    // world strips' stems).
    static void loadSheet(const char* stem, const std::string& locale);
    // The pictures of the sheets the steps load, in their order.
    static std::vector<std::string> sheetPictures(const std::string& locale);
    // Starts decoding those pictures, and the sheet of the record's world after them, on
    // worker threads (the splash calls it), so that each step, and the battle scene, only
    // makes the texture of a picture decoded already.
    static void decodeSheetsAhead(const std::string& locale);
    // The stem of the sheet with the four strips of a world (0-19): "images/bg_world_07".
    static std::string worldSheet(int world);

    int getLoadedCount() const { return index_; }
    bool isStarted() const { return started_; }

private:
    eng::Size visibleSize_;
    eng::Vec2 origin_;
    int index_ = 0;
    bool started_ = false;
};
