#pragma once
// Utilities many screens share: device checks, the touch-detected flag of the key and controller
// navigation (kept by the focus owner: any pointer press sets it, any key or controller move
// clears it), the quit action, number and time formatting and a few scene-object helpers.
#include <string>

#include "platform/Component.h"
#include "platform/TextureAsset.h"

class BoxCollider;
class Camera;

class Util : public Component {
public:
    static bool IsKindle();
    static bool isTV();
    static bool isAmazonTV();
    static bool IsIOS();
    /// A screen at least 5 inches wide.
    static bool IsTablet();
    static bool HasTrackingBeenDetermined();
    /// The shared touch-detected flag (the focus owner's).
    static void SetTouchDetected(bool hasTouchBeenDetected);
    static bool IsTouchDetected();
    /// A player on keys or a controller in this run, or on a TV from the start: key hints and
    /// rings are for them.
    static bool IsKeyPlayer();

    /// Saves the store and sends the app to the background, or quits where that is not possible.
    static void CustomApplicationQuit();

    // Kept for the screens that call them; the screen fitting does this work elsewhere.
    static void FitAspectRatio(float width, float height, Camera* camera);
    static void FitAspectRatioH(float width, float height, Camera* camera);
    static void FitAspectRatioV(float width, float height, Camera* camera);

    /// The height the top banner takes at the top of the safe area, in pixels: the anchored
    /// adaptive banner's height, 15 % of the screen's height in density-independent points,
    /// between 50 and 90 of them. Layouts keep what a player must see out of it.
    static float BannerReservePixels();

    /// max(25, dpi * 25 / 160) pixels: how far a press may move before it counts as a drag.
    static int PixelDragThreshold(float dpi);
    /// Applies PixelDragThreshold(Screen::dpi()) to dragThresholdPixels.
    static void AdjustPixelDragThreshold();

    static GameObject* FindInChildren(GameObject& go, const std::string& name);
    static void DisableAllRenderers(GameObject& go);
    /// Shows a picture on the object's renderer: a sprite's own picture, otherwise the
    /// material's main texture. Nothing when the object draws nothing.
    static void SetMainTexture(GameObject& go, const TextureAsset& texture);
    static void ResetPhysic(GameObject& o);
    /// Adds a component of original's kind to destination with every registered field copied.
    static Component* CopyComponent(const Component& original, GameObject& destination);
    /// Scales obj so that it fits inside box at offsetPercentFraction of the box's size.
    static void FitIntoBoxCollider(GameObject& obj, const BoxCollider& box,
                                   float offsetPercentFraction);

    /// "mm:ss" below an hour, "hh:mm:ss" from an hour on.
    static std::string GetTimeTextFromSeconds(float timeInSeconds);
    /// Short number text: 9,999, 12K, 123K, 10M, 100M.
    static std::string KiloFormat(long long num);
    /// Number text with " K" or " M" for large numbers: 12.3 K, 123 K, 1.2 M.
    static std::string FormatNumber(long long num, bool includeSuffix);
    /// Thousands grouped with commas.
    static std::string GroupThousands(long long num);
    static void CaptureScreen();

    static int dragThresholdPixels;
    static void ResetStatics();
};
