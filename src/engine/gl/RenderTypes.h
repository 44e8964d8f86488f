#pragma once
// Registers the component kinds of the renderer (Renderer, MeshRenderer, Light). Safe to call
// more than once.
void RegisterRenderTypes();
