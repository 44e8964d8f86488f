#pragma once
// Something with a colour that fades can animate (renderers, text).
#include "platform/Math.h"

class Colored {
public:
    virtual ~Colored() = default;
    virtual Color color() const = 0;
    virtual void SetColor(const Color& color) = 0;
};
