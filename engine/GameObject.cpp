/*
 * Folds local transforms into world ones from the root down, and keeps the object tree: who owns
 * whom, sibling order and the cached active flags. A move carries the owning pointer from one
 * child list, or the world's root list, to another and stamps a new version up the parent chain.
 * Active flags are recomputed after that, so the world hears of objects switched on or off once
 * the tree has its new shape. Searches walk the current world's roots, parents before children,
 * and destruction is only queued with the world.
 */
#include "engine/GameObject.h"

#include <algorithm>
#include <cmath>

#include "engine/Component.h"
#include "engine/Debug.h"
#include "engine/World.h"

#include <fmt/format.h>

namespace engine {
namespace {

constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;

// With y growing downwards a positive angle turns clockwise on screen: (1, 0) by 90 degrees gives
// about (0, 1), which is below.
Vec2 Rotate(Vec2 v, float degrees) {
    // An unrotated vector comes back bit for bit, without the rounding of sine and cosine.
    if (degrees == 0.0f) return v;
    const float r = degrees * kDegToRad;
    const float c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// Visits an object before its children and siblings in order, so the first match of a search is
// the first in tree order.
template <class Fn>
void Walk(GameObject* o, Fn&& fn) {
    fn(o);
    for (size_t i = 0; i < o->childCount(); ++i) Walk(o->GetChild(i), fn);
}

}  // namespace

// Where the transform stands in the world, worked out from the root down in one pass: each
// step the same arithmetic, in the same order, as asking every parent for its own.
void Transform::Place(Vec2& position, Vec2& scale, float& rotation) const {
    constexpr size_t kMaxDepth = 64;
    const Transform* chain[kMaxDepth];
    size_t depth = 0;
    const Transform* t = this;
    while (t && depth < kMaxDepth) {
        chain[depth++] = t;
        const GameObject* parent = t->_owner ? t->_owner->parent() : nullptr;
        t = parent ? &parent->transform : nullptr;
    }
    if (t) {
        // The chain is full and t is the next ancestor above it, so its world values come from a
        // further call. At 70 levels this call holds the lowest 64 and the further one the top 6.
        t->Place(position, scale, rotation);  // deeper than any scene: the rest from above
    } else {
        // A root's local values are its world values. It is taken off the chain here so that the
        // loop below does not apply it twice.
        const Transform& root = *chain[--depth];
        position = root.localPosition;
        scale = root.localScale;
        rotation = root.localRotation;
    }
    while (depth > 0) chain[--depth]->PlaceUnder(position, scale, rotation);
}

// Position comes first because it needs the parent's scale and rotation, which the next two lines
// overwrite. With the parent at (100, 50), scale 2 and rotation 90, a local (10, 0) scales to (20,
// 0), turns to (0, 20) and lands at (100, 70).
void Transform::PlaceUnder(Vec2& position, Vec2& scale, float& rotation) const {
    position = position + Rotate(Vec2::Scale(localPosition, scale), rotation);
    scale = Vec2::Scale(scale, localScale);
    rotation = rotation + localRotation;
}

Vec2 Transform::Position() const {
    Vec2 position, scale;
    float rotation = 0.0f;
    Place(position, scale, rotation);
    return position;
}

// Undoes PlaceUnder in reverse order: subtract the parent's position, turn back, then divide by
// its scale. World (100, 70) under a parent at (100, 50), rotated 90 and scaled by 2, becomes (0,
// 20), (20, 0) and finally local (10, 0).
void Transform::SetPosition(Vec2 world) {
    const GameObject* parent = _owner ? _owner->parent() : nullptr;
    if (!parent) {
        localPosition = world;
        return;
    }
    const Transform& pt = parent->transform;
    const Vec2 scale = pt.LossyScale();
    const Vec2 unrotated = Rotate(world - pt.Position(), -pt.Rotation());
    // On an axis the parent scales to zero, no local value can change the world position; 0 avoids
    // a division that would give infinity or NaN.
    localPosition = {scale.x != 0.0f ? unrotated.x / scale.x : 0.0f,
                     scale.y != 0.0f ? unrotated.y / scale.y : 0.0f};
}

Vec2 Transform::LossyScale() const {
    const GameObject* parent = _owner ? _owner->parent() : nullptr;
    return parent ? Vec2::Scale(parent->transform.LossyScale(), localScale) : localScale;
}

// Angles are summed without wrapping: 270 under 180 reads as 450.
float Transform::Rotation() const {
    const GameObject* parent = _owner ? _owner->parent() : nullptr;
    return parent ? parent->transform.Rotation() + localRotation : localRotation;
}

Rect Transform::WorldRect() const {
    Vec2 c, s;
    float rotation = 0.0f;
    Place(c, s, rotation);
    return RectAt(c, s);
}

Rect Transform::RectAt(Vec2 position, Vec2 scale) const {
    // A negative scale mirrors the object but must not give a negative extent: width 40 at scale
    // -2 is 80.
    const float w = std::fabs(size.x * scale.x), h = std::fabs(size.y * scale.y);
    return {position.x - w * 0.5f, position.y - h * 0.5f, w, h};
}

GameObject::GameObject(World& world, std::string name) : _world(&world), _name(std::move(name)) {
    // The transform finds its parents through this pointer; without it, it would behave as a root.
    transform._owner = this;
}

GameObject::~GameObject() {
    // Children first, then our components; the world has already run their hooks.
    _children.clear();
    // Left to the compiler, members would end in reverse order of declaration, components before
    // children.
    _components.clear();
}

// A parent's world takes precedence over the current one. Without a parent there must be a current
// world, as it is dereferenced below.
GameObject* GameObject::Create(std::string name, GameObject* parent) {
    World* world = parent ? &parent->world() : World::Current();
    auto owned = std::unique_ptr<GameObject>(new GameObject(*world, std::move(name)));
    GameObject* raw = owned.get();
    if (parent) {
        raw->_parent = parent;
        // The flag is copied without telling the world, since the new object has no components
        // yet.
        raw->_activeInHierarchy = parent->_activeInHierarchy;
        parent->_children.push_back(std::move(owned));
        raw->MarkTreeChanged();
    } else {
        raw->_activeInHierarchy = true;
        world->AddRoot(std::move(owned));
    }
    return raw;
}

// The component is linked and owned before the world sees it. On an inactive object only the
// registration happens now; SetActive or SetParent reports the object later.
void GameObject::AttachComponent(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    raw->_gameObject = this;
    _components.push_back(std::move(c));
    MarkTreeChanged();
    _world->Register(raw);
    if (_activeInHierarchy) {
        _world->OnBecameActive({this});
    }
}

void GameObject::UpdateHierarchyActive(bool parentActive, std::vector<GameObject*>& changed) {
    const bool now = parentActive && _activeSelf;
    // Descendants depend on what is above only through this flag, so if it stays the same the
    // whole branch can be skipped. A child switched off itself stays off when its parent comes on.
    if (now == _activeInHierarchy) return;
    _activeInHierarchy = now;
    changed.push_back(this);
    for (auto& child : _children) child->UpdateHierarchyActive(now, changed);
}

// One clock serves all objects, so a later change gets a higher number wherever it happens, and
// the whole chain up to the root shares the same stamp.
void GameObject::MarkTreeChanged() {
    static uint64_t clock = 0;
    const uint64_t now = ++clock;
    for (GameObject* o = this; o; o = o->_parent) o->_treeVersion = now;
}

void GameObject::SetActive(bool active) {
    if (_activeSelf == active) return;
    _activeSelf = active;
    // The version moves even under an inactive parent, where the object's own flag changes but
    // nothing is switched on or off in effect.
    MarkTreeChanged();
    std::vector<GameObject*> changed;
    UpdateHierarchyActive(_parent ? _parent->_activeInHierarchy : true, changed);
    if (changed.empty()) return;
    if (active) {
        _world->OnBecameActive(changed);
    } else {
        _world->OnBecameInactive(changed);
    }
}

// Local values are kept, so the object may shift in the world. It joins the end of its new
// siblings.
void GameObject::SetParent(GameObject* parent) {
    if (parent == _parent) return;
    // Climbing from the new parent and meeting this object would mean a cycle, with objects owning
    // each other and cut off from the world.
    for (GameObject* p = parent; p; p = p->_parent) {
        if (p == this) {
            Debug::LogError("'{}' cannot become a child of its own descendant", _name);
            return;
        }
    }
    std::unique_ptr<GameObject> self;
    if (_parent) {
        // The old ancestors must be stamped while the link to them exists; the later call follows
        // the new parent.
        _parent->MarkTreeChanged();
        auto& siblings = _parent->_children;
        auto it = std::find_if(siblings.begin(), siblings.end(), [&](auto& p) { return p.get() == this; });
        // Ownership is taken out before the erase, which would otherwise destroy this object.
        self = std::move(*it);
        siblings.erase(it);
    } else {
        self = _world->DetachRoot(this);
    }
    _parent = parent;
    if (parent) {
        parent->_children.push_back(std::move(self));
    } else {
        _world->AddRoot(std::move(self));
    }
    MarkTreeChanged();
    // Read before the update. A non-empty list means this object's flag flipped, so its old value
    // tells the direction for the whole list.
    const bool wasActive = _activeInHierarchy;
    std::vector<GameObject*> changed;
    UpdateHierarchyActive(parent ? parent->_activeInHierarchy : true, changed);
    if (changed.empty()) return;
    if (!wasActive) {
        _world->OnBecameActive(changed);
    } else {
        _world->OnBecameInactive(changed);
    }
}

int GameObject::GetSiblingIndex() const {
    const auto& siblings = _parent ? _parent->_children : _world->roots();
    for (size_t i = 0; i < siblings.size(); ++i) {
        if (siblings[i].get() == this) return static_cast<int>(i);
    }
    return -1;
}

// The index is the final place, counted after removal: moving A from 0 to 2 in A B C D gives B C
// D, then B C A D.
void GameObject::SetSiblingIndex(int index) {
    auto& siblings = _parent ? _parent->_children : _world->_roots;
    const int from = GetSiblingIndex();
    if (from < 0) return;
    const int last = static_cast<int>(siblings.size()) - 1;
    // Having found the object proves the list is not empty, so the upper bound is at least 0.
    const int to = std::clamp(index, 0, last);
    if (from == to) return;
    auto self = std::move(siblings[static_cast<size_t>(from)]);
    siblings.erase(siblings.begin() + from);
    siblings.insert(siblings.begin() + to, std::move(self));
    MarkTreeChanged();
}

void GameObject::SetAsLastSibling() {
    const auto& siblings = _parent ? _parent->_children : _world->roots();
    SetSiblingIndex(static_cast<int>(siblings.size()) - 1);
}

// An empty path gives the object itself, and empty steps are skipped, so "/a//b" equals "a/b". The
// first child with a matching name is taken without backtracking, even if a later namesake holds
// the rest of the path.
GameObject* GameObject::Find(std::string_view path) const {
    const GameObject* at = this;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view step = path.substr(0, slash);
        // The last step needs its own case: npos + 1 wraps to 0 and would yield the same path
        // forever.
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (step.empty()) continue;
        const GameObject* next = nullptr;
        for (const auto& child : at->_children) {
            if (child->_name == step) {
                next = child.get();
                break;
            }
        }
        if (!next) return nullptr;
        at = next;
    }
    return const_cast<GameObject*>(at);
}

GameObject* GameObject::FindByName(std::string_view name) {
    World* w = World::Current();
    if (!w) return nullptr;
    GameObject* found = nullptr;
    for (const auto& root : w->roots()) {
        Walk(root.get(), [&](GameObject* o) {
            // Walk cannot stop midway, so the first match is guarded here and the loop over roots
            // ends after it.
            if (!found && o->_activeInHierarchy && o->_name == name) found = o;
        });
        if (found) break;
    }
    return found;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    auto all = FindGameObjectsWithTag(tag);
    return all.empty() ? nullptr : all.front();
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    World* w = World::Current();
    if (!w) return out;
    for (const auto& root : w->roots()) {
        Walk(root.get(), [&](GameObject* o) {
            if (o->_activeInHierarchy && o->_tag == tag) out.push_back(o);
        });
    }
    return out;
}

void GameObject::Destroy(GameObject* object) {
    if (object) object->_world->QueueDestroy(object);
}

void GameObject::Destroy(Component* component) {
    if (component && component->gameObject()) component->gameObject()->_world->QueueDestroy(component);
}

}  // namespace engine
