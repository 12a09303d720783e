#pragma once
// A scene object: name, tag, active flag, parent and ordered children (sibling order is
// draw order), a transform and its components. Objects are owned by their parent, root
// objects by the world. Destroy is deferred to the end of the frame.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {

class Component;
class GameObject;
class World;

// Position, scale and rotation relative to the parent, and the size of the object's
// on-screen rectangle. Positions are the centre of the rectangle, in design pixels with y
// growing downwards.
class Transform {
public:
    Vec2 localPosition;
    Vec2 localScale{1.0f, 1.0f};
    float localRotation = 0.0f;  // degrees, clockwise on screen
    Vec2 size;                   // width and height before scaling

    Vec2 Position() const;  // in world (design) coordinates
    void SetPosition(Vec2 world);
    Vec2 LossyScale() const;
    float Rotation() const;
    // The world-space rectangle of the object (scale applied, rotation ignored).
    Rect WorldRect() const;
    // One step of the walk from the root down: where this transform stands, given where its
    // parent stands (in place). The same arithmetic as Position() and WorldRect(), so that a
    // caller walking a whole tree at once gets the same bits as asking each transform.
    void PlaceUnder(Vec2& position, Vec2& scale, float& rotation) const;
    // The rectangle WorldRect() gives for the object standing at `position` with `scale`.
    Rect RectAt(Vec2 position, Vec2 scale) const;

    GameObject* gameObject() const { return _owner; }

private:
    friend class GameObject;
    void Place(Vec2& position, Vec2& scale, float& rotation) const;
    GameObject* _owner = nullptr;
};

class GameObject final : public Object {
public:
    // Creates an object under `parent` (or as a root of the current world), active.
    static GameObject* Create(std::string name, GameObject* parent = nullptr);
    ~GameObject() override;

    const std::string& name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    const std::string& tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return _tag == tag; }

    bool activeSelf() const { return _activeSelf; }
    bool activeInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool active);

    Transform transform;

    GameObject* parent() const { return _parent; }
    void SetParent(GameObject* parent);
    size_t childCount() const { return _children.size(); }
    GameObject* GetChild(size_t index) const { return _children[index].get(); }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();

    // A descendant by path of child names, "PurchasePanel/BuyBusinessButton/StoreNameText";
    // inactive objects are found too. nullptr when any step is missing.
    GameObject* Find(std::string_view path) const;

    template <class T, class... Args>
    T* AddComponent(Args&&... args);
    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    const std::vector<std::unique_ptr<Component>>& components() const { return _components; }

    // Active objects of the current world by name or tag, in tree order.
    static GameObject* FindByName(std::string_view name);
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

    // Deferred to the end of the frame; children go with their parent.
    static void Destroy(GameObject* object);
    static void Destroy(Component* component);

    // Keeps this root object when the world loads another scene.
    void DontDestroyOnLoad() { _keepOnLoad = true; }

    World& world() const { return *_world; }

    // Moves whenever what this object holds or shows changes, here or below: an object added,
    // removed, moved or reordered, a component added or removed, an object switched on or off,
    // a label that starts or stops drawing anything. Not the transforms: they are plain fields.
    // A cache of a subtree compares it to know it can keep what it worked out.
    uint64_t treeVersion() const { return _treeVersion; }
    // Moves the version of this object and of every object above it.
    void MarkTreeChanged();

private:
    friend class World;
    friend class Component;
    GameObject(World& world, std::string name);
    void AttachComponent(std::unique_ptr<Component> c);
    void UpdateHierarchyActive(bool parentActive, std::vector<GameObject*>& changed);

    World* _world;
    std::string _name;
    std::string _tag;
    bool _activeSelf = true;
    bool _activeInHierarchy = false;
    bool _keepOnLoad = false;
    GameObject* _parent = nullptr;
    uint64_t _treeVersion = 0;
    std::vector<std::unique_ptr<GameObject>> _children;
    std::vector<std::unique_ptr<Component>> _components;
};

// A template builds a fresh object tree under a parent and returns its root.
using Template = std::function<GameObject*(GameObject* parent)>;
inline GameObject* Instantiate(const Template& tmpl, GameObject* parent = nullptr) {
    return tmpl(parent);
}

template <class T, class... Args>
T* GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto owned = std::unique_ptr<T>(new T(std::forward<Args>(args)...));
    T* raw = owned.get();
    AttachComponent(std::move(owned));
    return raw;
}

template <class T>
T* GameObject::GetComponent() const {
    for (const auto& c : _components) {
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    }
    return nullptr;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !_activeInHierarchy) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (const auto& child : _children) {
        if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    std::function<void(const GameObject*)> walk = [&](const GameObject* o) {
        if (!includeInactive && !o->_activeInHierarchy) return;
        for (const auto& c : o->_components)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (const auto& ch : o->_children) walk(ch.get());
    };
    walk(this);
    return out;
}

}  // namespace engine

#include "engine/Component.h"
