#pragma once
// The persistent key-value store of the game's saved state.
#include <string>
#include <string_view>

class KeyValueStore {
public:
    virtual ~KeyValueStore() = default;
    /// The stored value, or fallback when the key is missing or holds another kind.
    virtual int GetInt(std::string_view key, int fallback = 0) const = 0;
    virtual float GetFloat(std::string_view key, float fallback = 0.0f) const = 0;
    virtual std::string GetString(std::string_view key, std::string_view fallback = "") const = 0;
    virtual void SetInt(std::string_view key, int value) = 0;
    virtual void SetFloat(std::string_view key, float value) = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;
    virtual bool HasKey(std::string_view key) const = 0;
    virtual void DeleteKey(std::string_view key) = 0;
    virtual void DeleteAll() = 0;
    /// Writes pending changes to storage now.
    virtual void Flush() = 0;
};

/// The game's store; calls made during a frame are committed together at its end.
class Store {
public:
    static int GetInt(std::string_view key, int fallback = 0);
    static float GetFloat(std::string_view key, float fallback = 0.0f);
    static std::string GetString(std::string_view key, std::string_view fallback = "");
    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    static void Flush();
    /// The store behind the static calls (the engine sets it; an in-memory one until then).
    static KeyValueStore& Instance();
    static void SetInstance(KeyValueStore* store);
};
