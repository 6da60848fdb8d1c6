#include "engine/render/Label.h"

#include "RenderFixture.h"
#include "engine/render/BitmapLabel.h"
#include "engine/render/TextCache.h"

using eng::Label;
using eng::TextAlign;
using eng::TextVAlign;

namespace {

// The box around every pixel brighter than `threshold` in any channel, in design
// coordinates (y up): {minX, minY, maxX, maxY}; all -1 when there is none.
struct Ink {
    // The four values are set together by the first bright pixel, so testing one of them for -1 is
    // enough.
    int minX = -1, minY = -1, maxX = -1, maxY = -1;
    bool any() const { return minX >= 0; }
};

// Pixels come as rows from the top, with red, green and blue in bits 16, 8 and 0. Row y becomes h
// - 1 - y, so in a frame 200 high the top row is 199. Nothing is scaled, so the box is in design
// units only while output and design have the same size.
Ink inkOf(eng::Renderer& r, int threshold = 100) {
    eng::Size s = r.getOutputSize();
    int w = static_cast<int>(s.width);
    int h = static_cast<int>(s.height);
    auto px = r.readPixels({0, 0, s.width, s.height});
    Ink ink;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            uint32_t p = px[static_cast<size_t>(y) * w + x];
            int c = std::max({int(p >> 16 & 0xff), int(p >> 8 & 0xff), int(p & 0xff)});
            if (c <= threshold) continue;
            int yUp = h - 1 - y;
            // The first hit seeds all four sides. Starting from -1, the minimums would never move.
            if (!ink.any()) ink = {x, yUp, x, yUp};
            ink.minX = std::min(ink.minX, x);
            ink.maxX = std::max(ink.maxX, x);
            ink.minY = std::min(ink.minY, yUp);
            ink.maxY = std::max(ink.maxY, yUp);
        }
    }
    return ink;
}

class LabelTest : public RenderTest {
protected:
    // In a 200×200 frame, a label placed at (100, 100) sits in the middle.
    void SetUp() override { setUpFrame(200, 200); }
};

}  // namespace

