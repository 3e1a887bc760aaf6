// What the engine itself costs per frame: 200 live objects, each with an
// update and a routine that waits a frame at a time.
#include <benchmark/benchmark.h>

#include <filesystem>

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

void BM_FrameWith200Objects(benchmark::State& state) {
    setLogToStderr(false);
    registerEngineComponents();
    EngineOptions o;
    o.headless = true;
    o.assetsDir = std::filesystem::temp_directory_path();
    Engine engine(o);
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

}  // namespace

BENCHMARK_MAIN();
