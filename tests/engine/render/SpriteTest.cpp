#include "engine/render/Sprite.h"

#include "RenderFixture.h"
#include "engine/render/ColorLayer.h"
#include "engine/render/NineSliceSprite.h"

using eng::Sprite;

namespace {

// Packed 0xAARRGGBB values for the picture functions. The fixture's kRed and its companions are
// Color4B values, used for comparing what was read back.
constexpr uint32_t kArgbWhite = 0xffffffffu;
constexpr uint32_t kArgbRed = 0xffff0000u;
constexpr uint32_t kArgbGreen = 0xff00ff00u;
constexpr uint32_t kArgbBlue = 0xff0000ffu;

}  // namespace

TEST_F(RenderTest, TintMultipliesThePictureAndOpacityCascades) {
    std::string white = writeSolidPng("white.png", 8, 8, kArgbWhite);
    struct Case {
        eng::Color3B tint;
        uint8_t parentOpacity;
        uint8_t opacity;
        eng::Color4B want;
    };
    // The two opacities multiply: 128 × 128 / 255 is about 64. Over the black frame this shows as
    // a darker colour, while the frame's own alpha stays 255.
    const Case cases[] = {
        {{200, 100, 50}, 255, 255, {200, 100, 50, 255}},
        {{255, 255, 255}, 255, 128, {128, 128, 128, 255}},  // half opacity over black
        {{255, 255, 255}, 128, 255, {128, 128, 128, 255}},  // the parent's opacity reaches it
        {{255, 255, 255}, 128, 128, {64, 64, 64, 255}},
        {{0, 255, 0}, 128, 255, {0, 128, 0, 255}},
    };
    for (const Case& c : cases) {
        scene->removeAllChildren();
        eng::Node* parent = eng::Node::create();
        parent->setOpacity(c.parentOpacity);
        // The parent draws nothing itself and is there to pass its opacity down.
        scene->addChild(parent);
        Sprite* s = Sprite::create(white);
        s->setPosition(32, 32);
        s->setColor(c.tint);
        s->setOpacity(c.opacity);
        parent->addChild(s);
        draw();
        EXPECT_TRUE(near(at(32, 32), c.want)) << int(c.parentOpacity) << "/" << int(c.opacity);
        // The 8×8 sprite covers 28..36, so this point must stay background in every case.
        EXPECT_TRUE(near(at(20, 20), kBlack));
    }
}

TEST_F(RenderTest, RotatedChildOfAScaledParentLandsWhereTheTransformsSay) {
    // A 4×2 red bar at (5, 0) in a parent scaled by 2 and turned 90° clockwise about
    // (32, 32): the bar becomes 4 wide and 8 tall, centred 10 units below the parent.
    std::string red = writeSolidPng("red.png", 4, 2, kArgbRed);
    // The child's (5, 0) is scaled to (10, 0), turned clockwise to (0, −10) and moved to (32, 22).
    // Its size goes from 4×2 to 8×4 and, once turned, to 4×8, which covers x 30..34 and y 18..26.
    eng::Node* parent = eng::Node::create();
    parent->setPosition(32, 32);
    parent->setScale(2);
    parent->setRotation(90);
    scene->addChild(parent);
    Sprite* bar = Sprite::create(red);
    bar->setPosition(5, 0);
    parent->addChild(bar);
    draw();
    EXPECT_TRUE(near(at(32, 22), kRed));
    // This sample and the next lie just inside opposite corners, so the two together pin down both
    // the size and the place.
    EXPECT_TRUE(near(at(30.5f, 18.5f), kRed));
    EXPECT_TRUE(near(at(33.5f, 25.5f), kRed));
    EXPECT_TRUE(near(at(35, 22), kBlack));  // 4 wide, not 8
    EXPECT_TRUE(near(at(32, 27), kBlack));  // 8 tall, not 4
    EXPECT_TRUE(near(at(42, 32), kBlack));  // not where an unrotated parent would put it

    // Hit-testing agrees with drawing: the world box of the bar is the same rectangle.
    eng::Rect box = bar->getWorldBoundingBox();
    // The tolerance leaves room for sine and cosine rounding in the quarter turn.
    EXPECT_NEAR(box.midX(), 32, 1e-3);
    EXPECT_NEAR(box.midY(), 22, 1e-3);
    EXPECT_NEAR(box.size.width, 4, 1e-3);
    EXPECT_NEAR(box.size.height, 8, 1e-3);
}

