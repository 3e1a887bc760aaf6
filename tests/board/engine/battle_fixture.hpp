#pragma once
// The fixture board with the battle beside it: the two health bars and their
// labels, the figures' anchors, the friend's charge block, a roster with one
// friend and one bad friend, the saved player state, lives, and the popup
// and flying-icon templates the level end opens, under a "Canvas".
#include <gtest/gtest.h>

#include <string>

#include "board/pieces/fixture_board.hpp"
#include "economy/new_life.hpp"
#include "friends/ai.hpp"
#include "friends/friends_manager.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/graphics.hpp"
#include "platform/ui/slider.hpp"
#include "shell/game_data.hpp"
#include "shell/popup.hpp"
#include "shell/popup_manager.hpp"

namespace battletest {

using tussle::ITEM_TYPE;

class BattleBoard : public boardtest::BoardFixture {
protected:
    void SetUp() override {
        BoardFixture::SetUp();
        for (const char* name : {"Win", "LosePopup", "CompletedPopup", "ExcellentPopup", "GreatPopup"})
            resource(std::string("Fixture/Popup/") + name,
                     std::string(R"({"name": ")") + name +
                         R"(", "components": [{"type": "Popup", "openSeconds": 0}]})");
        for (const char* name : {"Star", "Gold", "Bullet1", "Bullet2"})
            resource(std::string("Fixture/Icons/") + name,
                     std::string(R"({"name": ")") + name +
                         R"(", "components": [{"type": "SpriteRenderer", "sprite": "fixture/)" + name + R"("}]})");

        gameData = w().createObject("GameData")->addComponent<tussle::GameData>();
        lives = w().createObject("NewLife")->addComponent<tussle::NewLife>();
        ai = w().createObject("AI")->addComponent<tussle::AI>();
        popups = w().createObject("PopupManager")->addComponent<tussle::PopupManager>();
        popups->Win = "Fixture/Popup/Win";
        popups->LosePopup = "Fixture/Popup/LosePopup";
        popups->CompletedPopup = "Fixture/Popup/CompletedPopup";
        popups->ExcellentPopup = "Fixture/Popup/ExcellentPopup";
        popups->GreatPopup = "Fixture/Popup/GreatPopup";
        popups->Star = "Fixture/Icons/Star";
        popups->Gold = "Fixture/Icons/Gold";
        popups->Bullet1 = "Fixture/Icons/Bullet1";
        popups->Bullet2 = "Fixture/Icons/Bullet2";
        w().createObject("Canvas")->addComponent<platform::Canvas>();

        // The roster: friend 0 (rank 1: health 30, attack 12, defence 40,
        // 9 trophies a win) and bad friend 0 (defence 50, attack 6, 4 trophies a loss).
        roster = w().createObject("FriendsManager")->addComponent<tussle::FriendsManager>();
        tussle::FriendsSector friend0;
        friend0.FriendTagSectors.id = "Pal";
        tussle::FriendPowerRankSector rank;
        rank.Health = 30;
        rank.Attack = 12;
        rank.Defense = 40;
        rank.WinTrophy = 9;
        friend0.FriendPowerRankSectors = {rank};
        roster->FriendsSectors = {friend0};
        tussle::BadFriendsSector bad;
        bad.Defense = 50;
        bad.Attack = 6;
        bad.WinTrophy = 4;
        roster->BadFriendsSectors = {bad};
        roster->awake();
        roster->SelectedFriendSector = roster->FriendsSectors[0];

        health = bar("Health", board->HealthText);
        board->Health = &health->gameObject();
        badHealth = bar("BadHealth", board->BadHealthText);
        board->BadHealth = &badHealth->gameObject();
        board->target5 = anchor("FriendAnchor", {-3, 5, 0});
        board->target6 = anchor("BadFriendAnchor", {3, 5, 0});
        board->Block = anchor("Block", {-1, 5, 0});
        board->Block->addComponent<platform::SpriteRenderer>()->sprite = "fixture/block";
        buddy->FrndIndex = 0;
        buddy->FriendPowerRank = 1;

        // The board's own start runs on the first frame, before the cells are
        // built by hand; its intro (goal popup, figures) is not wanted here.
        frames(1);
        w().stopRoutines(board, "StartTargetPopup");
        board->state = tussle::GAME_STATE::WAITING_USER_SWAP;
        board->SetupFriendHealth(30);
        board->SetupBadFriendHealth(20);
    }

    platform::Slider* bar(const std::string& name, platform::ObjectRef& text) {
        platform::GameObject* obj = w().createObject(name);
        auto* s = obj->addComponent<platform::Slider>();
        platform::GameObject* label = w().createObject(name + "Text");
        label->addComponent<platform::LegacyText>();
        text = label;
        return s;
    }
    platform::GameObject* anchor(const std::string& name, platform::Vec3 at) {
        platform::GameObject* obj = w().createObject(name);
        obj->transform().setPosition(at);
        return obj;
    }
    std::string text(const platform::ObjectRef& label) const {
        return label.get()->getComponent<platform::Label>()->text;
    }
    // Whether an open popup copy of `name` exists.
    bool open(const std::string& name) { return w().find(name + "(Clone)") != nullptr; }
    // Seconds of game time until `condition` holds (-1 after `maxSeconds`).
    double secondsUntil(const std::function<bool()>& condition, double maxSeconds = 30) {
        const double start = w().time();
        while (w().time() - start < maxSeconds) {
            if (condition()) return w().time() - start;
            frames(1);
        }
        return -1;
    }
    // Goals 1..4 done and the bad friend dead: the level is complete.
    void complete() {
        board->BadFriendDead = true;
        board->target5Left = 0;
    }
    tussle::GameData* gameData = nullptr;
    tussle::NewLife* lives = nullptr;
    tussle::AI* ai = nullptr;
    tussle::PopupManager* popups = nullptr;
    tussle::FriendsManager* roster = nullptr;
    platform::Slider* health = nullptr;
    platform::Slider* badHealth = nullptr;
};

}  // namespace battletest
