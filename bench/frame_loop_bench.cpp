// What the engine itself costs per frame: 200 live objects, each with an
// update and a routine that waits a frame at a time.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/app/engine.hpp"
#include "platform/core/registry.hpp"
#include "platform/services/log.hpp"

using namespace platform;

namespace {

class Spinner : public Component {
public:
    float angle = 0;
    int ticks = 0;
    void start() override { startRoutine(tick(), "tick"); }
    void update() override {
        angle += 90.f * world().deltaTime();
        transform().setLocalEulerAngles({0, 0, angle});
    }
    Routine tick() {
        for (;;) {
            co_await nextFrame();
            ++ticks;
        }
    }
};

// A headless engine over no assets, with the log kept off the terminal.
EngineOptions quietHeadless() {
    setLogToStderr(false);
    registerEngineComponents();
    EngineOptions o;
    o.headless = true;
    o.assetsDir = std::filesystem::temp_directory_path();
    return o;
}

void BM_FrameWith200Objects(benchmark::State& state) {
    Engine engine(quietHeadless());
    for (int i = 0; i < 200; ++i) {
        auto* obj = engine.world().createObject("spinner" + std::to_string(i));
        obj->transform().setLocalPosition({float(i % 10), float(i / 10), 0});
        obj->addComponent<Spinner>();
    }
    engine.runFrame();
    for (auto _ : state) engine.runFrame();
    state.SetItemsProcessed(state.iterations() * 200);
}
BENCHMARK(BM_FrameWith200Objects);

// A frame of a world like the play scene's: 2,000 objects with an update of
// their own, of which only 150 are switched on (the rest wait in a pool).
void BM_FrameWithMostUpdatersPooled(benchmark::State& state) {
    Engine engine(quietHeadless());
    std::vector<GameObject*> objs;
    for (int i = 0; i < 2000; ++i) {
        auto* obj = engine.world().createObject("pooled" + std::to_string(i));
        obj->addComponent<Spinner>();
        objs.push_back(obj);
    }
    engine.runFrame();  // every one has started
    for (int i = 0; i < 2000; ++i)
        if (i % 13 != 0) objs[size_t(i)]->setActive(false);
    engine.runFrame();
    for (auto _ : state) engine.runFrame();
    state.SetItemsProcessed(state.iterations() * 2000);
}
BENCHMARK(BM_FrameWithMostUpdatersPooled);

// World positions of the objects of a board-like tree (a root, a board,
// 80 pieces each with three children under them), asked twice a frame each
// while a tenth of the pieces move.
void BM_WorldPositionsOfABoard(benchmark::State& state) {
    Engine engine(quietHeadless());
    World& w = engine.world();
    GameObject* root = w.createObject("root");
    root->transform().setLocalScale({0.8f, 0.8f, 1});
    GameObject* board = w.createObject("board", root);
    board->transform().setLocalPosition({-3, 4, 0});
    std::vector<GameObject*> pieces, parts;
    for (int i = 0; i < 80; ++i) {
        GameObject* p = w.createObject("piece", board);
        p->transform().setLocalPosition({float(i % 9), -float(i / 9), 0});
        pieces.push_back(p);
        for (int k = 0; k < 3; ++k) {
            GameObject* part = w.createObject("part", p);
            part->transform().setLocalEulerAngles({0, 0, 10.f * float(k)});
            parts.push_back(part);
        }
    }
    float sum = 0;
    int frame = 0;
    for (auto _ : state) {
        ++frame;
        for (size_t i = size_t(frame % 10); i < pieces.size(); i += 10) {
            Vec3 at = pieces[i]->transform().localPosition();
            pieces[i]->transform().setLocalPosition({at.x, at.y - 0.01f, 0});
        }
        for (int twice = 0; twice < 2; ++twice)
            for (GameObject* part : parts) sum += part->transform().position().y;
    }
    benchmark::DoNotOptimize(sum);
    state.SetItemsProcessed(state.iterations() * int64_t(parts.size()) * 2);
}
BENCHMARK(BM_WorldPositionsOfABoard);

}  // namespace

BENCHMARK_MAIN();
