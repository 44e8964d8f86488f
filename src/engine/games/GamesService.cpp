/*
 * Holds the current games service, null until one is set.
 */
#include "platform/GamesService.h"

namespace {
GamesService* gService = nullptr;
}

GamesService* GamesService::Current() {
    return gService;
}

void GamesService::Set(GamesService* service) {
    gService = service;
}
