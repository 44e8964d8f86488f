#pragma once
// Names of an enum's values, so scene files may write "SolidColor" instead of 1. Specialise it
// next to the enum: template <> struct EnumNames<CameraClear> { static constexpr const char*
// names[] = {"Skybox", "SolidColor", ...}; }, the names in value order from 0.
template <typename E>
struct EnumNames;