TEST_F(RenderTest, FlippingMirrorsThePicture) {
    // Left half red, right half blue; top half of the right side green.
    std::string pic = writePng("halves.png", 8, 8, [](int x, int y) {
        // The left half has one colour from top to bottom, so a vertical flip shows only on the
        // right, where the colours differ by row.
        if (x < 4) return kArgbRed;
        return y < 4 ? kArgbGreen : kArgbBlue;
    });
    struct Case {
        bool flipX, flipY;
        eng::Color4B leftBottom, rightBottom, rightTop;
    };
    // Flipping along x brings the blue and green half to the left and leaves red on both right
    // samples. Flipping along y keeps the halves in place and swaps green and blue, so the bottom
    // right turns green.
    const Case cases[] = {
        {false, false, kRed, kBlue, kGreen},
        {true, false, kBlue, kRed, kRed},
        {false, true, kRed, kGreen, kBlue},
        {true, true, kGreen, kRed, kRed},
    };
    for (const Case& c : cases) {
        scene->removeAllChildren();
        Sprite* s = Sprite::create(pic);
        // Doubling the size puts the samples 2 units inside the sprite's edges and 6 from its
        // centre lines, clear of the places where colours meet.
        s->setScale(2);
        s->setPosition(32, 32);
        s->setFlippedX(c.flipX);
        s->setFlippedY(c.flipY);
        scene->addChild(s);
        draw();
        // The sprite spans 24..40 on both axes.
        EXPECT_TRUE(near(at(26, 26), c.leftBottom)) << c.flipX << c.flipY;
        EXPECT_TRUE(near(at(38, 26), c.rightBottom)) << c.flipX << c.flipY;
        EXPECT_TRUE(near(at(38, 38), c.rightTop)) << c.flipX << c.flipY;
    }
}

TEST_F(RenderTest, NineSliceKeepsCornersAtTheirSize) {
    // 30×30: 10-pixel red corners, green edges, blue centre; insets are the centre square.
    std::string pic = writePng("frame.png", 30, 30, [](int x, int y) {
        // A pixel in an outer band on both axes is a corner, on one axis an edge, and on neither
        // the centre.
        bool edgeX = x < 10 || x >= 20;
        bool edgeY = y < 10 || y >= 20;
        if (edgeX && edgeY) return kArgbRed;
        if (edgeX || edgeY) return kArgbGreen;
        return kArgbBlue;
    });
    auto* n = eng::NineSliceSprite::create(pic, {10, 10, 10, 10});
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(n->getContentSize(), eng::Size(30, 30));
    // Corners keep 10×10, so the 60×40 box leaves 40×20 for the centre. The top and bottom edges
    // become 40×10 and the side edges 10×20.
    n->setContentSize({60, 40});
    n->setAnchorPoint({0, 0});
    n->setPosition(2, 2);
    scene->addChild(n);
    draw();
    // Corners: 10×10 at each end of the 60×40 box (x 2..62, y 2..42).
    EXPECT_TRUE(near(at(3, 3), kRed));
    // The last pixel of the bottom-left corner, which ends at 2 + 10 = 12. Together with the next
    // sample it fixes that border to one pixel. Scaling the whole picture would have made the
    // corner 20 wide, reaching x 22.
    EXPECT_TRUE(near(at(11.5f, 11.5f), kRed));
    EXPECT_TRUE(near(at(12.5f, 5), kGreen));  // a stretched corner would still be red here
    EXPECT_TRUE(near(at(5, 12.5f), kGreen));
    EXPECT_TRUE(near(at(60, 40), kRed));
    // The right corner spans 52..62, so this sample and the next straddle its left border in the
    // same way.
    EXPECT_TRUE(near(at(52.5f, 40), kRed));
    EXPECT_TRUE(near(at(51.5f, 40), kGreen));
    EXPECT_TRUE(near(at(32, 22), kBlue));
    EXPECT_TRUE(near(at(32, 41), kGreen));  // top edge stretched along x only
    EXPECT_TRUE(near(at(63, 22), kBlack));  // nothing beyond the box
}

