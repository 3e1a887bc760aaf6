// The shipped templates of pieces, blockers, floors, rotor flights and
// effects: every path the resource path table hands out loads from
// assets/resources, draws only art that exists, and follows the shape the
// piece code relies on.
//
// The piece template contract (written by tools/make_art.py):
//   root named after the path's last element, with
//     Item { ShapeSprite: "#shape", Shape: [...], MergeBoosterEffect: "#merge" },
//     BoxCollider2D { size: [0.96, 0.96] } (the tap hit test),
//     SpriteRenderer (the piece's own look, which changes of kind overwrite;
//       switched off while the face shows, so the piece is drawn once);
//   child "Shape" (id shape): SpriteRenderer on sorting layer "Item" - the face;
//   inactive child "MergeBoosterEffect" (id merge): a glow drawn under the face.
// A coloured piece's Shape lists 15 faces: index 0 plain and the group-size
// faces at 13 (4), 14 (5-6), 8 (7), 7 (8), 9 (9) and 12 (10 or more).
// Effects keep their root still (callers place, turn and scale it) and end
// invisible, because the effect pool hands the same copies out again.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/anim/animator.hpp"
#include "platform/app/engine.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/core/registry.hpp"
#include "platform/core/world.hpp"
#include "platform/input/collider.hpp"
#include "platform/render/art.hpp"
#include "platform/render/sprite.hpp"
#include "platform/services/files.hpp"
#include "platform/services/log.hpp"
#include "platform/ui/graphics.hpp"
#include "shell/game.hpp"
#include "shell/manager.hpp"
#include "support/engine_fixture.hpp"
#include "support/shipped_fixture.hpp"

