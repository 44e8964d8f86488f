#pragma once
// Registers text, sprites, particle effects and animations, and adds their drawers to the
// renderer. Safe to call more than once; calls RegisterRenderTypes first.
void RegisterRenderExtrasTypes();
