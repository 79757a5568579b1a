// The cost of loading authored objects: a part file of many objects read into a scene and loaded
// (sibling names checked, instance ids given). Loading should grow with the number of objects, not
// with its square: compare the items per second at 20,000 and at 100,000.
#include <benchmark/benchmark.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "content/scene_reader.h"

namespace soiree {
namespace {

// Rooms of this many items each: long sibling lists, as a crowded floor has.
constexpr int kItemsPerRoom = 10'000;

// One part file with `count` items, each a child of its room, with a mesh like the furniture's.
AuthoredFile PartWith(int count) {
    nlohmann::json objects = nlohmann::json::array();
    for (int index = 0; index < count; ++index) {
        const std::string room = "Room" + std::to_string(index / kItemsPerRoom);
        objects.push_back({{"path", room + "/Item" + std::to_string(index)},
                           {"position", {index % 100, 0, index / 100}},
                           {"components", {{"MeshRenderer", {{"shape", "box"}, {"size", {1, 1, 1}}}}}}});
    }
    return {"bench.json", std::make_shared<const nlohmann::json>(nlohmann::json{{"objects", objects}})};
}

void BM_LoadAuthoredObjects(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const std::vector<AuthoredFile> parts = {PartWith(count)};
    const AuthoredAssets assets;
    for (auto _ : state) {
        auto scene = std::make_unique<Scene>("Bench");
        const std::string error = BuildAuthoredObjects(*scene, parts, assets);
        if (!error.empty() || !scene->Load(nullptr).empty())
            state.SkipWithError("the objects did not load");
        benchmark::DoNotOptimize(scene->Roots().size());
        // Tearing the scene down is not loading; it is left out of the time.
        state.PauseTiming();
        scene.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_LoadAuthoredObjects)->Arg(20'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace soiree