namespace {

using tussle::Manager;
using Getter = std::string_view (*)();

// What a path is used as, which decides what its template must hold.
enum class Kind {
    // Bound by the full piece contract, and the one kind whose Shape list must hold exactly 15
    // entries.
    Coloured,   // a coloured piece with group-size faces
    // Held to the same contract as a coloured piece, except that its Shape list may hold one
    // sprite or none.
    Piece,      // any other board piece (special, blocker, collectible)
    // Exempt from the piece contract: no hit box, face or glow is demanded, only a root renderer,
    // existing art and known layers.
    CellLayer,  // a waffle or a cage laid on a cell with its piece
    // Needs a SpriteRenderer on the root, since that is where a reader of the sprite looks.
    Icon,       // read only for its sprite (goal icons, the collectibles' exit)
    Floor,      // a cell's floor or a floor border
    // Must carry an AudioSource and an Animator on its root, with the states checked by name in
    // the rotor flight test.
    Flight,     // a flying rotor
    // May keep its sprites on children, so no root renderer is demanded. It has 3.2 seconds to
    // show and fade out again.
    Effect,     // a pooled or one-shot effect
    // Same freedom as an effect, but the fade must be over within 1 second, because the stripe is
    // removed then.
    Stripe,     // a stripe, removed 1 s after it is made
};

// One template to check. The tests walk the same list and use the kind to decide which rules
// apply, so a wrong kind here silently applies the wrong rules.
struct Entry {
    std::string path;
    Kind kind;
};

// Names a static Manager function, whose address is a plain function pointer and so fits Getter.
// The macro is undefined again right after the list, which keeps the short name P out of the
// tests.
#define P(name) &Manager::name

// Builds the list on the first call and hands out the same object afterwards, so references into
// it stay valid for the whole run. A path that is not added here is checked by none of the tests
// below, so a new getter in Manager needs an entry.
const std::vector<Entry>& shippedTemplates() {
    static const std::vector<Entry> all = [] {
        std::vector<Entry> out;
        // Calls each getter and copies its view into a string, so the entry owns its path and can
        // be joined or compared freely later.
        auto add = [&](Kind kind, std::initializer_list<Getter> getters) {
            for (Getter g : getters) out.push_back({std::string(g()), kind});
        };
        add(Kind::Coloured, {P(Item1), P(Item2), P(Item3), P(Item4), P(Item5), P(Item6)});
        add(Kind::Piece, {P(Item1Bomb), P(Item1MiniBomb), P(Item1Column), P(Item1Row), P(Item1Cross), P(HRocketRow),
                          P(ItemColorCone), P(BigBomb), P(MedBomb), P(ItemRotor), P(ColorHunter), P(ColorHunter1),
                          P(ColorHunter2), P(ColorHunter3), P(ColorHunter4), P(ColorHunter5), P(ColorHunter6)});
        // The first entry is the plain flight, which carries nothing. The other seven must each
        // hold a MovingItem child, and the rotor flight test tells them apart by comparing the
        // path with ItemRotorFlying.
        add(Kind::Flight, {P(ItemRotorFlying), P(ItemRotor_Mini_Bomb_Flying), P(ItemRotor_Bomb_Flying),
                           P(ItemRotor_MedBomb_Flying), P(ItemRotor_Bigomb_Flying), P(ItemRotor_HRocket_Flying),
                           P(ItemRotor_Rocket_Flying), P(ItemRotor_XCross_Flying)});
        add(Kind::Piece,
            {P(Breakable),    P(BADBreakable),      P(BAD2Breakable),  P(Rocket1),      P(Rocket2),
             P(Rocket3),      P(Rocket4),           P(Rocket5),        P(Rocket6),      P(RocketGeneric),
             P(BADRocket1),   P(BADRocket2),        P(BADRocket3),     P(BADRocket4),   P(BADRocket5),
             P(BADRocket6),   P(BADRocketGeneric),  P(ToyMine1),       P(ToyMine2),     P(ToyMine3),
             P(ToyMine4),     P(ToyMine5),          P(ToyMine6),       P(BADToyMine1),  P(BADToyMine2),
             P(BADToyMine3),  P(LegoBox1),          P(LegoBox2),       P(LegoBox3),     P(LegoBox4),
             P(LegoBox5),     P(LegoBox6),          P(LegoBoxGeneric), P(BADLegoBox1),  P(BADLegoBox2),
             P(BADLegoBox3),  P(BADLegoBox4),       P(BADLegoBox5),    P(BADLegoBox6),  P(BADLegoBoxGeneric),
             P(BAD2LegoBox1), P(BAD2LegoBox2),      P(BAD2LegoBox3),   P(BAD2LegoBox4), P(BAD2LegoBox5),
             P(BAD2LegoBox6), P(BAD2LegoBoxGeneric)});
        add(Kind::Piece, {P(Collectible1),  P(Collectible2),  P(Collectible3),  P(Collectible4),  P(Collectible5),
                          P(Collectible6),  P(Collectible7),  P(Collectible8),  P(Collectible9),  P(Collectible10),
                          P(Collectible11), P(Collectible12), P(Collectible13), P(Collectible14), P(Collectible15),
                          P(Collectible16), P(Collectible17), P(Collectible18), P(Collectible19), P(Collectible20)});
        add(Kind::Piece, {P(Breakable1), P(Breakable2), P(Breakable3), P(Breakable4), P(Breakable5), P(Breakable6),
                          P(Breakable7), P(Breakable8)});
        add(Kind::Piece, {P(ToyMine1a), P(ToyMine1b), P(ToyMine1c), P(ToyMine1d), P(ToyMine1e), P(ToyMine2a),
                          P(ToyMine2b), P(ToyMine2c), P(ToyMine2d), P(ToyMine2e), P(ToyMine3a), P(ToyMine3b),
                          P(ToyMine3c), P(ToyMine3d), P(ToyMine3e), P(ToyMine4a), P(ToyMine4b), P(ToyMine4c),
                          P(ToyMine4d), P(ToyMine4e), P(ToyMine5a), P(ToyMine5b), P(ToyMine5c), P(ToyMine5d),
                          P(ToyMine5e), P(ToyMine6a), P(ToyMine6b), P(ToyMine6c), P(ToyMine6d), P(ToyMine6e)});
        add(Kind::Piece,
            {P(LegoBox1a),       P(LegoBox1b),       P(LegoBox1c),       P(LegoBox1d),      P(LegoBox2a), P(LegoBox2b),
             P(LegoBox2c),       P(LegoBox2d),       P(LegoBox3a),       P(LegoBox3b),      P(LegoBox3c), P(LegoBox3d),
             P(LegoBox4a),       P(LegoBox4b),       P(LegoBox4c),       P(LegoBox4d),      P(LegoBox5a), P(LegoBox5b),
             P(LegoBox5c),       P(LegoBox5d),       P(LegoBox6a),       P(LegoBox6b),      P(LegoBox6c), P(LegoBox6d),
             P(LegoBoxGenerica), P(LegoBoxGenericb), P(LegoBoxGenericc), P(LegoBoxGenericd)});
        add(Kind::CellLayer, {P(Waffle1), P(Waffle2), P(Waffle3), P(Waffle1a), P(Waffle1b), P(Waffle2a), P(Waffle2b),
                              P(Waffle3a), P(Waffle3b), P(Lock1), P(BADLock1), P(BADLock2)});
        add(Kind::Icon, {P(CollectibleBox), P(ColumnRowBreaker), P(GenericBombBreaker), P(GenericXBreaker)});
        // NoneTilePrefab is the one floor that may lack a root renderer; the sprite test excludes
        // it by path.
        add(Kind::Floor, {P(LightTilePrefab), P(DarkTilePrefab), P(NoneTilePrefab)});
        // Borders: the board joins the side's folder, the side's word, one word
        // for each end (diagonal floor / side floor / neither).
        struct Side {
            // Joined to the prefix without a separator, so the value has to bring its own trailing
            // slash if it names a folder.
            Getter folder;
            const char* prefix;
            // The words for the two ends of the border, each list ordered diagonal floor, side
            // floor, neither. Words in first end in an underscore because a word from second
            // follows directly.
            std::vector<const char*> first, second;
        };
        // For the top side, "top_" with "left_bevel_" and "right_corner" gives the file name
        // "top_left_bevel_right_corner"; with both middle words it gives "top_top_top". The
        // doubled side word is part of the name and must not be shortened.
        const std::vector<Side> sides = {
            {P(TileBorderTop), "top_", {"left_bevel_", "top_", "left_corner_"}, {"right_bevel", "top", "right_corner"}},
            {P(TileBorderBottom),
             "bottom_",
             {"left_bevel_", "bottom_", "left_corner_"},
             {"right_bevel", "bottom", "right_corner"}},
            {P(TileBorderLeft),
             "left_",
             {"top_bevel_", "left_", "top_corner_"},
             {"bottom_bevel", "left", "bottom_corner"}},
            {P(TileBorderRight),
             "right_",
             {"top_bevel_", "right_", "top_corner_"},
             {"bottom_bevel", "right", "bottom_corner"}},
        };
        // Each side pairs its 3 first words with its 3 second words, 9 paths, so the four sides
        // add 36 floor entries. Every combination must exist as a template, since the ends of a
        // border vary independently.
        for (const Side& s : sides)
            for (const char* a : s.first)
                for (const char* b : s.second) out.push_back({std::string(s.folder()) + s.prefix + a + b, Kind::Floor});
        add(Kind::Effect, {P(BlueBoxExplosion),
                           P(GreenBoxExplosion),
                           P(OrangeCookieExplosion),
                           P(PurpleCookieExplosion),
                           P(RedCookieExplosion),
                           P(YellowCookieExplosion),
                           P(BreakerExplosion1),
                           P(BreakerExplosion2),
                           P(BreakerExplosion3),
                           P(BreakerExplosion4),
                           P(BreakerExplosion5),
                           P(BreakerExplosion6),
                           P(ColRowBreaker1),
                           P(ColRowBreaker2),
                           P(ColRowBreaker3),
                           P(ColRowBreaker4),
                           P(ColRowBreaker5),
                           P(ColRowBreaker6),
                           P(Explosion),
                           P(ForceExplosion),
                           P(MergeFx),
                           P(Fx_Rainbow),
                           P(RainbowExplosion),
                           P(RingExplosion),
                           P(BreakableExplosion),
                           P(MineExplosion),
                           P(BoosterActive),
                           P(Rare),
                           P(StarGoldFX),
                           P(StarExplode)});
        add(Kind::Stripe,
            {P(ColumnBreakerAnimation1), P(ColumnBreakerAnimation2), P(ColumnBreakerAnimation3),
             P(ColumnBreakerAnimation4), P(ColumnBreakerAnimation5), P(ColumnBreakerAnimation6),
             P(BigColumnBreakerAnimation1), P(BigColumnBreakerAnimation2), P(BigColumnBreakerAnimation3),
             P(BigColumnBreakerAnimation4), P(BigColumnBreakerAnimation5), P(BigColumnBreakerAnimation6)});
        return out;
    }();
    return all;
}

#undef P

// Selects the entries bound by the piece contract. Cell layers and icons are left out although
// they are drawn with pieces or stand for them.
bool isPiece(Kind k) { return k == Kind::Coloured || k == Kind::Piece; }

// Game components that templates name before their classes exist; a template
// may only mention them while they are not registered.
const std::set<std::string>& pendingGameTypes() {
    // Being listed here excuses an unknown type message only until the registry knows the type.
    // After that the same message fails the load test, so a name may stay in the list once its
    // class exists.
    static const std::set<std::string> names{"Item", "Cage", "Waffle", "Tile", "RotorFly", "RotorMovingItem"};
    return names;
}

const std::set<std::string>& sortingLayers() {
    // Must match the names given to SortingLayers::set in SetUp. A layer added in only one of the
    // two places is either rejected by the sprite test or accepted without being set up.
    static const std::set<std::string> names{"Default", "Tile", "Waffle", "Item", "Cage", "Effect", "UI"};
    return names;
}

// Without a slash rfind returns npos, and npos + 1 wraps to 0, so the whole path comes back.
// "a/b/Item" gives "Item"; a trailing slash gives an empty string.
std::string lastElement(const std::string& path) { return path.substr(path.rfind('/') + 1); }

// Reads the template as raw data, bypassing the world, so fields of an unregistered component can
// still be checked. The last argument of parse turns exceptions off: a missing file reads as empty
// text and, like malformed JSON, yields a discarded value, which the caller catches with
// is_object.
nlohmann::json templateJson(const std::string& path) {
    std::ifstream in(std::string(TUSSLE_ASSETS_DIR) + "/resources/" + path + ".json");
    std::stringstream ss;
    ss << in.rdbuf();
    return nlohmann::json::parse(ss.str(), nullptr, false);
}

// Returns the first component of that type, or null when there is none or the object has no
// components. The pointer leads into obj, so the document must outlive it.
const nlohmann::json* componentOf(const nlohmann::json& obj, std::string_view type) {
    if (!obj.contains("components")) return nullptr;
    for (const auto& c : obj["components"])
        if (c.value("type", "") == type) return &c;
    return nullptr;
}

// Looks at direct children only and skips references that no longer resolve. With two children of
// the same name the first one wins.
platform::GameObject* childNamed(platform::GameObject* obj, std::string_view name) {
    for (const platform::ObjectRef& r : obj->children())
        if (platform::GameObject* c = r.get(); c && c->name() == name) return c;
    return nullptr;
}

class ShippedTemplates : public testsupport::ShippedAssetsTest {
protected:
    ShippedTemplates() : ShippedAssetsTest("templates-data") {}
    void SetUp() override {
        ShippedAssetsTest::SetUp();
        platform::SortingLayers::set({"Default", "Tile", "Waffle", "Item", "Cage", "Effect", "UI"});
    }
    platform::World& w() { return engine->world(); }
};

// The world loads each template by path; the root's name and the log lines written meanwhile are
// the evidence. Any line fails the test unless it reports a component type that is still pending.
TEST_F(ShippedTemplates, EveryPathLoadsWithoutComplaint) {
    for (const Entry& e : shippedTemplates()) {
        SCOPED_TRACE(e.path);
        // Has to exist before the load, or the messages would be missed. A fresh capture for each
        // path ties a complaint to the template that caused it.
        platform::LogCapture log;
        platform::GameObject* t = w().templateObject(e.path);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->name(), lastElement(e.path));
        for (const std::string& line : log.lines()) {
            // The text after the marker up to the end of the line is taken as the type name, so
            // "unknown component type Tile" gives "Tile". If the logger's wording changes or adds
            // something after the name, pending types start to fail here.
            const std::string marker = "unknown component type ";
            const size_t at = line.find(marker);
            // A line without the marker gives an empty name, which is not in the pending set, so
            // every other kind of message counts as a failure.
            const std::string type = at == std::string::npos ? "" : line.substr(at + marker.size());
            const bool pending = pendingGameTypes().count(type) && !platform::registry().find(type);
            EXPECT_TRUE(pending) << line;
        }
    }
}

