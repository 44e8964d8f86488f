/*
 * Switches listed objects between the places the scene gave them and a second set for wide
 * screens. OnCreate records the scene's places before anything moves, OnStart arranges the panel,
 * and OnFrame arranges it again when the screen size differs from the last one applied. The lists
 * are matched by index.
 */
#include "display/WideLayout.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Registration.h"
#include "platform/Screen.h"

void WideLayout::OnCreate() {
    if (widePositions.size() != objects.size())
        Log::Error("WideLayout on {}: {} objects but {} wide places; the extra ones stay put",
                   gameObject().path(), objects.size(), widePositions.size());
    tallPlaces_.clear();
    for (const ObjectRef& ref : objects) {
        const GameObject* o = ref.Get();
        // A missing object still gets an entry, so that later indexes keep matching objects.
        tallPlaces_.push_back(o ? Place{o->transform().localPosition(), o->transform().localScale()}
                                : Place{Vector3(0), Vector3(1)});
    }
}

void WideLayout::OnStart() {
    Apply();
}

void WideLayout::OnFrame() {
    if (Screen::width() != appliedWidth_ || Screen::height() != appliedHeight_) Apply();
}

bool WideLayout::IsWide() const {
    // A screen without height counts as tall, and its aspect is not asked for.
    return Screen::height() > 0 && Screen::aspect() >= wideAspectRatio;
}

void WideLayout::Apply() {
    // Recorded here, so a call by name also counts and OnFrame does not repeat it.
    appliedWidth_ = Screen::width();
    appliedHeight_ = Screen::height();
    const bool wide = IsWide();
    for (std::size_t i = 0; i < objects.size() && i < tallPlaces_.size(); ++i) {
        GameObject* o = objects[i].Get();
        if (!o) continue;
        Transform& t = o->transform();
        // An object without a wide place keeps its scene position and scale even on a wide screen.
        const bool placed = wide && i < widePositions.size();
        t.SetLocalPosition(placed ? widePositions[i] : tallPlaces_[i].position);
        // Only a listed scale is touched: others may be animated (stars that grow).
        if (i < wideScales.size() && wideScales[i] != Vector3(0))
            t.SetLocalScale(placed ? wideScales[i] : tallPlaces_[i].scale);
    }
    // Both lists are set on every run, overriding whatever active state the objects had.
    for (const ObjectRef& ref : wideOnly)
        if (GameObject* o = ref.Get()) o->SetActive(wide);
    for (const ObjectRef& ref : tallOnly)
        if (GameObject* o = ref.Get()) o->SetActive(!wide);
}

void WideLayout::Describe(TypeBuilder<WideLayout>& t) {
    t.field("wideAspectRatio", &WideLayout::wideAspectRatio)
        .field("objects", &WideLayout::objects)
        .field("widePositions", &WideLayout::widePositions)
        .field("wideScales", &WideLayout::wideScales)
        .field("wideOnly", &WideLayout::wideOnly)
        .field("tallOnly", &WideLayout::tallOnly)
        .call("Apply", &WideLayout::Apply);
}
