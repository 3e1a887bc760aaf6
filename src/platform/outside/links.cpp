/*
 * Checks and encodes a link, then starts xdg-open on it as a child process. openUrl() first
 * collects finished children, passes the text through prepareUrl(), and remembers the new process
 * id in children_. reap() later removes ids whose processes have ended, so repeated calls keep
 * finished children from piling up as zombies. links() creates the desktop service on first use
 * unless setLinks() has installed another.
 */
#include "platform/outside/links.hpp"

#include <cerrno>
#include <cstring>

#include <spawn.h>
#include <sys/wait.h>

#include "platform/services/files.hpp"
#include "platform/services/log.hpp"

// POSIX leaves this declaration to the program; posix_spawnp() gets it so the child inherits the
// current environment.
extern char** environ;

namespace platform {

namespace {

bool isAlpha(unsigned char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isDigit(unsigned char c) { return c >= '0' && c <= '9'; }
bool isHex(unsigned char c) { return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// strchr() also matches the terminating zero of its string, so a zero byte has to be excluded
// explicitly or it would pass as a safe character.
bool isUrlSafe(unsigned char c) {
    if (isAlpha(c) || isDigit(c)) return true;
    // unreserved marks, then gen-delims and sub-delims
    return std::strchr("-._~:/?#[]@!$&'()*+,;=", c) != nullptr && c != '\0';
}

std::string lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

}  // namespace

std::string percentEncodeUrl(std::string_view url) {
    static const char* kHex = "0123456789ABCDEF";
    std::string out;
    out.reserve(url.size());
    for (std::size_t i = 0; i < url.size(); ++i) {
        // The unsigned type matters for the hex lookup below: a negative char from a non-ASCII
        // byte would index outside kHex.
        auto c = static_cast<unsigned char>(url[i]);
        // A "%" is kept when two hex digits follow within the text. "a b%20%zz" becomes
        // "a%20b%20%25zz", and a trailing "%4" becomes "%254".
        bool escape = c == '%' && i + 2 < url.size() && isHex(static_cast<unsigned char>(url[i + 1])) &&
                      isHex(static_cast<unsigned char>(url[i + 2]));
        if (isUrlSafe(c) || escape) {
            out.push_back(static_cast<char>(c));
        } else {
            out.push_back('%');
            out.push_back(kHex[c >> 4]);
            out.push_back(kHex[c & 0x0F]);
        }
    }
    return out;
}

std::optional<std::string> prepareUrl(std::string_view url) {
    // scheme = ALPHA *( ALPHA / DIGIT / "+" / "-" / "." ) ":"
    std::size_t colon = 0;
    while (colon < url.size()) {
        auto c = static_cast<unsigned char>(url[colon]);
        bool ok = colon == 0 ? isAlpha(c) : (isAlpha(c) || isDigit(c) || c == '+' || c == '-' || c == '.');
        if (!ok) break;
        ++colon;
    }
    if (colon == 0 || colon >= url.size() || url[colon] != ':') {
        logInfo("Links: refused a link without a scheme");
        return std::nullopt;
    }
    std::string scheme = lower(url.substr(0, colon));
    std::string_view rest = url.substr(colon + 1);
    bool web = scheme == "http" || scheme == "https";
    if (!web && scheme != "mailto") {
        logInfo("Links: refused a link with the scheme \"" + scheme + "\"");
        return std::nullopt;
    }
    if (web && (rest.size() < 3 || rest.substr(0, 2) != "//")) {
        logInfo("Links: refused a web link without a host");
        return std::nullopt;
    }
    if (!web && rest.empty()) {
        logInfo("Links: refused a mail link without an address");
        return std::nullopt;
    }
    return percentEncodeUrl(url);
}

// --- desktop ------------------------------------------------------------------------

DesktopLinks::~DesktopLinks() { reap(); }

void DesktopLinks::reap() {
    // WNOHANG makes waitpid() return 0 for a child still running, which stays listed. ECHILD means
    // there is no such child left to wait for, so its id is dropped too.
    std::erase_if(children_, [](pid_t pid) {
        int status = 0;
        pid_t done = waitpid(pid, &status, WNOHANG);
        return done == pid || (done < 0 && errno == ECHILD);
    });
}

bool DesktopLinks::openUrl(std::string url) {
    if (writesNothing()) return false;
    reap();
    std::optional<std::string> prepared = prepareUrl(url);
    if (!prepared) return false;
    // The link is one argv element of a direct call: no shell ever sees it.
    char program[] = "xdg-open";
    // argv points into prepared, which must stay alive until the spawn call returns. The link
    // starts with a letter, so it cannot be taken for a command-line option.
    char* argv[] = {program, prepared->data(), nullptr};
    pid_t pid = 0;
    // The error comes back as the return value, not through errno. Success means the process was
    // started; its exit status is not examined later.
    int rc = posix_spawnp(&pid, program, nullptr, nullptr, argv, environ);
    if (rc != 0) {
        logError(std::string("Links: could not start xdg-open: ") + std::strerror(rc));
        return false;
    }
    children_.push_back(pid);
    // Logs just the scheme, which keeps mail addresses and query text out of the log.
    logInfo("Links: opening a " + lower(url.substr(0, url.find(':'))) + " link");
    return true;
}

// --- accessor ----------------------------------------------------------------------------

namespace {
std::unique_ptr<Links>& linksSlot() {
    static std::unique_ptr<Links> slot;
    return slot;
}
}  // namespace

Links& links() {
    auto& slot = linksSlot();
    if (!slot) slot = std::make_unique<DesktopLinks>();
    return *slot;
}

void setLinks(std::unique_ptr<Links> service) { linksSlot() = std::move(service); }

}  // namespace platform
