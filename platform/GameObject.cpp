/*
 * Keeps the object tree: each object owns its children and components and points back, without
 * owning, at its parent and scene. Changes to an object in a scene are passed on to that scene;
 * one outside any scene only records them. The drawing code at the end blends tick positions
 * without touching the real transform.
 */
#include "platform/GameObject.h"
#include "platform/Scene.h"

GameObject::~GameObject() = default;

bool GameObject::activeInHierarchy() const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (!o->active_) return false;
    return true;
}

GameObject& GameObject::AddChild(std::string childName) {
    return AddChild(std::make_unique<GameObject>(std::move(childName)));
}

GameObject& GameObject::AddChild(std::unique_ptr<GameObject> child) {
    child->parent_ = this;
    GameObject& ref = *child;
    children_.push_back(std::move(child));
    // Comes last, so the scene meets a child that already has its parent and its place in the
    // list.
    if (scene_) scene_->Enter(ref);
    return ref;
}

GameObject* GameObject::Find(std::string_view path) const {
    const GameObject* at = this;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const GameObject* next = nullptr;
        for (auto& c : at->children_)
            if (c->name == part) {
                next = c.get();
                break;
            }
        if (!next) return nullptr;
        at = next;
        // For "Panel/Btn_OK" the first pass takes "Panel" and leaves "Btn_OK"; the second finds no
        // slash and empties the path. An empty path returns this object.
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return const_cast<GameObject*>(at);
}

GameObject* GameObject::FindDeep(std::string_view childName) const {
    for (auto& c : children_) {
        if (c->name == childName) return c.get();
        if (auto* found = c->FindDeep(childName)) return found;
    }
    return nullptr;
}

std::string GameObject::Path() const {
    return parent_ ? parent_->Path() + "/" + name : name;
}

void GameObject::Attach(std::unique_ptr<Component> c) {
    c->gameObject = this;
    Component& ref = *c;
    components_.push_back(std::move(c));
    if (scene_) scene_->AwakeComponent(ref);
}

void GameObject::SetScene(Scene* scene) {
    scene_ = scene;
    for (auto& ch : children_)
        ch->SetScene(scene);
}

void GameObject::SetActive(bool active) {
    // Only a change from inactive to active tells the scene; repeating the current state does not.
    if (active && !active_ && scene_) scene_->MarkPendingStarts();
    active_ = active;
}

Transform Between(const Transform& from, const Transform& to, float t) {
    // Returned as it is, since a + (b - a) can round to something slightly off b.
    if (t >= 1) return to;
    auto mix = [t](float a, float b) { return a + (b - a) * t; };
    auto mix2 = [&](Vec2 a, Vec2 b) { return Vec2{mix(a.x, b.x), mix(a.y, b.y)}; };
    return {mix2(from.localPosition, to.localPosition), mix2(from.size, to.size),
            mix(from.localRotation, to.localRotation), mix2(from.localScale, to.localScale)};
}

Transform GameObject::DrawnTransform(float alpha, int64_t tick) const {
    // A transform that differs from tickEnd_ was changed after the tick, so the blend would be
    // stale. Otherwise x going from 10 to 20 is drawn at 12.5 for alpha 0.25.
    if (!smoothMotion || alpha >= 1 || tickSeen_ != tick || !(transform == tickEnd_)) return transform;
    return Between(tickStart_, tickEnd_, alpha < 0 ? 0 : alpha);
}
