#pragma once
// Registers the canvas kinds (Canvas, CanvasScaler, RectTransform, AspectRatioFitter,
// CanvasImage, CanvasText, CanvasButton, CanvasSlider), adds the canvas drawer to the renderer
// and the canvas to the pointer's overlays. Safe to call more than once.
void RegisterCanvasTypes();
