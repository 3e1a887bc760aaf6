/*
 * Answers social start-up and dependency checks through callbacks that are posted by way of alive_
 * to the main thread. On the desktop both succeed without outside help, the check from a short
 * worker thread that is joined before another starts or the service goes. The fake holds its
 * callbacks until a test completes them.
 */
#include "platform/outside/social.hpp"

#include "platform/services/log.hpp"

namespace platform {

// The join must come before the members are destroyed, because the worker posts through alive_.
DesktopSocial::~DesktopSocial() { shutdown(); }

void DesktopSocial::shutdown() {
    // The joinable test lets this run repeatedly, or when no check was ever made.
    if (worker_.joinable()) worker_.join();
}

void DesktopSocial::initialise(OnInitialised onComplete) {
    alive_.post([this, onComplete = std::move(onComplete)] {
        initialised_ = true;
        logInfo("Social: initialised (desktop)");
        if (onComplete) onComplete(true);
    });
}

void DesktopSocial::activateApp() {
    if (!initialised_) {
        logInfo("Social: app activation before initialise ignored");
        return;
    }
    logInfo("Social: app activated");
}

void DesktopSocial::checkDependencies(OnDependencies onResult) {
    // Also required because assigning over a joinable std::thread terminates the program.
    shutdown();  // an earlier check has long finished; never two threads at once
    worker_ = std::thread([this, onResult = std::move(onResult)]() mutable {
        // The desktop build carries everything it needs.
        std::string status = kDependenciesAvailable;
        alive_.post([onResult = std::move(onResult), status = std::move(status)] {
            if (onResult) onResult(status);
        });
    });
}

void FakeSocial::completeInitialise(bool ok) {
    std::vector<OnInitialised> waiting = std::move(initWaiting_);
    initWaiting_.clear();
    alive_.post([this, ok, waiting = std::move(waiting)] {
        // Set when the posted task runs, so isInitialised() changes on the drain, just before the
        // callbacks; a failure leaves it as it was.
        if (ok) initialised_ = true;
        for (const auto& callback : waiting) {
            if (callback) callback(ok);
        }
    });
}

void FakeSocial::completeDependencyCheck(std::string status) {
    std::vector<OnDependencies> waiting = std::move(checkWaiting_);
    checkWaiting_.clear();
    alive_.post([status = std::move(status), waiting = std::move(waiting)] {
        for (const auto& callback : waiting) {
            if (callback) callback(status);
        }
    });
}

namespace {
std::unique_ptr<Social>& socialSlot() {
    static std::unique_ptr<Social> slot;
    return slot;
}
}  // namespace

Social& social() {
    auto& slot = socialSlot();
    if (!slot) slot = std::make_unique<DesktopSocial>();
    return *slot;
}

void setSocial(std::unique_ptr<Social> service) { socialSlot() = std::move(service); }

}  // namespace platform
