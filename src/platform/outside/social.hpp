#pragma once
// The social-network SDK (initialise, app activation) and the platform
// services SDK's dependency check.
//
// The dependency check answers on a thread of its own, as the phone SDK does;
// the answer is handed to the main thread and the callback runs from
// MainThread::drain(). The thread is joined by the next check, by shutdown()
// and at the latest by the destructor, so none outlives the service.
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/outside/alive_token.hpp"

namespace platform {

// The status a check reports when every dependency is there.
inline constexpr const char* kDependenciesAvailable = "Available";

class Social {
public:
    using OnInitialised = std::function<void(bool ok)>;
    using OnDependencies = std::function<void(const std::string& status)>;

    virtual ~Social() = default;

    virtual void initialise(OnInitialised onComplete) = 0;
    virtual bool isInitialised() const = 0;
    // Before initialise: ignored with a log line.
    virtual void activateApp() = 0;
    virtual void checkDependencies(OnDependencies onResult) = 0;
    // Joins any worker thread; call before the process tears down.
    virtual void shutdown() {}
};

class DesktopSocial final : public Social {
public:
    ~DesktopSocial() override;

    void initialise(OnInitialised onComplete) override;
    bool isInitialised() const override { return initialised_; }
    void activateApp() override;
    void checkDependencies(OnDependencies onResult) override;
    void shutdown() override;

private:
    bool initialised_ = false;
    std::thread worker_;
    AliveToken alive_;
};

class FakeSocial final : public Social {
public:
    void initialise(OnInitialised onComplete) override { initWaiting_.push_back(std::move(onComplete)); }
    bool isInitialised() const override { return initialised_; }
    void activateApp() override { ++activations_; }
    void checkDependencies(OnDependencies onResult) override { checkWaiting_.push_back(std::move(onResult)); }

    // Test controls; callbacks arrive on the next drain.
    void completeInitialise(bool ok);
    void completeDependencyCheck(std::string status);
    int activations() const { return activations_; }

private:
    bool initialised_ = false;
    int activations_ = 0;
    std::vector<OnInitialised> initWaiting_;
    std::vector<OnDependencies> checkWaiting_;
    AliveToken alive_;
};

Social& social();
void setSocial(std::unique_ptr<Social> service);

}  // namespace platform
