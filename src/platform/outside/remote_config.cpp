/*
 * Loads a JSON object of tuning values from a local file or a URL and answers typed lookups from
 * it. fetch() queues its callback, then either reads the file at once or starts a worker thread
 * that downloads with libcurl. Both routes post their result through alive_, so that finish()
 * parses it and runs the callbacks on the main thread. The worker uses only its copy of the URL,
 * the atomic cancel_ and alive_, which is why the values, the waiting list and the running flag
 * need no lock. The fake follows the same queue-then-post pattern, but a test decides when it
 * completes.
 */
#include "platform/outside/remote_config.hpp"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <mutex>
#include <system_error>

#include <curl/curl.h>

#include "platform/services/json.hpp"
#include "platform/services/log.hpp"

namespace platform {

namespace {

// Only text is folded to lower case, so prefix must already be lower case. Folding covers ASCII
// letters and does not depend on the locale.
bool startsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != prefix[i]) return false;
    }
    return true;
}

bool isUrl(std::string_view source) {
    return startsWithNoCase(source, "http://") || startsWithNoCase(source, "https://");
}

// For the log: the scheme and host of a URL only; a query or user part may
// carry a key.
std::string describeSource(std::string_view source) {
    if (!isUrl(source)) return std::string(source);
    std::size_t hostStart = source.find("://") + 3;
    std::size_t hostEnd = source.find_first_of("/?#", hostStart);
    std::string_view host =
        source.substr(hostStart, hostEnd == std::string_view::npos ? std::string_view::npos : hostEnd - hostStart);
    // Searches for the last '@' so that a user part containing one itself is still dropped whole.
    if (std::size_t at = host.rfind('@'); at != std::string_view::npos) host.remove_prefix(at + 1);
    return std::string(source.substr(0, hostStart)) + std::string(host) + "/...";
}

std::string typeName(const nlohmann::json& value) { return value.type_name(); }

void logWrongType(std::string_view key, std::string_view wanted, const nlohmann::json& value) {
    logInfo("Remote config: \"" + std::string(key) + "\" holds " + typeName(value) + ", not " + std::string(wanted) +
            "; using the default");
}

// What a read gives back to the main thread, which does the logging.
struct ReadResult {
    bool ok = false;
    std::string body;
    std::string error;
};

ReadResult failed(std::string error) {
    ReadResult result;
    result.error = std::move(error);
    return result;
}

ReadResult readLocalFile(const std::string& path) {
    // The error_code overload makes a missing or unreadable file an ordinary failed result instead
    // of an exception.
    std::error_code ec;
    auto size = std::filesystem::file_size(path, ec);
    if (ec) return failed("cannot read " + path + ": " + ec.message());
    // Checked before the buffer is allocated, so a huge file costs no memory.
    if (size > kRemoteConfigMaxBytes) return failed(path + " is larger than the limit");
    std::ifstream in(path, std::ios::binary);
    std::string body(static_cast<std::size_t>(size), '\0');
    // read() fails when it gets fewer bytes than asked for, so a file that shrank after its size
    // was taken is reported as a failure, not returned half filled.
    if (!in || !in.read(body.data(), static_cast<std::streamsize>(body.size()))) {
        return failed("cannot read " + path);
    }
    return {true, std::move(body), {}};
}

// --- libcurl ---------------------------------------------------------------

struct Download {
    std::string body;
    bool tooLarge = false;
    const std::atomic<bool>* cancel = nullptr;
};

// libcurl calls this for each chunk received, and any return value other than the chunk's size
// aborts the transfer. The limit is 262144 bytes: with 262000 held, a chunk of 144 still fits and
// one of 145 is refused. Checking before the append keeps the body within the limit even if the
// server announces no length.
std::size_t onData(char* data, std::size_t size, std::size_t count, void* user) {
    auto* download = static_cast<Download*>(user);
    std::size_t bytes = size * count;
    if (download->body.size() + bytes > kRemoteConfigMaxBytes) {
        download->tooLarge = true;
        return 0;  // stops the transfer
    }
    download->body.append(data, bytes);
    return bytes;
}

int onProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    auto* download = static_cast<Download*>(user);
    return download->cancel->load() ? 1 : 0;  // non-zero aborts, so shutdown never waits out the timeout
}

