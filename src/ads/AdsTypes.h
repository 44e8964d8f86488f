#pragma once
// Registers the ad layer's kinds and static state; safe to call twice.
void RegisterAdsTypes();
