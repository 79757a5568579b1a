// The settings panel in the main scene: what a first run shows, what each stored "off" restores
// on the first frame, vibration gating every pulse, the panel freezing the game's time, and a
// hidden joystick that still steers.
#include "presentation/settings_script.h"

#include <functional>
#include <string>

#include "platform/haptics.h"
#include "player/joystick.h"
#include "support/main_scene_fixture.h"
#include "support/tutorial_done.h"

namespace soiree {
namespace {

constexpr const char* kScript = "UI/SettingsScript";
constexpr const char* kBase = "UI/Canvas/Joystick/Background";
constexpr const char* kHandle = "UI/Canvas/Joystick/Background/Handle";

// The members are public, and Find is made public again, because the check functions in the case
// table below reach them through a SettingsScriptTest reference; protected members could not be
// used that way from a test's derived class.
class SettingsScriptTest : public testing_support::MainSceneFixture {
public:
    using MainSceneFixture::Find;

    // Past the first-run tutorial, whose quit would wipe the store between boots.
    void SetUp() override {
        // Has to be stored before the base SetUp, which boots the scene on what the store holds.
        store.SetInt(testing_support::TutorialDoneKey(), 1);
        MainSceneFixture::SetUp();
    }
    // Boots on a store that already holds `values`, as a later run of the game would.
    void BootWith(std::initializer_list<std::pair<const char*, int32_t>> values) {
        // The values go in before the reboot because stored settings are applied on the first
        // frame; setting them afterwards would leave the running scene as it was.
        for (const auto& [key, value] : values) store.SetInt(key, value);
        Reboot();
    }
    SettingsScript& settings() { return Find<SettingsScript>(kScript); }
    // Asks for the object's own flag, not whether its parents are active, so a button inside the
    // closed settings panel still answers for itself.
    bool Shown(const char* path) { return scene().FindByPath(path)->activeSelf(); }
    int ClickPlays() { return Find<AudioSource>("UI/SettingsScript/Click").playCount(); }
    // The tests need both extremes: not AnyEffectMuted means all effects are audible, while
    // EveryEffectMuted means none is. With an empty SoundBox this gives false and EveryEffectMuted
    // gives true.
    bool AnyEffectMuted() {
        for (const Ref<AudioSource>& source : settings().SoundBox) {
            if (source->mute())
                return true;
        }
        return false;
    }
    bool EveryEffectMuted() {
        for (const Ref<AudioSource>& source : settings().SoundBox) {
            if (!source->mute())
                return false;
        }
        return true;
    }
};

TEST_F(SettingsScriptTest, AFirstRunLeavesEverythingOnAndRunsNoHandler) {
    SettingsScript& script = settings();
    EXPECT_EQ(script.Sound, 1);
    EXPECT_EQ(script.Music, 1);
    EXPECT_EQ(script.Vibration, 1);
    EXPECT_EQ(script.Joystick, 1);
    EXPECT_FALSE(AnyEffectMuted());
    EXPECT_FALSE(Find<AudioSource>("Music").mute());
    EXPECT_TRUE(Haptics::IsEnabled());
    EXPECT_TRUE(Haptics::Requests().empty());
    EXPECT_EQ(ClickPlays(), 0);
    // The off button is the one on view while its setting is on; switching the setting off hides
    // it, as the stored-off cases below check.
    for (const char* off :
         {"UI/Canvas/Settings/Panel/Sound/OffButton", "UI/Canvas/Settings/Panel/Music/OffButton",
          "UI/Canvas/Settings/Panel/Vibration/OffButton", "UI/Canvas/Settings/Panel/Joystick/OffButton"}) {
        EXPECT_TRUE(Shown(off)) << off;
    }
    // The joystick keeps its authored tint: no "on" handler painted it white.
    EXPECT_LT(Find<Image>(kBase).color.a, 1.0f);
    // Defaults are held in the script's fields and not written back, so a first run stays
    // distinguishable from a stored choice.
    EXPECT_FALSE(store.HasKey("Sound"));
}

TEST_F(SettingsScriptTest, TheSoundBoxHoldsEveryEffectButTheMusic) {
    const auto& box = settings().SoundBox;
    // One fewer than the scene's sources, and the loop below shows that the music is not among
    // those held, so the missing one is the music.
    EXPECT_EQ(box.size(), scene().FindObjectsOfType<AudioSource>(true).size() - 1);
    for (const Ref<AudioSource>& source : box) EXPECT_NE(source->gameObject().Path(), "Music");
}

// Each setting stored as off is applied on the first frame by its own handler, side effects and all.
TEST_F(SettingsScriptTest, EachStoredOffIsRestoredOnTheFirstFrame) {
    struct Case {
        const char* key;
        const char* offButton;
        // Takes the fixture as an argument so that the table's functions capture nothing; each
        // runs after the reboot its case needs.
        std::function<void(SettingsScriptTest&)> check;
        int clicks;  // SoundOff plays no click; the others do
        bool pulse;  // VibrationOff sends no pulse
    };
    const Case cases[] = {
        {"Sound", "UI/Canvas/Settings/Panel/Sound/OffButton",
         [](SettingsScriptTest& t) {
             EXPECT_TRUE(t.EveryEffectMuted());
             EXPECT_FALSE(t.Find<AudioSource>("Music").mute());
             EXPECT_EQ(t.settings().Sound, 0);
         },
         0, true},
        {"Music", "UI/Canvas/Settings/Panel/Music/OffButton",
         [](SettingsScriptTest& t) {
             EXPECT_TRUE(t.Find<AudioSource>("Music").mute());
             EXPECT_FALSE(t.AnyEffectMuted());
             EXPECT_EQ(t.settings().Music, 0);
         },
         1, true},
        {"Vibration", "UI/Canvas/Settings/Panel/Vibration/OffButton",
         [](SettingsScriptTest& t) {
             EXPECT_FALSE(Haptics::IsEnabled());
             EXPECT_EQ(t.settings().Vibration, 0);
         },
         1, false},
        {"Joystick", "UI/Canvas/Settings/Panel/Joystick/OffButton",
         [](SettingsScriptTest& t) {
             for (const char* path : {kBase, kHandle}) {
                 const Color color = t.Find<Image>(path).color;
                 // Channels adding up to 3 with alpha 0 are white made fully transparent: the
                 // handler replaces the authored tint and does not merely fade it.
                 EXPECT_EQ(color.r + color.g + color.b, 3.0f) << path;
                 EXPECT_EQ(color.a, 0.0f) << path;
             }
             EXPECT_EQ(t.settings().Joystick, 0);
         },
         1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // Clears the off value left by the case before, or the handlers would add up. This also
        // removes the tutorial key, so that one has to be stored again before booting.
        store.DeleteAll();
        store.SetInt(testing_support::TutorialDoneKey(), 1);
        BootWith({{c.key, 0}});
        c.check(*this);
        EXPECT_FALSE(Shown(c.offButton));
        EXPECT_EQ(ClickPlays(), c.clicks);
        EXPECT_EQ(Haptics::Requests().size(), c.pulse ? 1u : 0u);
        // The fallback of -1 tells a key holding 0 from a key that is absent, which a fallback of
        // 0 would hide.
        EXPECT_EQ(store.GetInt(c.key, -1), 0);
    }
}

TEST_F(SettingsScriptTest, SettingsStoredAsOnRunNoHandler) {
    // Unlike the first run, the keys exist here, so the handlers must depend on the value stored
    // and not on the key being present.
    BootWith({{"Sound", 1}, {"Music", 1}, {"Vibration", 1}, {"Joystick", 1}});
    EXPECT_FALSE(AnyEffectMuted());
    EXPECT_FALSE(Find<AudioSource>("Music").mute());
    EXPECT_TRUE(Haptics::IsEnabled());
    EXPECT_EQ(ClickPlays(), 0);
}

TEST_F(SettingsScriptTest, VibrationOffSuppressesEveryPulseUntilSwitchedOnAgain) {
    settings().VibrationOff();
    Haptics::Selection();  // as a bar pouring a drink asks
    Haptics::Success();    // as a finished construction site asks
    // Requests made while vibration is off are still recorded, marked as not delivered. Two
    // entries for two calls also show that VibrationOff asks for no pulse itself.
    ASSERT_EQ(Haptics::Requests().size(), 2u);
    for (const HapticRequest& request : Haptics::Requests()) EXPECT_FALSE(request.delivered);
    EXPECT_EQ(store.GetInt("Vibration", -1), 0);

    settings().VibrationOn();
    // The third request comes from VibrationOn itself. It can only be delivered if the handler
    // enables haptics before asking for its pulse.
    ASSERT_EQ(Haptics::Requests().size(), 3u);
    EXPECT_TRUE(Haptics::Requests().back().delivered);
    EXPECT_EQ(store.GetInt("Vibration", -1), 1);
}

TEST_F(SettingsScriptTest, TheOpenPanelFreezesScaledTimeAndClosingReleasesIt) {
    settings().SettingOpen();
    EXPECT_TRUE(scene().FindByPath("UI/Canvas/Settings")->activeInHierarchy());
    const double time = scene().time().time;
    const int64_t steps = scene().time().fixedStepCount;
    // A second of frames while the panel is open. The clock is compared exactly, since at time
    // scale 0 nothing at all may be added to it.
    Frames(60);
    EXPECT_EQ(scene().time().time, time);
    EXPECT_EQ(scene().time().fixedStepCount, steps);

    settings().SettingsClose();
    EXPECT_FALSE(scene().FindByPath("UI/Canvas/Settings")->activeInHierarchy());
    Frames(60);
    EXPECT_NEAR(scene().time().time, time + 1.0, 1e-3);
    // A second holds 50 fixed steps of 1/50 s; 49 is accepted because the last one may fall just
    // past the final frame.
    EXPECT_GE(scene().time().fixedStepCount, steps + 49);
    // Opening and closing each play one click and send one pulse, hence two of both.
    EXPECT_EQ(ClickPlays(), 2);
    EXPECT_EQ(Haptics::Requests().size(), 2u);
}

TEST_F(SettingsScriptTest, AHiddenJoystickStillSteersAndShowingItMakesItOpaque) {
    // Hiding only makes the stick's images transparent; the objects stay active, so a finger can
    // still grab and hold it.
    settings().JoystickDisabled();
    ASSERT_TRUE(finger.HoldStick(scene(), {1.0f, 0.0f}).empty());
    Frames(1);
    EXPECT_GT(scene().FindObjectOfType<Joystick>()->Direction().x, 0.5f);
    finger.ReleaseStick(scene());

    settings().JoystickEnabled();
    // Showing it sets full opacity and does not bring back the translucent tint a first run starts
    // with.
    for (const char* path : {kBase, kHandle}) EXPECT_EQ(Find<Image>(path).color.a, 1.0f) << path;
    EXPECT_EQ(store.GetInt("Joystick", -1), 1);
}

}  // namespace
}  // namespace soiree
