/*
 * Sets up map, lobby and board decorations, mostly in a single pass when an object starts.
 * Backdrops are chosen from shared state: the trophy-road tier in GameData for the map and lobby,
 * and Manager's episode ranges with StageLoader's level for the board. Missing managers or
 * templates lead to a fallback or to no change. Since these values are read only at start, a later
 * change does not alter what is already shown.
 */
#include "shell/map_widgets.hpp"

#include "board/pieces/stage_loader.hpp"
#include "platform/anim/tween.hpp"
#include "platform/core/registry.hpp"
#include "platform/core/world.hpp"
#include "platform/render/sprite.hpp"
#include "platform/services/log.hpp"
#include "platform/services/random.hpp"
#include "platform/ui/graphics.hpp"
#include "services/audio_manager.hpp"
#include "shell/game_data.hpp"
#include "shell/manager.hpp"

namespace tussle {

platform::ComponentRef<EpisodeShow> EpisodeShow::instance;

namespace {

int episodeTier() { return GameData::instance != nullptr ? GameData::instance->TrophyRoadEpisodeTier() : 0; }

// Shows `sprite` on the object's own renderer or image.
void showSprite(platform::GameObject& obj, const std::string& sprite) {
    // A sprite renderer is preferred and an image is tried only without one. An object with
    // neither is left unchanged.
    if (auto* r = obj.getComponent<platform::SpriteRenderer>()) {
        r->sprite = sprite;
    } else if (auto* image = obj.getComponent<platform::Image>()) {
        image->setSprite(sprite);
    }
}

}  // namespace

void HeartTween::start() {
    platform::tweens()
        .scaleTo(&gameObject(), {1.2f, 1.2f, gameObject().transform().localScale().z})
        .ease(platform::Ease::InOutQuart)
        .loop(platform::LoopKind::PingPong);
}

void AddButtonRotation::start() {
    platform::tweens()
        .rotateBy(&gameObject(), {0, 0, -0.25f})
        .ease(platform::Ease::InOutCirc)
        .loop(platform::LoopKind::Loop)
        .delay(0.4f);
}

// Sprite numbers run one ahead of the tier: tier 0 shows "MAP/stageblur1", whereas LobbyBackMap
// uses the tier as it is, "Stage 0".
void BackMap::start() { showSprite(gameObject(), "MAP/stageblur" + std::to_string(episodeTier() + 1)); }

void LobbyBackMap::start() {
    const std::string path = "Prefabs/EPISODES/Stage " + std::to_string(episodeTier());
    if (!platform::world().hasTemplate(path)) {
        platform::logInfo("LobbyBackMap: no template " + path);
        return;
    }
    platform::world().instantiate(path, &gameObject());
}

void RandomSelect::start() {
    // An empty list has to leave here, since the upper bound below would become -1.
    if (node.empty()) return;
    const int pick = platform::cosmeticRandom().range(0, int(node.size()) - 1);
    if (platform::GameObject* obj = node[std::size_t(pick)].get()) obj->setActive(true);
}

void UpdateLaterButton::start() {
    // The flag is read once, so it has to be set before this object starts.
    if (Manager::instance != nullptr && Manager::instance->VersionForceUpdate) gameObject().setActive(false);
}

void EpisodeShow::EpisodeGoster() { AudioManager::Play(&AudioManager::PlayButtonClickSound); }

// The comparison is strict, and EpisodesRange[0] is never read. With ranges {0, 10, 20, 30} and
// episode 4, level 25 gives 1, because 10 is below 25 but 30 is not; level 10 still gives 0 and
// level 31 gives 2. The sum is a long long so that adding large ranges does not overflow an int.
int bgController::BackdropIndex(int episode, const std::vector<int>& EpisodesRange, int level) {
    int index = 0;
    long long sum = 0;
    for (int k = 1; k <= episode - 1 && k < int(EpisodesRange.size()); ++k) {
        sum += EpisodesRange[std::size_t(k)];
        if (sum < level) index = k;
    }
    return index;
}

void bgController::start() {
    // Set before the early return, so the reference is filled even when the backdrop stays as it
    // was.
    current_Bgsprite = &gameObject();
    const Manager* m = Manager::instance;
    const StageLoader* loader = StageLoader::Get();
    if (m == nullptr || loader == nullptr || m->episode < 2) return;
    const int k = BackdropIndex(m->episode, m->EpisodesRange, loader->Stage);
    // Index 0, or an episode with no entry in the list, keeps the scene's own sprite.
    if (k >= 1 && k < int(levels_Bgsprite.size())) showSprite(gameObject(), levels_Bgsprite[std::size_t(k)]);
}

void registerMapWidgets() {
    // The strings are separate from the C++ identifiers, so renaming a member does not rename its
    // registered entry.
    platform::registry().add<HeartTween>("HeartTween");
    platform::registry().add<AddButtonRotation>("AddButtonRotation");
    platform::registry().add<BackMap>("BackMap").field("BackSprite", &BackMap::BackSprite);
    platform::registry().add<LobbyBackMap>("LobbyBackMap");
    platform::registry().add<RandomSelect>("RandomSelect").field("node", &RandomSelect::node);
    platform::registry().add<UpdateLaterButton>("UpdateLaterButton");
    platform::registry().add<EpisodeShow>("EpisodeShow").method("EpisodeGoster", &EpisodeShow::EpisodeGoster);
    platform::registry()
        .add<bgController>("bgController")
        .field("levels_Bgsprite", &bgController::levels_Bgsprite)
        .field("current_Bgsprite", &bgController::current_Bgsprite);
}

}  // namespace tussle