TEST_F(ShippedTemplates, EverySpriteHasArtOnAKnownLayer) {
    const std::filesystem::path assets = TUSSLE_ASSETS_DIR;
    for (const Entry& e : shippedTemplates()) {
        SCOPED_TRACE(e.path);
        platform::GameObject* t = w().templateObject(e.path);
        ASSERT_NE(t, nullptr);
        for (auto* sr : t->getComponentsInChildren<platform::SpriteRenderer>(true)) {
            SCOPED_TRACE(sr->gameObject().name());
            // The pixel size itself is not used: an empty optional means that no art was found
            // under that name.
            EXPECT_TRUE(platform::artPixelSize(assets, sr->sprite).has_value()) << "no art " << sr->sprite;
            EXPECT_TRUE(sortingLayers().count(sr->sortingLayerName)) << sr->sortingLayerName;
        }
        for (auto* img : t->getComponentsInChildren<platform::Image>(true))
            EXPECT_TRUE(platform::artPixelSize(assets, img->sprite).has_value()) << "no art " << img->sprite;
        // Everything that copies a look from a template reads the root's renderer.
        if (e.kind != Kind::Effect && e.kind != Kind::Stripe && e.path != Manager::NoneTilePrefab()) {
            // Reached by pieces, cell layers, icons, flights and the remaining floors. A renderer
            // on a child is not enough, because the copying code asks the root.
            EXPECT_NE(t->getComponent<platform::SpriteRenderer>(), nullptr);
        }
    }
}

