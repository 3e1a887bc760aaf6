#pragma once
// Work that an outside service hands to the frame loop can still sit in the
// queue when the service is replaced or shut down. Each service owns one of
// these; the work it posts holds only a weak reference and is dropped once the
// service is gone, so a late completion never touches a destroyed object.
#include <functional>
#include <memory>
#include <utility>

#include "platform/services/main_thread.hpp"

namespace platform {

class AliveToken {
public:
    AliveToken() : token_(std::make_shared<char>(0)) {}
    AliveToken(const AliveToken&) = delete;
    AliveToken& operator=(const AliveToken&) = delete;

    // Safe to call from a worker thread while the owner is alive (owners join
    // their workers before they die).
    void post(std::function<void()> work) const {
        std::weak_ptr<char> watch = token_;
        MainThread::post([watch = std::move(watch), work = std::move(work)] {
            if (!watch.expired()) work();
        });
    }

    // For callbacks handed to code outside the service (presenters): they
    // check the watch before touching the service.
    std::weak_ptr<char> watch() const { return token_; }

private:
    std::shared_ptr<char> token_;
};

}  // namespace platform