TEST_F(RenderTest, TextureRectLargerThanARepeatingTextureTiles) {
    // 8×8: red left half, green right half.
    std::string pic =
        writePng("tile.png", 8, 8, [](int x, int) { return x < 4 ? kArgbRed : kArgbGreen; });
    eng::Texture* t = eng::textures().addImage(pic, {.repeat = true, .linear = true});
    // The rectangle is 40 wide on a texture of 8, so it reads past the picture's edge and needs
    // repeating to fill the rest: 40 / 8 = 5 copies.
    Sprite* s = Sprite::createWithTexture(t, {0, 0, 40, 8});
    EXPECT_EQ(s->getContentSize(), eng::Size(40, 8));
    s->setAnchorPoint({0, 0});
    s->setPosition(4, 10);
    scene->addChild(s);
    draw();
    // Copy k starts at x 4 + 8k. The offsets 1.5 and 5.5 fall inside its red and green halves,
    // away from the seams where linear filtering could mix the two colours.
    for (int k = 0; k < 5; ++k) {
        EXPECT_TRUE(near(at(4 + 8 * k + 1.5f, 14), kRed)) << k;
        EXPECT_TRUE(near(at(4 + 8 * k + 5.5f, 14), kGreen)) << k;
    }

    // Without repeat only the picture itself is shown.
    t->setRepeat(false);
    // The sprite is left as it was; the changed texture setting alone must alter the next frame.
    draw();
    // Only x 4..12 still has a picture behind it. The samples at 13.5 and 29.5 lie in the second
    // and fourth copies, which are gone.
    EXPECT_TRUE(near(at(5.5f, 14), kRed));
    EXPECT_TRUE(near(at(9.5f, 14), kGreen));
    EXPECT_TRUE(near(at(13.5f, 14), kBlack));
    EXPECT_TRUE(near(at(29.5f, 14), kBlack));
}

TEST_F(RenderTest, ColorLayerFillsItsBoxWithColourAndOpacity) {
    auto* layer = eng::ColorLayer::create({0, 0, 255, 255}, 20, 10);
    layer->setPosition(10, 10);
    scene->addChild(layer);
    // Added second, so it is drawn over the blue layer.
    auto* veil = eng::ColorLayer::create({255, 255, 255, 64});  // whole visible area
    scene->addChild(veil);
    draw();
    // White at alpha 64 adds 64 to each channel and keeps 191/255 of what lies below. Blue
    // therefore stays at 191 + 64 = 255, while red and green rise from 0 to 64. Over the black
    // frame below, the three channels all come to 64.
    EXPECT_TRUE(near(at(15, 15), {64, 64, 255 * 191 / 255 + 64, 255}));
    EXPECT_TRUE(near(at(40, 40), {64, 64, 64, 255}));
    EXPECT_EQ(veil->getContentSize(), eng::Size(64, 64));
}

