/*
 * Forwards static calls to one current key-value store and reports writes and deletions to the
 * trace after the store has handled them. An in-memory fallback serves until SetInstance supplies
 * another store; reads are not traced.
 */
#include "engine/core/MemoryStore.h"
#include "platform/KeyValueStore.h"
#include "platform/Trace.h"

namespace {
MemoryStore& Fallback() {
    static MemoryStore s;
    return s;
}
// Returns a reference to the pointer itself, so that SetInstance can redirect later calls by
// assigning to it.
KeyValueStore*& Current() {
    static KeyValueStore* current = &Fallback();
    return current;
}

void TraceWrite(std::string_view key, TraceValue value) {
    Trace::Event("store write", {{"key", std::string(key)}, {"value", std::move(value)}});
}
}  // namespace

KeyValueStore& Store::Instance() {
    return *Current();
}
// The store is not owned here and must outlive its use as the current one. Null switches back to
// the fallback, emptied first so that values from earlier use do not reappear.
void Store::SetInstance(KeyValueStore* store) {
    if (store) {
        Current() = store;
    } else {
        Fallback().DeleteAll();
        Current() = &Fallback();
    }
}

int Store::GetInt(std::string_view key, int fallback) {
    return Current()->GetInt(key, fallback);
}
float Store::GetFloat(std::string_view key, float fallback) {
    return Current()->GetFloat(key, fallback);
}
std::string Store::GetString(std::string_view key, std::string_view fallback) {
    return Current()->GetString(key, fallback);
}
void Store::SetInt(std::string_view key, int value) {
    Current()->SetInt(key, value);
    TraceWrite(key, static_cast<long long>(value));
}
void Store::SetFloat(std::string_view key, float value) {
    Current()->SetFloat(key, value);
    TraceWrite(key, static_cast<double>(value));
}
void Store::SetString(std::string_view key, std::string_view value) {
    Current()->SetString(key, value);
    TraceWrite(key, std::string(value));
}
bool Store::HasKey(std::string_view key) {
    return Current()->HasKey(key);
}
void Store::DeleteKey(std::string_view key) {
    Current()->DeleteKey(key);
    Trace::Event("store delete", {{"key", std::string(key)}});
}
void Store::DeleteAll() {
    Current()->DeleteAll();
    // A single event with key "*" stands for all keys.
    Trace::Event("store delete", {{"key", std::string("*")}});
}
void Store::Flush() {
    Current()->Flush();
}
