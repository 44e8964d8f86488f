#pragma once
// A cell that picks a named set and goes to the board scene the scene has chosen.
#include "platform/TypeRegistry.h"
#include "widgets/RubberButton.h"

class CardSetButton : public RubberButton {
public:
    bool isLocked = false;
    int clickCount = 0;

    void OnStart() override;
    void OnPointerPress() override;
    void DoneZoomOut() override;
    static void Describe(TypeBuilder<CardSetButton>& t);
};
