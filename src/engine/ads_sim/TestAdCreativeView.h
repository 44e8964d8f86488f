#pragma once
// What the player sees of the simulated network: the "TestAdCreatives" prefab on a canvas above
// everything else, kept across scene loads. The network shows and hides its parts each frame
// from its screen state; the full-screen part blocks the game's pointer, and its close button
// closes the ad.
#include "engine/ads_sim/SimulatedAdNetwork.h"
#include "platform/Component.h"

template <typename T>
class TypeBuilder;
class GameObject;

class TestAdCreativeView : public Component {
public:
    static void Describe(TypeBuilder<TestAdCreativeView>& t);
    /// The close button's click.
    void HandleCanvasButtonClick(GameObject* button);
    /// Shows the parts the screen state asks for.
    void Apply(const SimulatedAdNetwork::Display& screen);

    SimulatedAdNetwork* network = nullptr;
};

/// Registers the creatives' kind; safe to call twice.
void RegisterAdSimTypes();
