#pragma once
// The components of one type that are switched on (enabled, on an object
// active in the hierarchy), per world, in creation order: what a frame's draw
// list is built from, without looking at every component of the world.
//
// A type joins by calling join() from its onEnable and leave() from its
// onDisable (the world calls onDisable before it frees an enabled component,
// also when the whole world is cleared). The slot it keeps remembers the list
// it is on; a copy of the component (a template's instance) starts on none.
#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/core/world.hpp"

namespace platform {

// Which list a component is on; copies start on none.
class LiveSlot {
public:
    LiveSlot() = default;
    LiveSlot(const LiveSlot&) {}
    LiveSlot& operator=(const LiveSlot&) { return *this; }

private:
    template <class T>
    friend class LiveList;
    void* list_ = nullptr;
};

template <class T>
class LiveList {
public:
    // Puts `c` on the current world's list (in creation order).
    static void join(T& c, LiveSlot& slot) {
        leave(c, slot);
        const World* w = World::current();
        if (!w) return;
        auto& lists = all();
        std::vector<Entry>& list = lists[w];
        const uint64_t serial = c.creationSerial();
        auto at =
            std::upper_bound(list.begin(), list.end(), serial, [](uint64_t s, const Entry& e) { return s < e.serial; });
        list.insert(at, Entry{serial, &c});
        slot.list_ = &list;
    }

    // Takes `c` off the list it is on, if any.
    static void leave(T& c, LiveSlot& slot) {
        if (!slot.list_) return;
        auto* list = static_cast<std::vector<Entry>*>(slot.list_);
        slot.list_ = nullptr;
        const uint64_t serial = c.creationSerial();
        auto at = std::lower_bound(list->begin(), list->end(), serial,
                                   [](const Entry& e, uint64_t s) { return e.serial < s; });
        if (at != list->end() && at->component == &c) list->erase(at);
        else std::erase_if(*list, [&](const Entry& e) { return e.component == &c; });
    }

    // The switched-on components of `w` still alive, in creation order
    // (one destroyed this frame stays on its list until it is freed).
    static std::vector<T*> of(const World& w) {
        std::vector<T*> out;
        auto& lists = all();
        const auto it = lists.find(&w);
        if (it == lists.end()) return out;
        out.reserve(it->second.size());
        for (const Entry& e : it->second)
            if (e.component->isAlive()) out.push_back(e.component);
        return out;
    }

private:
    struct Entry {
        uint64_t serial;
        T* component;
    };
    // Node-based: a list stays where it is while others are added.
    static std::unordered_map<const World*, std::vector<Entry>>& all() {
        static std::unordered_map<const World*, std::vector<Entry>> lists;
        return lists;
    }
};

}  // namespace platform
