#include "engine/render/ClippingNode.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/ColorLayer.h"
#include "engine/render/Sprite.h"

namespace eng {
namespace {

// The pixel bounds of a subtree's content boxes.
void unionBounds(const Node* node, const AffineTransform& parentToPixels, bool* any, Rect* out) {
    // A hidden node hides its whole subtree, so none of it counts.
    if (!node->isVisible()) return;
    AffineTransform t = parentToPixels * node->getNodeToParentTransform();
    Size s = node->getContentSize();
    // A node without a size adds no box, but its children are still visited below.
    if (s.width > 0 && s.height > 0) {
        Rect r = t.applyToRect({0, 0, s.width, s.height});
        if (!*any) {
            *out = r;
            *any = true;
        } else {
            // Boxes spanning 0 to 10 and 5 to 30 join into 0 to 30.
            float x0 = std::min(out->minX(), r.minX());
            float y0 = std::min(out->minY(), r.minY());
            float x1 = std::max(out->maxX(), r.maxX());
            float y1 = std::max(out->maxY(), r.maxY());
            *out = {x0, y0, x1 - x0, y1 - y0};
        }
    }
    for (const Node* c : node->getChildren())
        unionBounds(c, t, any, out);
}

}  // namespace

ClippingNode* ClippingNode::create() {
    return makeAutoreleased<ClippingNode>();
}

ClippingNode* ClippingNode::create(Node* stencil) {
    ClippingNode* n = create();
    if (n != nullptr) n->setStencil(stencil);
    return n;
}

void ClippingNode::setStencil(Node* stencil) {
    // The old stencil must leave before the assignment, which may drop the last reference to it.
    // If this node is not running, the new one is entered later by onEnter().
    if (stencil_ && isRunning()) stencil_->onExit();
    stencil_ = stencil;
    if (stencil_ && isRunning()) stencil_->onEnter();
}

void ClippingNode::onEnter() {
    Node::onEnter();
    if (stencil_) stencil_->onEnter();
}

void ClippingNode::onExit() {
    if (stencil_) stencil_->onExit();
    Node::onExit();
}

void ClippingNode::cleanup() {
    if (stencil_) stencil_->cleanup();
    Node::cleanup();
}

void ClippingNode::visit(Renderer& renderer, const AffineTransform& parentToPixels) {
    if (!isVisible()) return;
    if (!stencil_) {
        Node::visit(renderer, parentToPixels);
        return;
    }
    AffineTransform toPixels = parentToPixels * getNodeToParentTransform();
    if (visitRectangle(renderer, parentToPixels, toPixels)) return;
    Rect clip = renderer.getClip();
    Rect area = clip;
    if (!inverted_) {
        bool any = false;
        Rect bounds;
        unionBounds(stencil_.get(), toPixels, &any, &bounds);
        if (!any) return;  // an empty stencil shows nothing
        float x0 = std::max(bounds.minX(), clip.minX());
        float y0 = std::max(bounds.minY(), clip.minY());
        float x1 = std::min(bounds.maxX(), clip.maxX());
        float y1 = std::min(bounds.maxY(), clip.maxY());
        area = {x0, y0, x1 - x0, y1 - y0};
    }
    int x0 = static_cast<int>(std::floor(area.minX()));
    int y0 = static_cast<int>(std::floor(area.minY()));
    int w = static_cast<int>(std::ceil(area.maxX())) - x0;
    int h = static_cast<int>(std::ceil(area.maxY())) - y0;
    if (w <= 0 || h <= 0) return;

    AffineTransform shift;
    shift.tx = static_cast<float>(-x0);
    shift.ty = static_cast<float>(-y0);

    bool coverage = threshold_ >= 1.0f;
    bool wasCoverage = renderer.isCoverageMode();
    if (renderer.hasCustomBlending()) {
        // On the GPU: the children into one target, the stencil into another that then
        // masks the first, and the result over the frame. (The mask scales by the
        // stencil's alpha, so below the threshold edges fade instead of cutting.)
        if (!renderer.beginPass(w, h)) {
            Node::visit(renderer, parentToPixels);
            return;
        }
        Node::visit(renderer, shift * parentToPixels);
        if (renderer.beginPass(w, h)) {
            renderer.setCoverageMode(coverage);
            stencil_->visit(renderer, shift * toPixels);
            renderer.setCoverageMode(wasCoverage);
            SDL_Texture* mask = renderer.endPassTexture();
            renderer.drawPassTexture(
                mask, 0, 0, w, h,
                inverted_ ? Renderer::PassBlend::KeepOutside : Renderer::PassBlend::KeepInside);
        }
        SDL_Texture* content = renderer.endPassTexture();
        renderer.drawPassTexture(content, x0, y0, w, h, Renderer::PassBlend::Premultiplied);
        return;
    }

    if (!renderer.beginPass(w, h)) {
        Node::visit(renderer, parentToPixels);  // no render targets: unclipped beats nothing
        return;
    }
    renderer.setCoverageMode(coverage);
    stencil_->visit(renderer, shift * toPixels);
    renderer.setCoverageMode(wasCoverage);
    std::vector<uint32_t> mask = renderer.endPass();

    if (!renderer.beginPass(w, h)) return;
    Node::visit(renderer, shift * parentToPixels);
    std::vector<uint32_t> content = renderer.endPass();
    if (mask.size() != content.size()) return;

    const uint32_t limit = coverage ? 0u : static_cast<uint32_t>(std::max(0.0f, threshold_) * 255);
    bool anyShown = false;
    for (size_t i = 0; i < content.size(); ++i) {
        bool inside = (mask[i] >> 24) > limit;
        if (inside == inverted_) content[i] = 0;
        anyShown = anyShown || content[i] != 0;
    }
    if (!anyShown) return;
    if (!composite_)
        composite_ = Texture::createFromPixels(w, h, content.data());
    else
        composite_->setPixels(w, h, content.data());
    composite_->setLinearFilter(false);
    // Corners bottom-left first, as drawQuad splits them: SDL's software renderer then
    // blits the upright quad instead of rasterising two triangles, which it gets wrong
    // (garbled or crashing) once they cover most of a large frame.
    AffineTransform place;
    place.d = -1;  // pixel space is y down
    place.tx = static_cast<float>(x0);
    place.ty = static_cast<float>(y0 + h);
    Vec2 uv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    drawTexturedRect(renderer, composite_.get(), place,
                     {0, 0, static_cast<float>(w), static_cast<float>(h)}, uv,
                     {255, 255, 255, 255});
}

bool ClippingNode::visitRectangle(Renderer& renderer, const AffineTransform& parentToPixels,
                                  const AffineTransform& toPixels) {
    if (inverted_) return false;
    const auto* layer = dynamic_cast<const ColorLayer*>(stencil_.get());
    if (layer == nullptr || !layer->isVisible() || !layer->getChildren().empty()) return false;
    // Below the threshold the layer masks nothing in; the passes tell that case.
    const unsigned limit =
        threshold_ >= 1.0f ? 0u : static_cast<unsigned>(std::max(0.0f, threshold_) * 255);
    if (layer->getOpacity() <= limit) return false;
    const AffineTransform t = toPixels * layer->getNodeToParentTransform();
    if (t.b != 0 || t.c != 0) return false;
    const Size s = layer->getContentSize();
    const Rect r = t.applyToRect({0, 0, s.width, s.height});
    // The pixels whose centres the rectangle covers, as the passes rasterise it.
    const float x0 = std::ceil(r.minX() - 0.5f);
    const float y0 = std::ceil(r.minY() - 0.5f);
    const float x1 = std::ceil(r.maxX() - 0.5f);
    const float y1 = std::ceil(r.maxY() - 0.5f);
    if (x1 <= x0 || y1 <= y0) return true;  // an empty stencil shows nothing
    renderer.pushClip({x0, y0, x1 - x0, y1 - y0});
    Node::visit(renderer, parentToPixels);
    renderer.popClip();
    return true;
}

}  // namespace eng
