/*
 * Implements the object tree: transforms that keep their local and world answers until something
 * moves, game objects that track parents, activity and messages, and components that pass routines
 * and timed calls on to the world. Children and components are held as weak handles, so each walk
 * skips entries whose target has been destroyed. Changes to activity compare the effective state
 * before and after, and tell the world only when it flipped. Template objects change state without
 * that notice.
 */
#include <algorithm>
#include <cmath>

#include "platform/core/world.hpp"
#include "platform/services/log.hpp"

namespace platform {

// ---------------------------------------------------------------- transform

void Transform::keepLocal() const {
    // Only the z angle turns the matrix. (a, b) is where the x axis goes and (c, d) where the y
    // axis goes: a 90 degree turn with scale (2, 1) gives about a = 0, b = 2, c = -1, d = 0.
    float r = localRot_.z * kDegToRad;
    float cs = std::cos(r), sn = std::sin(r);
    local_ = {cs * localScale_.x, sn * localScale_.x, -sn * localScale_.y, cs * localScale_.y,
              localPos_.x,        localPos_.y,        localPos_.z};
    localKept_ = true;
}

void Transform::keepWorld() const {
    // Each kept answer is worked out from the object itself up to the root,
    // in that order, so it is exactly what the walk gives; the parents are
    // kept first (an object keeps its answer only while they keep theirs).
    GameObject* parent = owner_->parent();
    // The recursion stops at the first ancestor that already keeps its answer, since that one's
    // own ancestors keep theirs too.
    if (parent != nullptr && !parent->transform_.worldKept_) parent->transform_.keepWorld();
    Affine m = localMatrix();
    Vec3 r = localRot_;
    Vec3 s = localScale_;
    for (GameObject* p = parent; p; p = p->parent()) {
        const Transform& pt = p->transform_;
        const Affine& q = pt.localMatrix();
        // Applies the parent after the child. With a parent at x = 10 scaled by 2 and a child at x
        // = 3, tx becomes 2 * 3 + 10 = 16. Depth is only added, never scaled.
        m = {q.a * m.a + q.c * m.b,
             q.b * m.a + q.d * m.b,
             q.a * m.c + q.c * m.d,
             q.b * m.c + q.d * m.d,
             q.a * m.tx + q.c * m.ty + q.tx,
             q.b * m.tx + q.d * m.ty + q.ty,
             m.tz + q.tz};
        // Angles are summed and scales multiplied per axis instead of being taken back out of the
        // matrix, so setEulerAngles and setParent can undo them by plain subtraction and division.
        r = r + pt.localRot_;
        const Vec3 ps = pt.localScale_;
        s = {s.x * ps.x, s.y * ps.y, s.z * ps.z};
    }
    world_ = m;
    worldRot_ = r;
    worldScale_ = s;
    worldKept_ = true;
}

// A child's world answer depends on this one, so the news is passed down to every live child.
void Transform::forgetWorld() {
    worldKept_ = false;
    for (const ObjectRef& ch : owner_->children_)
        if (GameObject* c = ch.get()) c->transform_.moved();
}

Vec3 Transform::position() const {
    const Affine& m = worldMatrix();
    return {m.tx, m.ty, m.tz};
}

Vec3 Transform::transformPoint(Vec3 p) const {
    const Affine& m = worldMatrix();
    return {m.a * p.x + m.c * p.y + m.tx, m.b * p.x + m.d * p.y + m.ty, p.z + m.tz};
}

Vec3 Transform::inverseTransformPoint(Vec3 p) const {
    const Affine& m = worldMatrix();
    float det = m.a * m.d - m.b * m.c;
    // A scale of zero on an axis flattens the plane and leaves nothing to invert, so x and y read
    // as 0 instead of dividing by nearly nothing.
    if (std::fabs(det) < 1e-12f) return {0, 0, p.z - m.tz};
    float x = p.x - m.tx, y = p.y - m.ty;
    return {(m.d * x - m.c * y) / det, (-m.b * x + m.a * y) / det, p.z - m.tz};
}

void Transform::setPosition(Vec3 p) {
    // The local position is relative to the parent, so a world position first goes through the
    // parent's inverse. A root's local and world positions are the same.
    if (GameObject* parent = owner_->parent()) setLocalPosition(parent->transform_.inverseTransformPoint(p));
    else setLocalPosition(p);
}

Vec3 Transform::eulerAngles() const {
    if (!worldKept_) keepWorld();
    return worldRot_;
}

void Transform::setEulerAngles(Vec3 r) {
    Vec3 parentRot{0, 0, 0};
    if (GameObject* p = owner_->parent()) parentRot = p->transform_.eulerAngles();
    // World angles are sums along the chain: for a world angle of 90 under a parent at 30, the
    // local angle becomes 60.
    setLocalEulerAngles(r - parentRot);
}

Vec3 Transform::lossyScale() const {
    if (!worldKept_) keepWorld();
    return worldScale_;
}

GameObject* Transform::parent() const { return owner_->parent(); }
// Counts live children only, matching the indexes that child() takes.
int Transform::childCount() const {
    int n = 0;
    for (auto& c : owner_->children_) n += c.get() ? 1 : 0;
    return n;
}
GameObject* Transform::child(int i) const {
    for (auto& c : owner_->children_)
        if (GameObject* o = c.get()) {
            // i counts down over live children only, so dead handles in the list do not shift the
            // indexes. An index past the end gives null.
            if (i == 0) return o;
            --i;
        }
    return nullptr;
}
// Walks a path such as "Body/Arm" one level at a time, taking the first live direct child with
// each name. A missing step ends the search with null.
GameObject* Transform::find(std::string_view path) const {
    GameObject* cur = owner_;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        GameObject* next = nullptr;
        for (auto& c : cur->children_)
            if (GameObject* o = c.get())
                if (o->name() == part) {
                    next = o;
                    break;
                }
        if (!next) return nullptr;
        cur = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    // An empty path never leaves the owner, and that counts as not found.
    return cur == owner_ ? nullptr : cur;
}

// ---------------------------------------------------------------- objects

GameObject* GameObject::parent() const { return parent_.get(); }

bool GameObject::refreshActiveInHierarchy() const {
    // A live parent's own answer is kept too, so a stale tree is walked once.
    bool active = activeSelf_ && alive_;
    if (active)
        if (const GameObject* p = parent()) active = p->activeInHierarchy();
    activeCached_ = active;
    // Records the hierarchy epoch this answer belongs to, so that it can be recognised as stale
    // after the tree changes.
    activeEpoch_ = hierarchyEpoch_;
    return active;
}

// Only the root's flag counts; a child is as persistent as the tree it hangs in.
bool GameObject::isPersistent() const {
    const GameObject* o = this;
    while (o->parent()) o = o->parent();
    return o->persistentRoot_;
}

void GameObject::setActive(bool active) {
    if (activeSelf_ == active || !alive_) return;
    // The old effective state has to be read before the flag changes. Under an inactive parent
    // both readings are false, so switching the child on only stores its flag.
    bool was = activeInHierarchy();
    activeSelf_ = active;
    hierarchyChanged();
    bool now = activeInHierarchy();
    if (was != now && !template_) world().activationChanged(this, now);
}

bool GameObject::isChildOf(const GameObject* ancestor) const {
    for (const GameObject* o = parent(); o; o = o->parent())
        if (o == ancestor) return true;
    return false;
}

void GameObject::setParent(GameObject* newParent, bool worldPositionStays) {
    // Setting the same parent again is a silent no-op. Moving an object under itself or one of its
    // descendants is logged and refused, because the walks up to the root would never end.
    if (newParent == parent() || newParent == this || (newParent && newParent->isChildOf(this))) {
        if (newParent != parent()) logError("setParent would make a loop: " + name_);
        return;
    }
    World& w = world();
    // The world pose must be read while the old parent is still attached; after the detach it
    // would be worked out from a different chain.
    Vec3 pos = transform_.position();
    Vec3 rot = transform_.eulerAngles();
    Vec3 scale = transform_.lossyScale();
    bool was = activeInHierarchy();
    w.detach(this);
    if (newParent) {
        w.attach(this, newParent);
    } else {
        w.roots_.push_back(ref());
    }
    // Otherwise the local values stay as they are, and the object takes up the same pose relative
    // to its new parent.
    if (worldPositionStays) {
        transform_.setPosition(pos);
        transform_.setEulerAngles(rot);
        Vec3 ps = newParent ? newParent->transform_.lossyScale() : Vec3{1, 1, 1};
        // A world scale of 2 under a parent scaled by 4 needs a local scale of 0.5. Where the
        // parent's scale is practically zero, the world value is used undivided to avoid an
        // infinite one.
        auto div = [](float a, float b) { return std::fabs(b) < 1e-12f ? a : a / b; };
        transform_.setLocalScale({div(scale.x, ps.x), div(scale.y, ps.y), div(scale.z, ps.z)});
    }
    // Told last, so that whatever reacts to the change finds the new parent and the final pose in
    // place.
    bool now = activeInHierarchy();
    if (was != now && !template_) w.activationChanged(this, now);
}

int GameObject::siblingIndex() const {
    const std::vector<ObjectRef>* list = nullptr;
    std::vector<ObjectRef> roots;
    if (GameObject* p = parent()) list = &p->children_;
    else {
        roots = world().roots_;
        list = &roots;
    }
    // Only live siblings ahead of this object are counted, so the result can be smaller than its
    // place in the raw list.
    int i = 0;
    for (auto& r : *list) {
        if (r == ref()) return i;
        if (r.get()) ++i;
    }
    return -1;
}

void GameObject::setSiblingIndex(int index) {
    std::vector<ObjectRef>& list = parent() ? parent()->children_ : world().roots_;
    // The object itself is taken out along with dead handles, so index means a position among the
    // other siblings. Moving A to 1 in A, B, C gives B, A, C.
    list.erase(std::remove_if(list.begin(), list.end(), [&](const ObjectRef& r) { return r == ref() || !r.get(); }),
               list.end());
    // Clamping lets a negative index mean first and a huge one mean last, which setAsLastSibling
    // uses.
    index = std::clamp(index, 0, int(list.size()));
    list.insert(list.begin() + index, ref());
}

void GameObject::setAsLastSibling() { setSiblingIndex(1 << 30); }

// Matches the registered type name exactly and returns the first such component, or null.
Component* GameObject::getComponent(std::string_view typeName) const {
    for (auto& r : components_)
        if (Component* c = r.get())
            if (c->typeName() == typeName) return c;
    return nullptr;
}

Component* GameObject::addComponent(std::string_view typeName) {
    const TypeInfo* t = registry().find(typeName);
    if (!t) {
        logError("unknown component type: " + std::string(typeName));
        return nullptr;
    }
    return world().addComponent(this, *t);
}

std::vector<Component*> GameObject::components() const {
    std::vector<Component*> out;
    for (auto& r : components_)
        if (Component* c = r.get()) out.push_back(c);
    return out;
}

bool GameObject::sendMessage(std::string_view method, const Value& arg) {
    // The components as they are now (a receiver may add or remove some);
    // animators send several messages a frame, so a few are kept on the stack.
    constexpr size_t kFew = 8;
    Component* few[kFew];
    std::vector<Component*> many;
    Component** list = few;
    size_t n = 0;
    // Tests the number of handles, dead ones included, so the stack array can never overflow.
    if (components_.size() > kFew) {
        many = components();
        list = many.data();
        n = many.size();
    } else {
        for (const auto& r : components_)
            if (Component* c = r.get()) few[n++] = c;
    }
    bool any = false;
    // Liveness is asked right before each call, because an earlier receiver may have destroyed a
    // later one.
    for (size_t i = 0; i < n; ++i)
        if (list[i]->isAlive() && callMethod(*list[i], method, arg)) any = true;
    return any;
}

// Does the work of sendMessage but remembers which components answer to the method, so repeated
// sends skip the lookup by name. The list is rebuilt when the object, its set of components or the
// type registry has changed.
bool KeptMessage::send(GameObject& obj, const Value& arg) {
    // A nested send could rebuild receivers_ while the outer loop is still walking it.
    if (sending_) return obj.sendMessage(method_, arg);  // sent again by a receiver: no list to lean on
    if (!(object_ == &obj) || componentsStamp_ != obj.componentsStamp() || registryStamp_ != detail::registryStamp) {
        receivers_.clear();
        for (const auto& r : obj.components_)
            if (Component* c = r.get()) {
                // A plain method takes precedence over a routine of the same name; a null method
                // marks a receiver whose routine is to be started. Components with neither are
                // left out.
                if (const MethodInfo* m = c->type().method(method_)) receivers_.push_back({r, m});
                else if (c->type().routine(method_)) receivers_.push_back({r, nullptr});
            }
        object_ = obj.ref();
        componentsStamp_ = obj.componentsStamp();
        registryStamp_ = detail::registryStamp;
    }
    // As sendMessage: the receivers as they are now, each while it lives.
    sending_ = true;
    bool any = false;
    for (const Receiver& r : receivers_) {
        // The handle is resolved anew for each receiver, so one destroyed earlier in this send is
        // passed over.
        Component* c = r.component.get();
        if (c == nullptr || !c->isAlive()) continue;
        if (r.method != nullptr) r.method->call(*c, arg);
        else c->startRoutine(method_, arg);
        any = true;
    }
    sending_ = false;
    return any;
}

// ---------------------------------------------------------------- components

const std::string& Component::typeName() const { return type_->name; }

// The flag is stored in every case, but callbacks follow only for a live component on an active
// object that is not a template.
void Component::setEnabled(bool e) {
    if (enabled_ == e) return;
    enabled_ = e;
    if (!alive_ || owner_->isTemplate() || !owner_->activeInHierarchy()) return;
    if (e) {
        world().wake(this);
    } else if (enabledState_) {
        // Cleared before the callback, so code run from onDisable already finds the component
        // switched off. A component whose enabledState_ was not set gets no onDisable.
        enabledState_ = false;
        onDisable();
    }
}

RoutineId Component::startRoutine(Routine routine, std::string name) {
    return world().startRoutine(this, std::move(routine), std::move(name));
}

// Builds the registered routine for this component with the given argument. An unknown name is
// only logged, and the returned 0 means nothing was started.
RoutineId Component::startRoutine(std::string_view registeredName, const Value& arg) {
    const RoutineInfo* r = type_->routine(registeredName);
    if (!r) {
        logInfo("no routine " + std::string(registeredName) + " on " + type_->name);
        return 0;
    }
    return world().startRoutine(this, r->make(*this, arg), std::string(registeredName));
}

void Component::stopRoutine(RoutineId id) { world().stopRoutine(id); }
void Component::stopRoutine(std::string_view name) { world().stopRoutines(this, name); }
// The empty name stands for all of this component's routines, as it does for pending calls in
// cancelInvoke().
void Component::stopAllRoutines() { world().stopRoutines(this, {}); }
bool Component::isRoutineRunning(std::string_view name) const { return world().hasRoutine(this, name); }
// The interval of -1 marks a call that happens once; invokeRepeating passes a real interval
// through the same path.
void Component::invoke(std::string_view method, float delay) { world().invoke(this, method, delay, -1); }
void Component::invokeRepeating(std::string_view method, float delay, float interval) {
    world().invoke(this, method, delay, interval);
}
void Component::cancelInvoke(std::string_view method) { world().cancelInvoke(this, method); }
void Component::cancelInvoke() { world().cancelInvoke(this, {}); }
bool Component::isInvoking(std::string_view method) const { return world().isInvoking(this, method); }

}  // namespace platform