TEST_F(RenderTest, SheetFramesComeFromTheirRegion) {
    // A 16×8 sheet: a red 8×8 frame and a blue one beside it.
    writePng("sheet.png", 16, 8, [](int x, int) { return x < 8 ? kArgbRed : kArgbBlue; });
    std::string plist = writeText("sheet.plist", R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0"><dict>
 <key>frames</key><dict>
  <key>a.png</key><dict><key>frame</key><string>{{0,0},{8,8}}</string><key>offset</key><string>{0,0}</string>
   <key>rotated</key><false/><key>sourceSize</key><string>{8,8}</string></dict>
  <key>b.png</key><dict><key>frame</key><string>{{8,0},{8,8}}</string><key>offset</key><string>{0,0}</string>
   <key>rotated</key><false/><key>sourceSize</key><string>{8,8}</string></dict>
 </dict>
 <key>metadata</key><dict><key>format</key><integer>2</integer><key>size</key><string>{16,8}</string>
  <key>textureFileName</key><string>sheet.png</string></dict>
</dict></plist>)");
    // The sheet's picture is named without a folder in the list, and it was written to the same
    // folder as the list.
    eng::spriteFrames().addSpriteFrames(plist);
    // The sprite below is made from this name, so a sheet that failed to load should stop the test
    // here instead of drawing a placeholder.
    ASSERT_TRUE(eng::spriteFrames().hasSpriteFrame("b.png"));
    Sprite* s = Sprite::createWithSpriteFrameName("b.png");
    EXPECT_EQ(s->getContentSize(), eng::Size(8, 8));
    s->setPosition(32, 32);
    scene->addChild(s);
    draw();
    EXPECT_TRUE(near(at(30, 30), kBlue));
    EXPECT_TRUE(near(at(35, 35), kBlue));

    // The frame is swapped on a sprite already in the scene, without creating a new one.
    s->setSpriteFrame("a.png");
    draw();
    EXPECT_TRUE(near(at(30, 30), kRed));

    // One call with the list's path takes out both frames it brought in.
    eng::spriteFrames().removeSpriteFrames(plist);
    EXPECT_FALSE(eng::spriteFrames().hasSpriteFrame("a.png"));
    EXPECT_FALSE(eng::spriteFrames().hasSpriteFrame("b.png"));
}

TEST_F(RenderTest, TrimmedFramesDrawWhereTheirWholePictureWould) {
    // An 8×8 picture whose only drawn part, 2×4 at (5, 1) from its top-left, is all the
    // sheet stores; the offset moves that part's centre from the picture's (y up).
    writeSolidPng("trim.png", 2, 4, kArgbRed);
    std::string plist = writeText("trim.plist", R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
 <key>frames</key><dict>
  <key>t.png</key><dict><key>frame</key><string>{{0,0},{2,4}}</string><key>offset</key><string>{2,1}</string>
   <key>rotated</key><false/><key>sourceSize</key><string>{8,8}</string></dict>
 </dict>
 <key>metadata</key><dict><key>format</key><integer>2</integer><key>size</key><string>{2,4}</string>
  <key>textureFileName</key><string>trim.png</string></dict>
</dict></plist>)");
    eng::spriteFrames().addSpriteFrames(plist);
    Sprite* s = Sprite::createWithSpriteFrameName("t.png");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->getContentSize(), eng::Size(8, 8));
    s->setPosition(32, 32);  // the picture covers 28..36 both ways
    scene->addChild(s);
    draw();
    struct Probe {
        float x, y;
        bool red;
    };
    for (const Probe& p :
         {Probe{33.5f, 34.5f, true}, Probe{34.5f, 31.5f, true}, Probe{32.5f, 33.5f, false},
          Probe{35.5f, 33.5f, false}, Probe{33.5f, 35.5f, false}, Probe{33.5f, 30.5f, false}})
        EXPECT_EQ(near(at(p.x, p.y), kRed), p.red) << p.x << "," << p.y;
}

TEST_F(RenderTest, FilePicturesLetTheirPixelsGoOnceDrawnAndReadTheFileAgain) {
    std::string path = writeSolidPng("green.png", 4, 4, kArgbGreen);
    eng::Texture* t = eng::textures().addImage(path);
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(t->holdsPixels());
    EXPECT_EQ(eng::textures().heldBytes(), 64u);
    Sprite* s = Sprite::createWithTexture(t);
    s->setPosition(32, 32);
    scene->addChild(s);
    draw();
    EXPECT_FALSE(t->holdsPixels());
    EXPECT_EQ(eng::textures().heldBytes(), 0u);
    EXPECT_EQ(eng::textures().decodedBytes(), 64u);

    EXPECT_EQ(t->getPixel(1, 1), kArgbGreen);  // read from the file again
    EXPECT_TRUE(t->holdsPixels());

    // A new renderer needs the picture again once the old one has let it go.
    renderer = eng::Renderer::createOffscreen({64, 64});
    draw();
    EXPECT_FALSE(t->holdsPixels());
    renderer = eng::Renderer::createOffscreen({64, 64});
    draw();
    EXPECT_TRUE(near(at(32, 32), kGreen));

    // The file gone: the pixels cannot come back, which is said once.
    auto& errs = captureErrors();
    std::filesystem::remove(path);
    EXPECT_EQ(t->getPixel(1, 1), 0u);
    EXPECT_EQ(t->getPixel(2, 2), 0u);
    EXPECT_EQ(errs.size(), 1u);
}

