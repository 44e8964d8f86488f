#pragma once
// A generic ad controller slot with no network behind it: one live instance kept across scene
// loads (a copy removes itself), and no ad is ever visible.
#include "platform/Component.h"

class AdsController : public Component {
public:
    void OnCreate() override;
    void OnDestroy() override;
    static AdsController* Instance() { return _instance; }
    static inline AdsController* _instance = nullptr;
    static inline bool isAdVisible = false;
    static void ResetStatics() {
        _instance = nullptr;
        isAdVisible = false;
    }
};
