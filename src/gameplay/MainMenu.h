#pragma once
// A menu of its own, independent of the screen framework: it sits on the main camera and moves
// it between panels laid out in one scene (logo, play menu, mode choice, levels, credits). Its
// buttons are plain objects with colliders, hit by a ray from the pointer on release.
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/EnumNames.h"
#include "platform/ModalStack.h"
#include "platform/TextureAsset.h"
#include "platform/TypeRegistry.h"

class MainMenu : public Component, public KeyHandler {
public:
    enum class menuStates {
        velmologo = 0,
        playmenu = 1,
        gameModeSelection = 2,
        levelSelection1 = 3,
        levelSelection2 = 4,
        credits = 5,
        loadingDisplay = 6,
        none = 7
    };

    menuStates presentState = menuStates::velmologo;
    menuStates lastState = menuStates::none;
    /// Pictures for 0 to 3 stars.
    std::vector<TextureAsset> starGroup;
    /// Copied where a button is hit.
    ObjectRef effect;
    std::string collidedName;
    std::string levelName;
    /// Store pages the "More" and "Review" buttons open (configuration, set in the scene).
    std::string developerPageLink;
    std::string gamePageLink;

    void OnEnable() override;
    void OnStart() override;
    void OnFrame() override;
    /// The back key: to the logo panel, and from there out of the app.
    bool HandleBackKey() override;

    void MouseUp(const std::string& buttonName);
    void moveToMainMenu();
    void ChangeStarsBasedOnStoredValues();

    static void Describe(TypeBuilder<MainMenu>& t);

private:
    void MoveTo(menuStates state);
    Routine lateLoadLevel();
    void OpenLink(const std::string& link);
};

template <>
struct EnumNames<MainMenu::menuStates> {
    static constexpr const char* names[] = {
        "velmologo",       "playmenu", "gameModeSelection", "levelSelection1",
        "levelSelection2", "credits",  "loadingDisplay",    "none"};
};
