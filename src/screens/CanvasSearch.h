#pragma once
// The canvas a layout component works on when the scene names none: one on its own object,
// else the nearest among its parents, else the first in the scene.
class Canvas;
class Component;

Canvas* FindLayoutCanvas(const Component& component);
