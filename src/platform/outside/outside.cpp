/*
 * Passes the frame tick to the ad, notification and link services, and tears services down by
 * emptying their accessor slots.
 */
#include "platform/outside/outside.hpp"

#include "platform/outside/ads.hpp"
#include "platform/outside/analytics.hpp"
#include "platform/outside/game_services.hpp"
#include "platform/outside/links.hpp"
#include "platform/outside/notifications.hpp"
#include "platform/outside/remote_config.hpp"
#include "platform/outside/social.hpp"
#include "platform/outside/store.hpp"

namespace platform {

void updateOutsideServices(float dt) {
    ads().update(dt);
    notifications().update();
    links().update();
}

// Each call swaps in a null pointer, which destroys the installed service, and the next accessor
// call builds a new one.
void shutdownOutsideServices() {
    setSocial(nullptr);
    setRemoteConfig(nullptr);
    setAds(nullptr);
    setNotifications(nullptr);
    setAnalytics(nullptr);
    setGameServices(nullptr);
    setStore(nullptr);
    setAltStore(nullptr);
    setLinks(nullptr);
}

}  // namespace platform
