/*
 * Turns entries of a fixed table of games into store, developer and feedback links and hands them
 * to the platform's links service. The functions in store_links only build strings, except Open,
 * which passes one on and logs a refusal. The moregames buttons choose the entry, take the store
 * from Manager::Amazon at the moment of the press and call Open. The two rating buttons then also
 * write a preference, the only state a press leaves behind here.
 */
#include "services/store_links.hpp"

#include <algorithm>
#include <array>

#include "platform/core/registry.hpp"
#include "platform/outside/links.hpp"
#include "platform/services/log.hpp"
#include "platform/services/prefs.hpp"
#include "services/audio_manager.hpp"
#include "shell/manager.hpp"

namespace tussle {

platform::ComponentRef<moregames> moregames::instance;

namespace store_links {

namespace {

// The maker's fixed settings.
constexpr std::string_view kMainStore = "https://play.google.com";
constexpr std::string_view kAmazonStore = "https://www.amazon.com";
constexpr std::string_view kDeveloperId = "Tussle Games";
// Already in query form (%3A for the colon, + for the space), so it must not go through
// EncodeQueryValue, which would turn its % into %25.
constexpr std::string_view kAmazonBrandSearch = "https://www.amazon.com/s?i=mobile-apps&rh=p_4%3ATussle+Games";
constexpr std::string_view kFeedbackAddress = "feedback@tussle.games";
constexpr std::string_view kFeedbackBody = "Please send us your advice: ";

constexpr StoreGame kThisGame{"games.tussle.blast", "B0TUSSLE01", "Tussle"};
// The position of an entry is the index that OpenGame and RateGame take, and the two feedback
// buttons use entries 0 and 1, so reordering the list changes what a button opens. An empty second
// field sends that game to the main store even in an Amazon build.
constexpr std::array<StoreGame, 10> kPromoted{{
    {"games.tussle.bubblebay", "B0TUSSLE02", "Bubble Bay"},
    {"games.tussle.gardenmatch", "B0TUSSLE03", "Garden Match"},
    {"games.tussle.candyquarry", "B0TUSSLE04", "Candy Quarry"},
    {"games.tussle.jellyjump", "B0TUSSLE05", "Jelly Jump"},
    {"games.tussle.tilehaven", "B0TUSSLE06", "Tile Haven"},
    {"games.tussle.wordmeadow", "", "Word Meadow"},
    {"games.tussle.petpuzzle", "", "Pet Puzzle"},
    {"games.tussle.marblerun", "", "Marble Run"},
    {"games.tussle.skyblocks", "", "Sky Blocks"},
    {"games.tussle.fruitfizz", "", "Fruit Fizz"},
}};

// Plain ASCII ranges are used because isalnum depends on the locale and could let other bytes
// through unencoded.
bool unreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_' || c == '~';
}

}  // namespace

const StoreGame& ThisGame() { return kThisGame; }
const StoreGame& PromotedGame(int index) {
    // The clamp keeps the lookup inside the array: -3 gives entry 0 and 99 gives entry 9.
    return kPromoted[std::size_t(std::clamp(index, 0, int(kPromoted.size()) - 1))];
}
int PromotedCount() { return int(kPromoted.size()); }

std::string EncodeQueryValue(std::string_view value) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (const char ch : value) {
        // char may be signed. Without the cast a byte such as 0xC3 could be negative, and c >> 4
        // would then index before the start of hex.
        const auto c = (unsigned char)ch;
        if (unreserved(c)) {
            out += ch;
        } else {
            // The high four bits come first, then the low four, so a space (0x20) becomes %20. A +
            // would not do for the mail link, where it stays a plus sign.
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

std::string MainStorePage(const StoreGame& game) {
    return std::string(kMainStore) + "/store/apps/details?id=" + EncodeQueryValue(game.packageId);
}

std::string AmazonStorePage(const StoreGame& game) {
    return std::string(kAmazonStore) + "/dp/" + EncodeQueryValue(game.amazonId);
}

std::string StorePage(const StoreGame& game, bool amazon) {
    // The listing is checked here because AmazonStorePage does not check it: an empty id there
    // would give a link ending in "/dp/".
    return amazon && !game.amazonId.empty() ? AmazonStorePage(game) : MainStorePage(game);
}

std::string DeveloperPage(bool amazon) {
    if (amazon) return std::string(kAmazonBrandSearch);
    return std::string(kMainStore) + "/store/apps/developer?id=" + EncodeQueryValue(kDeveloperId);
}

std::string FeedbackMail(const StoreGame& game) {
    return "mailto:" + std::string(kFeedbackAddress) +
           "?subject=" + EncodeQueryValue(std::string(game.title) + " Feedback") +
           "&body=" + EncodeQueryValue(kFeedbackBody);
}

bool Open(const std::string& link) {
    if (platform::links().openUrl(link)) return true;
    platform::logInfo("Link not opened: " + link);
    return false;
}

}  // namespace store_links

namespace {

// With no Manager the answer is false, which selects the main store.
bool amazonBuild() { return Manager::instance != nullptr && Manager::instance->Amazon; }

void storeRated() {
    // "Rate" stands in for the key when there is no Manager to ask.
    const std::string key = Manager::instance != nullptr ? Manager::instance->RateKey : std::string("Rate");
    platform::prefs().setInt(key, 1);
    platform::prefs().flush();
}

}  // namespace

void moregames::FeedbackThisGame() { store_links::Open(store_links::FeedbackMail(store_links::ThisGame())); }
void moregames::FeedbackGame1() { store_links::Open(store_links::FeedbackMail(store_links::PromotedGame(0))); }
void moregames::FeedbackGame2() { store_links::Open(store_links::FeedbackMail(store_links::PromotedGame(1))); }

void moregames::OpenGame(int index) {
    // PromotedGame would clamp a bad index and open some other game's page, so the range is
    // checked first and such a press only logs.
    if (index < 0 || index >= store_links::PromotedCount()) {
        platform::logInfo("moregames: no promoted game " + std::to_string(index));
        return;
    }
    store_links::Open(store_links::StorePage(store_links::PromotedGame(index), amazonBuild()));
}

void moregames::DeveloperPage() { store_links::Open(store_links::DeveloperPage(amazonBuild())); }

void moregames::RateThisGame() {
    store_links::Open(store_links::StorePage(store_links::ThisGame(), amazonBuild()));
    storeRated();
}

void moregames::RateGame(int index) {
    // Leaving here also skips storeRated, so a bad index does not count as a rating.
    if (index < 0 || index >= store_links::PromotedCount()) {
        platform::logInfo("moregames: no promoted game " + std::to_string(index));
        return;
    }
    store_links::Open(store_links::StorePage(store_links::PromotedGame(index), amazonBuild()));
    storeRated();
}

void moregames::ButtonClickAudio() { AudioManager::Play(&AudioManager::PlayButtonClickSound); }

void registerStoreLinks() {
    platform::registry()
        .add<moregames>("moregames")
        .method("FeedbackThisGame", &moregames::FeedbackThisGame)
        .method("FeedbackGame1", &moregames::FeedbackGame1)
        .method("FeedbackGame2", &moregames::FeedbackGame2)
        .method("OpenGame", &moregames::OpenGame)
        .method("DeveloperPage", &moregames::DeveloperPage)
        .method("RateThisGame", &moregames::RateThisGame)
        .method("RateGame", &moregames::RateGame)
        .method("ButtonClickAudio", &moregames::ButtonClickAudio);
}

}  // namespace tussle
