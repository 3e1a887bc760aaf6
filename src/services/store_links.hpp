#pragma once
// The store, rating and feedback links of the game, and `moregames`, the
// promotion panel's buttons.
//
// Every link is built from the game's own fixed settings below: a store page
// of a game (the main store's app-details page, or the Amazon store's product
// page when Manager::Amazon is set), the maker's developer page, and the
// feedback mail. Query values are percent-encoded; no text from a player or
// from the remote configuration goes into a link. Links are handed to
// platform::links(), which opens only http, https and mailto links and
// never through a shell.
//
// Rating a game from the promotion panel stores Manager::RateKey = 1, which
// ends the win popup's rating prompt; the settings menu's rating button
// stores "Ratedus" = 1 instead. Every rating write is flushed.
#include <string>
#include <string_view>

#include "platform/core/object.hpp"

namespace tussle {

// One game of the maker: its main-store package id, its Amazon listing id
// (empty when it has none there) and the title used in feedback subjects.
struct StoreGame {
    std::string_view packageId;
    std::string_view amazonId;
    std::string_view title;
};

namespace store_links {

// This game, then the maker's other games on the promotion panel.
const StoreGame& ThisGame();
const StoreGame& PromotedGame(int index);  // 0 to PromotedCount() - 1; clamped
int PromotedCount();

// A value as it goes into a query: every byte outside the unreserved set
// (letters, digits, "-", ".", "_", "~") as %XX.
std::string EncodeQueryValue(std::string_view value);

std::string MainStorePage(const StoreGame& game);
std::string AmazonStorePage(const StoreGame& game);
// The Amazon form when `amazon` is set and the game has a listing there.
std::string StorePage(const StoreGame& game, bool amazon);
std::string DeveloperPage(bool amazon);
std::string FeedbackMail(const StoreGame& game);

// Hands a fixed link to the links service; false (logged) when refused.
bool Open(const std::string& link);

}  // namespace store_links

class moregames : public platform::Component {
public:
    static platform::ComponentRef<moregames> instance;  // nothing sets it

    // Feedback about this game or one of the promoted games.
    void FeedbackThisGame();
    void FeedbackGame1();
    void FeedbackGame2();
    // Store pages of the promoted games: the first five by Manager::Amazon,
    // the rest on the main store only.
    void OpenGame(int index);
    void DeveloperPage();
    // Rating: opens the game's page by Manager::Amazon and stores RateKey = 1.
    void RateThisGame();
    void RateGame(int index);
    void ButtonClickAudio();
};

void registerStoreLinks();

}  // namespace tussle
