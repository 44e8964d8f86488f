#pragma once
// Marks an object as a page of a swiping plane.
#include "platform/Component.h"

class PageContainer : public Component {};
