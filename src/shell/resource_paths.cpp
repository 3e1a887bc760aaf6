// The resource path table: every template the game instantiates by path.
// Each getter returns one constant; only Doll builds its text.
#include "shell/manager.hpp"

namespace tussle {

// ---- Board
std::string_view Manager::NodePrefab() { return "Prefabs/Play/Node"; }
// The views point at string literals, which live for the whole run, so a caller may keep one
// without copying it. A getter changed to build its text would have to return std::string, as Doll
// does, or its view would refer to a destroyed buffer.
std::string_view Manager::LightTilePrefab() { return "Prefabs/Play/TileLayer/LightTile"; }
std::string_view Manager::DarkTilePrefab() { return "Prefabs/Play/TileLayer/DarkTile"; }
std::string_view Manager::NoneTilePrefab() { return "Prefabs/Play/TileLayer/NoneTile"; }
// This and the next three end in a slash: they are folder prefixes, not whole template paths, and
// the caller appends the name. The slash has to stay. With it, a name "x" gives "TopBorder/x";
// without it the two parts would run together as "TopBorderx".
std::string_view Manager::TileBorderTop() { return "Prefabs/Play/TileLayer/TopBorder/"; }
std::string_view Manager::TileBorderBottom() { return "Prefabs/Play/TileLayer/BottomBorder/"; }
std::string_view Manager::TileBorderLeft() { return "Prefabs/Play/TileLayer/LeftBorder/"; }
std::string_view Manager::TileBorderRight() { return "Prefabs/Play/TileLayer/RightBorder/"; }
std::string_view Manager::Mask() { return "Prefabs/Play/Mask"; }
// PopupManager has a field of the same name, which the start-up scene fills. The two are
// independent: a new path here does not reach that field, so moving the template means looking at
// both.
std::string_view Manager::Confeti() { return "Prefabs/Play/Popup/Confeti"; }
std::string_view Manager::StarGold() { return "Prefabs/Play/UI/StarGold"; }
// The same path as StarGold() under a second name. The literal is written twice, so a new path has
// to go into both getters if the two names are to keep giving the same template.
std::string_view Manager::ProgressGoldStar() { return "Prefabs/Play/UI/StarGold"; }
std::string_view Manager::RingStick() { return "Prefabs/Play/UI/RingStick"; }
// ---- Pieces
std::string_view Manager::Item1() { return "Prefabs/items/bluebox"; }
// The digit stands for a colour: 1 blue, 2 green, 3 orange, 4 purple, 5 red, 6 yellow. The box
// explosions, BreakerExplosion and ColRowBreaker below keep the same order, so 3 gives "orangebox"
// here and "Orange Bomb Explosion" there. Reordering one set alone would pair a piece with an
// effect of another colour.
std::string_view Manager::Item2() { return "Prefabs/items/greenbox"; }
std::string_view Manager::Item3() { return "Prefabs/items/orangebox"; }
std::string_view Manager::Item4() { return "Prefabs/items/purplebox"; }
std::string_view Manager::Item5() { return "Prefabs/items/redbox"; }
std::string_view Manager::Item6() { return "Prefabs/items/yellowbox"; }
std::string_view Manager::Item1Bomb() { return "Prefabs/items/blue_bomb"; }
// The path carries no colour, although the getter shares the Item1 prefix with the blue bomb,
// column, row and cross around it.
std::string_view Manager::Item1MiniBomb() { return "Prefabs/items/mini_bomb"; }
std::string_view Manager::Item1Column() { return "Prefabs/items/blue_column"; }
std::string_view Manager::Item1Row() { return "Prefabs/items/blue_row"; }
std::string_view Manager::Item1Cross() { return "Prefabs/items/blue_cross"; }
std::string_view Manager::HRocketRow() { return "Prefabs/items/hrocket_row"; }
std::string_view Manager::ItemColorCone() { return "Prefabs/items/colorcone"; }
// The bomb sizes are separate templates, not one template scaled: mini_bomb, med_bomb and
// big_bomb.
std::string_view Manager::BigBomb() { return "Prefabs/items/big_bomb"; }
std::string_view Manager::MedBomb() { return "Prefabs/items/med_bomb"; }
std::string_view Manager::ItemRotor() { return "Prefabs/items/rotor"; }
// Seven entries: this one without a digit, then 1 to 6. The digit follows the word directly, as in
// "colorhunter3", while the rockets put an underscore before it.
std::string_view Manager::ColorHunter() { return "Prefabs/items/colorhunter"; }
std::string_view Manager::ColorHunter1() { return "Prefabs/items/colorhunter1"; }
std::string_view Manager::ColorHunter2() { return "Prefabs/items/colorhunter2"; }
std::string_view Manager::ColorHunter3() { return "Prefabs/items/colorhunter3"; }
std::string_view Manager::ColorHunter4() { return "Prefabs/items/colorhunter4"; }
std::string_view Manager::ColorHunter5() { return "Prefabs/items/colorhunter5"; }
std::string_view Manager::ColorHunter6() { return "Prefabs/items/colorhunter6"; }
// Not the same template as ItemRotor(), which is "rotor". The seven variants below place their own
// part between "rotor_" and "_fly", but this one is written as a single word.
std::string_view Manager::ItemRotorFlying() { return "Prefabs/items/rotorfly"; }
// The name says Mini_Bomb, the path says MiniBomb, and the piece's own path says mini_bomb. No
// simple text rule turns one into another, so callers should go through the getters and not
// assemble these paths.
std::string_view Manager::ItemRotor_Mini_Bomb_Flying() { return "Prefabs/items/rotor_MiniBomb_fly"; }
std::string_view Manager::ItemRotor_Bomb_Flying() { return "Prefabs/items/rotor_Bomb_fly"; }
std::string_view Manager::ItemRotor_MedBomb_Flying() { return "Prefabs/items/rotor_MedBomb_fly"; }
// Getter and path are spelt differently here. The template is found by the path, so the name
// matters only to the C++ callers.
std::string_view Manager::ItemRotor_Bigomb_Flying() { return "Prefabs/items/rotor_BigBomb_fly"; }
std::string_view Manager::ItemRotor_HRocket_Flying() { return "Prefabs/items/rotor_HRocket_fly"; }
std::string_view Manager::ItemRotor_Rocket_Flying() { return "Prefabs/items/rotor_Rocket_fly"; }
std::string_view Manager::ItemRotor_XCross_Flying() { return "Prefabs/items/rotor_XCross_fly"; }
// ---- Blockers
std::string_view Manager::Breakable() { return "Prefabs/Collectable Items/breakable"; }
// BAD and BAD2 are prefixes of the last part of the path, not of the folder: breakable,
// BADbreakable, BAD2breakable. The lego boxes repeat this scheme with both prefixes, while rockets
// and toy mines have no BAD2 form.
std::string_view Manager::BADBreakable() { return "Prefabs/Collectable Items/BADbreakable"; }
std::string_view Manager::BAD2Breakable() { return "Prefabs/Collectable Items/BAD2breakable"; }
// The digit of the getter goes into the path after an underscore, from 1 to 6. Nothing here takes
// a number as an argument, so code that picks by number maps it to a getter itself and has to
// decide what happens outside that range.
std::string_view Manager::Rocket1() { return "Prefabs/Collectable Items/rocket_1"; }
std::string_view Manager::Rocket2() { return "Prefabs/Collectable Items/rocket_2"; }
std::string_view Manager::Rocket3() { return "Prefabs/Collectable Items/rocket_3"; }
std::string_view Manager::Rocket4() { return "Prefabs/Collectable Items/rocket_4"; }
std::string_view Manager::Rocket5() { return "Prefabs/Collectable Items/rocket_5"; }
std::string_view Manager::Rocket6() { return "Prefabs/Collectable Items/rocket_6"; }
// Closes the family with a word where the others have a digit, so no numeric choice reaches it; it
// needs a case of its own.
std::string_view Manager::RocketGeneric() { return "Prefabs/Collectable Items/rocket_generic"; }
// This set mirrors the plain one entry by entry, the generic one included: rocket_4 pairs with
// BADrocket_4. A rocket added to one set needs its partner in the other to keep the pairs
// complete.
std::string_view Manager::BADRocket1() { return "Prefabs/Collectable Items/BADrocket_1"; }
std::string_view Manager::BADRocket2() { return "Prefabs/Collectable Items/BADrocket_2"; }
std::string_view Manager::BADRocket3() { return "Prefabs/Collectable Items/BADrocket_3"; }
std::string_view Manager::BADRocket4() { return "Prefabs/Collectable Items/BADrocket_4"; }
std::string_view Manager::BADRocket5() { return "Prefabs/Collectable Items/BADrocket_5"; }
std::string_view Manager::BADRocket6() { return "Prefabs/Collectable Items/BADrocket_6"; }
std::string_view Manager::BADRocketGeneric() { return "Prefabs/Collectable Items/BADrocket_generic"; }
// Six digits as for the rockets, but no generic entry. Code that falls back to a generic template
// for rockets or lego boxes has nothing to fall back to here.
std::string_view Manager::ToyMine1() { return "Prefabs/Collectable Items/toymine_1"; }
std::string_view Manager::ToyMine2() { return "Prefabs/Collectable Items/toymine_2"; }
std::string_view Manager::ToyMine3() { return "Prefabs/Collectable Items/toymine_3"; }
std::string_view Manager::ToyMine4() { return "Prefabs/Collectable Items/toymine_4"; }
std::string_view Manager::ToyMine5() { return "Prefabs/Collectable Items/toymine_5"; }
std::string_view Manager::ToyMine6() { return "Prefabs/Collectable Items/toymine_6"; }
// Only 1 to 3 exist in the BAD form, against six plain mines. Code that carries the digit of a
// plain mine over to this set has to stop at 3, since ToyMine4 has no partner here.
std::string_view Manager::BADToyMine1() { return "Prefabs/Collectable Items/BADtoymine_1"; }
std::string_view Manager::BADToyMine2() { return "Prefabs/Collectable Items/BADtoymine_2"; }
std::string_view Manager::BADToyMine3() { return "Prefabs/Collectable Items/BADtoymine_3"; }
// Three tiers of seven, 21 entries in all: plain, BAD and BAD2, each with 1 to 6 and a generic
// one. The tiers line up by digit, so box 2 is lego_box_2, BADlego_box_2 and BAD2lego_box_2.
std::string_view Manager::LegoBox1() { return "Prefabs/Collectable Items/lego_box_1"; }
std::string_view Manager::LegoBox2() { return "Prefabs/Collectable Items/lego_box_2"; }
std::string_view Manager::LegoBox3() { return "Prefabs/Collectable Items/lego_box_3"; }
std::string_view Manager::LegoBox4() { return "Prefabs/Collectable Items/lego_box_4"; }
std::string_view Manager::LegoBox5() { return "Prefabs/Collectable Items/lego_box_5"; }
std::string_view Manager::LegoBox6() { return "Prefabs/Collectable Items/lego_box_6"; }
std::string_view Manager::LegoBoxGeneric() { return "Prefabs/Collectable Items/lego_box_generic"; }
std::string_view Manager::BADLegoBox1() { return "Prefabs/Collectable Items/BADlego_box_1"; }
std::string_view Manager::BADLegoBox2() { return "Prefabs/Collectable Items/BADlego_box_2"; }
std::string_view Manager::BADLegoBox3() { return "Prefabs/Collectable Items/BADlego_box_3"; }
std::string_view Manager::BADLegoBox4() { return "Prefabs/Collectable Items/BADlego_box_4"; }
std::string_view Manager::BADLegoBox5() { return "Prefabs/Collectable Items/BADlego_box_5"; }
std::string_view Manager::BADLegoBox6() { return "Prefabs/Collectable Items/BADlego_box_6"; }
std::string_view Manager::BADLegoBoxGeneric() { return "Prefabs/Collectable Items/BADlego_box_generic"; }
std::string_view Manager::BAD2LegoBox1() { return "Prefabs/Collectable Items/BAD2lego_box_1"; }
std::string_view Manager::BAD2LegoBox2() { return "Prefabs/Collectable Items/BAD2lego_box_2"; }
std::string_view Manager::BAD2LegoBox3() { return "Prefabs/Collectable Items/BAD2lego_box_3"; }
std::string_view Manager::BAD2LegoBox4() { return "Prefabs/Collectable Items/BAD2lego_box_4"; }
std::string_view Manager::BAD2LegoBox5() { return "Prefabs/Collectable Items/BAD2lego_box_5"; }
std::string_view Manager::BAD2LegoBox6() { return "Prefabs/Collectable Items/BAD2lego_box_6"; }
std::string_view Manager::BAD2LegoBoxGeneric() { return "Prefabs/Collectable Items/BAD2lego_box_generic"; }
// Waffles have three digits and neither a BAD form nor a generic one.
std::string_view Manager::Waffle1() { return "Prefabs/Collectable Items/waffle_1"; }
std::string_view Manager::Waffle2() { return "Prefabs/Collectable Items/waffle_2"; }
std::string_view Manager::Waffle3() { return "Prefabs/Collectable Items/waffle_3"; }
// The digit is in the getter's name only; the path is plain "Locked".
std::string_view Manager::Lock1() { return "Prefabs/Collectable Items/Locked"; }
std::string_view Manager::BADLock1() { return "Prefabs/Collectable Items/BADLocked"; }
// Here the digit does appear in the path, while BADLock1 just above has none. Joining "BADLocked"
// and the digit would work for 2, but for 1 it would give "BADLocked1", a path this table does not
// have.
std::string_view Manager::BADLock2() { return "Prefabs/Collectable Items/BADLocked2"; }
// Collectible n is toy_n for n from 1 to 20, without a leading zero: toy_9 is followed by toy_10.
// Anything that sorts these paths as text will therefore see toy_10 before toy_2.
std::string_view Manager::Collectible1() { return "Prefabs/Collectable Items/toy_1"; }
std::string_view Manager::Collectible2() { return "Prefabs/Collectable Items/toy_2"; }
std::string_view Manager::Collectible3() { return "Prefabs/Collectable Items/toy_3"; }
std::string_view Manager::Collectible4() { return "Prefabs/Collectable Items/toy_4"; }
std::string_view Manager::Collectible5() { return "Prefabs/Collectable Items/toy_5"; }
std::string_view Manager::Collectible6() { return "Prefabs/Collectable Items/toy_6"; }
std::string_view Manager::Collectible7() { return "Prefabs/Collectable Items/toy_7"; }
std::string_view Manager::Collectible8() { return "Prefabs/Collectable Items/toy_8"; }
std::string_view Manager::Collectible9() { return "Prefabs/Collectable Items/toy_9"; }
std::string_view Manager::Collectible10() { return "Prefabs/Collectable Items/toy_10"; }
std::string_view Manager::Collectible11() { return "Prefabs/Collectable Items/toy_11"; }
std::string_view Manager::Collectible12() { return "Prefabs/Collectable Items/toy_12"; }
std::string_view Manager::Collectible13() { return "Prefabs/Collectable Items/toy_13"; }
std::string_view Manager::Collectible14() { return "Prefabs/Collectable Items/toy_14"; }
std::string_view Manager::Collectible15() { return "Prefabs/Collectable Items/toy_15"; }
std::string_view Manager::Collectible16() { return "Prefabs/Collectable Items/toy_16"; }
std::string_view Manager::Collectible17() { return "Prefabs/Collectable Items/toy_17"; }
std::string_view Manager::Collectible18() { return "Prefabs/Collectable Items/toy_18"; }
std::string_view Manager::Collectible19() { return "Prefabs/Collectable Items/toy_19"; }
std::string_view Manager::Collectible20() { return "Prefabs/Collectable Items/toy_20"; }
// Path and name share no word, so a search for the template has to look for "wimbrel", not for a
// toy or a box.
std::string_view Manager::CollectibleBox() { return "Prefabs/Collectable Items/wimbrel"; }
// One template for both directions. The path names no direction, so a caller that needs to tell
// column from row has to carry that itself.
std::string_view Manager::ColumnRowBreaker() { return "Prefabs/Collectable Items/column_row_breaker"; }
std::string_view Manager::GenericBombBreaker() { return "Prefabs/Collectable Items/generic_bomb"; }
// X in the getter is "cross" in the path, as in blue_cross for Item1Cross, while the flying
// rotor's path says XCross.
std::string_view Manager::GenericXBreaker() { return "Prefabs/Collectable Items/generic_cross"; }
// ---- Stage skins
std::string_view Manager::Breakable1() { return "Prefabs/Collectable Items/newitemprefab/breakable1"; }
// These eight are other templates than Breakable() without a digit, which lies one folder higher.
// The digit follows the word directly, as in "breakable2"; the toy mines, lego boxes and waffles
// of this folder have an underscore before theirs.
std::string_view Manager::Breakable2() { return "Prefabs/Collectable Items/newitemprefab/breakable2"; }
std::string_view Manager::Breakable3() { return "Prefabs/Collectable Items/newitemprefab/breakable3"; }
std::string_view Manager::Breakable4() { return "Prefabs/Collectable Items/newitemprefab/breakable4"; }
std::string_view Manager::Breakable5() { return "Prefabs/Collectable Items/newitemprefab/breakable5"; }
std::string_view Manager::Breakable6() { return "Prefabs/Collectable Items/newitemprefab/breakable6"; }
std::string_view Manager::Breakable7() { return "Prefabs/Collectable Items/newitemprefab/breakable7"; }
std::string_view Manager::Breakable8() { return "Prefabs/Collectable Items/newitemprefab/breakable8"; }
// The digit is that of the toy mine and the letter picks one of its variants, a to e. Six digits
// by five letters make 30 entries without a gap, so ToyMine3 with letter d is "toymine_3d". These
// belong to the plain mines; the BAD ones have no entries in this folder.
std::string_view Manager::ToyMine1a() { return "Prefabs/Collectable Items/newitemprefab/toymine_1a"; }
std::string_view Manager::ToyMine1b() { return "Prefabs/Collectable Items/newitemprefab/toymine_1b"; }
std::string_view Manager::ToyMine1c() { return "Prefabs/Collectable Items/newitemprefab/toymine_1c"; }
std::string_view Manager::ToyMine1d() { return "Prefabs/Collectable Items/newitemprefab/toymine_1d"; }
std::string_view Manager::ToyMine1e() { return "Prefabs/Collectable Items/newitemprefab/toymine_1e"; }
std::string_view Manager::ToyMine2a() { return "Prefabs/Collectable Items/newitemprefab/toymine_2a"; }
std::string_view Manager::ToyMine2b() { return "Prefabs/Collectable Items/newitemprefab/toymine_2b"; }
std::string_view Manager::ToyMine2c() { return "Prefabs/Collectable Items/newitemprefab/toymine_2c"; }
std::string_view Manager::ToyMine2d() { return "Prefabs/Collectable Items/newitemprefab/toymine_2d"; }
std::string_view Manager::ToyMine2e() { return "Prefabs/Collectable Items/newitemprefab/toymine_2e"; }
std::string_view Manager::ToyMine3a() { return "Prefabs/Collectable Items/newitemprefab/toymine_3a"; }
std::string_view Manager::ToyMine3b() { return "Prefabs/Collectable Items/newitemprefab/toymine_3b"; }
std::string_view Manager::ToyMine3c() { return "Prefabs/Collectable Items/newitemprefab/toymine_3c"; }
std::string_view Manager::ToyMine3d() { return "Prefabs/Collectable Items/newitemprefab/toymine_3d"; }
std::string_view Manager::ToyMine3e() { return "Prefabs/Collectable Items/newitemprefab/toymine_3e"; }
std::string_view Manager::ToyMine4a() { return "Prefabs/Collectable Items/newitemprefab/toymine_4a"; }
std::string_view Manager::ToyMine4b() { return "Prefabs/Collectable Items/newitemprefab/toymine_4b"; }
std::string_view Manager::ToyMine4c() { return "Prefabs/Collectable Items/newitemprefab/toymine_4c"; }
std::string_view Manager::ToyMine4d() { return "Prefabs/Collectable Items/newitemprefab/toymine_4d"; }
std::string_view Manager::ToyMine4e() { return "Prefabs/Collectable Items/newitemprefab/toymine_4e"; }
std::string_view Manager::ToyMine5a() { return "Prefabs/Collectable Items/newitemprefab/toymine_5a"; }
std::string_view Manager::ToyMine5b() { return "Prefabs/Collectable Items/newitemprefab/toymine_5b"; }
std::string_view Manager::ToyMine5c() { return "Prefabs/Collectable Items/newitemprefab/toymine_5c"; }
std::string_view Manager::ToyMine5d() { return "Prefabs/Collectable Items/newitemprefab/toymine_5d"; }
std::string_view Manager::ToyMine5e() { return "Prefabs/Collectable Items/newitemprefab/toymine_5e"; }
std::string_view Manager::ToyMine6a() { return "Prefabs/Collectable Items/newitemprefab/toymine_6a"; }
std::string_view Manager::ToyMine6b() { return "Prefabs/Collectable Items/newitemprefab/toymine_6b"; }
std::string_view Manager::ToyMine6c() { return "Prefabs/Collectable Items/newitemprefab/toymine_6c"; }
std::string_view Manager::ToyMine6d() { return "Prefabs/Collectable Items/newitemprefab/toymine_6d"; }
std::string_view Manager::ToyMine6e() { return "Prefabs/Collectable Items/newitemprefab/toymine_6e"; }
// Lego boxes go from a to d, one letter fewer than the toy mines, so code that serves both
// families cannot share one letter range. Six digits by four letters make 24 entries, and the
// generic box adds four more.
std::string_view Manager::LegoBox1a() { return "Prefabs/Collectable Items/newitemprefab/lego_box_1a"; }
std::string_view Manager::LegoBox1b() { return "Prefabs/Collectable Items/newitemprefab/lego_box_1b"; }
std::string_view Manager::LegoBox1c() { return "Prefabs/Collectable Items/newitemprefab/lego_box_1c"; }
std::string_view Manager::LegoBox1d() { return "Prefabs/Collectable Items/newitemprefab/lego_box_1d"; }
std::string_view Manager::LegoBox2a() { return "Prefabs/Collectable Items/newitemprefab/lego_box_2a"; }
std::string_view Manager::LegoBox2b() { return "Prefabs/Collectable Items/newitemprefab/lego_box_2b"; }
std::string_view Manager::LegoBox2c() { return "Prefabs/Collectable Items/newitemprefab/lego_box_2c"; }
std::string_view Manager::LegoBox2d() { return "Prefabs/Collectable Items/newitemprefab/lego_box_2d"; }
std::string_view Manager::LegoBox3a() { return "Prefabs/Collectable Items/newitemprefab/lego_box_3a"; }
std::string_view Manager::LegoBox3b() { return "Prefabs/Collectable Items/newitemprefab/lego_box_3b"; }
std::string_view Manager::LegoBox3c() { return "Prefabs/Collectable Items/newitemprefab/lego_box_3c"; }
std::string_view Manager::LegoBox3d() { return "Prefabs/Collectable Items/newitemprefab/lego_box_3d"; }
std::string_view Manager::LegoBox4a() { return "Prefabs/Collectable Items/newitemprefab/lego_box_4a"; }
std::string_view Manager::LegoBox4b() { return "Prefabs/Collectable Items/newitemprefab/lego_box_4b"; }
std::string_view Manager::LegoBox4c() { return "Prefabs/Collectable Items/newitemprefab/lego_box_4c"; }
std::string_view Manager::LegoBox4d() { return "Prefabs/Collectable Items/newitemprefab/lego_box_4d"; }
std::string_view Manager::LegoBox5a() { return "Prefabs/Collectable Items/newitemprefab/lego_box_5a"; }
std::string_view Manager::LegoBox5b() { return "Prefabs/Collectable Items/newitemprefab/lego_box_5b"; }
std::string_view Manager::LegoBox5c() { return "Prefabs/Collectable Items/newitemprefab/lego_box_5c"; }
std::string_view Manager::LegoBox5d() { return "Prefabs/Collectable Items/newitemprefab/lego_box_5d"; }
std::string_view Manager::LegoBox6a() { return "Prefabs/Collectable Items/newitemprefab/lego_box_6a"; }
std::string_view Manager::LegoBox6b() { return "Prefabs/Collectable Items/newitemprefab/lego_box_6b"; }
std::string_view Manager::LegoBox6c() { return "Prefabs/Collectable Items/newitemprefab/lego_box_6c"; }
std::string_view Manager::LegoBox6d() { return "Prefabs/Collectable Items/newitemprefab/lego_box_6d"; }
// The letter joins the word without a separator, just as it joins a digit: "lego_box_generic" and
// a give "lego_box_generica".
std::string_view Manager::LegoBoxGenerica() { return "Prefabs/Collectable Items/newitemprefab/lego_box_generica"; }
std::string_view Manager::LegoBoxGenericb() { return "Prefabs/Collectable Items/newitemprefab/lego_box_genericb"; }
std::string_view Manager::LegoBoxGenericc() { return "Prefabs/Collectable Items/newitemprefab/lego_box_genericc"; }
std::string_view Manager::LegoBoxGenericd() { return "Prefabs/Collectable Items/newitemprefab/lego_box_genericd"; }
// Two letters for each of the three waffles, six entries. They are the last of this folder:
// rockets, locks and toys have no entries in it.
std::string_view Manager::Waffle1a() { return "Prefabs/Collectable Items/newitemprefab/waffle_1a"; }
std::string_view Manager::Waffle1b() { return "Prefabs/Collectable Items/newitemprefab/waffle_1b"; }
std::string_view Manager::Waffle2a() { return "Prefabs/Collectable Items/newitemprefab/waffle_2a"; }
std::string_view Manager::Waffle2b() { return "Prefabs/Collectable Items/newitemprefab/waffle_2b"; }
std::string_view Manager::Waffle3a() { return "Prefabs/Collectable Items/newitemprefab/waffle_3a"; }
std::string_view Manager::Waffle3b() { return "Prefabs/Collectable Items/newitemprefab/waffle_3b"; }
// ---- Effects
std::string_view Manager::BlueBoxExplosion() { return "Effects/Bluebox Explosion"; }
// The space belongs to the path. Colour and box form one word here, "Greenbox Explosion", while
// the bomb effect of the same colour has three words, "Green Bomb Explosion".
std::string_view Manager::GreenBoxExplosion() { return "Effects/Greenbox Explosion"; }
// From here to yellow the getters say Cookie where the first two say Box, yet all six paths say
// box and form one set. A search for "BoxExplosion" finds only the blue and green getters.
std::string_view Manager::OrangeCookieExplosion() { return "Effects/Orangebox Explosion"; }
std::string_view Manager::PurpleCookieExplosion() { return "Effects/Purplebox Explosion"; }
std::string_view Manager::RedCookieExplosion() { return "Effects/Redbox Explosion"; }
std::string_view Manager::YellowCookieExplosion() { return "Effects/Yellowbox Explosion"; }
// Digits follow the colour order of the pieces, 1 blue to 6 yellow. The getter says Breaker and
// the path says Bomb; the effects for stripes are the separate set that follows.
std::string_view Manager::BreakerExplosion1() { return "Effects/Blue Bomb Explosion"; }
std::string_view Manager::BreakerExplosion2() { return "Effects/Green Bomb Explosion"; }
std::string_view Manager::BreakerExplosion3() { return "Effects/Orange Bomb Explosion"; }
std::string_view Manager::BreakerExplosion4() { return "Effects/Purple Bomb Explosion"; }
std::string_view Manager::BreakerExplosion5() { return "Effects/Red Bomb Explosion"; }
std::string_view Manager::BreakerExplosion6() { return "Effects/Yellow Bomb Explosion"; }
// One path for each colour, with no direction in it, so a column and a row of the same colour
// cannot get different effects from this set.
std::string_view Manager::ColRowBreaker1() { return "Effects/Blue Striped"; }
std::string_view Manager::ColRowBreaker2() { return "Effects/Green Striped"; }
std::string_view Manager::ColRowBreaker3() { return "Effects/Orange Striped"; }
std::string_view Manager::ColRowBreaker4() { return "Effects/Purple Striped"; }
std::string_view Manager::ColRowBreaker5() { return "Effects/Red Striped"; }
std::string_view Manager::ColRowBreaker6() { return "Effects/Yellow Striped"; }
std::string_view Manager::Explosion() { return "Effects/Explosion"; }
std::string_view Manager::ForceExplosion() { return "Effects/Force Explosion"; }
// PopupManager also has a MergeFx field, filled by the start-up scene. It does not follow this
// constant, so a moved effect has to be changed in both places.
std::string_view Manager::MergeFx() { return "Effects/MergeFx"; }
std::string_view Manager::Fx_Rainbow() { return "Effects/Fx_Rainbow"; }
// The path is "GlowStars"; the template with Rainbow in its path is the one Fx_Rainbow() gives.
// The two are separate effects and easy to confuse by getter name.
std::string_view Manager::RainbowExplosion() { return "Effects/GlowStars"; }
std::string_view Manager::RingExplosion() { return "Effects/Moves Ring"; }
std::string_view Manager::BreakableExplosion() { return "Effects/breakable Explosion"; }
// Toy mines share this one path, whatever their digit, while the coloured pieces have one
// explosion for each colour. The path says toymine where the getter says Mine.
std::string_view Manager::MineExplosion() { return "Effects/toymine Explosion"; }
std::string_view Manager::BoosterActive() { return "Effects/Booster Active"; }
std::string_view Manager::Rare() { return "Effects/Rare"; }
// The star itself comes from StarGold(), under Prefabs/Play/UI; this path lies under Effects. Both
// getters return a plain string_view, so the compiler will not notice if one is used for the
// other.
std::string_view Manager::StarGoldFX() { return "Effects/StarGoldFX"; }
std::string_view Manager::StarExplode() { return "Effects/StarExplode"; }
// ---- Stripes
std::string_view Manager::ColumnBreakerAnimation1() { return "Stripes/StripeAnim1"; }
// The digit passes straight into the path, 1 to 6. The getter speaks of columns and the path only
// of stripes, and the table has no matching set for rows.
std::string_view Manager::ColumnBreakerAnimation2() { return "Stripes/StripeAnim2"; }
std::string_view Manager::ColumnBreakerAnimation3() { return "Stripes/StripeAnim3"; }
std::string_view Manager::ColumnBreakerAnimation4() { return "Stripes/StripeAnim4"; }
std::string_view Manager::ColumnBreakerAnimation5() { return "Stripes/StripeAnim5"; }
std::string_view Manager::ColumnBreakerAnimation6() { return "Stripes/StripeAnim6"; }
// Mirrors the set above digit by digit: StripeAnim4 pairs with BigStripeAnim4. Code that switches
// between the two sizes can keep its digit.
std::string_view Manager::BigColumnBreakerAnimation1() { return "Stripes/BigStripeAnim1"; }
std::string_view Manager::BigColumnBreakerAnimation2() { return "Stripes/BigStripeAnim2"; }
std::string_view Manager::BigColumnBreakerAnimation3() { return "Stripes/BigStripeAnim3"; }
std::string_view Manager::BigColumnBreakerAnimation4() { return "Stripes/BigStripeAnim4"; }
std::string_view Manager::BigColumnBreakerAnimation5() { return "Stripes/BigStripeAnim5"; }
std::string_view Manager::BigColumnBreakerAnimation6() { return "Stripes/BigStripeAnim6"; }
// ---- Map
std::string_view Manager::LoadingImage() { return "Prefabs/Map/Loading Image"; }
// ---- Promotion and tutorial windows
std::string_view Manager::promoWindow600() { return "Prefabs/Promo/promoWindow600"; }
std::string_view Manager::promoWindow1200() { return "Prefabs/Promo/promoWindow1200"; }
// The number in the getter is not the one in the path: Promo0 gives Pack4 and Promo1 gives Pack2.
// Neither can be worked out from the other, so a changed offer is a change to the literal.
std::string_view Manager::promoWindowPromo0() { return "Prefabs/Promo/promoWindowPack4"; }
std::string_view Manager::promoWindowPromo1() { return "Prefabs/Promo/promoWindowPack2"; }
// The same path as promoWindow1200(), and not a pack like the two before it. Because the literal
// is repeated, a new path for one getter leaves the other on the old window.
std::string_view Manager::promoWindowPromo2() { return "Prefabs/Promo/promoWindow1200"; }
std::string_view Manager::Moregamesilkilkilk() { return "Prefabs/Promo/Moregamesilkilkilk"; }
std::string_view Manager::Newgames() { return "Prefabs/Promo/Newgames"; }
// Despite the name, this and the next two show nothing: they return a path, and a caller has to
// instantiate it, for example by handing it to PopupManager::OpenPopup, which takes a path as a
// string_view.
std::string_view Manager::ShowStarChallenge() { return "Prefabs/Promo/StarChallengePopup"; }
std::string_view Manager::ShowMissionChallenge() { return "Prefabs/Promo/MissionChallengePopup"; }
std::string_view Manager::ShowMiniMissionChallenge() { return "Prefabs/Promo/MiniMissionChallengePopup"; }
std::string_view Manager::NewEpisodePopup() { return "Prefabs/Promo/NewEpisodePopup"; }
// The path ends in "RateUs" without Popup, unlike NewEpisodePopup above and GiftBoxPopup below.
// PopupManager::RatePopup is a separate field with a path of its own.
std::string_view Manager::RateUsPopup() { return "Prefabs/Promo/RateUs"; }
std::string_view Manager::ThankYouForPurchase() { return "Prefabs/Promo/ThankYouForPurchase"; }
std::string_view Manager::PurchaseFailed() { return "Prefabs/Promo/PurchaseFailed"; }
std::string_view Manager::GiftBoxPopup() { return "Prefabs/Promo/GiftBoxPopup"; }
// A general name for one particular window, the merge booster tutorial. Another help window needs
// its own getter, since a new path here would move every caller of Help().
std::string_view Manager::Help() { return "Prefabs/Promo/MergeBoosterTutorial"; }
// ---- Friends
std::string_view Manager::FriendInfoPopup() { return "Prefabs/FRIENDS/MAP/FriendInfoPopup"; }
// ---- Pages
std::string_view Manager::page1() { return "Prefabs/PAGES/page1"; }
// The pages run from 1 to 7, one getter each, with no range check and no lookup by number. Code
// that goes from page to page has to stop at 7 itself, and an eighth page needs a new getter here
// and its declaration in the Manager class.
std::string_view Manager::page2() { return "Prefabs/PAGES/page2"; }
std::string_view Manager::page3() { return "Prefabs/PAGES/page3"; }
std::string_view Manager::page4() { return "Prefabs/PAGES/page4"; }
std::string_view Manager::page5() { return "Prefabs/PAGES/page5"; }
std::string_view Manager::page6() { return "Prefabs/PAGES/page6"; }
std::string_view Manager::page7() { return "Prefabs/PAGES/page7"; }

// ---- Dolls
std::string Manager::Doll(std::string_view name) { return "Doll/" + std::string(name); }

}  // namespace tussle
