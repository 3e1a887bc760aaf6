#pragma once
// Scenes and templates as data.
//
// A scene file (assets/scenes/<Name>.json):
//   { "objects": [ <object>, ... ] }
// A template file (assets/resources/<path>.json) is one <object>.
// An <object>:
//   { "name": "Board", "id": "board", "active": true, "layer": 0, "tag": "",
//     "position": [x, y, z], "rotation": [x, y, z], "scale": [x, y, z],
//     "persistent": true,                       // scene roots only: survives scene loads
//     "components": [ { "type": "SpriteRenderer", "enabled": true, "<field>": <value>, ... } ],
//     "children": [ <object>, ... ] }
// or an instance of another template, with its root's placement and fields overridden:
//   { "template": "Prefabs/Item", "name": "...", "position": [...],
//     "override": { "<ComponentType>": { "<field>": <value> } } }
// References to other objects of the same file are written "#<id>" ("#self" is
// the object itself); bound calls are { "target": "#id", "method": "Close", "arg": 1 }.
#include <string>

namespace platform {

class World;
class GameObject;

// Builds the objects of a scene into the world (awake and onEnable run at the end).
bool buildSceneFromText(World& w, const std::string& text, const std::string& sceneName);
// Builds a template (not registered; the caller names it).
GameObject* buildTemplateFromText(World& w, const std::string& text, const std::string& path);

}  // namespace platform
