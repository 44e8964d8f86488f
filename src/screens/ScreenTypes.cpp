/*
 * Enters the screen, dialog, button and helper components in the type registry, then hands over
 * the functions that put static state back. One guarded function does it all. It brings in the
 * widget types first, since sections and buttons build on them, and then works down the class
 * tree, so a screens type used as a base comes before the types that name it. The static resets
 * come last and are covered by the same guard.
 */
#include "screens/ScreenTypes.h"

#include "platform/Registration.h"
#include "platform/StaticReset.h"
#include "screens/AdPolicy.h"
#include "screens/CardSetButton.h"
#include "screens/CloseDialogButton.h"
#include "screens/CustomAspectRatioFitter.h"
#include "screens/CustomAspectRatioSwitcher.h"
#include "screens/CustomAspectRatioSwitcherListener.h"
#include "screens/EndLevelDialogController.h"
#include "screens/FirstScreenController.h"
#include "screens/GalleryScreenController.h"
#include "screens/GameWonScreenController.h"
#include "screens/GenericDialogController.h"
#include "screens/HelpScreenController.h"
#include "screens/LevelButton.h"
#include "screens/LevelSelectScreenController.h"
#include "screens/LoadingScreenController.h"
#include "screens/LostLevelDialogController.h"
#include "screens/NqSplashScreen.h"
#include "screens/OptionsButton.h"
#include "screens/OptionsDialogController.h"
#include "screens/SceneLoadNotice.h"
#include "screens/ScreenController.h"
#include "screens/SectionController.h"
#include "screens/TitleScreenController.h"
#include "screens/TopBar.h"
#include "screens/TutorialDialogsController.h"
#include "screens/WatchBadges.h"
#include "screens/WatchCellButton.h"
#include "screens/WinGameScreenController.h"
#include "screens/WorldButton.h"
#include "screens/WorldSelectScreenController.h"
#include "widgets/GenericButton.h"
#include "widgets/IButtonHandler.h"
#include "widgets/RubberButton.h"
#include "widgets/WidgetTypes.h"

// To add a component, place its line after the line of its base. The quoted name is a separate
// string, so renaming the C++ class does not change it.
void RegisterScreenTypes() {
    // SectionController stands for the whole list here: once it is registered, a second call
    // returns before the widgets, the types and the resets. Registering it anywhere else
    // beforehand would therefore skip everything below.
    if (TypeRegistry::Of<SectionController>()) return;
    RegisterWidgetTypes();  // the click receivers and buttons the screens derive from
    TypeRegistry::Register<SectionController, IButtonHandler>("SectionController");
    TypeRegistry::Register<ScreenController, SectionController>("ScreenController");
    // Base of the end-level, lost-level and tutorial dialogs below, so it has to stay ahead of
    // them.
    TypeRegistry::Register<GenericDialogController, ScreenController>("GenericDialogController");
    TypeRegistry::Register<CloseDialogButton, GenericButton>("CloseDialogButton");
    TypeRegistry::Register<EndLevelDialogController, GenericDialogController>(
        "EndLevelDialogController");
    TypeRegistry::Register<LostLevelDialogController, GenericDialogController>(
        "LostLevelDialogController");
    // Listed directly under Component, unlike the dialogs around it, so its entry gives no link to
    // ScreenController or SectionController.
    TypeRegistry::Register<OptionsDialogController, Component>("OptionsDialogController");
    TypeRegistry::Register<TutorialDialogsController, GenericDialogController>(
        "TutorialDialogsController");
    TypeRegistry::Register<OptionsButton, RubberButton>("OptionsButton");
    TypeRegistry::Register<GalleryScreenController, ScreenController>("GalleryScreenController");
    TypeRegistry::Register<CustomAspectRatioSwitcher, Component>("CustomAspectRatioSwitcher");
    TypeRegistry::Register<CustomAspectRatioFitter, Component>("CustomAspectRatioFitter");
    TypeRegistry::Register<CustomAspectRatioSwitcherListener, Component>(
        "CustomAspectRatioSwitcherListener");
    // The menus.
    TypeRegistry::Register<FirstScreenController, ScreenController>("FirstScreenController");
    TypeRegistry::Register<LoadingScreenController, ScreenController>("LoadingScreenController");
    TypeRegistry::Register<TitleScreenController, ScreenController>("TitleScreenController");
    TypeRegistry::Register<WorldSelectScreenController, ScreenController>(
        "WorldSelectScreenController");
    TypeRegistry::Register<GameWonScreenController, ScreenController>("GameWonScreenController");
    TypeRegistry::Register<WinGameScreenController, ScreenController>("WinGameScreenController");
    TypeRegistry::Register<HelpScreenController, ScreenController>("HelpScreenController");
    TypeRegistry::Register<LevelSelectScreenController, ScreenController>(
        "LevelSelectScreenController");
    // These buttons name RubberButton as their base, which is not registered in this list and has
    // to come from the widget registration above.
    TypeRegistry::Register<WorldButton, RubberButton>("WorldButton");
    TypeRegistry::Register<WatchCellButton, RubberButton>("WatchCellButton");
    TypeRegistry::Register<WatchBadges, Component>("WatchBadges");
    TypeRegistry::Register<LevelButton, RubberButton>("LevelButton");
    TypeRegistry::Register<CardSetButton, RubberButton>("CardSetButton");
    TypeRegistry::Register<TopBar, Component>("TopBar");
    TypeRegistry::Register<NqSplashScreen, Component>("NqSplashScreen");
    TypeRegistry::Register<SceneLoadNotice, Component>("SceneLoadNotice");
    // Only the address of each function is passed, so this function itself resets nothing. A class
    // that gains static state needs its own line here.
    StaticReset::Register(&SceneLoadNotice::ResetStatics);
    StaticReset::Register(&NqSplashScreen::ResetStatics);
    StaticReset::Register(&LoadingScreenController::ResetStatics);
    StaticReset::Register(&ScreenController::ResetStatics);
    // AdPolicy has a reset but no type entry above, because only its static state matters here.
    StaticReset::Register(&AdPolicy::ResetStatics);
}