TEST_F(RenderTest, AHeldSheetLoadsWithItsFirstHoldAndGoesWithItsLastUnlessItWasLoadedBefore) {
    writeSolidPng("held.png", 4, 4, kArgbRed);
    std::string plist = writeText("held.plist", R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
 <key>frames</key><dict>
  <key>h.png</key><dict><key>frame</key><string>{{0,0},{4,4}}</string><key>offset</key><string>{0,0}</string>
   <key>rotated</key><false/><key>sourceSize</key><string>{4,4}</string></dict>
 </dict>
 <key>metadata</key><dict><key>format</key><integer>2</integer><key>size</key><string>{4,4}</string>
  <key>textureFileName</key><string>held.png</string></dict>
</dict></plist>)");
    const std::string png = (dir / "held.png").string();
    eng::SpriteFrameCache& sheets = eng::spriteFrames();

    eng::RefPtr<eng::SheetHold> a(eng::SheetHold::create(plist, png));
    eng::RefPtr<eng::SheetHold> b(eng::SheetHold::create(plist, png));
    frames(1);  // only the pointers hold them now
    EXPECT_TRUE(sheets.hasSpriteFrame("h.png"));
    a.reset();
    EXPECT_TRUE(sheets.hasSpriteFrame("h.png")) << "one holder is left";
    b.reset();
    EXPECT_FALSE(sheets.hasSpriteFrame("h.png"));
    EXPECT_FALSE(eng::textures().hasTexture(png));
    sheets.releaseSheet(plist);  // one release too many changes nothing

    // Loaded by someone else first: a hold neither loads nor removes it.
    sheets.addSpriteFrames(plist, png);
    eng::RefPtr<eng::SheetHold> c(eng::SheetHold::create(plist, png));
    frames(1);
    c.reset();
    EXPECT_TRUE(sheets.hasSpriteFrame("h.png"));
    EXPECT_TRUE(eng::textures().hasTexture(png));
}

TEST_F(RenderTest, MissingPicturesShowThePlaceholderAndAreLoggedOncePerName) {
    auto& errs = captureErrors();
    // The text breaks off inside the dictionary, so it cannot be parsed. Adding it twice checks
    // that the second attempt is silent.
    std::string bad = writeText("bad.plist", "<plist><dict><key>frames</key>");
    eng::spriteFrames().addSpriteFrames(bad);
    eng::spriteFrames().addSpriteFrames(bad);
    EXPECT_EQ(eng::spriteFrames().size(), 0u);

    Sprite* a = Sprite::create("no/such.png");
    Sprite* b = Sprite::create("no/such.png");
    Sprite* c = Sprite::createWithSpriteFrameName("no_such_frame.png");
    Sprite* d = Sprite::createWithSpriteFrameName("no_such_frame.png");
    // Creation never returns null for the missing names here, so a caller gets something it can
    // place and draw.
    ASSERT_TRUE(a && b && c && d);
    EXPECT_EQ(errs.size(), 3u);  // the sheet, the file, the frame: once each

    a->setPosition(20, 20);
    c->setPosition(44, 44);
    scene->addChild(a);
    scene->addChild(c);
    draw();
    // The checker's top-left square, magenta.
    EXPECT_TRUE(near(at(20 - 12, 20 + 12), kMagenta));
    EXPECT_TRUE(near(at(44 - 12, 44 + 12), kMagenta));
    // This point is nearer the centre than the magenta sample, hence still inside the picture. A
    // placeholder of solid magenta would fail here.
    EXPECT_TRUE(near(at(20 - 4, 20 + 12), kBlack));
}