TEST(TextWrap, BreaksWordsCjkCharactersAndKeepsPunctuationOffLineStarts) {
    auto tenPerChar = [](const std::string& s) {
        return static_cast<int>(eng::decodeUtf8(s).size()) * 10;
    };
    struct Case {
        const char* text;
        int width;
        std::vector<std::string> want;
    };
    const Case cases[] = {
        {"hello world", 60, {"hello", "world"}},
        {"hello world", 0, {"hello world"}},
        {"a b c", 30, {"a b", "c"}},
        {"天地玄黃宇宙洪荒", 30, {"天地玄", "黃宇宙", "洪荒"}},
        {"天地。玄黃", 20, {"天", "地。", "玄黃"}},  // "。" never starts a line
        {"「天地」玄", 30, {"「天", "地」玄"}},      // "「" stays with what follows
        {"abcdefgh", 30, {"abc", "def", "gh"}},      // a word longer than the line is cut
        {"    abcdefgh", 30, {"abc", "def", "gh"}},  // with the spaces before it
        {"line\nbreak", 100, {"line", "break"}},
        {"攻擊力 up", 40, {"攻擊力", "up"}},
        // Japanese: small kana, "ー", "々" and closing brackets never start a line.
        {"ちょっと待って", 20, {"ちょっ", "と", "待っ", "て"}},
        {"アイテムキャッシュ", 40, {"アイテム", "キャッ", "シュ"}},
        {"人々［ボス］", 30, {"人々", "［ボ", "ス］"}},
        {"abc,", 30, {"ab", "c,"}},  // a cut moves the character before "," down with it
        {"あっ", 10, {"あっ"}},      // or, alone on its line, lets it stay
        {"", 50, {""}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(eng::wrapText(c.text, c.width, tenPerChar), c.want) << c.text;
}

TEST_F(LabelTest, WrappedTraditionalChineseIsTallerThanOneLineAndDrawsGlyphs) {
    const std::string text = "勇者攻擊怪物，獲得金幣與經驗值。";
    Label* one = Label::create(text, "fonts/not-shipped.ttf", 20);
    Label* wrapped = Label::create(text, "fonts/not-shipped.ttf", 20, {100, 0});
    ASSERT_TRUE(one && wrapped);
    EXPECT_EQ(one->getLineCount(), 1);
    // The text has 16 full-width characters of about 20 units, some 320 in all, which cannot fit
    // in two lines of 100.
    EXPECT_GE(wrapped->getLineCount(), 3);
    EXPECT_GT(wrapped->getContentSize().height, 2.5f * one->getContentSize().height);
    // A label with a given width reports that width, not the width of its longest line.
    EXPECT_EQ(wrapped->getContentSize().width, 100);
    // The face in use has these characters (no boxes in place of glyphs).
    EXPECT_TRUE(eng::fonts().covers(wrapped->getFace(), text));

    wrapped->setPosition(100, 100);
    scene->addChild(wrapped);
    draw();
    Ink ink = inkOf(*renderer);
    ASSERT_TRUE(ink.any());
    // The label is centred on x 100 and 100 wide, so its ink must stay within 50 to 150.
    EXPECT_GE(ink.minX, 50);
    EXPECT_LE(ink.maxX, 150);
    EXPECT_GT(ink.maxY - ink.minY, 2 * 20);  // three lines of ink, not one
}

TEST_F(LabelTest, MissingFontFallsBackOnceAndAFamilyNameResolves) {
    auto& errs = captureErrors();
    Label* a = Label::create("abc", "fonts/missing-one.ttf", 16);
    Label* b = Label::create("xyz", "fonts/missing-one.ttf", 16);
    ASSERT_TRUE(a && b);
    // Both labels ask for the same missing file, but the failure is reported only once.
    EXPECT_EQ(errs.size(), 1u);
    EXPECT_EQ(a->getFace(), eng::fonts().fallback());
    EXPECT_GT(a->getContentSize().width, 0);

    Label* dejavu = Label::create("abc", "DejaVu Sans", 16);
    EXPECT_NE(dejavu->getFace().path.find("DejaVuSans"), std::string::npos);
    // A Latin face without the characters gives way to the CJK one for that text.
    dejavu->setString("經驗值");
    EXPECT_EQ(dejavu->getFace(), eng::fonts().fallback());
    // Changing the face for want of characters is normal and adds no error to the one from the
    // missing file.
    EXPECT_EQ(errs.size(), 1u);
}

// The game names the phone's system font; on a desktop it is expected to be absent.
TEST_F(LabelTest, PhoneSystemFontFallsBackWithOneInformationLine) {
    std::vector<std::pair<eng::LogLevel, std::string>> lines;
    Label* a = nullptr;
    Label* b = nullptr;
    {
        testkit::LogCapture log(eng::LogLevel::Debug);
        a = Label::create("abc", "/system/fonts/Orvel-Test-Bold.ttf", 16);
        b = Label::create("經驗值", "/system/fonts/Orvel-Test-Bold.ttf", 24);
        for (size_t i = 0; i < log.count(); ++i)
            if (log.lines()[i].find("Orvel-Test-Bold.ttf") != std::string::npos)
                lines.emplace_back(log.levels()[i], log.lines()[i]);
    }
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->getFace(), eng::fonts().fallback());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].first, eng::LogLevel::Info);
    EXPECT_NE(lines[0].second.find(eng::fonts().fallback().path), std::string::npos);

    // Any other missing font file stays an error.
    auto& errs = captureErrors();
    Label::create("abc", "/opt/fonts/Orvel-Test-Bold.ttf", 16);
    EXPECT_EQ(errs.size(), 1u);
}

TEST_F(LabelTest, AlignmentPlacesTheTextInsideItsBox) {
    struct Case {
        TextAlign h;
        TextVAlign v;
        bool right, top;
    };
    const Case cases[] = {
        {TextAlign::Left, TextVAlign::Top, false, true},
        {TextAlign::Right, TextVAlign::Bottom, true, false},
        {TextAlign::Right, TextVAlign::Top, true, true},
    };
    for (const Case& c : cases) {
        // The label of the previous case must go first, or its ink would widen the measured box.
        scene->removeAllChildren();
        Label* l = Label::create("Lv", "", 20, {160, 160}, c.h, c.v);
        l->setPosition(100, 100);  // box 20..180
        scene->addChild(l);
        draw();
        Ink ink = inkOf(*renderer);
        ASSERT_TRUE(ink.any());
        // The box reaches from 20 to 180 on both axes, so ink beyond 160 or below 40 lies within
        // 20 units of the edge asked for. Text left in the middle would fail either check.
        if (c.right) {
            EXPECT_GT(ink.maxX, 160);
        } else {
            EXPECT_LT(ink.minX, 40);
        }
        if (c.top) {
            EXPECT_GT(ink.maxY, 160);
        } else {
            EXPECT_LT(ink.minY, 40);
        }
    }
}

