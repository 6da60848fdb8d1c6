#pragma once
// A node of the scene graph: a transform (position, anchor, size, scale, rotation), a
// z-ordered list of retained children, a tag and a name for finding it again, visibility,
// opacity and colour that cascade to children, and life-cycle hooks. Nodes also own
// their actions, scheduled callbacks and event listeners: a node removed from the tree
// (with cleanup) or destroyed stops all of them.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"

namespace eng {

class Action;
class Renderer;

class Node : public Ref {
public:
    static constexpr int kNoTag = -1;
    static constexpr unsigned kRepeatForever = 0xffffffffu;

    // Nodes are made with create() (autoreleased); the constructor is public only so that
    // makeAutoreleased<T>() can reach it from subclasses.
    Node() = default;
    static Node* create();
    virtual bool init() { return true; }
    ~Node() override;

    // Transform
    void setPosition(Vec2 p);
    void setPosition(float x, float y) { setPosition({x, y}); }
    Vec2 getPosition() const { return position_; }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    void setPositionX(float x) { setPosition({x, position_.y}); }
    void setPositionY(float y) { setPosition({position_.x, y}); }

    // Relative point of the content that sits at the position: (0,0) bottom-left.
    void setAnchorPoint(Vec2 a);
    Vec2 getAnchorPoint() const { return anchor_; }
    virtual void setContentSize(Size s);
    Size getContentSize() const { return size_; }

    void setScale(float s);
    void setScale(float sx, float sy);
    void setScaleX(float sx);
    void setScaleY(float sy);
    float getScale() const { return scaleX_; }  // meaningful when x and y agree
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    // Degrees, clockwise.
    void setRotation(float degrees);
    float getRotation() const { return rotation_; }

    AffineTransform getNodeToParentTransform() const;
    AffineTransform getNodeToWorldTransform() const;
    AffineTransform getWorldToNodeTransform() const;
    Vec2 convertToNodeSpace(Vec2 world) const;
    Vec2 convertToWorldSpace(Vec2 local) const;
    // The content rectangle in the parent's space and in world space.
    Rect getBoundingBox() const;
    Rect getWorldBoundingBox() const;

    // Tree
    void addChild(Node* child);
    void addChild(Node* child, int zOrder);
    void addChild(Node* child, int zOrder, int tag);
    void addChild(Node* child, int zOrder, const std::string& name);
    // cleanup: also stop the child's actions, schedules and listeners (whole subtree).
    void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeChildByName(const std::string& name, bool cleanup = true);
    void removeAllChildren(bool cleanup = true);
    void removeFromParent(bool cleanup = true);

    Node* getParent() const { return parent_; }
    // Children in drawing order (z ascending, then order of addition).
    const std::vector<Node*>& getChildren() const;
    size_t getChildrenCount() const { return children_.size(); }
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    template <typename T>
    T* getChildByTag(int tag) const {
        return dynamic_cast<T*>(getChildByTag(tag));
    }
    template <typename T>
    T* getChildByName(const std::string& name) const {
        return dynamic_cast<T*>(getChildByName(name));
    }

    void setLocalZOrder(int z);
    int getLocalZOrder() const { return zOrder_; }
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }
    void setName(const std::string& name) { name_ = name; }
    const std::string& getName() const { return name_; }

    // Appearance
    virtual void setVisible(bool v) { visible_ = v; }
    bool isVisible() const { return visible_; }
    void setOpacity(uint8_t opacity);
    uint8_t getOpacity() const { return opacity_; }
    // Own opacity times the cascaded opacity of the parents.
    uint8_t getDisplayedOpacity() const { return displayedOpacity_; }
    void setColor(Color3B color);
    Color3B getColor() const { return color_; }
    Color3B getDisplayedColor() const { return displayedColor_; }
    void setCascadeOpacityEnabled(bool on);
    void setCascadeColorEnabled(bool on);
    bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
    bool isCascadeColorEnabled() const { return cascadeColor_; }

    // Life cycle: onEnter when the node joins a running scene, onExit when it leaves.
    virtual void onEnter();
    virtual void onExit();
    bool isRunning() const { return running_; }
    // Stops actions, schedules and listeners of this node and its subtree.
    virtual void cleanup();

    // Actions
    Action* runAction(Action* action);
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    void stopAllActionsByTag(int tag);
    void stopAllActions();
    Action* getActionByTag(int tag) const;
    size_t getNumberOfRunningActions() const;

    // Scheduling. update(dt) runs every frame once scheduleUpdate() was called.
    virtual void update(float dt) { (void)dt; }
    void scheduleUpdate();
    void unscheduleUpdate();
    // A callback under `key`: once after `delay` seconds. Scheduling the same key again
    // replaces the pending one (its delay starts over).
    void scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key);
    // Every `interval` seconds (0: every frame), `repeat` extra times (kRepeatForever).
    void schedule(std::function<void(float)> callback, float interval, const std::string& key);
    void schedule(std::function<void(float)> callback, float interval, unsigned repeat, float delay,
                  const std::string& key);
    void unschedule(const std::string& key);
    void unscheduleAllCallbacks();
    bool isScheduled(const std::string& key) const;

    // Drawing: visit() walks the subtree in z order; draw() paints this node only.
    virtual void visit(Renderer& renderer, const AffineTransform& parentToWorld);
    virtual void draw(Renderer& renderer, const AffineTransform& toWorld);

    // Frame animations hand their frames to the node (sprites show them).
    virtual void setAnimationFrame(Ref* frame) { (void)frame; }

    // Opacity and colour changes reach the subtree through these.
    virtual void updateDisplayedOpacity(uint8_t parentOpacity);
    virtual void updateDisplayedColor(Color3B parentColor);

protected:
    // Hooks for subclasses that cache geometry.
    virtual void onTransformChanged() {}

private:
    void insertChild(Node* child, int zOrder);
    void detachChild(Node* child, size_t index, bool cleanup);
    void sortChildren() const;
    uint8_t parentDisplayedOpacity() const;
    Color3B parentDisplayedColor() const;

    Vec2 position_;
    Vec2 anchor_;
    Size size_;
    float scaleX_ = 1.0f;
    float scaleY_ = 1.0f;
    float rotation_ = 0.0f;

    Node* parent_ = nullptr;  // not retained: the parent retains us
    mutable std::vector<Node*> children_;
    mutable bool childrenDirty_ = false;
    int zOrder_ = 0;
    uint32_t arrival_ = 0;  // keeps equal z in order of addition
    uint32_t nextArrival_ = 0;
    int tag_ = kNoTag;
    std::string name_;

    bool visible_ = true;
    bool running_ = false;
    uint8_t opacity_ = 255;
    uint8_t displayedOpacity_ = 255;
    Color3B color_;
    Color3B displayedColor_;
    bool cascadeOpacity_ = true;
    bool cascadeColor_ = true;
};

}  // namespace eng
