// The window's audio player on SDL's dummy driver, fed by the shipped main scene: what the player's
// "Sound" and "Music" switches do to what is heard, how sounds share the mixer's channels, and that
// every sound the scene asks for is one the window synthesises.
#include "backends/sdl/sdl_audio.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/shared/headless_systems.h"
#include "backends/sdl/clip_synth.h"
#include "content/game_content.h"
#include "content/game_session.h"
#include "platform/memory_store.h"
#include "presentation/settings_script.h"

namespace soiree {
namespace {

// Each test boots the main scene into a game session, runs frames, and compares the volume the
// player reports for a source with an expected value. The fixture owns the player, the settings
// store and the session, while the synthesised clips are shared by the whole suite. Sounds go from
// a source's Play through a scene frame to the player's Step, so a volume is read only after a
// Step has followed the Play.
constexpr int kFull = sdl::kMaxVolume;

class SdlAudioTest : public ::testing::Test {
protected:
    // Synthesised once for the suite, and freed only after each test's TearDown has dropped the
    // player built from them.
    static void SetUpTestSuite() { clips = new std::vector<std::vector<int16_t>>(sdl::SynthesizeAllClips()); }
    static void TearDownTestSuite() {
        delete clips;
        clips = nullptr;
    }

    void SetUp() override {
        // Must precede the init below, because SDL picks its audio driver there; the final 1
        // overrides a driver already set in the environment.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
        audio = std::make_unique<sdl::SdlAudio>(*clips);
        ASSERT_TRUE(audio->IsOpen());
    }
    void TearDown() override {
        // The player goes before SDL's audio subsystem shuts down, so it never outlives the
        // subsystem it was opened on.
        audio.reset();
        session.reset();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    // Boots the main scene as the window does, with the queue of sounds installed before anything
    // wakes, and runs its first frame.
    void Boot() {
        GameContentLoadResult loaded = LoadGameContent(SOIREE_CONTENT_DIR);
        ASSERT_TRUE(loaded.Ok()) << loaded.error;
        content = std::move(*loaded.content);
        std::string error;
        const auto install = [](Scene& scene, const GameContent& gameContent) {
            InstallHeadlessSystems(scene, gameContent);
            scene.AddSystem<AudioPlayback>();
        };
        // The session gets a pointer to the fixture's store, so switches written before Boot are
        // in force from the first frame.
        session = GameSession::Boot(content, {.store = &store}, install, error);
        ASSERT_TRUE(session) << error;
        Frame();
    }
    void Frame() {
        session->RunFrame(1.0f / 60.0f);
        // Stepping after the scene's frame lets a sound started before or during that frame reach
        // the mixer within the same call.
        audio->Step(session->scene());
    }
    AudioSource& Source(const char* path) {
        GameObject* object = session->scene().FindByPath(path);
        EXPECT_NE(object, nullptr) << path;
        return *object->GetComponent<AudioSource>();
    }
    SettingsScript& settings() {
        return *session->scene().FindByPath("UI/SettingsScript")->GetComponent<SettingsScript>();
    }
    // Plays a sound effect, as the game would, and returns how loud it is heard.
    int EffectHeardAt() {
        AudioSource& hint = Source("Tutorial/HintSound");  // the longest effect: still playing a frame later
        hint.Play();
        Frame();
        return audio->HeardVolume(hint);
    }

    static std::vector<std::vector<int16_t>>* clips;
    std::unique_ptr<sdl::SdlAudio> audio;
    MemoryStore store;
    GameContent content;
    std::unique_ptr<GameSession> session;
};

std::vector<std::vector<int16_t>>* SdlAudioTest::clips = nullptr;

TEST_F(SdlAudioTest, SwitchesStoredOffSilenceTheirSoundsFromTheFirstFrame) {
    struct Case {
        int sound, music;
    };
    // All four combinations, so a switch that silenced the other kind of sound would fail at {0,
    // 1} or {1, 0}.
    for (const Case& stored : {Case{1, 1}, Case{0, 1}, Case{1, 0}, Case{0, 0}}) {
        SCOPED_TRACE("Sound=" + std::to_string(stored.sound) + " Music=" + std::to_string(stored.music));
        store.SetInt("Sound", stored.sound);
        store.SetInt("Music", stored.music);
        Boot();
        // A silenced source is expected at 0, not -1: it still plays, only at no volume.
        EXPECT_EQ(audio->HeardVolume(Source("Music")), stored.music == 1 ? kFull : 0)
            << "the music, as it starts";
        EXPECT_EQ(EffectHeardAt(), stored.sound == 1 ? kFull : 0);
        EXPECT_EQ(audio->HeardVolume(Source("Music")), stored.music == 1 ? kFull : 0);
        // Assignment alone would build the new player before destroying the old one, hence the
        // separate reset.
        audio.reset();  // the device is open once at a time
        audio = std::make_unique<sdl::SdlAudio>(*clips);
        // Ends the session before the next Boot replaces the content it was booted from.
        session.reset();
    }
}

// Nothing is stored here, so the full volumes expected first also rely on both switches being on
// by default.
TEST_F(SdlAudioTest, SwitchingOffMutesWhatIsPlayingAndOnlyItsOwnKind) {
    Boot();
    AudioSource& music = Source("Music");
    AudioSource& hint = Source("Tutorial/HintSound");
    hint.Play();
    Frame();
    // Without this check, the 0 expected after switching off could come from an effect that was
    // never heard.
    ASSERT_EQ(audio->HeardVolume(hint), kFull);

    settings().SoundOff();
    Frame();
    EXPECT_EQ(audio->HeardVolume(hint), 0) << "an effect already playing goes quiet";
    EXPECT_EQ(audio->HeardVolume(music), kFull);

    settings().MusicOff();
    Frame();
    EXPECT_EQ(audio->HeardVolume(music), 0);
    settings().SoundOn();
    EXPECT_EQ(EffectHeardAt(), kFull);
    EXPECT_EQ(audio->HeardVolume(music), 0) << "sound on leaves the music off";

    settings().MusicOn();
    Frame();
    EXPECT_EQ(audio->HeardVolume(music), kFull) << "the loop plays on, heard again";
}

TEST_F(SdlAudioTest, WithEveryChannelBusyTheOldestEffectGivesWayAndTheMusicPlaysOn) {
    Boot();
    std::vector<AudioSource*> fanfares;
    // With the music holding one of N channels, at most N - 1 of these N + 8 fanfares fit, so at
    // least nine must give way.
    for (int i = 0; i < sdl::kMixerChannels + 8; ++i) {
        AudioSource& source = session->scene().CreateObject("Fanfare").AddComponent<AudioSource>();
        source.clip = "build_done";
        source.Play();
        fanfares.push_back(&source);
    }
    // Steps the player alone, so all the fanfares reach the mixer together with no game frame in
    // between.
    audio->Step(session->scene());
    EXPECT_EQ(audio->PlayingCount(), sdl::kMixerChannels);
    EXPECT_EQ(audio->HeardVolume(Source("Music")), kFull);
    // -1 marks a source that holds no channel, unlike the 0 of a muted one.
    EXPECT_EQ(audio->HeardVolume(*fanfares.front()), -1);
    EXPECT_EQ(audio->HeardVolume(*fanfares.back()), kFull);
}

TEST_F(SdlAudioTest, EverySoundTheSceneAsksForIsSynthesisedAndEveryClipIsUsed) {
    Boot();
    std::set<std::string> asked;
    for (AudioSource* source : session->scene().FindObjectsOfType<AudioSource>(true)) {
        SCOPED_TRACE(source->gameObject().Path());
        EXPECT_NE(std::find(std::begin(sdl::kClipNames), std::end(sdl::kClipNames), source->clip),
                  std::end(sdl::kClipNames))
            << "no clip \"" << source->clip << "\"";
        asked.insert(source->clip);
    }
    // The reverse check: the set folds repeated requests into one entry, so a count of 1 means at
    // least one source uses the clip.
    for (std::string_view name : sdl::kClipNames)
        EXPECT_EQ(asked.count(std::string(name)), 1u) << name << " unused";
}

}  // namespace
}  // namespace soiree
