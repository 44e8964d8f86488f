/*
 * On start, turns the object by a random one to four steps of 45 degrees.
 */
#include "gameplay/RandomRotation.h"

#include "platform/Random.h"
#include "platform/Transform.h"

void RandomRotation::OnStart() {
    int steps = Random::Range(1, 5);
    transform().Rotate(Vector3(0, 0, 1), 45.0f * static_cast<float>(steps), Space::Self);
    count += 1;
}
