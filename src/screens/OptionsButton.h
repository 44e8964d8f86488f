#pragma once
// Opens the options dialog after its press animation; every press counts, however long.
#include "platform/ObjectRef.h"
#include "widgets/RubberButton.h"

class OptionsButton : public RubberButton {
public:
    static void Describe(TypeBuilder<OptionsButton>& t);
    void OnCreate() override;
    bool IsValidClick() override { return true; }
    void DoneZoomOut() override;

    ObjectRef optionsDialog;
};
