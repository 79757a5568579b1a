// Instance ids key saved state, so they are pinned: the hash of the object's scene path, the same
// in every run and build, untouched by objects authored before it.
#include <gtest/gtest.h>

#include <map>

#include "content/game_content.h"
#include "content/main_scene.h"
#include "platform/authoring.h"
#include "platform/text_hash.h"
#include "support/main_scene_fixture.h"

namespace soiree {
namespace {

class InstanceIds : public testing_support::MainSceneFixture {};

// Walks the tree depth first, parent before children. The map is keyed by path, so two objects
// with one path would share an entry and the later id would win.
void CollectIds(GameObject& object, std::map<std::string, int32_t>& ids) {
    ids[object.Path()] = object.GetInstanceID();
    for (Transform* child : object.transform().children()) CollectIds(child->gameObject(), ids);
}

std::map<std::string, int32_t> IdsOf(Scene& scene) {
    std::map<std::string, int32_t> ids;
    for (GameObject* root : scene.Roots()) CollectIds(*root, ids);
    return ids;
}

TEST_F(InstanceIds, EveryAuthoredIdIsTheHashOfItsPath) {
    // Before the first frame, when no guest or money item has been cloned yet: clones get fresh ids.
    session->Quit();
    // The old session is released first because an assignment alone would boot the new one while
    // the old one still existed.
    session.reset();
    std::string error;
    session = GameSession::Boot(content, {.store = &store, .seed = kSeed}, InstallHeadlessSystems, error);
    ASSERT_TRUE(session) << error;
    const std::map<std::string, int32_t> ids = IdsOf(scene());
    // Without a minimum count, an empty map would let the loop below pass with nothing checked.
    ASSERT_GT(ids.size(), 200u);
    for (const auto& [path, id] : ids) EXPECT_EQ(id, TextHash(path)) << path;
}

TEST_F(InstanceIds, ObjectsWithSavedStateKeepTheirShippedIds) {
    // Stored progress of bars, placements, build sites, staff and the tutorial is keyed on these.
    const std::pair<const char*, int32_t> golden[] = {
        {"MainRoom/Bar1", -1693586488},      {"MainRoom/Bar2", -1643253631},
        {"RoomB/Bar3", 812951819},           {"RoomC/Bar4", -1694091065},
        {"MainRoom/Sofa1", 346520598},       {"MainRoom/Sofa2", 329742979},
        {"MainRoom/Sofa3", 312965360},       {"MainRoom/Sofa4", 430408693},
        {"RoomB/BeerPong1", -506983476},     {"RoomB/BeerPong2", -456650619},
        {"RoomB/BeerPong3", -473428238},     {"RoomC/Grill1", 28214603},
        {"RoomC/Pool1", -1949027191},        {"RoomC/Pool2", -1999360048},
        {"MainRoom/CapStation", 1784827840}, {"MainRoom/Sofa1/Site", 514081808},
        {"RoomC/Pool2/Site", 1451050630},    {"Staff/Waiter1", 2037501215},
        {"Staff/Waiter2", 2054278834},       {"Staff/Waiter3", 2071056453},
        {"Staff/Doorman", 621413386},        {"Staff/CapAttendant", -1264086401},
        {"Staff/Cleaner1", -766618041},      {"Staff/Cleaner2", -749840422},
        {"Tutorial", -2044040881},
    };
    for (const auto& [path, id] : golden) {
        const GameObject* object = scene().FindByPath(path);
        ASSERT_NE(object, nullptr) << path;
        EXPECT_EQ(object->GetInstanceID(), id) << path;
        // The key is the id in decimal with its sign, so MainRoom/Bar1 has the key "-1693586488".
        EXPECT_EQ(object->InstanceKey(), std::to_string(id)) << path;
    }
}

// Builds two small scenes from text. The second authors the first one's objects again, with Lamp
// and Room/Chair placed ahead of them, so ids handed out in authoring order would shift and fail
// the comparison.
TEST(InstanceIdsAuthoring, AnEarlierSiblingChangesNoOtherId) {
    auto part = [](const char* objects) {
        return AuthoredFile{"part.json", std::make_shared<nlohmann::json>(nlohmann::json::parse(objects))};
    };
    const AuthoredAssets assets;
    Scene before("Before");
    ASSERT_EQ(
        BuildAuthoredObjects(
            before, {part(R"({"objects": [{"path": "Room/Sofa"}, {"path": "Room/Bar/Site"}]})")}, assets),
        "");
    // An empty string means success, for building as well as for loading.
    ASSERT_EQ(before.Load(nullptr), "");
    Scene after("After");
    ASSERT_EQ(BuildAuthoredObjects(after, {part(R"({"objects": [{"path": "Lamp"}, {"path": "Room/Chair"},
                                               {"path": "Room/Sofa"}, {"path": "Room/Bar/Site"}]})")},
                                   assets),
              "");
    ASSERT_EQ(after.Load(nullptr), "");
    const std::map<std::string, int32_t> first = IdsOf(before);
    const std::map<std::string, int32_t> second = IdsOf(after);
    for (const auto& [path, id] : first) EXPECT_EQ(second.at(path), id) << path;
    // Lamp and Room/Chair are the only new paths, as Room is in both scenes, so the map grows by
    // exactly two.
    EXPECT_EQ(second.size(), first.size() + 2);
}

}  // namespace
}  // namespace soiree
