#pragma once
// A World without an engine, a throw-away art folder and helpers that build
// small scenes in code, for the camera, sprite, UI and collider tests.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/core/world.hpp"
#include "platform/input/input.hpp"
#include "platform/render/screen.hpp"
#include "platform/render/sprite.hpp"
#include "platform/services/log.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/register_render_ui.hpp"
#include "platform/ui/ui_system.hpp"

namespace testsupport {

class SceneTest : public ::testing::Test {
protected:
    static constexpr int kW = 1080, kH = 1920;

    void SetUp() override {
        platform::setLogToStderr(false);
        platform::registerRenderUiComponents();
        platform::World::setCurrent(&w);
        platform::setScreenSizeForTests(kW, kH);
        platform::SortingLayers::set({"Default"});
        static int counter = 0;
        assets = std::filesystem::temp_directory_path() /
                 ("tussle-scene-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        std::filesystem::remove_all(assets);
        std::filesystem::create_directories(assets / "art");
        w.setAssetsDir(assets);
    }
    void TearDown() override {
        w.clear();
        std::filesystem::remove_all(assets);
        platform::setLogToStderr(true);
    }

    // An SVG of the given pixel size under art/<name>.svg.
    void art(const std::string& name, int width, int height) {
        auto file = assets / "art" / (name + ".svg");
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << width << "\" height=\"" << height
                            << "\"></svg>";
    }

    platform::GameObject* obj(const std::string& name, platform::GameObject* parent = nullptr) {
        return w.createObject(name, parent);
    }

    platform::Canvas* canvas(const std::string& name = "Canvas", int sortingOrder = 0) {
        auto* c = obj(name)->addComponent<platform::Canvas>();
        c->sortingOrder = sortingOrder;
        return c;
    }

    // A UI object with a UIRect.
    platform::GameObject* rect(platform::GameObject* parent, const std::string& name, platform::Vec2 anchorMin,
                               platform::Vec2 anchorMax, platform::Vec2 pivot, platform::Vec2 sizeDelta,
                               platform::Vec2 pos = {}) {
        auto* o = obj(name, parent);
        auto* r = o->addComponent<platform::UIRect>();
        r->anchorMin = anchorMin;
        r->anchorMax = anchorMax;
        r->pivot = pivot;
        r->sizeDelta = sizeDelta;
        o->transform().setLocalPosition({pos.x, pos.y, 0});
        return o;
    }
    // A centred box of the given size at a canvas position.
    platform::GameObject* box(platform::GameObject* parent, const std::string& name, platform::Vec2 size,
                              platform::Vec2 pos = {}) {
        return rect(parent, name, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, size, pos);
    }

    // Raw input through the input and the UI dispatcher: one frame, and the
    // frames after it that the events waiting from it take (a press and its
    // release in one frame reach the UI over two).
    void frame(const platform::RawInput& raw) {
        input.beginFrame(raw, kW, kH);
        platform::dispatchUiEvents(w, input);
        for (int i = 0; i < 8 && input.hasPendingPointerEvents(); ++i) {
            input.beginFrame({}, kW, kH);
            platform::dispatchUiEvents(w, input);
        }
    }

    platform::World w;
    platform::Input input;
    std::filesystem::path assets;
};

}  // namespace testsupport
