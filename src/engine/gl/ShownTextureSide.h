#pragma once
// How large a mesh's texture can come out in a camera's picture, for deciding whether its
// largest level is ever sampled: the texture's side is taken to lie along the mesh's largest
// extent (divided by its tiling), facing the camera at the mesh's nearest point. A surface seen
// at a slant shows fewer pixels of it than that; one the texture wraps round shows more (a can's
// label spans its circumference, about two and a half times its height).
#include "platform/Bounds.h"
#include "platform/Math.h"

class Camera;

/// Pixels the texture's side spans at most in a picture pictureHeight pixels high.
float ShownTextureSide(const Camera& camera, const Bounds& bounds, Vector2 tiling,
                       float pictureHeight);
