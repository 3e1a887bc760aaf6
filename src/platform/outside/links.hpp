#pragma once
// Opening outside links (store pages, the feedback mail).
//
// Only http, https and mailto links are opened; anything else is refused with
// a log line. Before launching, every byte outside the URL-safe set (RFC 3986
// unreserved and reserved characters) is percent-encoded -- spaces, quotes,
// control bytes, non-ASCII -- while the link's structure (":", "/", "?", "&",
// "=", ...) is kept. A "%" that already starts an escape ("%20") is kept, so a
// link encoded once is not encoded twice.
//
// The desktop hands the link to xdg-open as a single argument of a direct
// process call, never through a shell, and reaps the child later without
// blocking (update(), and every later openUrl()).
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <sys/types.h>

namespace platform {

// The encoding described above, of any text.
std::string percentEncodeUrl(std::string_view url);
// The link as it would be opened, or nullopt (logged) when its scheme is not
// allowed or it has none.
std::optional<std::string> prepareUrl(std::string_view url);

class Links {
public:
    virtual ~Links() = default;
    // True when the link was handed on.
    virtual bool openUrl(std::string url) = 0;
    // Called by the frame loop.
    virtual void update() {}
};

class DesktopLinks final : public Links {
public:
    ~DesktopLinks() override;
    bool openUrl(std::string url) override;
    void update() override { reap(); }

private:
    void reap();
    std::vector<pid_t> children_;
};

class FakeLinks final : public Links {
public:
    bool openUrl(std::string url) override {
        opened_.push_back(std::move(url));
        return true;
    }
    // The links as the game passed them.
    const std::vector<std::string>& opened() const { return opened_; }

private:
    std::vector<std::string> opened_;
};

Links& links();
void setLinks(std::unique_ptr<Links> service);

}  // namespace platform
