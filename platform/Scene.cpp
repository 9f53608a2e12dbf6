/*
 * Owns the object trees and drives their components through Awake, Start, FixedUpdate, Update and
 * OnDestroy. Add wakes a tree at once, while Start waits for RunPendingStarts, and the two update
 * passes call only components that are started and enabled. Destroy merely marks and queues an
 * object; it stays in memory until FlushDestroys, so code still running on it can finish. The
 * searches and the draw order read the same root list.
 */
#include "platform/Scene.h"
#include <algorithm>
#include <stdexcept>

EngineContext& Scene::context() const {
    if (!context_) throw std::logic_error("this scene is only drawn: it has no engine");
    return *context_;
}

Scene::~Scene() {
    DestroyAll();
}

GameObject& Scene::Add(std::unique_ptr<GameObject> root) {
    root->parent_ = nullptr;
    GameObject& ref = *root;
    // The tree joins the roots before it wakes, so an Awake that searches the scene can find it.
    roots_.push_back(std::move(root));
    Enter(ref);
    return ref;
}

GameObject& Scene::CreateRoot(std::string name) {
    return Add(std::make_unique<GameObject>(std::move(name)));
}

void Scene::Enter(GameObject& object) {
    object.SetScene(this);
    // Awake runs once the whole tree is in place, parents first, so a component's Awake can
    // look at its children.
    AwakeTree(object);
}

void Scene::AwakeTree(GameObject& object) {
    // Indexed loops that read the size again each time: an Awake may add components or children,
    // which would invalidate iterators.
    for (size_t i = 0; i < object.components_.size(); ++i)
        AwakeComponent(*object.components_[i]);
    for (size_t i = 0; i < object.children_.size(); ++i)
        AwakeTree(*object.children_[i]);
}

void Scene::AwakeComponent(Component& c) {
    // Set even for a component that is already awake, since it may still be waiting for its Start.
    pendingStarts_ = true;
    if (c.awoken_) return;
    c.awoken_ = true;
    c.Awake();
}

void Scene::Destroy(GameObject* object) {
    // Null and repeated calls are ignored, so an object enters the queue once.
    if (!object || object->destroyPending_) return;
    object->destroyPending_ = true;
    destroyQueue_.push_back(object);
}

namespace {
// An inactive or doomed object hides its whole subtree from f. Children that f adds to the object
// are visited in the same walk.
template <class F> void WalkActive(GameObject& o, F& f) {
    if (!o.activeSelf() || o.destroyPending()) return;
    f(o);
    for (size_t i = 0; i < o.children().size(); ++i)
        WalkActive(*o.children()[i], f);
}
} // namespace

void Scene::RunPendingStarts() {
    if (!pendingStarts_) return;
    // Cleared before the walk: a Start that adds components sets it again, and those the walk has
    // passed get their turn at the next call.
    pendingStarts_ = false;
    auto start = [&](GameObject& o) {
        for (size_t i = 0; i < o.components_.size(); ++i) {
            Component& c = *o.components_[i];
            // A disabled component is passed over and stays unstarted.
            if (c.started_ || !c.enabled) continue;
            c.started_ = true;
            c.Start();
        }
    };
    for (size_t i = 0; i < roots_.size(); ++i)
        WalkActive(*roots_[i], start);
    // Components of inactive objects start when their object is switched on (SetActive marks).
}

void Scene::RunFixedUpdate(bool keepTickPositions) {
    auto tick = [](GameObject& o) {
        for (size_t i = 0; i < o.components_.size(); ++i) {
            Component& c = *o.components_[i];
            if (c.started_ && c.enabled) c.FixedUpdate();
        }
    };
    // Before: every active smooth mover's start (a component may move its children); after:
    // where the tick left it. Whatever moves it later (a frame's Update) draws it as it is.
    const int64_t number = ticks_++;
    bool after = false;
    auto note = [&](GameObject& o) {
        if (!o.smoothMotion) return;
        if (!after) {
            o.tickStart_ = o.transform;
            return;
        }
        o.tickEnd_ = o.transform;
        // Stamped only after the tick, so a mover that was switched off or destroyed during it
        // keeps its older number.
        o.tickSeen_ = number;
    };
    auto noteAll = [&] {
        // With keepTickPositions false both calls do nothing, and the tick costs no extra walks.
        for (size_t i = 0; keepTickPositions && i < roots_.size(); ++i)
            WalkActive(*roots_[i], note);
    };
    noteAll();
    for (size_t i = 0; i < roots_.size(); ++i)
        WalkActive(*roots_[i], tick);
    after = true;
    noteAll();
}

void Scene::RunUpdate() {
    auto update = [](GameObject& o) {
        for (size_t i = 0; i < o.components_.size(); ++i) {
            Component& c = *o.components_[i];
            // Checked for each component, as an earlier one's Update may have destroyed the
            // object.
            if (c.started_ && c.enabled && !o.destroyPending()) c.Update();
        }
    };
    for (size_t i = 0; i < roots_.size(); ++i)
        WalkActive(*roots_[i], update);
}

