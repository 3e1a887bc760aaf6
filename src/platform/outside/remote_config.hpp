#pragma once
// Remote configuration: one fetch per run of a flat JSON object of tuning
// values, then typed lookups with defaults.
//
// The source is a local file path or an http(s) URL, set from the command line
// (--remote-config SOURCE) or the TUSSLE_REMOTE_CONFIG environment variable.
// The completion always arrives on the main thread, from MainThread::drain(),
// never inside fetch() itself -- also when the request failed, because the game
// applies its configuration either way (a failed fetch leaves the lookups on
// their defaults, or on the values of an earlier successful fetch).
//
// With no source set the fetch completes with ok = true and no values: running
// without remote configuration is the normal desktop case, not an error, and
// every lookup gives its default.
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/outside/alive_token.hpp"

namespace platform {

class RemoteConfig {
public:
    using OnComplete = std::function<void(bool ok)>;

    virtual ~RemoteConfig() = default;

    virtual void setSource(std::string source) = 0;
    // A fetch started while one is still running does not start a second
    // request; both callbacks get the one result.
    virtual void fetch(OnComplete onComplete) = 0;

    virtual bool hasKey(std::string_view key) const = 0;
    virtual int getInt(std::string_view key, int def) const = 0;
    virtual float getFloat(std::string_view key, float def) const = 0;
    virtual bool getBool(std::string_view key, bool def) const = 0;
    virtual std::string getString(std::string_view key, std::string def) const = 0;
};

// Largest document accepted, from a file or over the network.
inline constexpr std::size_t kRemoteConfigMaxBytes = 256 * 1024;

// The fetched values, shared by the desktop service and the fake so both read
// them by the same rules: integers for getInt (within int range), any number
// for getFloat, JSON booleans for getBool, JSON strings for getString; a value
// of another type reads as the default and writes a log line.
class RemoteValues {
public:
    // Takes the document text; false (values unchanged) when it is not a JSON
    // object within the size bound.
    bool parse(std::string_view text);
    void set(nlohmann::json object) { values_ = std::move(object); }

    bool hasKey(std::string_view key) const;
    int getInt(std::string_view key, int def) const;
    float getFloat(std::string_view key, float def) const;
    bool getBool(std::string_view key, bool def) const;
    std::string getString(std::string_view key, std::string def) const;

private:
    const nlohmann::json* find(std::string_view key) const;
    nlohmann::json values_ = nlohmann::json::object();
};

class DesktopRemoteConfig final : public RemoteConfig {
public:
    // Takes its source from TUSSLE_REMOTE_CONFIG; setSource overrides it.
    DesktopRemoteConfig();
    ~DesktopRemoteConfig() override;

    void setSource(std::string source) override;
    void fetch(OnComplete onComplete) override;

    bool hasKey(std::string_view key) const override { return values_.hasKey(key); }
    int getInt(std::string_view key, int def) const override { return values_.getInt(key, def); }
    float getFloat(std::string_view key, float def) const override { return values_.getFloat(key, def); }
    bool getBool(std::string_view key, bool def) const override { return values_.getBool(key, def); }
    std::string getString(std::string_view key, std::string def) const override {
        return values_.getString(key, std::move(def));
    }

private:
    // Main thread. No document with ok = true: no source, nothing to apply.
    void finish(bool ok, std::optional<std::string> document);
    void joinWorker();

    std::string source_;
    RemoteValues values_;
    std::vector<OnComplete> waiting_;
    bool running_ = false;
    std::thread worker_;
    std::atomic<bool> cancel_{false};
    AliveToken alive_;  // posted completions are dropped once this is gone
};

class FakeRemoteConfig final : public RemoteConfig {
public:
    void setSource(std::string source) override { source_ = std::move(source); }
    void fetch(OnComplete onComplete) override;

    bool hasKey(std::string_view key) const override { return values_.hasKey(key); }
    int getInt(std::string_view key, int def) const override { return values_.getInt(key, def); }
    float getFloat(std::string_view key, float def) const override { return values_.getFloat(key, def); }
    bool getBool(std::string_view key, bool def) const override { return values_.getBool(key, def); }
    std::string getString(std::string_view key, std::string def) const override {
        return values_.getString(key, std::move(def));
    }

    // Test controls: the values the next complete(true) makes visible, and the
    // completion of every fetch started so far (delivered on the next drain).
    void setValues(nlohmann::json object) { staged_ = std::move(object); }
    void complete(bool ok);
    int fetchCount() const { return fetches_; }
    const std::string& source() const { return source_; }

private:
    std::string source_;
    RemoteValues values_;
    nlohmann::json staged_ = nlohmann::json::object();
    std::vector<OnComplete> waiting_;
    int fetches_ = 0;
    AliveToken alive_;
};

RemoteConfig& remoteConfig();
// Replaces the service (nullptr: back to the desktop one on next use).
void setRemoteConfig(std::unique_ptr<RemoteConfig> service);

}  // namespace platform
