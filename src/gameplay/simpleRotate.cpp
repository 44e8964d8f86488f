/*
 * Turns its object by speed times frame time, and on enable starts a 0.2 s collider pause that
 * lateScaler ends.
 */
#include "gameplay/simpleRotate.h"

#include "platform/Collider.h"
#include "platform/GameObject.h"
#include "platform/Time.h"

void simpleRotate::OnEnable() {
    if (auto* c = GetComponent<Collider>()) c->SetEnabled(false);
    // Taken now so that lateScaler can undo scale changes made during the pause.
    savedScale = transform().localScale();
    Invoke("lateScaler", 0.2f);
}

void simpleRotate::lateScaler() {
    if (auto* c = GetComponent<Collider>()) c->SetEnabled(true);
    transform().SetLocalScale(savedScale);
}

void simpleRotate::OnFrame() {
    transform().Rotate(Vector3(0, 1, 0), speed * Time::deltaTime(), Space::Self);
}

void simpleRotate::Describe(TypeBuilder<simpleRotate>& t) {
    t.field("speed", &simpleRotate::speed).call("lateScaler", &simpleRotate::lateScaler);
}