TEST_F(ShippedTemplates, EveryAnimatorPlaysAStateItsControllerHas) {
    for (const Entry& e : shippedTemplates()) {
        SCOPED_TRACE(e.path);
        platform::GameObject* t = w().templateObject(e.path);
        ASSERT_NE(t, nullptr);
        for (auto* a : t->getComponentsInChildren<platform::Animator>(true)) {
            SCOPED_TRACE(a->gameObject().name());
            auto c = platform::AnimatorController::load(a->controllerPath);
            ASSERT_NE(c, nullptr) << a->controllerPath;
            // The animator's own default state wins; an empty one falls back to the controller's.
            // The reference points into a or c, both of which live until the end of this loop
            // pass.
            const std::string& first = a->defaultState.empty() ? c->defaultState : a->defaultState;
            EXPECT_NE(c->state(first), nullptr) << "state \"" << first << "\"";
        }
    }
}

// Every state that a rotor flight's companions play by name exists.
TEST_F(ShippedTemplates, RotorFlightsCarryTheStatesTheirCompanionsPlay) {
    for (const Entry& e : shippedTemplates()) {
        if (e.kind != Kind::Flight) continue;
        SCOPED_TRACE(e.path);
        platform::GameObject* t = w().templateObject(e.path);
        ASSERT_NE(t, nullptr);
        auto* rootAnim = t->getComponent<platform::Animator>();
        ASSERT_NE(rootAnim, nullptr);
        auto c = platform::AnimatorController::load(rootAnim->controllerPath);
        ASSERT_NE(c, nullptr);
        // Both names must exist on the root's controller, even for the plain flight that carries
        // nothing.
        for (const char* s : {"rotorflying", "sallananmovingitemstart"}) EXPECT_NE(c->state(s), nullptr) << s;
        EXPECT_NE(t->getComponent<platform::AudioSource>(), nullptr);
        // Compared with the presence of the child in both directions: a carrying flight without
        // MovingItem fails, and so does a plain flight that has one.
        const bool carries = e.path != Manager::ItemRotorFlying();
        platform::GameObject* carried = childNamed(t, "MovingItem");
        ASSERT_EQ(carried != nullptr, carries);
        // Only the plain flight leaves here, since the assertion above has already stopped a
        // carrying flight with no child.
        if (!carried) continue;
        auto* a = carried->getComponent<platform::Animator>();
        ASSERT_NE(a, nullptr);
        auto cc = platform::AnimatorController::load(a->controllerPath);
        ASSERT_NE(cc, nullptr);
        // The carried item has its own controller, so the start state is needed here a second
        // time, along with the state named sallananmovingitem.
        for (const char* s : {"sallananmovingitemstart", "sallananmovingitem"}) EXPECT_NE(cc->state(s), nullptr) << s;
    }
}

