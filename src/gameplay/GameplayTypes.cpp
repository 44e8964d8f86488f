/*
 * Fills the type registry with the gameplay components, then hands StaticReset the functions that
 * put static gameplay state back. Each registration ties a class to its base class and to a text
 * name spelled like the class. Statics outlive the objects that use them, so a class such as
 * KeyThrow, which gets no component entry here, still has one in the reset list. The first call
 * runs both lists in order; a later call finds the types present and leaves at once.
 */
#include "gameplay/GameplayTypes.h"
#include "gameplay/DontDestroy.h"
#include "gameplay/EmptyScript.h"
#include "gameplay/ModeTween.h"
#include "gameplay/ScrollingUVTins.h"
#include "gameplay/SpriteFrameAnimator.h"
#include "gameplay/TutorialDestroy.h"
#include "gameplay/TutorialHint.h"
#include "gameplay/levelModeLock.h"
#include "gameplay/slowAnimationSpeed.h"
#include "gameplay/takeScreenShot.h"

#include "gameplay/AimGuide.h"
#include "gameplay/BallControl.h"
#include "gameplay/DemoRibbon.h"
#include "gameplay/GameController.h"
#include "gameplay/GameEventManager.h"
#include "gameplay/GlowPlaneOrient.h"
#include "gameplay/HitPopup.h"
#include "gameplay/KeyPrompts.h"
#include "gameplay/KeyThrow.h"
#include "gameplay/LevelHint.h"
#include "gameplay/LevelManager.h"
#include "gameplay/MainMenu.h"
#include "gameplay/MonsterTargetControl.h"
#include "gameplay/MovingTargetControl.h"
#include "gameplay/RandomRotation.h"
#include "gameplay/RoundDemo.h"
#include "gameplay/RoundPopups.h"
#include "gameplay/ScoreDisplayer.h"
#include "gameplay/TargetControl.h"
#include "gameplay/TimedDestroy.h"
#include "gameplay/UIControl.h"
#include "gameplay/WorldController.h"
#include "gameplay/lineMover.h"
#include "gameplay/messageDisplayer.h"
#include "gameplay/shakeCamera.h"
#include "gameplay/simpleRotate.h"
#include "gameplay/starDisplayController.h"
#include "gameplay/xtraPopUp.h"
#include "platform/Registration.h"
#include "platform/StaticReset.h"
#include "screens/ScreenController.h"

// A new gameplay component needs a line in the first list. A new static that changes during play
// needs a reset too, either in its class's ResetStatics or in the lambda near the end; otherwise
// its old value survives a reset.
void RegisterGameplayTypes() {
    // LevelManager stands for the whole list: it is registered first, so finding it means an
    // earlier call came through here. Returning also keeps the reset functions from being added a
    // second time. Registering LevelManager somewhere else beforehand would make this call skip
    // everything below.
    if (TypeRegistry::Of<LevelManager>()) return;
    TypeRegistry::Register<LevelManager, Component>("LevelManager");
    TypeRegistry::Register<GameController, Component>("GameController");
    TypeRegistry::Register<AimGuide, Component>("AimGuide");
    TypeRegistry::Register<KeyPrompts, Component>("KeyPrompts");
    TypeRegistry::Register<DemoRibbon, Component>("DemoRibbon");
    TypeRegistry::Register<TutorialHint, Component>("TutorialHint");
    TypeRegistry::Register<BallControl, Component>("BallControl");
    TypeRegistry::Register<TargetControl, Component>("TargetControl");
    // The second type argument is the base class, so the two special targets name TargetControl,
    // which has its own entry just above, instead of Component.
    TypeRegistry::Register<MovingTargetControl, TargetControl>("MovingTargetControl");
    TypeRegistry::Register<MonsterTargetControl, TargetControl>("MonsterTargetControl");
    TypeRegistry::Register<ScoreDisplayer, Component>("ScoreDisplayer");
    TypeRegistry::Register<messageDisplayer, Component>("messageDisplayer");
    TypeRegistry::Register<xtraPopUp, Component>("xtraPopUp");
    TypeRegistry::Register<HitPopup, Component>("HitPopup");
    TypeRegistry::Register<RoundPopups, Component>("RoundPopups");
    TypeRegistry::Register<LevelHint, Component>("LevelHint");
    // The base here is ScreenController, which has no entry of its own in this list.
    TypeRegistry::Register<UIControl, ScreenController>("UIControl");
    TypeRegistry::Register<starDisplayController, Component>("starDisplayController");
    TypeRegistry::Register<WorldController, Component>("WorldController");
    TypeRegistry::Register<shakeCamera, Component>("shakeCamera");
    TypeRegistry::Register<lineMover, Component>("lineMover");
    TypeRegistry::Register<simpleRotate, Component>("simpleRotate");
    TypeRegistry::Register<RandomRotation, Component>("RandomRotation");
    TypeRegistry::Register<GlowPlaneOrient, Component>("GlowPlaneOrient");
    TypeRegistry::Register<TimedDestroy, Component>("TimedDestroy");
    TypeRegistry::Register<MainMenu, Component>("MainMenu");
    TypeRegistry::Register<ScrollingUVTins, Component>("ScrollingUVTins");
    TypeRegistry::Register<slowAnimationSpeed, Component>("slowAnimationSpeed");
    TypeRegistry::Register<TutorialDestroy, Component>("TutorialDestroy");
    TypeRegistry::Register<levelModeLock, Component>("levelModeLock");
    TypeRegistry::Register<ModeTween, Component>("ModeTween");
    TypeRegistry::Register<DontDestroy, Component>("DontDestroy");
    TypeRegistry::Register<takeScreenShot, Component>("takeScreenShot");
    TypeRegistry::Register<EmptyScript, Component>("EmptyScript");
    TypeRegistry::Register<SpriteFrameAnimator, Component>("SpriteFrameAnimator");
    // These entries pass a function's address and do not call it, so the choice of when to reset
    // stays with StaticReset.
    StaticReset::Register(&LevelManager::ResetStatics);
    StaticReset::Register(&GameController::ResetStatics);
    StaticReset::Register(&BallControl::ResetStatics);
    StaticReset::Register(&KeyThrow::ResetStatics);
    StaticReset::Register(&RoundDemo::ResetStatics);
    StaticReset::Register(&DontDestroy::ResetStatics);
    StaticReset::Register(&ScoreDisplayer::ResetStatics);
    // Three classes whose statics are reset directly here, without going through a ResetStatics of
    // their own. The lambda captures nothing, so it depends on no object being alive when it runs.
    StaticReset::Register([] {
        messageDisplayer::message.clear();
        shakeCamera::lastTime = 0;
        // The count starts again at 1, not at 0 like the time above.
        RandomRotation::count = 1;
    });
    StaticReset::Register(&GameEventManager::ResetStatics);
}