void Scene::FlushDestroys() {
    if (destroyQueue_.empty()) return;
    // Take the topmost pending objects; their subtrees go with them.
    std::vector<GameObject*> top;
    // Works on its own list: a Destroy called from an OnDestroy goes into the emptied queue and
    // waits for the next flush.
    std::swap(top, destroyQueue_);
    top.erase(std::remove_if(top.begin(), top.end(),
                             [](GameObject* o) {
                                 // If a panel and its button are both queued, only the panel
                                 // stays. Removing it frees the button, whose pointer in the list
                                 // would then be dangling.
                                 for (GameObject* p = o->parent_; p; p = p->parent_)
                                     if (p->destroyPending_) return true;
                                 return false;
                             }),
              top.end());
    for (GameObject* o : top)
        Remove(*o);
}

namespace {
// Parents come before children, and the whole tree is still in memory while it runs.
void CallOnDestroy(GameObject& o) {
    for (auto& c : o.components())
        c->OnDestroy();
    for (auto& ch : o.children())
        CallOnDestroy(*ch);
}
} // namespace

void Scene::Remove(GameObject& object) {
    auto& siblings = object.parent_ ? object.parent_->children_ : roots_;
    auto it = std::find_if(siblings.begin(), siblings.end(), [&](auto& p) { return p.get() == &object; });
    if (it == siblings.end()) return;
    // Taken out of its list before OnDestroy runs, so that code no longer finds it in the scene;
    // the memory goes when owned leaves scope.
    std::unique_ptr<GameObject> owned = std::move(*it);
    siblings.erase(it);
    CallOnDestroy(*owned);
}

void Scene::DestroyAll() {
    // Takes the last root first and tests again each time, so a root added by an OnDestroy is
    // destroyed as well.
    while (!roots_.empty()) {
        std::unique_ptr<GameObject> owned = std::move(roots_.back());
        roots_.pop_back();
        CallOnDestroy(*owned);
    }
    // The queued pointers refer to objects that are gone by now.
    destroyQueue_.clear();
}

namespace {
// Does `o` end the slash path, each name a descendant of the one before?
bool MatchesPath(const GameObject& o, const std::vector<std::string_view>& names) {
    if (names.empty() || o.name != names.back()) return false;
    const GameObject* at = o.parent();
    // Climbs from the parent, matching names right to left and passing over levels in between:
    // "Menu/Ok" finds Ok under Menu > Panel. Taking the nearest match is enough, since it leaves
    // the most ancestors for the remaining names.
    for (size_t i = names.size() - 1; i-- > 0;) {
        while (at && at->name != names[i])
            at = at->parent();
        if (!at) return false;
        at = at->parent();
    }
    return true;
}
// Empty parts are dropped: "/A//B" gives A and B, and an empty path gives no names, which matches
// nothing. The views point into the caller's text, which must outlive them.
std::vector<std::string_view> SplitPath(std::string_view path) {
    std::vector<std::string_view> names;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        if (slash != 0) names.push_back(path.substr(0, slash));
        if (slash == std::string_view::npos) break;
        path = path.substr(slash + 1);
    }
    return names;
}
} // namespace

// Objects that are inactive or waiting for removal are left out, together with everything below
// them.
std::vector<GameObject*> Scene::FindActive(std::string_view path) const {
    const auto names = SplitPath(path);
    std::vector<GameObject*> found;
    auto visit = [&](GameObject& o) {
        if (MatchesPath(o, names)) found.push_back(&o);
    };
    for (auto& r : roots_)
        WalkActive(*r, visit);
    return found;
}

std::vector<GameObject*> Scene::FindAll(std::string_view path) const {
    const auto names = SplitPath(path);
    std::vector<GameObject*> found;
    ForEachObject([&](GameObject& o) {
        if (MatchesPath(o, names)) found.push_back(&o);
    });
    return found;
}

// Returns a shared list that the next call rebuilds, so callers must not keep it.
const std::vector<GameObject*>& Scene::RootsInDrawOrder() const {
    std::vector<GameObject*>& out = drawOrder_;
    // An insertion sort: stable, and unlike std::stable_sort it needs no buffer, so a frame
    // allocates nothing here. There are only a handful of roots.
    out.clear();
    for (auto& r : roots_) {
        out.push_back(r.get());
        // Moves the new root left past higher layers only: layers 0, 2000, 5 become 0, 5, 2000.
        // Equal layers stay in the order they were added.
        for (size_t i = out.size() - 1; i > 0 && out[i - 1]->layer > out[i]->layer; --i)
            std::swap(out[i - 1], out[i]);
    }
    return out;
}
