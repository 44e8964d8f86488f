#pragma once
// The store's values in memory: the fallback store until a real one is set, the whole store for
// tests that want no file, and the read side of SqliteStore (reads never touch the disk).
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>

#include "platform/KeyValueStore.h"

class MemoryStore : public KeyValueStore {
public:
    using Value = std::variant<int, float, std::string>;

    int GetInt(std::string_view key, int fallback = 0) const override;
    float GetFloat(std::string_view key, float fallback = 0.0f) const override;
    std::string GetString(std::string_view key, std::string_view fallback = "") const override;
    void SetInt(std::string_view key, int value) override;
    void SetFloat(std::string_view key, float value) override;
    void SetString(std::string_view key, std::string_view value) override;
    bool HasKey(std::string_view key) const override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;
    void Flush() override {}

    /// The value under key, or nullptr; valid until the next change of that key.
    const Value* Find(std::string_view key) const;
    /// Stores a value of any kind under key.
    void Put(std::string_view key, Value value);
    /// Calls visit for every key in key order.
    void ForEach(const std::function<void(const std::string&, const Value&)>& visit) const;
    std::size_t Size() const { return values_.size(); }

private:
    template <typename T>
    const T* FindAs(std::string_view key) const;

    std::map<std::string, Value, std::less<>> values_;
};