// Global set-up must happen once per process and before other libcurl use, so fetch() calls this
// on its own thread before it starts the worker.
void initCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Runs on the worker thread, so it only reports; it does not log.
ReadResult download(const std::string& url, const std::atomic<bool>& cancel) {
    CURL* curl = curl_easy_init();
    if (curl == nullptr) return failed("could not start a network request");
    Download result;
    result.cancel = &cancel;
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    // Stops libcurl from using signals for its timeouts, which would be unsuitable off the main
    // thread.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    // Ten seconds bounds the whole transfer, and the five allowed for connecting are part of them,
    // not added on top.
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, 10L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, 5L);
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 3L);
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    // Applies the same restriction to redirects, so a server cannot send the request on to another
    // scheme such as a local file.
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    // Turns HTTP status codes of 400 and above into a failed request; otherwise the error page's
    // text would be returned as the document.
    curl_easy_setopt(curl, CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(curl, CURLOPT_USERAGENT, "Tussle");
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &onData);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &result);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &onProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &result);
    // Progress reporting is off by default, and without this line onProgress() would not be called
    // and cancelling would have no effect.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    CURLcode code = curl_easy_perform(curl);
    curl_easy_cleanup(curl);
    if (code != CURLE_OK) {
        // An abort from onData() reaches here as a general write error, so the flag is what gives
        // the log the real reason.
        if (result.tooLarge) return failed("the document is larger than the limit");
        return failed(std::string("request failed: ") + curl_easy_strerror(code));
    }
    return {true, std::move(result.body), {}};
}

}  // namespace

// --- RemoteValues ------------------------------------------------------------

bool RemoteValues::parse(std::string_view text) {
    // Every check works on the text or on a local document, and values_ is assigned only at the
    // end, so a rejected document leaves the earlier values in place.
    if (text.size() > kRemoteConfigMaxBytes) {
        logInfo("Remote config: the document is larger than the limit; ignored");
        return false;
    }
    // A number too large for a double reads as null: that one key falls back
    // to its default (logged by its lookup) instead of the whole document.
    std::optional<nlohmann::json> doc = parseJsonBounded(text, kRemoteConfigMaxBytes, 64, JsonHugeNumbers::AsNull);
    if (!doc) {
        logInfo("Remote config: the document is not valid JSON; ignored");
        return false;
    }
    if (!doc->is_object()) {
        logInfo("Remote config: the document is not a JSON object; ignored");
        return false;
    }
    // Replaces the whole object without merging: a key missing from the new document goes back to
    // its default.
    values_ = std::move(*doc);
    return true;
}

// The pointer refers into values_, so it must not be kept across a parse() or set().
const nlohmann::json* RemoteValues::find(std::string_view key) const {
    auto it = values_.find(std::string(key));
    return it == values_.end() ? nullptr : &*it;
}

bool RemoteValues::hasKey(std::string_view key) const { return find(key) != nullptr; }

int RemoteValues::getInt(std::string_view key, int def) const {
    const nlohmann::json* value = find(key);
    if (value == nullptr) return def;
    // Unsigned has to be tested first, because the JSON library's is_number_integer() is true for
    // unsigned values too. 3000000000 is stored as unsigned, exceeds 2147483647 and drops to the
    // range message at the end, while 2.0 is stored as floating point and is logged as the wrong
    // type.
    if (value->is_number_unsigned()) {
        auto v = value->get<std::uint64_t>();
        if (v <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return static_cast<int>(v);
    } else if (value->is_number_integer()) {
        auto v = value->get<std::int64_t>();
        if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max()) {
            return static_cast<int>(v);
        }
    } else {
        logWrongType(key, "an integer", *value);
        return def;
    }
    logInfo("Remote config: \"" + std::string(key) + "\" is out of range; using the default");
    return def;
}

float RemoteValues::getFloat(std::string_view key, float def) const {
    const nlohmann::json* value = find(key);
    if (value == nullptr) return def;
    if (!value->is_number()) {
        logWrongType(key, "a number", *value);
        return def;
    }
    double v = value->get<double>();
    // Checked as a double, since converting a value outside float's range is undefined. 1e39 is a
    // valid double but above the float maximum of about 3.4e38, so it gives the default.
    if (!std::isfinite(v) || std::fabs(v) > std::numeric_limits<float>::max()) {
        logInfo("Remote config: \"" + std::string(key) + "\" is out of range; using the default");
        return def;
    }
    return static_cast<float>(v);
}

bool RemoteValues::getBool(std::string_view key, bool def) const {
    const nlohmann::json* value = find(key);
    if (value == nullptr) return def;
    if (!value->is_boolean()) {
        logWrongType(key, "a boolean", *value);
        return def;
    }
    return value->get<bool>();
}

std::string RemoteValues::getString(std::string_view key, std::string def) const {
    const nlohmann::json* value = find(key);
    if (value == nullptr) return def;
    if (!value->is_string()) {
        logWrongType(key, "a string", *value);
        return def;
    }
    return value->get<std::string>();
}