TEST_F(LabelTest, TextColourAndOutlineAreBakedAndTheNodeColourTints) {
    // Counts the pixels of the whole frame whose red, green and blue satisfy the predicate.
    auto count = [&](auto pred) {
        eng::Size s = renderer->getOutputSize();
        int n = 0;
        for (uint32_t p : renderer->readPixels({0, 0, s.width, s.height}))
            n += pred(int(p >> 16 & 0xff), int(p >> 8 & 0xff), int(p & 0xff)) ? 1 : 0;
        return n;
    };
    Label* l = Label::create("HHHH", "", 40);
    l->setTextColor({0, 0, 255, 255});
    l->enableOutline({255, 0, 0, 255}, 3);
    l->setPosition(100, 100);
    scene->addChild(l);
    draw();
    EXPECT_GT(count([](int r, int, int b) { return b > 200 && r < 50; }), 50);  // fill
    EXPECT_GT(count([](int r, int, int b) { return r > 200 && b < 50; }), 50);  // outline
    // Blue fill, red outline and black background hold no green, and neither do the blended pixels
    // at their edges. Any green would mean that the text colour was not applied.
    EXPECT_EQ(count([](int, int g, int) { return g > 50; }), 0);

    // The node colour multiplies everything: white text turns green.
    l->disableOutline();
    // The text has to be white for this check: blue multiplied by green would be black and leave
    // nothing to count.
    l->setTextColor({255, 255, 255, 255});
    l->setColor({0, 255, 0});
    draw();
    EXPECT_GT(count([](int r, int g, int b) { return g > 200 && r < 50 && b < 50; }), 50);
    EXPECT_EQ(count([](int r, int, int b) { return r > 50 || b > 50; }), 0);
}

TEST_F(LabelTest, EqualTextsShareOneCachedPicture) {
    eng::TextCache& cache = eng::TextCache::instance();
    // The cache is shared by the whole process, so pictures left by earlier tests could hide a
    // miss.
    cache.clear();
    Label* a = Label::create("shared words", "", 18);
    size_t misses = cache.misses();
    Label* b = Label::create("shared words", "", 18);
    // The count was taken after the first label was made, so an equal text must leave it
    // unchanged. Another font size is another picture and adds exactly one miss.
    EXPECT_EQ(cache.misses(), misses);
    EXPECT_EQ(a->getContentSize(), b->getContentSize());
    Label* c = Label::create("shared words", "", 19);
    EXPECT_EQ(cache.misses(), misses + 1);
    EXPECT_NE(c->getContentSize(), a->getContentSize());
}

TEST_F(LabelTest, BitmapFontTextIsTintedScaledAndLaidOutByAdvances) {
    // Page: 'A' is a white 8×8 square at (0,0), 'B' a white 4×8 bar at (8,0).
    writePng("fonts/page.png", 16, 8, [](int x, int) { return x < 12 ? 0xffffffffu : 0u; });
    std::string fnt =
        writeText("fonts/test.fnt",
                  "info face=\"t\" size=8\n"
                  "common lineHeight=10 base=8 scaleW=16 scaleH=8 pages=1\n"
                  "page id=0 file=\"page.png\"\n"
                  "chars count=2\n"
                  "char id=65 x=0 y=0 width=8 height=8 xoffset=0 yoffset=2 xadvance=9 page=0\n"
                  "char id=66 x=8 y=0 width=4 height=8 xoffset=1 yoffset=2 xadvance=6 page=0\n"
                  "kernings count=1\n"
                  "kerning first=65 second=66 amount=-1\n");
    auto* l = eng::BitmapLabel::create("AB\nA", fnt);
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->getLineCount(), 2);
    // The wider line sets the width: "AB" takes 14 and the lone "A" 9. Two lines of height 10 make
    // 20.
    EXPECT_EQ(l->getContentSize(), eng::Size(9 - 1 + 6, 20));
    // With the anchor in the lower left corner, (10, 10) is the corner of the text. At scale 2 the
    // 14×20 box covers x 10 to 38 and y 10 to 50.
    l->setAnchorPoint({0, 0});
    l->setPosition(10, 10);
    l->setScale(2);
    l->setColor({255, 0, 0});
    scene->addChild(l);
    draw();
    // First line: top at 10 + 40; 'A' spans x 10..26, y 10+2*(20-2-8)=30 .. 46.
    EXPECT_TRUE(near(at(12, 32), kRed));
    EXPECT_TRUE(near(at(25, 45), kRed));
    EXPECT_TRUE(near(at(12, 47), kBlack));  // yoffset leaves the top two rows empty
    // 'B' after advance 9 and kerning −1: x 10 + 2*(8+1) = 28 .. 36.
    EXPECT_TRUE(near(at(27, 40), kBlack));
    EXPECT_TRUE(near(at(29, 40), kRed));
    EXPECT_TRUE(near(at(37, 40), kBlack));
    // Second line 'A': y 10 .. 26.
    EXPECT_TRUE(near(at(12, 12), kRed));
}

TEST_F(LabelTest, MissingBitmapFontStillShowsTheText) {
    auto& errs = captureErrors();
    auto* l = eng::BitmapLabel::create("123", "fonts/none.fnt");
    // A missing font file gives one error and not a null label, and the text is still drawn, so
    // the player can read it.
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(errs.size(), 1u);
    l->setPosition(100, 100);
    scene->addChild(l);
    draw();
    EXPECT_TRUE(inkOf(*renderer).any());
}
