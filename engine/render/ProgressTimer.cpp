/*
 * Draws the part of a sprite's picture that matches a percentage, as a bar or as a sweep around a
 * point. The shape is built in relative coordinates, 0 to 1 across the picture, and a shared
 * helper maps its points to positions and texture coordinates. The setters clamp their input,
 * which the shape code relies on to stay inside the picture. The sprite is held by reference and
 * read at each draw for its quad, colour and opacity.
 */
#include "engine/render/ProgressTimer.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/core/Log.h"

namespace eng {

ProgressTimer* ProgressTimer::create(Sprite* sprite) {
    return createWith<ProgressTimer>([&](ProgressTimer* p) { return p->initWithSprite(sprite); });
}

bool ProgressTimer::init() {
    setAnchorPoint({0.5f, 0.5f});
    return true;
}

bool ProgressTimer::initWithSprite(Sprite* sprite) {
    // The qualified call runs this class's init even when a subclass overrides it.
    ProgressTimer::init();
    setSprite(sprite);
    return true;
}

void ProgressTimer::setSprite(Sprite* sprite) {
    // A null sprite leaves the previous one in place.
    if (sprite == nullptr) {
        logError("ProgressTimer: the sprite is null");
        return;
    }
    sprite_ = sprite;
    // The size is taken here and not again at drawing, so a sprite that changes size has to be set
    // again.
    setContentSize(sprite->getContentSize());
}

void ProgressTimer::setPercentage(float percent) {
    percentage_ = std::clamp(percent, 0.0f, 100.0f);
}

void ProgressTimer::setMidpoint(Vec2 midpoint) {
    midpoint_ = {std::clamp(midpoint.x, 0.0f, 1.0f), std::clamp(midpoint.y, 0.0f, 1.0f)};
}

void ProgressTimer::setBarChangeRate(Vec2 rate) {
    rate_ = {std::clamp(rate.x, 0.0f, 1.0f), std::clamp(rate.y, 0.0f, 1.0f)};
}

void ProgressTimer::drawPolygon(Renderer& renderer, const AffineTransform& toPixels,
                                const std::vector<Vec2>& relative, Color4B color) {
    if (relative.size() < 3) return;
    Sprite::Quad q = sprite_->getQuad();
    std::vector<Vertex> vertices;
    vertices.reserve(relative.size());
    for (Vec2 n : relative) {
        Vec2 local{q.local.minX() + n.x * q.local.size.width,
                   q.local.minY() + n.y * q.local.size.height};
        // The corners map affinely (flips and quarter turns), so bilinear is exact.
        Vec2 uv = q.uv[0] + (q.uv[1] - q.uv[0]) * n.x + (q.uv[3] - q.uv[0]) * n.y;
        vertices.push_back({toPixels.apply(local), color, uv});
    }
    std::vector<int> indices;
    // A fan from point 0: five points give triangles 0-1-2, 0-2-3 and 0-3-4. Point 0 must
    // therefore see the whole outline, which is why the sweep starts its list with the midpoint.
    for (size_t i = 1; i + 1 < vertices.size(); ++i) {
        indices.push_back(0);
        indices.push_back(static_cast<int>(i));
        indices.push_back(static_cast<int>(i + 1));
    }
    renderer.drawTriangles(sprite_->getTexture(), vertices.data(),
                           static_cast<int>(vertices.size()), indices.data(),
                           static_cast<int>(indices.size()), sprite_->getBlendMode());
}

void ProgressTimer::draw(Renderer& renderer, const AffineTransform& toPixels) {
    if (!sprite_ || sprite_->getTexture() == nullptr || percentage_ <= 0) return;
    Color3B own = getDisplayedColor();
    Color3B sc = sprite_->getColor();
    // Opacities multiply with 255 as one: 128 and 128 give 64.
    uint8_t alpha = static_cast<uint8_t>(getDisplayedOpacity() * sprite_->getOpacity() / 255);
    if (alpha == 0) return;
    Color4B color{static_cast<uint8_t>(own.r * sc.r / 255),
                  static_cast<uint8_t>(own.g * sc.g / 255),
                  static_cast<uint8_t>(own.b * sc.b / 255), alpha};
    const float p = percentage_ / 100.0f;
    const Vec2 m = midpoint_;

    if (type_ == Type::Bar) {
        // Each axis shows (1 − rate) + rate · p of its length, split around the midpoint.
        float sx = (1 - rate_.x) + rate_.x * p;
        float sy = (1 - rate_.y) + rate_.y * p;
        // With midpoint 0.25, rate 1 and 50 percent, sx is 0.5 and the bar spans 0.125 to 0.625 in
        // x. A midpoint of 0 pins the low edge, so growth goes one way.
        Vec2 lo{m.x - sx * m.x, m.y - sy * m.y};
        Vec2 hi{m.x + sx * (1 - m.x), m.y + sy * (1 - m.y)};
        drawPolygon(renderer, toPixels, {{lo.x, lo.y}, {hi.x, lo.y}, {hi.x, hi.y}, {lo.x, hi.y}},
                    color);
        return;
    }

    // Radial: the midpoint, twelve o'clock on the edge, the corners passed, the end point.
    const float sweep = p * 2 * std::numbers::pi_v<float>;
    const float dir = reverse_ ? -1.0f : 1.0f;
    // Passing x before y puts angle 0 at twelve o'clock and makes it grow clockwise; dir mirrors x
    // for the reverse sweep. The result lies in 0 to 2π.
    auto angleOf = [&](Vec2 q) {
        float a = std::atan2(dir * (q.x - m.x), q.y - m.y);
        if (a < 0) a += 2 * std::numbers::pi_v<float>;
        return a;
    };
    // Follows a ray from the midpoint to the nearest edge it heads for. From the centre at a
    // quarter turn, t is 0.5 and the point is (1, 0.5). The small thresholds skip edges nearly
    // parallel to the ray, where the division would blow up.
    auto edgePoint = [&](float angle) {
        Vec2 d{dir * std::sin(angle), std::cos(angle)};
        float t = 1e9f;
        if (d.x > 1e-6f) t = std::min(t, (1 - m.x) / d.x);
        if (d.x < -1e-6f) t = std::min(t, -m.x / d.x);
        if (d.y > 1e-6f) t = std::min(t, (1 - m.y) / d.y);
        if (d.y < -1e-6f) t = std::min(t, -m.y / d.y);
        return Vec2{std::clamp(m.x + t * d.x, 0.0f, 1.0f), std::clamp(m.y + t * d.y, 0.0f, 1.0f)};
    };
    // Listed in the order the sweep meets them, so the outline does not cross itself.
    std::vector<Vec2> corners = reverse_ ? std::vector<Vec2>{{0, 1}, {0, 0}, {1, 0}, {1, 1}}
                                         : std::vector<Vec2>{{1, 1}, {1, 0}, {0, 0}, {0, 1}};
    std::vector<Vec2> polygon{m, {m.x, 1}};
    for (Vec2 c : corners) {
        float a = angleOf(c);
        // Angle 0 is left out because that corner is already the twelve o'clock point. At 50
        // percent from the centre, the corners at 45° and 135° are added, which gives the right
        // half.
        if (a > 0 && a < sweep) polygon.push_back(c);
    }
    // A full sweep closes exactly on its starting point, free of the rounding in sine and cosine.
    polygon.push_back(p >= 1 ? Vec2{m.x, 1} : edgePoint(sweep));
    drawPolygon(renderer, toPixels, polygon, color);
}

}  // namespace eng
