#pragma once
// Paints and small drawing habits shared by every family of pictures.
#include "Canvas.h"
#include "ValueNoise.h"

namespace kit {

Paint Solid(Color c);
/// Top-to-bottom blend between two colours over the band y0..y1.
Paint Vertical(Color top, Color bottom, float y0, float y1);
Shape MirrorX(Shape s, float width);
/// A soft drop shadow, then the shape itself.
void WithShadow(Canvas& c, const Shape& shape, const Paint& paint, float drop = 6.0f);
/// Wood colour with grain running along y (vertical boards) or x (horizontal boards).
Color Wood(Color base, Vec2 p, const ValueNoise& noise, bool vertical, float board);

}  // namespace kit
