/*
 * Enters the widget kinds in the type registry, each with its name and its base kind, and gives
 * the key focus its navigation sound. A base comes before the kinds derived from it:
 * GenericButton, then RubberButton, then ToggleButton, then the music and sound toggles. The
 * registry and the focus listener are global, so the set is entered once per process.
 */
#include "widgets/WidgetTypes.h"

#include "audio/SoundFxManager.h"
#include "platform/FocusOwner.h"
#include "platform/Registration.h"
#include "widgets/ButtonController.h"
#include "widgets/CountingText.h"
#include "widgets/EndStarScript.h"
#include "widgets/FittedText.h"
#include "widgets/GGUIButton.h"
#include "widgets/GenericButton.h"
#include "widgets/IButtonHandler.h"
#include "widgets/MusicToggleButton.h"
#include "widgets/PageContainer.h"
#include "widgets/PageDots.h"
#include "widgets/PassThroughPlane.h"
#include "widgets/RubberButton.h"
#include "widgets/ScrollingPlane.h"
#include "widgets/SliderBar.h"
#include "widgets/SoundToggleButton.h"
#include "widgets/SwipingPlane.h"
#include "widgets/ToggleButton.h"
#include "widgets/TouchControl.h"

void RegisterWidgetTypes() {
    // SliderBar stands for the whole set. Were it registered on its own beforehand, this call
    // would skip the other kinds and the focus listener too.
    if (TypeRegistry::Of<SliderBar>()) return;
    TypeRegistry::Register<CountingText, Component>("CountingText");
    TypeRegistry::Register<FittedText, Component>("FittedText");
    TypeRegistry::Register<EndStarScript, Component>("EndStarScript");
    TypeRegistry::Register<SliderBar, Component>("SliderBar");
    TypeRegistry::Register<IButtonHandler, Component>("IButtonHandler");
    TypeRegistry::Register<GenericButton, Component>("GenericButton");
    TypeRegistry::Register<RubberButton, GenericButton>("RubberButton");
    TypeRegistry::Register<ToggleButton, RubberButton>("ToggleButton");
    TypeRegistry::Register<MusicToggleButton, ToggleButton>("MusicToggleButton");
    TypeRegistry::Register<SoundToggleButton, ToggleButton>("SoundToggleButton");
    TypeRegistry::Register<ButtonController, Component>("ButtonController");
    // Every move of the key focus sounds, whatever moved it.
    FocusOwner::SetMoveListener([] {
        // The manager is looked up at each move instead of being captured, so the listener holds
        // no pointer between moves. With no instance the move is silent.
        if (SoundFxManager* sound = SoundFxManager::GetInstance())
            sound->Play(sound->joystickNavSound);
    });
    TypeRegistry::Register<PassThroughPlane, IButtonHandler>("PassThroughPlane");
    TypeRegistry::Register<SwipingPlane, PassThroughPlane>("SwipingPlane");
    TypeRegistry::Register<ScrollingPlane, PassThroughPlane>("ScrollingPlane");
    TypeRegistry::Register<PageContainer, Component>("PageContainer");
    TypeRegistry::Register<PageDots, Component>("PageDots");
    TypeRegistry::Register<TouchControl, Component>("TouchControl");
    TypeRegistry::Register<GGUIButton, Component>("GGUIButton");
}
