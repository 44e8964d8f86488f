#pragma once
// How a collider's surface behaves in contacts. Written in scene files as [friction, bounciness].
#include "platform/FieldCodec.h"

struct PhysicMaterial {
    float friction = 0.6f;    ///< 0 slides like ice, 1 and above grips
    float bounciness = 0.0f;  ///< 0 absorbs the impact, 1 bounces back at full speed
    bool operator==(const PhysicMaterial&) const = default;
};

template <>
struct FieldCodec<PhysicMaterial> {
    static constexpr const char* kTypeName = "physic material";
    static constexpr bool kHasReferences = false;
    /// Reads [friction, bounciness]; both must be numbers of at least 0.
    static bool Read(PhysicMaterial& out, const FieldReader& in);
    static void Remap(PhysicMaterial&, const RefRemap&) {}
};
