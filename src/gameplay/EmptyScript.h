#pragma once
// A placeholder component that does nothing; scenes use it to mark objects.
#include "platform/Component.h"

class EmptyScript : public Component {};
