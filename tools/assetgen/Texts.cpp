// Pictures that carry text: the boss and new-world cut-in letters, the footer tabs, titles,
// badges and buttons with words on them, drawn once per language sheet in its locale's
// words and font; the edition's loose pictures and the splash screen, drawn under their
// plain names in Traditional Chinese and as "<name>_<locale>.png" for the other locales
// (the copies the game's file look-up prefers in that locale).

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "tools/assetgen/Chibi.h"
#include "tools/assetgen/HeroLook.h"
#include "tools/assetgen/Icons.h"
#include "tools/assetgen/Manifest.h"
#include "tools/assetgen/Registry.h"
#include "tools/assetgen/Ui.h"

namespace gen {

using art::Color;
using art::kInk;

namespace {

// UTF-8 glyphs of a string.
std::vector<std::string> glyphs(const std::string& s) {
    std::vector<std::string> out;
    // There is no step in the loop header, as glyphs differ in length; the body moves i on by the
    // size just found.
    for (size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        // The lead byte gives the length: 0xC3, the start of "×", has 6 in its top three bits and
        // takes 2 bytes; 0xE5, the start of "強", has 14 in its top four and takes 3. Whatever
        // remains counts as 4, so the text must be valid UTF-8.
        size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : 4;
        // substr stops at the end of the string, so a glyph cut short there comes out shorter
        // instead of reading past it.
        out.push_back(s.substr(i, n));
        i += n;
    }
    return out;
}

// The words of the text pictures in one locale, and the font family that has its glyphs.
struct Words {
    // Chosen together with the words, so that text from one table is not drawn in a family lacking
    // its glyphs.
    const char* family;
    std::string boss, world;  // cut-in lines: one frame per glyph that is not a space
    // Indexed by the kind that footerTab receives, so the order has to match its icons.
    const char* tabs[4];      // hero, allies, relics, shop
    // The tables below fill these fields by position. They are all plain strings, so two entries
    // in the wrong order would still compile and put the wrong words on a picture.
    const char *newcomer, *badge, *skillTitle, *prestigeTitle, *shop, *allCollected, *drawOnce,
        *equipped, *retreat, *challenge, *casino, *prestigeAsk, *doubleCoins, *claim, *rare;
};

const Words kZhTw = {art::kCjk,
                     "強敵來襲！頭目出現！",
                     "進入新世界！冒險再出發",
                     {"英雄", "夥伴", "神器", "商店"},
                     "新夥伴！",
                     "新",
                     "主動技能",
                     "轉生",
                     "商店",
                     "已全部取得！",
                     "抽一次",
                     "裝備中",
                     "撤退",
                     "挑戰",
                     "卡牌賭場",
                     "轉生後將重新開始冒險，確定嗎？",
                     "2小時 金幣2倍",
                     "領取",
                     "稀有"};
// Without spaces these lines also have 10 and 11 glyphs, the same frame counts as the other two
// tables. A new wording has to keep that, or the last letters get no frame or frames stay empty.
const Words kEn = {art::kSans,
                   "BOSS FIGHT!",
                   "NEW HORIZON!",
                   {"Hero", "Allies", "Relics", "Shop"},
                   "New ally!",
                   "NEW",
                   "Active Skills",
                   "Rewind",
                   "Shop",
                   "All collected!",
                   "Draw once",
                   "Worn",
                   "Retreat",
                   "Challenge",
                   "Card Casino",
                   "Rewind and start the adventure over?",
                   "Coins ×2 for 2h",
                   "Claim",
                   "Rare"};
// Uses its own font family, not the one of the Chinese table, although both languages share many
// characters.
const Words kJa = {art::kJa,
                   "強敵襲来！ボス出現！",
                   "新しい世界へ！いざ出発",
                   {"勇者", "仲間", "遺物", "ショップ"},
                   "仲間加入！",
                   "NEW",
                   "アクティブスキル",
                   "時戻し",
                   "ショップ",
                   "コンプリート！",
                   "1回引く",
                   "装備中",
                   "撤退",
                   "挑戦",
                   "カードカジノ",
                   "時戻しして冒険をやり直しますか？",
                   "2時間コイン2倍",
                   "受け取る",
                   "レア"};

// Any unknown language gets the Traditional Chinese table. The reference is to a constant of this
// file, so it stays valid for as long as the program draws.
const Words& wordsIn(const std::string& lang) {
    if (lang == "en") return kEn;
    if (lang == "ja") return kJa;
    return kZhTw;
}

// The words of a frame's language sheet; pictures outside those sheets are the edition's.
const Words& wordsOf(const Frame& f) {
    return wordsIn(assetman::sheetLanguage(f.item.sheet));
}

// The words of the loose pictures: the edition's buttons, its welcome pages and the splash.
struct LooseWords {
    // Filled by position as well, so each table below must list its words in this order.
    const char *event, *gifts, *tagline;
    const char *welcome, *hello, *coins, *ticket, *more, *gems, *rareArmor, *start;
};

// Also the choice for any locale other than "en" and "ja", like the fallback in wordsIn().
const LooseWords kLooseZhTw = {"活動",
                               "好禮",
                               "點擊勇者 · 無盡冒險",
                               "新手禮包",
                               "歡迎來到冒險的世界！",
                               "獲得 10000 金幣",
                               "券",
                               "再送你一份心意",
                               "鑽石 ×20  賭場券 ×2",
                               "稀有鎧甲入手！",
                               "冒險從這裡開始"};
// These lines run longer than the Chinese ones, so they are the ones more likely to be shrunk to
// the width limits of the drawing code.
const LooseWords kLooseEn = {"Event",
                             "Gifts",
                             "Tap the hero · Endless adventure",
                             "Starter Pack",
                             "Welcome, adventurer!",
                             "10000 coins for you",
                             "TICKET",
                             "And a little something more",
                             "Diamonds ×20  Tickets ×2",
                             "A rare armor is yours!",
                             "Your adventure starts here"};
const LooseWords kLooseJa = {"イベント",
                             "プレゼント",
                             "勇者をタップ・果てなき冒険",
                             "スターターパック",
                             "冒険の世界へようこそ！",
                             "10000コイン獲得",
                             "券",
                             "ささやかな贈り物をもうひとつ",
                             "ダイヤ×20  チケット×2",
                             "レア鎧を手に入れた！",
                             "冒険はここから始まる"};

// A loose picture's locale: the last value of a "<stem>_%s.<ext>" copy, else the edition's.
std::string looseLanguage(const Frame& f) {
    // The manifest pattern is examined, not the finished file name, because only the pattern still
    // shows whether a locale was filled in.
    const std::string& p = f.item.entry->pattern;
    const size_t dot = p.rfind('.');
    // Looks at the three characters before the dot. "KivRes/KivNew_%s.png" matches;
    // "KivRes/KivNew.png" has "New" there and is the plain picture. The test for dot < 3 keeps the
    // unsigned subtraction from wrapping.
    if (dot == std::string::npos || dot < 3 || p.compare(dot - 3, 3, "_%s") != 0) return "zh-tw";
    // The locale stands last in the pattern, so a numbered page keeps its number as argument 0 and
    // its locale comes after it.
    return f.sarg(f.item.args.size() - 1);
}

// One loose picture with words in every locale: the plain name and its "_%s" copies.
using LooseDraw = std::function<void(Frame&, const Words&, const LooseWords&)>;
// Registers one drawing under two patterns, so the plain picture and its translated copies cannot
// drift apart.
void loosePicture(Registry& r, const std::string& name, const LooseDraw& draw) {
    // The drawing function is captured by value because the registry calls it long after this
    // function and its reference parameter are gone.
    auto drawIn = [draw](Frame& f) {
        const std::string lang = looseLanguage(f);
        // Both tables are picked from the same language with the same fallback, so a picture does
        // not mix two languages.
        draw(f, wordsIn(lang), lang == "en" ? kLooseEn : lang == "ja" ? kLooseJa : kLooseZhTw);
    };
    // The name must have an extension: without a dot, the second substr below would throw.
    const size_t dot = name.rfind('.');
    r.picture(name, drawIn);
    // "768x1024.png" is registered a second time as "768x1024_%s.png".
    r.picture(name.substr(0, dot) + "_%s" + name.substr(dot), drawIn);
}

// Common start for the text styles here: family from the word table, size and colours from the
// caller, everything else as TextStyle has it.
art::TextStyle face(const Words& w, double px, const Color& fill, double outline = 0) {
    art::TextStyle ts;
    ts.family = w.family;
    ts.px = px;
    ts.fill = fill;
    ts.outline = outline;
    return ts;
}

// For signs that read the same in every language, such as "?" and "×2", which need no word table.
art::TextStyle cjk(double px, const Color& fill, double outline = 0) {
    return face(kZhTw, px, fill, outline);
}

// The style made smaller until the text is at most `maxW` wide.
art::TextStyle fitted(cairo_t* cr, const std::string& s, art::TextStyle ts, double maxW) {
    double w = 0, h = 0;
    art::textSize(cr, s, ts, w, h);
    // Width grows about in step with size, so one measurement is enough: 30 px text that is 200
    // wide with a limit of 150 becomes 22.5 px. The floor of 8 px wins over the limit, so a very
    // long text can still come out wider. The outline keeps its thickness.
    if (w > maxW) ts.px = std::max(8.0, ts.px * maxW / w);
    return ts;
}

// Draws a word centred on (x, y), no wider than `maxW`.
void word(cairo_t* cr, const std::string& s, double x, double y, const art::TextStyle& ts,
          double maxW) {
    art::text(cr, s, x, y, fitted(cr, s, ts, maxW));
}

// One letter of a cut-in: all letters share the canvas, each in its own slot, so the game
// can place them at one point and animate them one by one. A space keeps its slot and
// has no frame.
void cutin(Frame& f, const Words& w, const std::string& line, int index, const Color& c0,
           const Color& c1) {
    auto g = glyphs(line);
    size_t slotIndex = 0;
    // Counts only glyphs that are not spaces, while slotIndex moves over all of them. In "BOSS
    // FIGHT!" index 4 is the F, found in slot 5 because the space keeps slot 4.
    for (int seen = -1; slotIndex < g.size(); ++slotIndex)
        if (g[slotIndex] != " " && ++seen == index) break;
    // An index past the last letter leaves the frame clear. An empty line ends here too, before
    // the division by the glyph count.
    if (slotIndex == g.size()) return;
    // The width less 10 on each side is shared by all glyphs, spaces included. A canvas 570 wide
    // with 11 glyphs gives slots of 50, so slot 5 is centred at x 285.
    double slot = (f.w - 20.0) / g.size();
    double x = 10 + slot * (slotIndex + 0.5), y = f.h / 2.0;
    // The smaller of the two limits wins, so a letter fits both its slot and the height of the
    // canvas.
    double px = std::min(slot * 0.94, f.h * 0.62);
    art::TextStyle ts = face(w, px, c0, 0);
    ts.gradient = true;
    ts.fill2 = c1;
    // Three layers are painted from the widest to the narrowest: ink outline of 9, white outline
    // of 4, then the gradient letter. In another order the wide outlines would hide the layers
    // within them.
    art::TextStyle rim = face(w, px, Color::rgb(255, 255, 255), 9);
    rim.outlineColor = kInk;
    art::text(f.cr, g[slotIndex], x, y, rim);
    art::TextStyle inner = face(w, px, Color::rgb(255, 255, 255), 4);
    inner.outlineColor = Color::rgb(255, 255, 255);
    art::text(f.cr, g[slotIndex], x, y, inner);
    art::text(f.cr, g[slotIndex], x, y, ts);
}

// One drawing serves both states of a tab: selected makes the icon larger and the word gold, and
// nothing else changes.
void footerTab(Frame& f, int kind, bool selected) {
    const Words& w = wordsOf(f);
    cairo_t* cr = f.cr;
    double cx = f.w / 2.0;
    // icon
    cairo_save(cr);
    // Moves the origin to the icon's centre, so the shapes below are given around (0, 0) and the
    // scale grows them evenly from there.
    cairo_translate(cr, cx, 32);
    double s = selected ? 1.08 : 1.0;
    cairo_scale(cr, s, s);
    if (kind == 0) {
        cairo_save(cr);
        // With the scale of 0.5 that follows, point (80, 88) of the figure lands on the icon's
        // centre.
        cairo_translate(cr, -40, -44);
        cairo_scale(cr, 0.5, 0.5);
        chibi::Look look = heroLook(3);
        // The part mask limits the figure to head and face.
        chibi::draw(cr, look, chibi::stand(), chibi::kHead | chibi::kFace);
        cairo_restore(cr);
    } else if (kind == 1) {
        for (int k = 0; k < 3; ++k) {
            // Three heads at x -18, 0 and 18, the middle one 8 higher. Each is drawn over the one
            // to its left.
            double x = (k - 1) * 18, y = k == 1 ? -6 : 2;
            art::ellipse(cr, x, y, 11, 11);
            art::celFill(cr, Color::rgb(255, 220, 190), 2.5, kInk, 0.1);
            art::ellipse(cr, x, y - 8, 11, 5);
            // The hair hues are 40, 160 and 280, evenly spaced so that the three stay easy to tell
            // apart.
            art::fillPath(cr, Color::hsv(40 + k * 120, 0.6, 0.7));
        }
    } else if (kind == 2) {
        art::polygon(cr, {0, -24, 18, -4, 10, 20, -10, 20, -18, -4});
        art::celFill(cr, Color::rgb(180, 130, 255), 2.5, kInk, 0.25);
    } else {
        art::roundRect(cr, -22, -10, 44, 30, 5);
        art::celFill(cr, Color::rgb(240, 170, 70), 2.5, kInk, 0.2);
        // Clears any leftover point, which the arc would otherwise join with a straight line.
        cairo_new_path(cr);
        // cairo raises the end angle by a full turn when it is below the start, so this runs from
        // pi to two pi: the upper half circle, since y points down.
        cairo_arc(cr, 0, -10, 10, M_PI, 0);
        art::setColor(cr, kInk);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    }
    // Undone before the word is drawn, so the word is neither moved nor enlarged with the icon.
    cairo_restore(cr);
    word(cr, w.tabs[kind], cx, f.h - 18,
         face(w, 22, selected ? ui::kGold.lighter(0.3) : Color::rgb(235, 240, 240), 3), f.w - 10);
}

// A radius of half the height makes both ends half circles. The outline is 3 wide and centred on
// the edge, so callers leave a margin around the shape.
void pill(cairo_t* cr, double x, double y, double w, double h, const Color& c) {
    art::roundRect(cr, x, y, w, h, h / 2);
    art::linear(cr, 0, y, 0, y + h, c.lighter(0.2), c.darker(0.15));
    art::fillSourceStroke(cr, 3);
}

// Takes its font from the frame's sheet language, so it suits sheet pictures; the loose ones get
// their words passed in and draw pill and word themselves. The width limit stays clear of the
// round ends: 96 on a 120 x 40 button.
void wordButton(Frame& f, const std::string& text, const Color& c, double px) {
    pill(f.cr, 3, 3, f.w - 6, f.h - 6, c);
    word(f.cr, text, f.w / 2.0, f.h / 2.0, face(wordsOf(f), px, Color::rgb(255, 255, 255), 3),
         f.w - f.h * 0.6);
}

// The words are a parameter because the badge serves both kinds of picture: new.png takes its
// language from the sheet, the loose badge from its file name.
void badgeWord(Frame& f, const Words& w, const Color& c) {
    art::star(f.cr, f.w / 2.0, f.h / 2.0, f.w / 2.0 - 1, f.h / 2.0 - 3, 12, 0);
    art::fillStroke(f.cr, c, 2.5, Color::rgb(255, 255, 255));
    word(f.cr, w.badge, f.w / 2.0, f.h / 2.0, face(w, f.h * 0.55, Color::rgb(255, 255, 255), 2),
         f.w * 0.72);
}

// A badge for an icon's corner: at this size a star's points and an outlined word turn to
// noise, so a red tag with a thin white rim and the word in plain white.
void tagWord(Frame& f, const std::string& text, const Color& c) {
    art::roundRect(f.cr, 1, 1, f.w - 2, f.h - 2, (f.h - 2) / 2.0);
    art::fillStroke(f.cr, c, 1.2, Color::rgb(255, 255, 255));
    // The word follows the tag's height, 13.6 px on a tag 20 high, and shrinks further if it is
    // wider than the tag less 6.
    word(f.cr, text, f.w / 2.0, f.h / 2.0, face(wordsOf(f), f.h * 0.68, Color::rgb(255, 255, 255)),
         f.w - 6);
}

void titleBar(Frame& f, const std::string& text) {
    cairo_t* cr = f.cr;
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, f.w, 0);
    // The outer stops repeat the colour with alpha 0, so the bar fades out at both ends without a
    // change of hue. The middle half stays at 0.9.
    cairo_pattern_add_color_stop_rgba(p, 0, 0.3, 0.42, 0.38, 0);
    cairo_pattern_add_color_stop_rgba(p, 0.25, 0.3, 0.42, 0.38, 0.9);
    cairo_pattern_add_color_stop_rgba(p, 0.75, 0.3, 0.42, 0.38, 0.9);
    cairo_pattern_add_color_stop_rgba(p, 1, 0.3, 0.42, 0.38, 0);
    cairo_set_source(cr, p);
    cairo_rectangle(cr, 0, 4, f.w, f.h - 8);
    cairo_fill(cr);
    // The context took its own reference when the source was set, so this gives up ours; without
    // it the pattern would leak on every title.
    cairo_pattern_destroy(p);
    word(cr, text, f.w / 2.0, f.h / 2.0, face(wordsOf(f), 20, ui::kGold.lighter(0.4), 2.5),
         f.w * 0.7);
}

// The title, page number and closing line are common to the pages; only the middle depends on the
// page.
void welcomePage(Frame& f, int page, const Words& w, const LooseWords& t) {
    cairo_t* cr = f.cr;
    const double maxW = f.w - 48;
    // Short form for the centred lines of this page: it fixes font, x and width limit, and leaves
    // text, height and look to the call.
    auto say = [&](const char* text, double y, double px, const Color& fill, double rim) {
        word(cr, text, f.w / 2.0, y, face(w, px, fill, rim), maxW);
    };
    const Color gold = ui::kGold.lighter(0.2), white = Color::rgb(255, 255, 255);
    ui::panel(cr, 4, 4, f.w - 8, f.h - 8, 24, Color::rgb(60, 40, 90), ui::kGold, 4);
    art::glow(cr, f.w / 2.0, 200, 170, Color::rgb(255, 220, 120, 0.35));
    say(t.welcome, 56, 40, ui::kGold.lighter(0.3), 4);
    // The total is fixed text and has to agree with the number of branches below.
    std::string pageNo = std::to_string(page) + " / 3";
    art::TextStyle small;
    small.px = 18;
    small.fill = Color::rgb(220, 210, 240);
    art::text(cr, pageNo, f.w / 2.0, 96, small);
    if (page == 1) {
        // Five coins 40 apart, centred on the page, with every second one 20 lower.
        for (int k = 0; k < 5; ++k)
            drawCoinIcon(cr, f.w / 2.0 - 80 + k * 40, 200 + (k % 2) * 20, 26);
        say(t.hello, 300, 24, white, 2);
        say(t.coins, 350, 28, gold, 3);
    } else if (page == 2) {
        drawDiamondIcon(cr, f.w / 2.0 - 60, 200, 40);
        art::roundRect(cr, f.w / 2.0 + 10, 170, 100, 60, 8);
        art::fillStroke(cr, Color::rgb(255, 210, 60), 3);
        // The ticket is 100 wide from 10 right of the middle, so its centre is at +60; the limit
        // of 84 leaves 8 on each side.
        word(cr, t.ticket, f.w / 2.0 + 60, 200, face(w, 30, Color::rgb(200, 50, 50)), 84);
        say(t.more, 300, 24, white, 2);
        say(t.gems, 350, 26, gold, 3);
    } else {
        // Page 3, and also any number other than 1 and 2.
        cairo_save(cr);
        // With the scale of 1.2, x 80 of the figure lands on the middle of the page, as 80 * 1.2 =
        // 96.
        cairo_translate(cr, f.w / 2.0 - 96, 110);
        cairo_scale(cr, 1.2, 1.2);
        chibi::Look look = heroLook(4);
        chibi::Pose p = chibi::stand();
        p.expression = 1;
        chibi::draw(cr, look, p);
        cairo_restore(cr);
        say(t.rareArmor, 350, 28, gold, 3);
    }
    // Measured from the bottom edge, unlike the lines above, so it keeps its distance there if the
    // page height changes.
    say(t.start, f.h - 110, 20, Color::rgb(210, 200, 230), 2);
}

// Positions are mostly fixed numbers for a 768 x 1024 canvas; only the sky and the hills follow
// the frame's size.
void splash(Frame& f, const Words& w, const LooseWords& t) {
    cairo_t* cr = f.cr;
    art::linear3(cr, 0, 0, 0, f.h, Color::rgb(60, 120, 210), Color::rgb(150, 210, 250),
                 Color::rgb(110, 190, 100));
    cairo_paint(cr);
    // rays behind the title
    for (int i = 0; i < 18; ++i) {
        // Eighteen rays, 20 degrees apart, each 0.14 radians wide. Their length of 900 reaches
        // past the farthest corner, about 793 away from (384, 330).
        double a = i * M_PI / 9;
        art::polygon(cr, {384, 330, 384 + 900 * std::cos(a - 0.07), 330 + 900 * std::sin(a - 0.07),
                          384 + 900 * std::cos(a + 0.07), 330 + 900 * std::sin(a + 0.07)});
        art::fillPath(cr, Color::rgb(255, 255, 255, 0.1));
    }
    // hills
    cairo_new_path(cr);
    // The outline starts and ends in the bottom corners, so the fill covers everything below the
    // wave, which swings between y 730 and 790.
    cairo_move_to(cr, 0, f.h);
    for (int x = 0; x <= f.w; x += 8)
        cairo_line_to(cr, x, 760 + 30 * std::sin(x / 90.0));
    cairo_line_to(cr, f.w, f.h);
    cairo_close_path(cr);
    art::fillStroke(cr, Color::rgb(100, 180, 80), 3);
    // a boss behind, monsters around, the hero in front
    drawMonsterAt(cr, 1000 + 9, 330, 420, 420, 500);
    // The monsters are drawn before the hero, so he covers them where they meet.
    drawMonsterAt(cr, 30, 560, 760, 170, 150);
    drawMonsterAt(cr, 16, 600, 560, 150, 124);
    drawMonsterAt(cr, 60, 20, 780, 160, 160);
    cairo_save(cr);
    // Places point (80, 176) of the figure, enlarged 2.4 times, at (300, 990) on the page.
    cairo_translate(cr, 300 - 80 * 2.4, 990 - 176 * 2.4);
    cairo_scale(cr, 2.4, 2.4);
    chibi::Look look = heroLook(3);
    chibi::Pose p = chibi::attackStrike();
    chibi::draw(cr, look, p);
    // Drawn under the same transform as the figure, so the weapon stays in step with it, and after
    // it, so it lies on top.
    drawHeroWeapon(cr, 12, 2);
    cairo_restore(cr);
    drawCompanion(cr, 7, 0, 120, 560, 1.6);
    // title
    art::TextStyle logo;
    logo.px = 150;
    logo.fill = Color::rgb(255, 230, 90);
    logo.fill2 = Color::rgb(240, 140, 30);
    logo.gradient = true;
    // Copied once the size is set, so both layers line up letter for letter; only the fill and the
    // outline then differ.
    art::TextStyle rim = logo;
    rim.gradient = false;
    rim.fill = Color::rgb(255, 255, 255);
    rim.outline = 14;
    // The wide white rim has to come first, as it would cover the gradient letters if painted
    // after them.
    art::text(cr, "ORVEL", 384, 250, rim);
    art::text(cr, "ORVEL", 384, 250, logo);
    // The limit of 700 keeps 34 pixels free on each side.
    word(cr, t.tagline, 384, 370, face(w, 40, Color::rgb(255, 255, 255), 5), 700);
}

// The loose pictures with words, in every carried locale.
void registerLooseTexts(Registry& r) {
    loosePicture(r, "KivRes/KivNew.png", [](Frame& f, const Words& w, const LooseWords&) {
        badgeWord(f, w, Color::rgb(235, 50, 60));
    });
    loosePicture(r, "KivRes/KivTap.png", [](Frame& f, const Words& w, const LooseWords& t) {
        // The same look as wordButton(), drawn by hand because that function would take the font
        // from the sheet, not from the locale in the file name.
        pill(f.cr, 3, 3, f.w - 6, f.h - 6, Color::rgb(240, 120, 60));
        word(f.cr, t.event, f.w / 2.0, f.h / 2.0, face(w, 28, Color::rgb(255, 255, 255), 3),
             f.w - 24);
    });
    loosePicture(r, "KivRes/KivTap2.png", [](Frame& f, const Words& w, const LooseWords& t) {
        pill(f.cr, 3, 3, f.w - 6, f.h - 6, Color::rgb(90, 140, 230));
        word(f.cr, t.gifts, f.w / 2.0, f.h / 2.0, face(w, 28, Color::rgb(255, 255, 255), 3),
             f.w - 24);
    });
    // Argument 0 is the page number in the plain picture and in its copies, since the locale is
    // added after it.
    loosePicture(r, "KivRes/Kivyyjl%d.png", [](Frame& f, const Words& w, const LooseWords& t) {
        welcomePage(f, f.arg(0), w, t);
    });
    // splash() already has the needed parameters, so it is passed as it is.
    loosePicture(r, "768x1024.png", splash);
}

}  // namespace

