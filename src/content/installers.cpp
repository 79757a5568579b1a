/*
 * Fills the dependency containers: the project's with the setup service and the configuration
 * assets, the scene's with the signal bus, GameManager and the scene's own manager objects. The
 * configuration and scene modules only hold pointers, which the caller must set before
 * InstallBindings dereferences them. The scene module ends by declaring the signal types on the
 * bus it has just bound.
 */
#include "content/installers.h"

#include "frame/camera_controller.h"
#include "frame/game_manager.h"
#include "frame/game_setup.h"
#include "frame/resource_manager.h"
#include "frame/signals.h"
#include "platform/application.h"
#include "platform/signal_bus.h"
#include "tutorial/tutorial_manager.h"

namespace soiree {

void ProjectInstaller::InstallBindings(Container& container) {
    // GameSettings comes from ProjectConfigsInstaller, while ApplicationSettings is bound by none
    // of the modules here; GameSetup needs both in the container when it is created.
    container.BindSingle<GameSetup, GameSettings, ApplicationSettings>();
}

void ProjectConfigsInstaller::InstallBindings(Container& container) const {
    container.BindInstance(*gameSettings);
    container.BindInstance(*playerSettings);
    container.BindInstance(*upgradeConfigs);
    container.BindInstance(*prefabsContainer);
}

// BuildMainScene sets the three references and returns an error when one is not found, so it has
// to succeed before this runs. GameManager also depends on Scene and KeyValueStore, which this
// module leaves to others to bind.
void GameSceneInstaller::InstallBindings(Container& container) const {
    container.BindSingle<SignalBus>();
    container.BindSingle<GameManager, SignalBus, Scene, KeyValueStore>();
    container.BindInstance(*resourceManager);
    container.BindInstance(*tutorialManager);
    container.BindInstance(*cameraController);
    // Works only after the SignalBus binding above, which it resolves.
    BinsSignals(container.Resolve<SignalBus>());
}

// A signal type added to the game needs its line here too.
void GameSceneInstaller::BinsSignals(SignalBus& signalBus) {
    signalBus.Declare<GameStartSignal>();
    signalBus.Declare<EarnMoneySignal>();
    signalBus.Declare<PayMoneySignal>();
    signalBus.Declare<MoneyUpdateSignal>();
    signalBus.Declare<StickmanGoSignal>();
    signalBus.Declare<StickmanSeatSignal>();
    signalBus.Declare<StickmanExitSignal>();
    signalBus.Declare<StickmanChealSignal>();
    signalBus.Declare<QueueNextSignal>();
    signalBus.Declare<UnlockNewCollectorSignal>();
    signalBus.Declare<CurrentPeopleUpdateSignal>();
    signalBus.Declare<MaxPeopleUpdateSignal>();
    signalBus.Declare<CapQueueNextSignal>();
    signalBus.Declare<CapReturnSignal>();
    signalBus.Declare<QueueStartSignal>();
    signalBus.Declare<CapQueueStartSignal>();
    signalBus.Declare<StickmanTakeCupSignal>();
    signalBus.Declare<OfficerAwake>();
    signalBus.Declare<CollectTutorialSignal>();
    signalBus.Declare<GeneratorTutorialSignal>();
    signalBus.Declare<ServiceTutorialSignal>();
    signalBus.Declare<DoorTutorialSignal>();
    signalBus.Declare<MoneyTutorialSignal>();
    signalBus.Declare<CraftTutorialSignal>();
    signalBus.Declare<StartTutorialSignal>();
    signalBus.Declare<WaitTutorialSignal>();
    signalBus.Declare<UnlockOfficerSignal>();
    signalBus.Declare<ClearGarbageOnSeatSignal>();
    signalBus.Declare<OfficerAwakeGarbageSignal>();
    signalBus.Declare<UpgradeSignal>();
    signalBus.Declare<OpenUpgradePanelSignal>();
    signalBus.Declare<CloseUpgradePanelSignal>();
    signalBus.Declare<UpgradeTutorialSignal>();
}

}  // namespace soiree
