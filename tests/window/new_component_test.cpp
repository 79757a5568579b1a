// A component type added in its own files (lantern.h, lantern.cpp) and named only by content is
// built from the content, injected, dumped and drawn.
#include <gtest/gtest.h>

#include "app/shared/headless_systems.h"
#include "backends/gl/draw_batch.h"
#include "backends/gl/scene_painter.h"
#include "content/game_content.h"
#include "content/game_session.h"
#include "content/object_dump.h"
#include "frame/signals.h"
#include "lantern.h"
#include "platform/memory_store.h"
#include "support/content_copy.h"

namespace soiree {
namespace {

TEST(NewComponent, NamedOnlyByContentItIsBuiltInjectedDumpedAndDrawn) {
    testing_support::ContentCopy content("lantern");
    content.Write("scene/lantern.json", R"({"objects": [{"path": "MainRoom/Lantern", "position": [0, 2.5, 6],
      "components": {"Lantern": {"glow": "#10E0F0FF", "hangsOver": "MainRoom/UpgradeSpot"},
                     "MeshRenderer": {"shape": "sphere", "size": [0.5, 0.5, 0.5]}}}]})");
    // The match takes in the comma after the entry, so scene/places.json must have another entry
    // behind it, or the assertion ends the test here.
    ASSERT_TRUE(content.Replace("main_scene.json", "\"scene/places.json\",",
                                "\"scene/places.json\", \"scene/lantern.json\","));
    GameContentLoadResult loaded = LoadGameContent(content.folder());
    ASSERT_TRUE(loaded.Ok()) << loaded.error;
    MemoryStore store;
    std::string error;
    // The session gets the store by pointer; declared earlier, the store is destroyed after it.
    auto session = GameSession::Boot(*loaded.content, {.store = &store}, InstallHeadlessSystems, error);
    ASSERT_TRUE(session) << error;
    session->RunFrame(1.0f / 60.0f);

    GameObject& object = *session->scene().FindByPath("MainRoom/Lantern");
    const Lantern& lantern = *object.GetComponent<Lantern>();
    // The handler takes no amount, so one signal of 5 raises the count from 0 to 1, not to 5.
    session->signalBus().Fire(EarnMoneySignal{5});
    EXPECT_EQ(lantern.earningsHeard(), 1) << "injected with the scene's bus";

    // Dumped after the signal, since the counter has to read 1 here too.
    const nlohmann::json dump = DumpObject(object)["components"]["Lantern"];
    EXPECT_EQ(dump["glow"], "#10E0F0FF");
    EXPECT_EQ(dump["hangsOver"], "MainRoom/UpgradeSpot");
    EXPECT_EQ(dump["earningsHeard"], 1);

    gl::DrawBatch batch;
    gl::PaintScene(session->scene(), batch, math::kRight, math::kUp);
    int glowing = 0;
    // Going through every list keeps the check independent of which one the sphere lands in.
    for (int list = 0; list < gl::kInstanceListCount; ++list) {
        for (const gl::Instance& instance : batch.instances(static_cast<gl::InstanceList>(list))) {
            // #10E0F0FF gives the bytes 0x10, 0xE0 and 0xF0; alpha is left out of the match. The
            // content sets no colour on the MeshRenderer, so a match relies on Awake having copied
            // glow into it.
            if (instance.color[0] == 0x10 && instance.color[1] == 0xE0 && instance.color[2] == 0xF0)
                ++glowing;
        }
    }
    EXPECT_GT(glowing, 0) << "the lantern's mesh is drawn in its glow";
}

}  // namespace
}  // namespace soiree
