/*
 * Registers the component kinds of the engine and the game in one fixed order, which GameRuntime
 * runs before it builds the engine.
 */
#include "app/GameTypes.h"

#include "ads/AdsTypes.h"
#include "app/demo/DemoDirector.h"
#include "engine/ads_sim/TestAdCreativeView.h"
#include "audio/AudioGameTypes.h"
#include "consent/ConsentTypes.h"
#include "display/DisplayTypes.h"
#include "engine/bullet/PhysicsTypes.h"
#include "engine/canvas/CanvasTypes.h"
#include "engine/core/CoreTypes.h"
#include "engine/gl/RenderExtrasTypes.h"
#include "engine/gl/RenderTypes.h"
#include "engine/openal/AudioTypes.h"
#include "engine/scene/SceneTypes.h"
#include "gameplay/GameplayTypes.h"
#include "screens/ScreenTypes.h"
#include "services/ServicesTypes.h"
#include "widgets/WidgetTypes.h"

void RegisterAllTypes() {
    // Engine kinds first: game kinds derive from some of them.
    RegisterCoreTypes();
    RegisterSceneTypes();
    RegisterPhysicsTypes();
    RegisterRenderTypes();
    RegisterRenderExtrasTypes();
    RegisterCanvasTypes();
    RegisterAudioTypes();
    RegisterAdSimTypes();
    // The game's own folders start here. A new folder's call belongs below the engine's, so that
    // any engine kind it derives from is registered by then.
    RegisterAdsTypes();
    RegisterAudioGameTypes();
    RegisterDisplayTypes();
    RegisterWidgetTypes();
    RegisterConsentTypes();
    RegisterScreenTypes();
    RegisterServicesTypes();
    RegisterGameplayTypes();
    RegisterDemoTypes();
}
