/*
 * Tests remote configuration: typed lookups with defaults, and fetching from a file, from a URL or
 * from no source. A fetch reports its outcome through a callback that runs on a main-thread drain,
 * so each test drains before it checks anything. File sources need a single drain, while URL
 * sources answer from a worker thread and are polled. Small socket servers on the loopback address
 * stand in for the web, and the typed lookups use a fake whose fetch is completed by hand.
 */
#include "platform/outside/remote_config.hpp"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>
#include <variant>
#include <vector>

#include "outside_fixture.hpp"

namespace {

using namespace platform;

// Adds helpers for sources that answer within a single drain; URL sources go through fetchAndWait
// instead.
class RemoteConfigTest : public outside_test::OutsideTest {
protected:
    // Starts a fetch from `source` and returns its outcome after one drain.
    std::optional<bool> fetchFrom(DesktopRemoteConfig& config, const std::string& source) {
        config.setSource(source);
        // Stays empty if the callback never ran, which a test can tell apart from a reported
        // failure.
        std::optional<bool> outcome;
        config.fetch([&outcome](bool ok) { outcome = ok; });
        MainThread::drain();
        return outcome;
    }
    // Writes the text into the data folder and returns the full path, ready to be passed to
    // setSource.
    std::string file(const std::string& name, const std::string& text) {
        writeData(name, text);
        return (dataPath() / name).string();
    }
};

// One lookup and what it must give.
struct Lookup {
    // The type held by def chooses which getter is called. expected must hold the same type,
    // because std::get throws on a different one.
    const char* key;
    std::variant<int, float, bool, std::string> def;
    std::variant<int, float, bool, std::string> expected;
};

TEST_F(RemoteConfigTest, TypedLookupsGiveTheValueOnlyForItsOwnType) {
    FakeRemoteConfig config;
    config.setValues(nlohmann::json::parse(R"({
        "count": 7, "negative": -3, "huge": 3000000000, "ratio": 2.5, "whole": 3000,
        "on": true, "title": "Unlimited Life Week!", "textTrue": "true", "nothing": null, "list": [1]
    })"));
    // The fake does not finish a fetch by itself: complete(true) supplies the outcome, and the
    // lookups wait until after the drain.
    config.fetch({});
    config.complete(true);
    MainThread::drain();

    // Each key is read as its own type and as others that must give the default. 3000000000 is
    // above 2147483647, the largest 32-bit int, so the lookup returns 5 and not a wrapped value.
    const std::vector<Lookup> table = {
        {"count", 0, 7},
        {"negative", 0, -3},
        {"huge", 5, 5},   // beyond int: the default
        {"ratio", 4, 4},  // a fraction is not an int
        {"title", 1, 1},
        {"missing", 9, 9},
        {"ratio", 0.0f, 2.5f},
        {"whole", 0.0f, 3000.0f},  // an integer is a fine float
        {"title", 1.5f, 1.5f},
        {"on", false, true},
        {"textTrue", false, false},  // text is not a boolean
        {"count", true, true},
        {"title", std::string("x"), std::string("Unlimited Life Week!")},
        {"count", std::string("x"), std::string("x")},
        {"nothing", std::string("d"), std::string("d")},
        {"list", std::string("d"), std::string("d")},
    };
    for (const Lookup& row : table) {
        SCOPED_TRACE(row.key);
        std::visit(
            [&](const auto& def) {
            using T = std::decay_t<decltype(def)>;
            // T is the type held by the row's default, so one of the four branches below is
            // compiled for each type and the others are discarded.
            T got{};
            if constexpr (std::is_same_v<T, int>) got = config.getInt(row.key, def);
            if constexpr (std::is_same_v<T, float>) got = config.getFloat(row.key, def);
            if constexpr (std::is_same_v<T, bool>) got = config.getBool(row.key, def);
            if constexpr (std::is_same_v<T, std::string>) got = config.getString(row.key, def);
            EXPECT_EQ(got, std::get<T>(row.expected));
            },
            row.def);
    }
    // A null value still counts as present, although every typed lookup of it falls back to the
    // default.
    EXPECT_TRUE(config.hasKey("nothing"));
    EXPECT_FALSE(config.hasKey("missing"));
}

TEST_F(RemoteConfigTest, WrongTypeIsLogged) {
    FakeRemoteConfig config;
    config.setValues({{"InterAdsKey", "123"}});
    config.fetch({});
    config.complete(true);
    MainThread::drain();
    // Started after the fetch so that it covers the lookup, which is what logs the mismatch.
    LogCapture log;
    // The text "123" is not converted to a number. The default of 213 is chosen to differ from it,
    // so a conversion would show.
    EXPECT_EQ(config.getInt("InterAdsKey", 213), 213);
    EXPECT_TRUE(log.contains("Remote config: \"InterAdsKey\" holds string, not an integer; using the default"));
}

TEST_F(RemoteConfigTest, FileSourceGivesItsValues) {
    DesktopRemoteConfig config;
    EXPECT_EQ(fetchFrom(config, file("remote.json", R"({"RewardAds": false, "InterAdsKey": 321})")), true);
    EXPECT_FALSE(config.getBool("RewardAds", true));
    EXPECT_EQ(config.getInt("InterAdsKey", 123), 321);
}

// One number too large for a double loses only its own key.
TEST_F(RemoteConfigTest, ANumberPastTheDoubleRangeLosesOnlyItsKey) {
    DesktopRemoteConfig config;
    // A double ends near 1.8e308, so 1e400 cannot be held. The fetch still succeeds and the key is
    // kept as null, which the log message below confirms.
    EXPECT_EQ(fetchFrom(config, file("remote.json", R"({"LifeReplenishTime": 1e400, "InterAdsKey": 321})")), true);
    LogCapture log;
    EXPECT_EQ(config.getFloat("LifeReplenishTime", 1200.0f), 1200.0f);
    EXPECT_EQ(config.getInt("InterAdsKey", 123), 321);
    EXPECT_TRUE(log.contains("\"LifeReplenishTime\" holds null"));
}

TEST_F(RemoteConfigTest, FailedFetchCompletesWithFailureAndKeepsEarlierValues) {
    DesktopRemoteConfig config;
    ASSERT_EQ(fetchFrom(config, file("good.json", R"({"ShowAdsEvery": 3})")), true);

    // The last file wraps kRemoteConfigMaxBytes characters in 9 bytes of valid JSON, so its size
    // is the only thing wrong with it.
    const std::vector<std::pair<const char*, std::string>> bad = {
        {"missing file", (dataPath() / "absent.json").string()},
        {"not JSON", file("bad1.json", "{\"ShowAdsEvery\": ")},
        {"a list", file("bad2.json", "[1, 2]")},
        {"a string", file("bad3.json", "\"ShowAdsEvery\"")},
        {"too large", file("bad4.json", "{\"k\": \"" + std::string(kRemoteConfigMaxBytes, 'x') + "\"}")},
    };
    for (const auto& [what, source] : bad) {
        SCOPED_TRACE(what);
        EXPECT_EQ(fetchFrom(config, source), false);
        // 3 comes from good.json and 1 would be the default, so this shows that a failed fetch
        // leaves the loaded values in place.
        EXPECT_EQ(config.getInt("ShowAdsEvery", 1), 3);
    }
}

TEST_F(RemoteConfigTest, NoSourceCompletesWithDefaults) {
    DesktopRemoteConfig config;
    // An empty source is a success with no values, not a failure, so callers simply go on with
    // their defaults.
    EXPECT_EQ(fetchFrom(config, ""), true);
    EXPECT_FALSE(config.hasKey("InterAds"));
    EXPECT_EQ(config.getString("MessageBoardTitle", "Unlimited Life Week!"), "Unlimited Life Week!");
}

TEST_F(RemoteConfigTest, FetchWhileOneRunsSharesItsResult) {
    DesktopRemoteConfig config;
    config.setSource(file("remote.json", R"({"a": 1})"));
    std::vector<bool> outcomes;
    config.fetch([&outcomes](bool ok) { outcomes.push_back(ok); });
    // Called before any drain, while the first fetch is still unanswered. Both callbacks get the
    // one result.
    config.fetch([&outcomes](bool ok) { outcomes.push_back(ok); });
    MainThread::drain();
    EXPECT_EQ(outcomes, (std::vector<bool>{true, true}));
    // A second drain would reveal a callback that had been queued twice.
    MainThread::drain();
    EXPECT_EQ(outcomes.size(), 2u);
}

TEST_F(RemoteConfigTest, SourceComesFromTheEnvironment) {
    std::string path = file("env.json", R"({"FirstShowAds": 8})");
    ::setenv("TUSSLE_REMOTE_CONFIG", path.c_str(), 1);
    // The variable is read during construction: it is removed again right after, before fetch
    // runs, and so does not leak into later tests.
    DesktopRemoteConfig config;
    ::unsetenv("TUSSLE_REMOTE_CONFIG");
    std::optional<bool> outcome;
    config.fetch([&outcome](bool ok) { outcome = ok; });
    MainThread::drain();
    EXPECT_EQ(outcome, true);
    EXPECT_EQ(config.getInt("FirstShowAds", 5), 8);
}

// A one-request HTTP server on a free loopback port.
class OneShotServer {
public:
    // The zeroed address leaves the port at 0, which lets the system pick a free one, and
    // getsockname then reads it back. Listening starts before the thread does, so a client may
    // connect as soon as the constructor returns.
    explicit OneShotServer(std::string response) : response_(std::move(response)) {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof addr;
        ::bind(listener_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        ::listen(listener_, 1);
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        thread_ = std::thread([this] {
            int client = ::accept(listener_, nullptr, nullptr);
            if (client < 0) return;
            std::string request;
            char buffer[1024];
            // The blank line that ends the headers may be split between two reads, so the search
            // covers everything received so far. A closed or failed connection ends the loop
            // early.
            while (request.find("\r\n\r\n") == std::string::npos) {
                ssize_t n = ::read(client, buffer, sizeof buffer);
                if (n <= 0) break;
                request.append(buffer, static_cast<std::size_t>(n));
            }
            (void)!::write(client, response_.data(), response_.size());
            ::close(client);
        });
    }
    // If no client ever came, the thread is still blocked in accept. On Linux, shutting the
    // listener down makes accept return an error, the thread leaves and join can finish. The join
    // also keeps response_ alive for as long as the thread may use it.
    ~OneShotServer() {
        ::shutdown(listener_, SHUT_RDWR);
        ::close(listener_);
        thread_.join();
    }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/config.json"; }

private:
    std::string response_;
    int listener_ = -1;
    int port_ = 0;
    std::thread thread_;
};

// Content-Length is computed from the body so the client knows where it ends. The connection is
// announced as closing because the server answers one request and hangs up.
std::string httpResponse(const char* status, const std::string& body) {
    return std::string("HTTP/1.1 ") + status +
           "\r\nContent-Type: application/json\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\nConnection: close\r\n\r\n" + body;
}

// The request runs on a worker: drain until its answer has been posted (the
// request's own timeout bounds the wait).
std::optional<bool> fetchAndWait(DesktopRemoteConfig& config, const std::string& url) {
    ::setenv("no_proxy", "127.0.0.1", 1);  // a proxy set in the environment must not take the request
    config.setSource(url);
    std::optional<bool> outcome;
    config.fetch([&outcome](bool ok) { outcome = ok; });
    // Up to 1500 rounds of 10 ms give at least 15 seconds. If no answer arrives by then, the
    // result is empty and equals neither true nor false.
    for (int i = 0; i < 1500 && !outcome; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        MainThread::drain();
    }
    return outcome;
}

TEST_F(RemoteConfigTest, UrlSourceIsFetchedOverHttp) {
    struct Row {
        const char* what;
        const char* status;
        std::string body;
        bool ok;
    };
    // The 404 row carries a usable body on purpose: if the status were ignored, the lookup would
    // give 1.0 instead of the default.
    const std::vector<Row> table = {
        {"served", "200 OK", R"({"LifeReplenishTime": 900.5})", true},
        {"not found", "404 Not Found", R"({"LifeReplenishTime": 1.0})", false},
        {"server error", "500 Internal Server Error", "", false},
        {"not an object", "200 OK", "[]", false},
    };
    for (const Row& row : table) {
        SCOPED_TRACE(row.what);
        // A new config for every row, so 900.5 from the first cannot survive into the failing
        // ones.
        DesktopRemoteConfig config;
        OneShotServer server(httpResponse(row.status, row.body));
        EXPECT_EQ(fetchAndWait(config, server.url()), row.ok);
        EXPECT_EQ(config.getFloat("LifeReplenishTime", 1200.0f), row.ok ? 900.5f : 1200.0f);
    }
}

TEST_F(RemoteConfigTest, UnreachableUrlCompletesWithFailure) {
    int port = 0;
    {
        OneShotServer closed("");  // its port is free again once it is gone
        // The last colon is the one before the port, and stoi stops at the slash:
        // "40000/config.json" gives 40000.
        port = std::stoi(closed.url().substr(closed.url().rfind(':') + 1));
    }
    DesktopRemoteConfig config;
    EXPECT_EQ(fetchAndWait(config, "http://127.0.0.1:" + std::to_string(port) + "/config.json"), false);
}

TEST_F(RemoteConfigTest, ShutdownDuringARequestStopsItAndDropsItsAnswer) {
    // A server that takes the connection and never answers.
    int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    ::bind(listener, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    ::listen(listener, 1);
    ::getsockname(listener, reinterpret_cast<sockaddr*>(&addr), &len);
    ::setenv("no_proxy", "127.0.0.1", 1);

    bool called = false;
    {
        DesktopRemoteConfig config;
        config.setSource("http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port)) + "/config.json");
        // The system completes connections to a listening socket even though accept is never
        // called, so a request that has connected waits for a reply that does not come.
        config.fetch([&called](bool) { called = true; });
    }  // joins the worker without waiting out the request's timeout
    // Runs whatever the worker might have posted; called would turn true here if the answer had
    // outlived its config.
    MainThread::drain();
    EXPECT_FALSE(called);
    ::close(listener);
}

}  // namespace
