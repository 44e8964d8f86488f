/*
 * Declares a store in which one key holds one value, either an int, a float or a string. The types
 * share a single key space, so setting a key as a string discards the int it held.
 */
#pragma once
// A store that keeps values in memory only: the fallback until a real store is set.
#include <map>
#include <string>
#include <variant>

#include "platform/KeyValueStore.h"

class InMemoryStore : public KeyValueStore {
public:
    int GetInt(std::string_view key, int fallback) const override;
    float GetFloat(std::string_view key, float fallback) const override;
    std::string GetString(std::string_view key, std::string_view fallback) const override;
    void SetInt(std::string_view key, int value) override;
    void SetFloat(std::string_view key, float value) override;
    void SetString(std::string_view key, std::string_view value) override;
    bool HasKey(std::string_view key) const override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;
    // There is nowhere to write to, so flushing does nothing.
    void Flush() override {}

private:
    // std::less<> lets find compare a string_view with the stored strings directly.
    std::map<std::string, std::variant<int, float, std::string>, std::less<>> values_;
};
