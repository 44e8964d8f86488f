#pragma once
// The round's key prompts at the foot of the screen: which keys aim and which one throws, in
// the words of what the player holds (keyboard, controller, TV remote). A TV shows them from
// the start; elsewhere they come once keys or a controller have aimed or thrown, and go when
// the pointer is used instead.
#include "platform/Component.h"
#include "platform/TypeRegistry.h"

class KeyPrompts : public Component {
public:
    /// What the prompts say now, for the device and what was used last.
    static const char* Text();

    void OnStart() override;
    void OnLateFrame() override;
    static void Describe(TypeBuilder<KeyPrompts>& t);

private:
    void Show(bool shown);
    const char* shownText_ = nullptr;
    bool applied_ = false;
};