// --- DesktopRemoteConfig -------------------------------------------------------

DesktopRemoteConfig::DesktopRemoteConfig() {
    if (const char* env = std::getenv("TUSSLE_REMOTE_CONFIG")) source_ = env;
}

DesktopRemoteConfig::~DesktopRemoteConfig() {
    // Must be set before the join, so that onProgress() ends a running transfer early. Joining in
    // the destructor body also means that cancel_ and alive_ still exist while the worker uses
    // them.
    cancel_ = true;
    joinWorker();
}

void DesktopRemoteConfig::joinWorker() {
    if (worker_.joinable()) worker_.join();
}

void DesktopRemoteConfig::setSource(std::string source) { source_ = std::move(source); }

void DesktopRemoteConfig::fetch(OnComplete onComplete) {
    waiting_.push_back(std::move(onComplete));
    // The callback is already queued at this point, so it shares the result of the request under
    // way. running_ stays set until finish() runs, not merely until the worker ends.
    if (running_) return;
    running_ = true;

    if (source_.empty()) {
        logInfo("Remote config: no source set; every value keeps its default");
        // Posted instead of called directly, so that the callback does not run inside fetch() even
        // when there is nothing to load.
        alive_.post([this] { finish(true, std::nullopt); });
        return;
    }
    logInfo("Remote config: fetching from " + describeSource(source_));
    if (!isUrl(source_)) {
        ReadResult read = readLocalFile(source_);
        alive_.post([this, read = std::move(read)]() mutable {
            if (!read.ok) logInfo("Remote config: " + read.error);
            finish(read.ok, std::move(read.body));
        });
        return;
    }
    // Assigning to a std::thread that is still joinable terminates the program. running_ was
    // false, so the previous worker has already posted its result and the wait is short.
    joinWorker();  // a finished earlier request
    cancel_ = false;
    initCurlOnce();
    // The URL is copied into the thread, so a setSource() call during the download neither races
    // with it nor changes it.
    worker_ = std::thread([this, url = source_] {
        ReadResult read = download(url, cancel_);
        alive_.post([this, read = std::move(read)]() mutable {
            if (!read.ok) logInfo("Remote config: " + read.error);
            finish(read.ok, std::move(read.body));
        });
    });
}

// Handles three outcomes: no source (ok without a document) skips parsing and still succeeds, a
// failed read skips parsing and stays failed, and a document that was read succeeds only if
// parse() accepts it.
void DesktopRemoteConfig::finish(bool ok, std::optional<std::string> document) {
    if (ok && document) ok = values_.parse(*document);
    if (document || !ok) logInfo(ok ? "Remote config: values fetched" : "Remote config: fetch failed");
    // Cleared, and the waiting list emptied, before any callback runs, so a callback that calls
    // fetch() starts a new request instead of joining the finished one.
    running_ = false;
    std::vector<OnComplete> callbacks = std::move(waiting_);
    waiting_.clear();
    // Nothing of this object is touched past this point: a callback may replace the service.
    for (auto& callback : callbacks) {
        if (callback) callback(ok);
    }
}

// --- FakeRemoteConfig ---------------------------------------------------------

void FakeRemoteConfig::fetch(OnComplete onComplete) {
    ++fetches_;
    waiting_.push_back(std::move(onComplete));
}

void FakeRemoteConfig::complete(bool ok) {
    std::vector<OnComplete> callbacks = std::move(waiting_);
    waiting_.clear();
    // Copies the staged values now, so a setValues() call before the next drain does not alter
    // this completion. Fetches made after this call wait for the next complete().
    nlohmann::json values = staged_;
    alive_.post([this, ok, values = std::move(values), callbacks = std::move(callbacks)] {
        if (ok) values_.set(values);
        for (auto& callback : callbacks) {
            if (callback) callback(ok);
        }
    });
}

// --- accessor ----------------------------------------------------------------

namespace {
std::unique_ptr<RemoteConfig>& remoteConfigSlot() {
    static std::unique_ptr<RemoteConfig> slot;
    return slot;
}
}  // namespace

RemoteConfig& remoteConfig() {
    auto& slot = remoteConfigSlot();
    if (!slot) slot = std::make_unique<DesktopRemoteConfig>();
    return *slot;
}

// The old service is destroyed here, so replacing a desktop service in mid-download cancels the
// transfer and waits for its worker.
void setRemoteConfig(std::unique_ptr<RemoteConfig> service) { remoteConfigSlot() = std::move(service); }

}  // namespace platform
