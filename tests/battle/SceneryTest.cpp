// The scrolling strips and the world scenery: the pace of a strip, the copies that keep
// the screen covered, the sky textures across a world change, and the world sheets that
// hold the strips and the bosses.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "battle/BgObj.h"
#include "battle/Loading.h"
#include "engine/core/Actions.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "tests/battle/GameSceneFixture.h"
#include "tests/common/SheetFrames.h"

namespace {

// A blank sheet frame of the given size, registered under `name`.
void addBlankFrame(const std::string& name, int width, int height) {
    eng::Texture* texture = eng::Texture::createFromPixels(width, height, nullptr);
    eng::spriteFrames().addSpriteFrame(
        eng::SpriteFrame::create(texture,
                                 {0, 0, static_cast<float>(width), static_cast<float>(height)}),
        name);
}

// The horizontal spans, in the strip's parent, of its own picture and of every copy.
std::vector<std::pair<float, float>> spans(const BgObj* strip) {
    const float x = strip->getPositionX();
    const float w = strip->getContentSize().width;
    std::vector<std::pair<float, float>> out{{x, x + w}};
    for (const eng::Sprite* copy : strip->getCopies())
        out.emplace_back(x + copy->getPositionX() - w / 2, x + copy->getPositionX() + w / 2);
    std::sort(out.begin(), out.end());
    return out;
}

// True when the spans leave no gap over [0, width].
bool covers(const std::vector<std::pair<float, float>>& parts, float width) {
    float reached = 0;
    for (auto [from, to] : parts) {
        if (from > reached + 0.01f) break;
        reached = std::max(reached, to);
    }
    return reached >= width;
}

}  // namespace

class SceneryTest : public GameSceneTest {
protected:
    // A strip alone on a running scene.
    BgObj* strip(const std::string& frame, float speed) {
        eng::Scene* scene = eng::Scene::create();
        eng::Director::instance().runWithScene(scene);
        BgObj* s = BgObj::create(frame);
        s->setAnchorPoint({0, 1});
        s->setSpeed(speed);
        scene->addChild(s);
        return s;
    }
};

TEST_F(SceneryTest, RelicEighteenShortensTheMovementPeriod) {
    struct Case {
        int relicLv;
        float speed;
        float period;
    };
    addBlankFrame("test_strip_600.png", 600, 40);
    for (const Case& c : {Case{0, -800, 7.0f}, Case{2, -800, 5.2f}, Case{2, -1200, 5.2f}}) {
        SCOPED_TRACE(testing::Message() << "relic 18 at " << c.relicLv << ", speed " << c.speed);
        eng::Director::instance().reset();
        data_->setRelicLv(18, c.relicLv);
        BgObj* s = strip("test_strip_600.png", c.speed);
        s->move();
        seconds(c.period);
        EXPECT_NEAR(s->getPositionX(), c.speed, 0.5f);
        s->move();  // already moving: no second movement
        seconds(c.period / 2);
        EXPECT_NEAR(s->getPositionX(), 1.5f * c.speed, 0.5f);
        s->stop();
        const float stoppedAt = s->getPositionX();
        seconds(1);
        EXPECT_EQ(s->getPositionX(), stoppedAt);
    }
}

TEST_F(SceneryTest, CopiesWrapAndKeepTheScreenCovered) {
    const float screen = eng::Director::instance().getVisibleSize().width;
    data_->setRelicLv(18, 5);  // a 2.5 s period: 480 units a second at speed -1200
    for (int width : {250, 600, 700, 767, 768, 1024, 2000}) {
        SCOPED_TRACE(testing::Message() << "picture " << width << " wide");
        eng::Director::instance().reset();
        const std::string name = "test_strip_w" + std::to_string(width) + ".png";
        addBlankFrame(name, width, 40);
        BgObj* s = strip(name, -1200);
        ASSERT_GE(s->getCopies().size(), 2u);
        EXPECT_GT(s->getCopies().back()->getPositionX(), 2 * screen);
        s->move();
        int gaps = 0;
        for (int f = 0; f < 60 * 20; ++f) {  // 9600 units: many trips round the row
            frames(1);
            if (!covers(spans(s), screen)) ++gaps;
        }
        EXPECT_EQ(gaps, 0);
        EXPECT_LT(s->getPositionX(), -9000);
    }
}

TEST_F(SceneryTest, ANewWorldReleasesThePreviousSky) {
    eng::textures().removeAll();
    data_->setArea(4);
    start();
    EXPECT_TRUE(eng::textures().hasTexture("main_bg/main_bg_a_00.png"));

    data_->setArea(5);
    game_->showBg1();
    EXPECT_FALSE(eng::textures().hasTexture("main_bg/main_bg_a_00.png"));
    EXPECT_TRUE(eng::textures().hasTexture("main_bg/main_bg_a_01.png"));
    ASSERT_NE(layer(), nullptr);
    EXPECT_EQ(layer()->getLocalZOrder(), tags::kBattleLayer);
    const auto& children = layer()->getChildren();
    EXPECT_EQ(std::count_if(children.begin(), children.end(),
                            [](eng::Node* n) { return dynamic_cast<BgObj*>(n) != nullptr; }),
              4);
}

TEST_F(SceneryTest, TheBattleHoldsTheSheetOfTheWorldItShowsAndNoOther) {
    eng::textures().removeAll();
    data_->setArea(4);
    start();
    eng::Texture* world0 = eng::textures().getTexture("images/bg_world_00.png");
    ASSERT_NE(world0, nullptr);
    EXPECT_FALSE(world0->isPlaceholder());
    EXPECT_TRUE(eng::spriteFrames().isSheetLoaded("images/bg_world_00.plist"));

    game_->showBg1();  // the same world again keeps its sheet
    EXPECT_EQ(eng::textures().getTexture("images/bg_world_00.png"), world0);

    data_->setArea(5);
    game_->showBg1();
    frames(1);
    EXPECT_FALSE(eng::spriteFrames().isSheetLoaded("images/bg_world_00.plist"));
    EXPECT_FALSE(eng::textures().hasTexture("images/bg_world_00.png"));
    eng::Texture* world1 = eng::textures().getTexture("images/bg_world_01.png");
    ASSERT_NE(world1, nullptr);
    int strips = 0;
    for (eng::Node* n : layer()->getChildren()) {
        auto* strip = dynamic_cast<BgObj*>(n);
        if (strip == nullptr) continue;
        ++strips;
        EXPECT_EQ(strip->getSpriteFrame()->getTexture(), world1);
    }
    EXPECT_EQ(strips, 4);
}

// World w shows bosses 2w and 2w + 1, so each area's boss is a frame of its world's sheet.
TEST_F(SceneryTest, EveryAreasBossIsInTheSheetOfItsWorld) {
    std::map<int, std::set<std::string>> sheets;
    for (int area = 0; area < 100; ++area) {
        data_->setArea(area);
        const int world = data_->getBgNo();
        if (!sheets.count(world))
            sheets[world] = testkit::sheetFrameNames({Loading::worldSheet(world) + ".plist"});
        const std::string boss = data_->createMobFileNames(area).back();
        EXPECT_TRUE(sheets[world].count(boss)) << "area " << area << ": " << boss;
    }
}