// Checks each piece twice: first the loaded object (hit box, face, own look, glow), then the JSON
// behind it, whose Item entry must point at those same children. Null checks use ASSERT because
// the following lines dereference the result; one broken template therefore ends the test and
// hides the results of later ones.
TEST_F(ShippedTemplates, PiecesFollowTheTemplateContract) {
    for (const Entry& e : shippedTemplates()) {
        if (!isPiece(e.kind)) continue;
        SCOPED_TRACE(e.path);
        platform::GameObject* t = w().templateObject(e.path);
        ASSERT_NE(t, nullptr);

        auto* hit = t->getComponent<platform::BoxCollider2D>();
        ASSERT_NE(hit, nullptr);
        // Slightly under one unit on each side.
        EXPECT_FLOAT_EQ(hit->size.x, 0.96f);
        EXPECT_FLOAT_EQ(hit->size.y, 0.96f);

        platform::GameObject* face = childNamed(t, "Shape");
        ASSERT_NE(face, nullptr);
        auto* faceSr = face->getComponent<platform::SpriteRenderer>();
        ASSERT_NE(faceSr, nullptr);
        EXPECT_EQ(faceSr->sortingLayerName, "Item");
        auto* own = t->getComponent<platform::SpriteRenderer>();
        ASSERT_NE(own, nullptr);
        // The two renderers must name the same art, so that switching from the face to the piece's
        // own look does not change the picture.
        EXPECT_EQ(own->sprite, faceSr->sprite);
        EXPECT_FALSE(own->enabled()) << "the face and the piece's own look would draw the same art twice";
        EXPECT_TRUE(faceSr->enabled());

        platform::GameObject* glow = childNamed(t, "MergeBoosterEffect");
        ASSERT_NE(glow, nullptr);
        EXPECT_FALSE(glow->activeSelf());
        auto* glowSr = glow->getComponent<platform::SpriteRenderer>();
        ASSERT_NE(glowSr, nullptr);
        EXPECT_EQ(glowSr->sortingLayerName, "Item");
        // Face and glow share the layer Item, so only the order within it decides which is in
        // front. Equal orders are rejected too, as they would not settle it.
        EXPECT_LT(glowSr->sortingOrder, faceSr->sortingOrder);

        // The Item entry, as data (it holds whether or not Item is registered).
        const nlohmann::json doc = templateJson(e.path);
        ASSERT_TRUE(doc.is_object());
        const nlohmann::json* item = componentOf(doc, "Item");
        ASSERT_NE(item, nullptr);
        // A missing key falls back to an empty string, which fails the comparison instead of
        // throwing.
        EXPECT_EQ(item->value("ShapeSprite", ""), "#shape");
        EXPECT_EQ(item->value("MergeBoosterEffect", ""), "#merge");
        ASSERT_TRUE(item->contains("Shape") && (*item)["Shape"].is_array());
        const auto shapes = (*item)["Shape"].get<std::vector<std::string>>();
        if (e.kind == Kind::Coloured) {
            // An assertion rather than an expectation, because the loop below reads up to index 14
            // and a shorter list would be read out of bounds.
            ASSERT_EQ(shapes.size(), 15u);
            EXPECT_EQ(shapes[0], faceSr->sprite);
            // each group size its own face, none the plain one
            std::set<std::string> faces;
            // The indices for groups of 8, 7, 9, 10 or more, 4, and 5 to 6, in that order. Smaller
            // groups keep the plain face at index 0.
            for (int i : {7, 8, 9, 12, 13, 14}) {
                EXPECT_NE(shapes[size_t(i)], shapes[0]) << "index " << i;
                faces.insert(shapes[size_t(i)]);
            }
            // The set drops duplicates: if groups of 7 and 8 shared a sprite, it would hold 5
            // names instead of 6.
            EXPECT_EQ(faces.size(), 6u);
            // Covers all 15 entries, including the indices that no group size selects, so unused
            // slots must name existing art as well.
            for (const std::string& s : shapes)
                EXPECT_TRUE(platform::artPixelSize(TUSSLE_ASSETS_DIR, s).has_value()) << "no art " << s;
        } else {
            // An empty list is allowed for a piece without group faces. A single entry must equal
            // the face's sprite, otherwise applying index 0 would change the look.
            EXPECT_LE(shapes.size(), 1u);
            if (!shapes.empty()) {
                EXPECT_EQ(shapes[0], faceSr->sprite);
            }
        }
    }
}

