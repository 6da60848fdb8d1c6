#pragma once
// An offscreen picture that nodes are drawn into, e.g. to compose one sprite frame from
// several pictures. Nodes are placed in the texture's own space (origin bottom-left,
// y up, one unit per pixel); the result is upright, so nothing needs flipping. Drawing
// needs a live renderer; without one the texture stays transparent (logged once).
//
//   auto* rt = RenderTexture::create(w, h);
//   rt->begin();  rt->draw(body);  rt->draw(weapon);  rt->end();
//   sprite->setSpriteFrame(rt->getSpriteFrame());

#include <initializer_list>

#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/Texture.h"

namespace eng {

class Renderer;

class RenderTexture : public Ref {
public:
    static RenderTexture* create(int width, int height);
    bool init(int width, int height);

    // Starts drawing into the texture, cleared to `clear`.
    void begin(Color4B clear = {0, 0, 0, 0});
    // Draws a node and its subtree at its own position in the texture.
    void draw(Node* node);
    // Ends drawing; the texture holds the picture from now on.
    void end();
    // begin, draw each node, end.
    void render(std::initializer_list<Node*> nodes, Color4B clear = {0, 0, 0, 0});

    int getWidth() const { return width_; }
    int getHeight() const { return height_; }
    Texture* getTexture() const { return texture_.get(); }
    // A frame over the whole texture; it shows later drawing too.
    SpriteFrame* getSpriteFrame();

private:
    int width_ = 0;
    int height_ = 0;
    RefPtr<Texture> texture_;
    RefPtr<SpriteFrame> frame_;
    Renderer* active_ = nullptr;  // between begin() and end()
};

}  // namespace eng
