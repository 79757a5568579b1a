/*
 * Checks that the dependency container builds objects from bound instances, walks them through
 * start, tick and disposal, and injects components of a scene. Services and components append
 * their life cycle calls to a shared bus, so one ordered list shows both what ran and in which
 * order. Bindings are compared by address, which proves that the bound object itself is handed
 * out; the test locals behind them are declared before the container that refers to them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/container.h"
#include "platform/log.h"
#include "platform/scene.h"

namespace soiree {
namespace {

struct Settings {
    int fps = 60;
};
struct Bus {
    std::vector<std::string> calls;
};

// A service filling all three roles, built from its dependencies.
class Service {
public:
    // The frame rate is copied here, while the bus is kept by reference and has to outlive the
    // service.
    Service(Bus& bus, const Settings& settings) : fps(settings.fps), _bus(bus) {}
    void Initialize() { _bus.calls.push_back("initialize"); }
    void Tick() { _bus.calls.push_back("tick"); }
    void Dispose() { _bus.calls.push_back("dispose"); }
    int fps;

private:
    Bus& _bus;
};

class Consumer : public Component {
public:
    // Receives one dependency by reference, one by pointer and the container itself. This has to
    // run before Awake, which dereferences the stored bus and finds it null otherwise.
    void Construct(Bus& bus, const Settings* settings, Container& container) {
        _bus = &bus;
        fps = settings->fps;
        self = &container;
        bus.calls.push_back("construct");
    }
    void Awake() override { _bus->calls.push_back("awake"); }
    Bus* _bus = nullptr;
    int fps = 0;
    Container* self = nullptr;
};

TEST(Container, ResolvesInstancesThroughParentsAndCreatesSinglesAtStart) {
    Settings settings{30};
    Bus bus;
    Container project;
    Container sceneContainer(&project);
    // A single may be bound before its dependencies: it is built when the container starts.
    sceneContainer.BindSingle<Service, Bus, Settings>();
    project.BindInstance(settings);
    sceneContainer.BindInstance(bus);
    // Resolving ahead of Initialize builds the service on the spot: the bus is found in the child
    // and the settings in its parent.
    Service& service = sceneContainer.Resolve<Service>();
    EXPECT_EQ(service.fps, 30);
    EXPECT_EQ(&sceneContainer.Resolve<Service>(), &service);
    EXPECT_EQ(sceneContainer.TryResolve<Bus>(), &bus);
    EXPECT_EQ(project.TryResolve<Bus>(), nullptr) << "a parent does not see its child's bindings";

    sceneContainer.Initialize();
    sceneContainer.Tick();
    sceneContainer.Dispose();
    // The repeated call must add no second dispose entry to the list compared below.
    sceneContainer.Dispose();
    EXPECT_EQ(bus.calls, (std::vector<std::string>{"initialize", "tick", "dispose"}));
}

TEST(Container, StartCreatesSinglesNobodyAskedFor) {
    Settings settings{12};
    Bus bus;
    Container container;
    container.BindInstance(settings);
    container.BindInstance(bus);
    container.BindSingle<Service, Bus, Settings>();
    EXPECT_TRUE(bus.calls.empty()) << "nothing is built at binding time";
    container.Initialize();
    EXPECT_EQ(bus.calls, (std::vector<std::string>{"initialize"}));
    EXPECT_EQ(container.Resolve<Service>().fps, 12);
}

TEST(Container, InjectsSceneComponentsBeforeTheyWakeAndClonesAtInstantiate) {
    Settings settings{45};
    Bus bus;
    Container container;
    container.BindInstance(settings);
    container.BindInstance(bus);
    Scene scene("Test");
    auto& placed = scene.CreateObject("Placed").AddComponent<Consumer>();
    ASSERT_EQ(scene.Load(&container), "");
    EXPECT_EQ(bus.calls, (std::vector<std::string>{"construct", "awake"}));
    EXPECT_EQ(placed.fps, 45);
    EXPECT_EQ(placed.self, &container) << "the container injects itself";

    // Emptied so that the list holds just the clone's calls, which must come in the same order as
    // for the placed component.
    bus.calls.clear();
    Template prefab{"Clone", [](GameObject& root) { root.AddComponent<Consumer>(); }};
    GameObject& clone = container.Instantiate(scene, prefab, Vector3(0), math::Identity());
    EXPECT_EQ(bus.calls, (std::vector<std::string>{"construct", "awake"}));
    EXPECT_EQ(clone.GetComponent<Consumer>()->fps, 45);
}

TEST(Container, MissingBindingIsALoadErrorNamingComponentObjectAndType) {
    Container container;
    Scene scene("Test");
    scene.CreateObject("Placed").AddComponent<Consumer>();
    LogCapture capture;
    const std::string error = scene.Load(&container);
    EXPECT_NE(error.find("Consumer"), std::string::npos) << error;
    EXPECT_NE(error.find("\"Placed\""), std::string::npos) << error;
    EXPECT_NE(error.find("Bus"), std::string::npos) << error;
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "no binding"));
}

}  // namespace
}  // namespace soiree
