#pragma once
// Small components that sit on objects of the board and of a few screens:
// the cage and waffle records of a cell, the drop animation of a cage, the
// flying rotor and the special it carries, an endless shake, a clean-up
// marker for rebuilt lists, an episode label and the texture replacement of
// small screens. Scene and template data attach them to their objects.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "board/pieces/item_types.hpp"
#include "platform/core/field_io.hpp"
#include "platform/core/object.hpp"

namespace tussle {

class Node;

// The cage over a cell's piece: a level cage has `type` LOCK_1; a cage grown
// by the bad friend has `Badtype` BADLOCK_1 or BADLOCK_2.
class Cage : public platform::Component {
public:
    LOCK_TYPE type = LOCK_TYPE::NONE;
    BADLOCK_TYPE Badtype = BADLOCK_TYPE::NONE;
    platform::ComponentRef<Node> node;
};

// The waffle under a cell's piece; `type` is the number of layers left.
class Waffle : public platform::Component {
public:
    WAFFLE_TYPE type = WAFFLE_TYPE::NONE;
    platform::ComponentRef<Node> node;
};

// A cage falling onto its cell: plays "DropCage" whenever it is enabled; its
// animation events call the two sounds.
class CageDropAnimation : public platform::Component {
public:
    void onEnable() override;
    void DropSound();
    void SwoshSound();
};

// The flying object of a rotor flight: its take-off sound and looping flight
// sound (while sound is on), its animation, and a landing sound as it goes.
class RotorFly : public platform::Component {
public:
    void start() override;
    void update() override;
    void onDisable() override;
};

// The special piece a flying rotor carries, swinging under it.
class RotorMovingItem : public platform::Component {
public:
    void start() override;
    void Sallan();
};

// An object that shakes for as long as it exists.
class ShaketweenEffect : public platform::Component {
public:
    void start() override;
};

// An entry of a list the friend screens rebuild: it removes its own object
// while the roster raises its clear-list flag.
class DestroyObje : public platform::Component {
public:
    void update() override;
};

// An episode label: its number is its object's place among its siblings.
class Number : public platform::Component {
public:
    int number = 0;
    platform::ObjectRef NumberText;  // the object of the text label
    void start() override;
};

// One entry of the texture replacement list: the art `TextureRef` shows the
// image found at `TextAssetPath` (under "360p/" on small screens).
struct MyTexture {
    std::string TextAssetPath;
    std::string TextureRef;
};
bool readField(const nlohmann::json& j, MyTexture& out, const platform::LoadContext& ctx);

// Swaps in low-resolution images on screens at most 699 pixels high, one
// image per frame. A listed image that is missing or is not an image is
// skipped with one log line; the texture keeps the art it had.
class ResourceManager : public platform::Component {
public:
    static constexpr int kSmallScreenMaxHeight = 699;

    std::vector<MyTexture> ReplacementTextures;

    void awake() override;
    platform::Routine ReplaceTextures();
};

void registerCompanions();

}  // namespace tussle
