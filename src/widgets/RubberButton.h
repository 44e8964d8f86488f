#pragma once
// The button the screens use: it decides at release whether the press was a click, plays the
// click sound, squashes briefly on the real-time clock (so it works on a paused screen) and then
// tells its handler.
#include "widgets/GenericButton.h"

class RubberButton : public GenericButton {
public:
    static void Describe(TypeBuilder<RubberButton>& t);
    void OnStart() override;
    void SetActive(bool bActive) override;
    void OnPointerPress() override;
    void OnPointerRelease() override;
    void HandleKeyDownFromNonTouch() override;

    virtual void ZoomIn();
    virtual void ZoomOut();
    virtual void onCompleteZoomOut();
    virtual void DoneZoomOut();
    void SetOriginalScale(const Vector3& scale) { mOriginalScale = scale; }
    void onCompleteZoomIn();

    Vector3 mOriginalScale{1};
    bool shouldHandleClickImmediatelyOnMouseDown = false;

    static constexpr float kSquash = 1.05f;
    static constexpr float kZoomInSeconds = 0.05f;
    static constexpr float kZoomOutSeconds = 0.1f;

protected:
    void ScaleTo(float factor, float seconds, const char* onComplete);
};
