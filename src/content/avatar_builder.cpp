/*
 * Turns the plan's avatar section into a small tree of scene objects. The root carries the solid
 * body, the controls and the animation controller; the model, the trigger volume and the walking
 * dust are its children, placed relative to it. Sizes and colours come from the level plan, the
 * animation graph from the loaded content.
 */
#include "content/avatar_builder.h"

#include "platform/audio.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "player/player.h"
#include "player/player_animation_controller.h"
#include "presentation/stick_figure.h"

namespace soiree {

GameObject& BuildAvatar(Scene& scene, const GameContent& content) {
    const PlanAvatar& plan = content.level.avatar;
    GameObject& avatar = scene.CreateObject("Player");
    avatar.transform().SetPosition(plan.start);
    avatar.AddComponent<Rigidbody>();
    Collider& body = avatar.AddComponent<Collider>();
    body.shape = ColliderShape::Circle;
    body.radius = plan.bodyRadius;
    avatar.AddComponent<Player>();
    avatar.AddComponent<PlayerAnimationController>();

    GameObject& model = scene.CreateObject("Model", &avatar.transform());
    model.SetTag("Stickman");
    // Find gives nullptr for an unknown name; the folder loader's demand that this graph exist
    // keeps that from happening here.
    model.AddComponent<Animator>().SetGraph(content.animatorGraphs.Find(kCharacterGraphName));
    StickFigure& figure = model.AddComponent<StickFigure>();
    figure.bodyColor = plan.bodyColor;
    figure.accessory = Accessory::Cap;
    figure.accessoryColor = plan.capColor;
    figure.height = plan.height;

    // A child of its own, so the trigger's radius is set apart from the solid circle on the root.
    GameObject& trigger = scene.CreateObject("Trigger", &avatar.transform());
    Collider& volume = trigger.AddComponent<Collider>();
    volume.shape = ColliderShape::Circle;
    volume.radius = plan.triggerRadius;
    volume.isTrigger = true;

    GameObject& dust = scene.CreateObject("WalkingFx", &avatar.transform());
    ParticleEffect& effect = dust.AddComponent<ParticleEffect>();
    effect.loop = true;
    effect.particleCount = 8;
    effect.color = Color::FromHex(0xE8DCC8AAu);
    return avatar;
}

}  // namespace soiree
