/*
 * Keeps typed values in an ordered map, one value per key. The getters go through FindAs and Find
 * and the setters through Put, so the last write decides which kind a key holds.
 */
#include "engine/core/MemoryStore.h"

// get_if gives nullptr for another kind, so a wrong kind looks like a missing key and nothing is
// converted: after SetInt("a", 3), GetFloat("a", 1) returns 1.
template <typename T>
const T* MemoryStore::FindAs(std::string_view key) const {
    const Value* v = Find(key);
    return v ? std::get_if<T>(v) : nullptr;
}

int MemoryStore::GetInt(std::string_view key, int fallback) const {
    const int* v = FindAs<int>(key);
    return v ? *v : fallback;
}

float MemoryStore::GetFloat(std::string_view key, float fallback) const {
    const float* v = FindAs<float>(key);
    return v ? *v : fallback;
}

std::string MemoryStore::GetString(std::string_view key, std::string_view fallback) const {
    const std::string* v = FindAs<std::string>(key);
    return v ? *v : std::string(fallback);
}

void MemoryStore::SetInt(std::string_view key, int value) {
    Put(key, value);
}
void MemoryStore::SetFloat(std::string_view key, float value) {
    Put(key, value);
}
void MemoryStore::SetString(std::string_view key, std::string_view value) {
    Put(key, std::string(value));
}

bool MemoryStore::HasKey(std::string_view key) const {
    return Find(key) != nullptr;
}

void MemoryStore::DeleteKey(std::string_view key) {
    auto it = values_.find(key);
    if (it != values_.end()) values_.erase(it);
}

void MemoryStore::DeleteAll() {
    values_.clear();
}

const MemoryStore::Value* MemoryStore::Find(std::string_view key) const {
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

void MemoryStore::Put(std::string_view key, Value value) {
    auto it = values_.find(key);
    // The map compares string views directly, so a key string is built only when the key is new.
    if (it == values_.end()) {
        values_.emplace(std::string(key), std::move(value));
    } else {
        it->second = std::move(value);
    }
}

void MemoryStore::ForEach(
    const std::function<void(const std::string&, const Value&)>& visit) const {
    // visit must not delete the key it is given: the loop still needs that entry to step on.
    for (const auto& [key, value] : values_) visit(key, value);
}
