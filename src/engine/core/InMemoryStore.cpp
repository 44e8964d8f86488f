/*
 * Implements the key-value store on a single map whose values carry their own type. Getters return
 * the fallback both for a missing key and for a value of another type; setters add or overwrite.
 */
#include "engine/core/InMemoryStore.h"

int InMemoryStore::GetInt(std::string_view key, int fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    // get_if gives null when the key holds another type. No conversion is made: a key set with
    // SetInt(3) reads as the fallback through GetFloat.
    auto* v = std::get_if<int>(&it->second);
    return v ? *v : fallback;
}
float InMemoryStore::GetFloat(std::string_view key, float fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    auto* v = std::get_if<float>(&it->second);
    return v ? *v : fallback;
}
std::string InMemoryStore::GetString(std::string_view key, std::string_view fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::string(fallback);
    auto* v = std::get_if<std::string>(&it->second);
    return v ? *v : std::string(fallback);
}
void InMemoryStore::SetInt(std::string_view key, int value) {
    // Replaces whatever the key held, even a value of another type.
    values_[std::string(key)] = value;
}
void InMemoryStore::SetFloat(std::string_view key, float value) {
    values_[std::string(key)] = value;
}
void InMemoryStore::SetString(std::string_view key, std::string_view value) {
    values_[std::string(key)] = std::string(value);
}
bool InMemoryStore::HasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}
void InMemoryStore::DeleteKey(std::string_view key) {
    // Finding first lets the view serve as the key without building a string; a missing key is
    // ignored.
    auto it = values_.find(key);
    if (it != values_.end()) values_.erase(it);
}
void InMemoryStore::DeleteAll() {
    values_.clear();
}
