#pragma once
// Shows its children only where its stencil node covers (or, inverted, only where it does
// not). With the alpha threshold at 1 the stencil's whole shape counts; below 1 only the
// stencil pixels whose alpha is above the threshold. The stencil is not a child; it is
// placed in this node's space. Drawn through two offscreen passes over the stencil's
// bounds (the whole clip when inverted), combined on the CPU; a stencil that is one upright
// solid colour layer clips like a scissor instead (no pass, nothing uploaded per frame).

#include "engine/core/Node.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

namespace eng {

class ClippingNode : public Node {
public:
    static ClippingNode* create();
    static ClippingNode* create(Node* stencil);

    void setStencil(Node* stencil);
    Node* getStencil() const { return stencil_.get(); }
    void setAlphaThreshold(float threshold) { threshold_ = threshold; }
    float getAlphaThreshold() const { return threshold_; }
    void setInverted(bool on) { inverted_ = on; }
    bool isInverted() const { return inverted_; }

    void visit(Renderer& renderer, const AffineTransform& parentToPixels) override;
    void onEnter() override;
    void onExit() override;
    void cleanup() override;

private:
    // The scissor case; false when the stencil is not one upright solid rectangle.
    bool visitRectangle(Renderer& renderer, const AffineTransform& parentToPixels,
                        const AffineTransform& toPixels);
    RefPtr<Node> stencil_;
    float threshold_ = 1.0f;
    bool inverted_ = false;
    RefPtr<Texture> composite_;  // reused every frame
};

}  // namespace eng
