#pragma once
// The base of every pop-up window: a full-screen layer that darkens and blocks what lies
// beneath, pops a framed window into view and closes with a short squash when the player
// taps outside the frame, presses its close button, or the owner calls close().
//
// The window's own widgets (menus, buttons, scroll views in the content layer) are drawn
// above the modal, so they see touches first; every touch they leave is claimed and
// swallowed here, so nothing under the window reacts while it exists.

#include <functional>

#include "engine/core/EventDispatcher.h"
#include "engine/core/Scene.h"
#include "engine/render/ColorLayer.h"

class Modal : public eng::ColorLayer {
public:
    // Name of the frame made by createWindow; a tap outside its box closes the window.
    static constexpr const char* kFrameName = "win";
    // The close button's menu in the content layer.
    static constexpr int kCloseMenuZ = 10000;
    static constexpr float kCloseInset = 35.0f;

    static Modal* create();
    bool init() override;

    // Puts the frame of `size` centred at `position` into the content layer, and with
    // `closeButton` its close button at the frame's upper right corner.
    void createWindow(eng::Size size, eng::Vec2 position, bool closeButton);
    // The same, centred on the visible area.
    void createWindow(eng::Size size, bool closeButton);

    // Where callers put the window's labels, pictures and menus.
    eng::Layer* getChildLayer() const { return layer_.get(); }
    // A new empty content layer in place of the old one (frame included), without the
    // pop-in; for windows that rebuild their content in place.
    void initLayer();

    void setTapClose(bool on) { tapClose_ = on; }
    bool isTapClose() const { return tapClose_; }
    // Runs when the player closes the window (a tap outside or the close button).
    void setCloseCallback(std::function<void()> callback) { closeCallback_ = std::move(callback); }
    // False once closing has begun.
    bool getCloseOkFlg() const { return closeOk_; }
    // Squashes the content away and removes the window 0.3 s later. Does not run the
    // close callback; a second call does nothing.
    void close();
    // What a tap outside does: the close callback, then close(). The back key uses it.
    void closeByPlayer();

private:
    void makeLayer(bool popIn);
    void tapEnded(const eng::Touch& touch);

    eng::RefPtr<eng::Layer> layer_;  // child until it squashes away
    std::function<void()> closeCallback_;
    bool closeOk_ = true;
    bool tapClose_ = true;
};