// With Item registered, its fields of the templates resolve: the face renderer
// and the glow object are the template's own children.
TEST_F(ShippedTemplates, ItemFieldsResolveOnceItemIsRegistered) {
    // Skips instead of failing, so the suite can run both with and without the Item class linked
    // in.
    if (!platform::registry().find("Item")) GTEST_SKIP() << "Item is not registered yet";
    for (const Entry& e : shippedTemplates()) {
        if (!isPiece(e.kind)) continue;
        SCOPED_TRACE(e.path);
        platform::LogCapture log;
        platform::GameObject* t = w().templateObject(e.path);
        ASSERT_NE(t, nullptr);
        // Stricter than the load test: here no message is excused, not even one about another
        // pending type.
        for (const std::string& line : log.lines()) ADD_FAILURE() << line;
        // Looked up by name, so this file compiles without the Item class.
        EXPECT_NE(t->getComponent("Item"), nullptr);
    }
}

// Effects show, then end invisible before their copy can be handed out again
// (stripes within the second after which they are removed).
TEST_F(ShippedTemplates, EffectsShowThenEndInvisible) {
    // Groups effects that share a deadline, so that each family can be run through its frames
    // together.
    struct Family {
        Kind kind;
        float endsWithin;  // seconds
    };
    for (const Family f : {Family{Kind::Stripe, 1.0f}, Family{Kind::Effect, 3.2f}}) {
        // Holds references instead of raw pointers, so a copy that removes itself during the run
        // reads as null and is reported by path rather than being dereferenced.
        std::vector<std::pair<std::string, platform::ObjectRef>> copies;
        for (const Entry& e : shippedTemplates()) {
            if (e.kind != f.kind) continue;
            // Every copy of the family is made before the first frame, so all of them have the
            // same age and one run of frames serves them all.
            platform::GameObject* g = w().instantiate(e.path);
            ASSERT_NE(g, nullptr) << e.path;
            copies.push_back({e.path, g->ref()});
        }
        // The strongest alpha among the sprite renderers below the object, or 0 when there are
        // none. Only colour alpha counts, so an effect that hides by shrinking its sprites would
        // still be seen as visible.
        auto visible = [](platform::GameObject* g) {
            float most = 0;
            for (auto* sr : g->getComponentsInChildren<platform::SpriteRenderer>()) most = std::max(most, sr->color.a);
            return most;
        };
        std::vector<float> peak(copies.size(), 0.f);
        // Takes a frame as one sixtieth of a second: 60 frames for stripes and 192 for the other
        // effects.
        const int frames = int(std::ceil(f.endsWithin * 60.0f));
        for (int i = 0; i < frames; ++i) {
            engine->runFrame();
            for (size_t k = 0; k < copies.size(); ++k) {
                ASSERT_NE(copies[k].second.get(), nullptr) << copies[k].first;
                // Keeps the highest value seen in any frame, because an effect may flash briefly
                // and the final frame alone could not show that it ever appeared.
                peak[k] = std::max(peak[k], visible(copies[k].second.get()));
            }
        }
        for (size_t k = 0; k < copies.size(); ++k) {
            const auto& [path, ref] = copies[k];
            // A copy passes with a peak of 0.9 and a final alpha of 0.01; a final alpha of 0.1
            // fails, since a reused copy would start out with a visible remnant. The small
            // tolerance allows for a fade that ends just above zero.
            EXPECT_GT(peak[k], 0.5f) << path << " never shows";
            EXPECT_LT(visible(ref.get()), 0.02f) << path << " is still visible";
            // the root stays as the caller placed, turned and scaled it
            EXPECT_EQ(ref.get()->getComponent<platform::Animator>(), nullptr) << path;
            // Done for each copy before the next family starts, so the stripes do not stay in the
            // world while the longer effects are measured.
            w().destroy(ref.get());
        }
    }
}

}  // namespace
