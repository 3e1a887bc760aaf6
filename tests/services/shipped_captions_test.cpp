// Every caption a player can read on the shipped screens and templates is
// translated: its label carries the Language component and its English text
// is a key of the text tables. A new caption without a row fails here, named
// by its file, object and text.
//
// What needs no row:
//  - a text with no word of two letters or more: numbers, counts ("0/10",
//    "x3", "+25"), hours ("2h"), "!" and "?" read the same in every language;
//  - the names of the friends and bad friends and the game's name, which stay
//    as they are in every language (taken from the shipped friend data);
//  - the placeholders listed below, whose text the code writes before the
//    label shows (a level number, a friend's name, ...).
// Texts that code copies from a template's field into a label (a quest's
// wording) and the friends' stories are held to the key list as well.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "services/text_tables.hpp"

namespace {

namespace fs = std::filesystem;
const fs::path kAssets = TUSSLE_ASSETS_DIR;

nlohmann::json readJson(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return nlohmann::json::parse(ss.str(), nullptr, false);
}

// Labels whose shown text the code writes before they show; the file (from
// assets/) and the object's path with the text the code writes.
struct Placeholder {
    const char* file;
    const char* object;
    const char* writtenBy;
};
const std::vector<Placeholder> kPlaceholders = {
    {"scenes/Map.json", "Canvas/Safe/Season/SeasonName", "the season's name from the remote settings"},
    {"scenes/Map.json", "Canvas/Safe/PlayButton/Caption", "\"Play #\" with the level (MapScene)"},
    {"scenes/Play.json", "Canvas/Header/Level", "\"Level \" and the level (UITop)"},
    {"resources/Prefabs/Play/Popup/Target.json", "Target/Window/Ribbon/Level", "\"Level \" and the level"},
    {"resources/Prefabs/Play/Popup/Win.json", "Win/Window/Ribbon/Title", "\"Level \" and the level"},
    {"resources/Prefabs/Map/LevelPopup.json", "LevelPopup/Window/Ribbon/Title", "\"Level \" and the level"},
    {"resources/Prefabs/FRIENDS/MAP/FriendInfoPopup.json", "HeroesDetail/Window/Ribbon/FriendName",
     "the friend's name"},
    {"resources/Prefabs/FRIENDS/MAP/FriendInfoPopup.json",
     "HeroesDetail/Window/Button_Upgrade_Diffuse/Button_Upgrade/Caption", "\"Lvl # Upgrade\" with the next power rank"},
    {"resources/Prefabs/FRIENDS/MAP/PowerRankBuyPopup.json", "PowerRankBuyPopup/Window/Ribbon/Title",
     "\"UPGRADE TO POWER LEVEL #?\" with the next power rank"},
    {"resources/Prefabs/Map/RewardPopup.json", "RewardPopup/Window/ChestName", "the chest's translated title"},
};

// Template fields whose text the code shows in a label.
struct ShownField {
    const char* component;
    const char* field;
};
const std::vector<ShownField> kShownFields = {
    {"AchievementNode", "AchievementTextContent"},  // a quest's wording
};

// The friends' and bad friends' names, as the shipped data spells them.
std::set<std::string> names() {
    std::set<std::string> out = {"Tussle"};
    for (const auto& e : fs::directory_iterator(kAssets / "resources" / "FRIENDS" / "DATA")) {
        const nlohmann::json j = readJson(e.path());
        if (j.is_object() && j.contains("Tag") && !j["Tag"].empty()) out.insert(j["Tag"][0].value("Name", ""));
    }
    // The bad friends are listed in the start scene's friend manager.
    const nlohmann::json start = readJson(kAssets / "scenes" / "Start.json");
    std::vector<const nlohmann::json*> todo = {&start};
    while (!todo.empty()) {
        const nlohmann::json* j = todo.back();
        todo.pop_back();
        if (j->is_object()) {
            if (j->contains("Name") && (*j)["Name"].is_string() && j->contains("About"))
                out.insert((*j)["Name"].get<std::string>());
            for (const auto& [k, v] : j->items()) todo.push_back(&v);
        } else if (j->is_array()) {
            for (const auto& v : *j) todo.push_back(&v);
        }
    }
    return out;
}

struct Caption {
    std::string where;  // file: object path
    std::string text;
    bool translated = false;  // the object carries Language
};

void collect(const nlohmann::json& o, const std::string& file, const std::string& parent, std::vector<Caption>& out,
             std::vector<Caption>& fields) {
    if (!o.is_object()) return;
    const std::string path = (parent.empty() ? "" : parent + "/") + o.value("name", std::string("?"));
    bool language = false;
    std::vector<std::string> texts;
    for (const auto& c : o.value("components", nlohmann::json::array())) {
        const std::string type = c.value("type", "");
        if (type == "Language") language = true;
        if ((type == "Text" || type == "RichText") && c.contains("text")) texts.push_back(c.value("text", ""));
        for (const ShownField& f : kShownFields) {
            if (type == f.component && c.contains(f.field))
                fields.push_back({file + ": " + path + " " + f.field, c.value(f.field, ""), true});
        }
    }
    if (o.contains("override")) {
        for (const char* kind : {"Text", "RichText"}) {
            if (o["override"].contains(kind) && o["override"][kind].contains("text"))
                texts.push_back(o["override"][kind].value("text", ""));
        }
    }
    for (const auto& t : texts) out.push_back({file + ": " + path, t, language});
    for (const auto& child : o.value("children", nlohmann::json::array())) collect(child, file, path, out, fields);
}

struct Shipped {
    std::vector<Caption> labels, fields;
    Shipped() {
        std::vector<fs::path> files;
        for (const auto& e : fs::directory_iterator(kAssets / "scenes")) files.push_back(e.path());
        for (const auto& e : fs::recursive_directory_iterator(kAssets / "resources" / "Prefabs")) {
            if (e.path().extension() == ".json") files.push_back(e.path());
        }
        std::sort(files.begin(), files.end());
        for (const fs::path& f : files) {
            const nlohmann::json j = readJson(f);
            const std::string rel = fs::relative(f, kAssets).generic_string();
            if (j.is_discarded()) {
                ADD_FAILURE() << rel << " is no JSON";
                continue;
            }
            if (j.contains("objects")) {
                for (const auto& o : j["objects"]) collect(o, rel, "", labels, fields);
            } else {
                collect(j, rel, "", labels, fields);
            }
        }
    }
};

bool placeholder(const std::string& where) {
    for (const Placeholder& p : kPlaceholders) {
        if (where == std::string(p.file) + ": " + p.object) return true;
    }
    return false;
}

const std::regex kWord("[A-Za-z]{2}");

TEST(ShippedCaptions, EveryCaptionAPlayerReadsHasATranslationRow) {
    const tussle::TextTables tables = tussle::TextTables::load(kAssets / "texts");
    const std::set<std::string> exemptNames = names();
    const Shipped shipped;
    ASSERT_GT(shipped.labels.size(), 500u);  // the walk found the screens
    std::vector<std::string> untranslated;
    for (const Caption& c : shipped.labels) {
        if (!std::regex_search(c.text, kWord) || exemptNames.count(c.text) || placeholder(c.where)) continue;
        const bool row = tables.findRow(tussle::lowerText(c.text)) >= 0;
        if (!row || !c.translated) {
            untranslated.push_back(c.where + " \"" + c.text + "\"" + (row ? "" : " has no row") +
                                   (c.translated ? "" : " has no Language component"));
        }
    }
    for (const Caption& c : shipped.fields) {
        if (std::regex_search(c.text, kWord) && tables.findRow(tussle::lowerText(c.text)) < 0)
            untranslated.push_back(c.where + " \"" + c.text + "\" has no row");
    }
    // A friend's story, shown on its page.
    for (const auto& e : fs::directory_iterator(kAssets / "resources" / "FRIENDS" / "DATA")) {
        const nlohmann::json j = readJson(e.path());
        const std::string about = j.is_object() && j.contains("Tag") ? j["Tag"][0].value("About", "") : "";
        if (tables.findRow(tussle::lowerText(about)) < 0)
            untranslated.push_back(fs::relative(e.path(), kAssets).generic_string() + " About \"" + about +
                                   "\" has no row");
    }
    for (const auto& u : untranslated) ADD_FAILURE() << u;
    EXPECT_TRUE(untranslated.empty()) << untranslated.size() << " captions stay English";
}

// The exemptions name what is really there: a placeholder that has gone is
// dropped from the list, and the names are those the friend data spells.
TEST(ShippedCaptions, TheExemptionsNameWhatTheScreensHold) {
    const Shipped shipped;
    for (const Placeholder& p : kPlaceholders) {
        const std::string where = std::string(p.file) + ": " + p.object;
        const bool found = std::any_of(shipped.labels.begin(), shipped.labels.end(),
                                       [&](const Caption& c) { return c.where == where; });
        EXPECT_TRUE(found) << where << " (" << p.writtenBy << ") is no label any more";
    }
    const std::set<std::string> n = names();
    for (const char* name : {"Bao", "Baron Vex", "Grumble", "Tussle"}) EXPECT_TRUE(n.count(name)) << name;
    EXPECT_FALSE(n.count("Gold"));
    EXPECT_FALSE(shipped.fields.empty());
}

}  // namespace