// Only fills the registry; nothing is drawn yet. Each drawer looks up its words when it runs, so
// one entry serves every language sheet. A pattern registered twice would keep only the later
// drawer.
void registerTexts(Registry& r) {
    r.picture("txt_cutin_b_%d.png", [](Frame& f) {
        const Words& w = wordsOf(f);
        // The argument counts letters without spaces, starting at 0.
        cutin(f, w, w.boss, f.arg(0), Color::rgb(255, 90, 60), Color::rgb(180, 20, 40));
    });
    r.picture("txt_cutin_n_%d.png", [](Frame& f) {
        const Words& w = wordsOf(f);
        cutin(f, w, w.world, f.arg(0), Color::rgb(255, 240, 120), Color::rgb(240, 150, 30));
    });
    // A last number of 1 means the selected state, any other the normal one; the same holds for
    // the three tabs below.
    r.picture("footer_p_%d.png", [](Frame& f) { footerTab(f, 0, f.arg(0) == 1); });
    r.picture("footer_h_%d.png", [](Frame& f) { footerTab(f, 1, f.arg(0) == 1); });
    r.picture("footer_a_%d.png", [](Frame& f) { footerTab(f, 2, f.arg(0) == 1); });
    r.picture("footer_c_%d.png", [](Frame& f) { footerTab(f, 3, f.arg(0) == 1); });
    r.picture("main_newcomer.png", [](Frame& f) {
        pill(f.cr, 3, 3, f.w - 6, f.h - 12, Color::rgb(240, 90, 90));
        // The speech bubble's tail. Its base lies one pixel inside the pill, whose lower edge is
        // at f.h - 9, so no gap can show between them.
        art::polygon(f.cr,
                     {f.w / 2.0 - 8, f.h - 10.0, f.w / 2.0, f.h - 1.0, f.w / 2.0 + 8, f.h - 10.0});
        art::fillStroke(f.cr, Color::rgb(220, 70, 70), 2);
        const Words& w = wordsOf(f);
        word(f.cr, w.newcomer, f.w / 2.0, (f.h - 9) / 2.0,
             face(w, 22, Color::rgb(255, 255, 255), 2), f.w - 22);
    });
    r.picture("new.png", [](Frame& f) { badgeWord(f, wordsOf(f), Color::rgb(235, 50, 60)); });
    r.picture("tab_member_skill_new.png",
              [](Frame& f) { tagWord(f, wordsOf(f).badge, Color::rgb(235, 50, 60)); });
    r.picture("tab_player_skill_title.png", [](Frame& f) { titleBar(f, wordsOf(f).skillTitle); });
    r.picture("tab_player_skill_title_1.png",
              [](Frame& f) { titleBar(f, wordsOf(f).prestigeTitle); });
    r.picture("item_help.png", [](Frame& f) {
        pill(f.cr, 3, 3, f.w - 6, f.h - 6, Color::rgb(200, 130, 50));
        const Words& w = wordsOf(f);
        word(f.cr, w.shop, f.w / 2.0, f.h / 2.0, face(w, 26, Color::rgb(255, 250, 230), 3),
             f.w - 34);
    });
    r.picture("gacha_complete.png", [](Frame& f) {
        pill(f.cr, 3, 8, f.w - 6, f.h - 16, Color::rgb(120, 120, 130));
        const Words& w = wordsOf(f);
        word(f.cr, w.allCollected, f.w / 2.0, f.h / 2.0, face(w, 26, Color::rgb(255, 255, 255), 3),
             f.w - 36);
    });
    // The price plate covers the lower part of this picture: the words sit at its top.
    r.picture("avatar_gacha_cost.png", [](Frame& f) {
        const Words& w = wordsOf(f);
        word(f.cr, w.drawOnce, f.w / 2.0, 15, face(w, 24, ui::kGold.lighter(0.3), 3), f.w - 10);
    });
    r.picture("avatar_list_e.png", [](Frame& f) {
        cairo_t* cr = f.cr;
        art::roundRect(cr, 3, 3, f.w - 6, f.h - 6, 14);
        art::setColor(cr, ui::kGreen.lighter(0.2));
        cairo_set_line_width(cr, 5);
        cairo_stroke(cr);
        // The tag runs from f.w - 62 to f.w - 4, so the word is centred at f.w - 33; its limit of
        // 50 leaves 4 on each side.
        pill(cr, f.w - 62, 4, 58, 26, ui::kGreen);
        const Words& w = wordsOf(f);
        word(cr, w.equipped, f.w - 33, 17, face(w, 15, Color::rgb(255, 255, 255), 2), 50);
    });
    r.picture("main_area_escape.png",
              [](Frame& f) { wordButton(f, wordsOf(f).retreat, Color::rgb(200, 70, 80), 20); });
    r.picture("main_area_next.png",
              [](Frame& f) { wordButton(f, wordsOf(f).challenge, Color::rgb(230, 140, 40), 20); });
    // Has no filled pill, only a rim, a glow and the word. Size and width limit of the word equal
    // those of main_area_next.png, so on canvases of equal size the two words coincide.
    r.picture("main_area_next_t.png", [](Frame& f) {
        art::roundRect(f.cr, 2, 2, f.w - 4, f.h - 4, (f.h - 4) / 2);
        art::setColor(f.cr, Color::rgb(255, 245, 160, 0.9));
        cairo_set_line_width(f.cr, 4);
        cairo_stroke(f.cr);
        art::glow(f.cr, f.w / 2.0, f.h / 2.0, f.w / 2.0, Color::rgb(255, 240, 150, 0.5));
        const Words& w = wordsOf(f);
        word(f.cr, w.challenge, f.w / 2.0, f.h / 2.0, face(w, 20, Color::rgb(255, 255, 210), 3),
             f.w - f.h * 0.6);
    });
    r.picture("casino_header_title.png", [](Frame& f) {
        pill(f.cr, 3, 3, f.w - 6, f.h - 6, Color::rgb(150, 40, 90));
        const Words& w = wordsOf(f);
        // Shifted 26 left for the question mark: the word ends at f.w - 66 at the latest, while
        // the circle begins at f.w - 45.
        word(f.cr, w.casino, f.w / 2.0 - 26, f.h / 2.0, face(w, 24, ui::kGold.lighter(0.3), 3),
             f.w - 80);
        art::ellipse(f.cr, f.w - 30, f.h / 2.0, 15, 15);
        art::fillStroke(f.cr, Color::rgb(255, 255, 255), 2.5);
        art::text(f.cr, "?", f.w - 30, f.h / 2.0, cjk(22, Color::rgb(150, 40, 90)));
    });
    r.picture("risutora_txt.png", [](Frame& f) {
        const Words& w = wordsOf(f);
        word(f.cr, w.prestigeAsk, f.w / 2.0, f.h / 2.0, face(w, 24, Color::rgb(255, 255, 255), 3),
             f.w - 10);
    });
    r.picture("ad_window_4h2x.png", [](Frame& f) {
        cairo_t* cr = f.cr;
        art::glow(cr, f.w / 2.0, f.h / 2.0 - 10, 90, Color::rgb(255, 220, 90, 0.5));
        // The second coin is smaller and higher and is drawn over the first.
        drawCoinIcon(cr, f.w / 2.0 - 30, 62, 34);
        drawCoinIcon(cr, f.w / 2.0 + 24, 52, 30);
        art::text(cr, "×2", f.w / 2.0 + 56, 86, cjk(38, Color::rgb(255, 90, 80), 4));
        const Words& w = wordsOf(f);
        word(cr, w.doubleCoins, f.w / 2.0, f.h - 26, face(w, 24, Color::rgb(255, 255, 255), 3),
             f.w - 10);
    });
    r.picture("trophy_button.png",
              [](Frame& f) { wordButton(f, wordsOf(f).claim, ui::kGreen, 22); });
    r.picture("heroes_list_rare.png", [](Frame& f) {
        cairo_t* cr = f.cr;
        art::roundRect(cr, 3, 3, f.w - 6, f.h - 6, 12);
        art::setColor(cr, ui::kGold);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
        // The band spans f.h - 28 to f.h - 6, so its word is centred at f.h - 17.
        pill(cr, 6, f.h - 28, f.w - 12, 22, Color::rgb(220, 60, 110));
        const Words& w = wordsOf(f);
        word(cr, w.rare, f.w / 2.0, f.h - 17, face(w, 15, Color::rgb(255, 240, 160), 2), f.w - 24);
    });
    registerLooseTexts(r);
}

}  // namespace gen
