#pragma once
// AdsManager: the ad layer's singleton. For now its start only initialises
// the ad networks; the choice of networks, price floors and when an ad shows
// come with the ad scheduling work.
//
// It starts itself when its object first runs, and the shell starts it a
// second time once the remote values have been applied.
//
// Singleton: the first object becomes `instance` (a raw pointer, cleared in
// onDestroy() when it points to this object); a later copy destroys its own
// object. The object survives scene loads.
#include "platform/core/object.hpp"

namespace tussle {

class AdsManager : public platform::Component {
public:
    static AdsManager* instance;

    // Initialises the mediation layer and each of its networks.
    void StartInit();

    void awake() override;
    void start() override;
    void onDestroy() override;
};

void registerAdsManager();

}  // namespace tussle
