#pragma once
// The story player: a full-screen dialogue scene of two characters facing each other,
// speech balloons, a text box with the speaker's name plate, an optional colour wash and
// a voice line per page. NEXT steps through the pages; the close button leaves. Pages
// are cumulative: a key a page leaves out keeps that element as the page before left it;
// a key it has replaces the element, and the empty text takes it away.
//
// Callers create it, loadFile(), add it above their screen, start() it and, where they go
// on afterwards, setCallBack(). The end callback runs once, when the story ends or is
// closed. The story sheet "images/story" is held while any story layer is alive.

#include <functional>
#include <string>

#include "engine/core/Scene.h"
#include "engine/render/ColorLayer.h"
#include "support/text/StoryFile.h"

class Scenario : public eng::ColorLayer {
public:
    static constexpr const char* kSheet = "images/story.plist";
    static constexpr const char* kSheetTexture = "images/story.png";

    // Elements of the content layer; each element's tag is also its z-order.
    enum Element : int {
        kWash = 0,
        kBackdrop = 1,
        kTopBand = 2,
        kRightChara = 4,
        kLeftChara = 5,
        kRightBalloon = 6,
        kLeftBalloon = 7,
        kRightEmotion = 8,
        kLeftEmotion = 9,
        kLeftLook = 10,
        kRightLook = 11,
        kBottomBand = 13,
        kText = 14,
        kNamePlate = 15,
        kSkipMenu = 16,
        kNextMenu = 17,
    };
    static constexpr int kContentZ = 3;
    static constexpr int kBalloonTextTag = 1;
    static constexpr int kNameTextTag = 1;
    static constexpr const char* kNextItemName = "next";
    static constexpr const char* kSkipItemName = "skip";

    static Scenario* create();
    bool init() override;
    ~Scenario() override;

    // Reads "story/..."; when no file has that name, the localised one ("_zh-tw" before
    // ".plist").
    void loadFile(const std::string& fileName);
    void setCallBack(std::function<void()> callback) { callback_ = std::move(callback); }
    // The first page (the same as one press of NEXT).
    void start() { story(); }
    // The next page, or the end after the last one; nothing once the end has begun.
    void story();

    void showBg();
    void showSkip();
    void showNext();

    eng::Node* getContentLayer() const { return content_.get(); }
    size_t getPageCount() const { return file_.pages.size(); }
    // Pages shown so far (one more than the page count once the end has begun).
    size_t getPageIndex() const { return index_; }
    bool isEnding() const { return ending_; }

    void onExit() override;

private:
    void showPage(const StoryPage& page);
    void finish();
    void skip();
    void releaseSheet();
    // Takes the element away; with a non-empty value, puts up its successor.
    eng::Node* replace(int element, const std::string& value,
                       const std::function<eng::Node*()>& make);

    StoryFile file_;
    size_t index_ = 0;
    eng::Size visibleSize_;
    eng::Size winSize_;
    eng::Vec2 origin_;
    eng::RefPtr<eng::Node> content_;
    std::function<void()> callback_;
    bool ending_ = false;      // the end or the close has begun: the callback has had its turn
    bool holdsSheet_ = false;  // counted among the sheet's users
};
