/*
 * Translates between object or quest uids and the hashed keys of old saves, in both directions. A
 * fixed table holds the uids, and Keys() builds a second table of their hashes at the same
 * indexes, so a match in one table gives the answer from the other. OldKey makes each hash, after
 * putting employee names back into their old form. The hashes are computed at the first lookup
 * that needs them and kept for the rest of the program.
 */
#include "sim/legacy_keys.h"

#include <array>
#include <cstring>
#include <string>

#include "base/hash.h"

namespace {

// The object and quest uids of the early data set, in the order old saves were keyed by.
constexpr std::array<const char*, kLegacyKeyCount> kLegacyUids = {
    // "animals_" (295)
    "animals_afghanhound", "animals_akita", "animals_alaska", "animals_albino", "animals_albinos",
    "animals_angora", "animals_anteater", "animals_appaloosa", "animals_ardennais", "animals_arlequin",
    "animals_auroch", "animals_ayrshire", "animals_bachkir", "animals_bambi", "animals_barbeabaco",
    "animals_bassethound", "animals_beardedcollie", "animals_beebi", "animals_belle",
    "animals_bengaltiger", "animals_berlingot", "animals_bigeye", "animals_blackforestchestnut",
    "animals_blackhorse", "animals_blackpegasus", "animals_blondedaquitaine", "animals_blue",
    "animals_boxer", "animals_braveheart", "animals_brownhorse", "animals_brusselsgriffon",
    "animals_bulldog", "animals_bullterrier", "animals_burty", "animals_californien",
    "animals_camarguaise", "animals_camarillowhite", "animals_candy", "animals_cat01", "animals_cat02",
    "animals_cat03", "animals_cat04", "animals_cat05", "animals_cat06", "animals_cat07",
    "animals_cat08", "animals_cat09", "animals_cat10", "animals_cat11", "animals_cat12",
    "animals_cat13", "animals_cat14", "animals_cat15", "animals_cat16", "animals_cat17",
    "animals_cat18", "animals_cat19", "animals_cat20", "animals_cat21", "animals_cat22",
    "animals_cat23", "animals_cat24", "animals_cat25", "animals_cat26", "animals_cat27",
    "animals_cat28", "animals_cat29", "animals_cat30", "animals_cat31", "animals_cat32",
    "animals_cat33", "animals_cat34", "animals_cat35", "animals_cat36", "animals_cat37",
    "animals_cat38", "animals_cat39", "animals_cat40", "animals_champagne", "animals_charolais",
    "animals_chihuahua", "animals_chimera", "animals_chincoteague", "animals_chinesecrested",
    "animals_chinesesharpei", "animals_chowchow", "animals_clown", "animals_coal",
    "animals_cobirlandais", "animals_cocatrix", "animals_collie", "animals_cooper", "animals_cosmic",
    "animals_cosmiccow", "animals_crazybear", "animals_crocodile", "animals_cthulhu",
    "animals_cutothep", "animals_cyber", "animals_cyclops", "animals_dachsund", "animals_dalmatian",
    "animals_dark", "animals_darkhorse", "animals_dobermanpinscher", "animals_earthelemental",
    "animals_ebony", "animals_elder", "animals_elephant", "animals_englishcockerspaniel",
    "animals_enrique", "animals_fauve", "animals_fenril", "animals_flamingo", "animals_flower",
    "animals_flowers", "animals_fluffy", "animals_forestgod", "animals_franky", "animals_frenchbulldog",
    "animals_fungus", "animals_furry", "animals_gargoyle", "animals_garou", "animals_gazelle",
    "animals_gem", "animals_germanshepherd", "animals_giantplant", "animals_giantspider",
    "animals_golden", "animals_goldenretriever", "animals_goldie", "animals_gorilla",
    "animals_greatdane", "animals_greatpyrenees", "animals_grey", "animals_greyhound",
    "animals_griffin", "animals_grigioalpina", "animals_grizzly", "animals_halflinger",
    "animals_hanovrien", "animals_hat", "animals_highland", "animals_hippogriff",
    "animals_hippopotamus", "animals_hollandais", "animals_holstein", "animals_icedragon",
    "animals_jaguar", "animals_jelly", "animals_juggernaut", "animals_jutland",
    "animals_kingcharlesspaniel", "animals_kirin", "animals_kitsune", "animals_koala",
    "animals_komondor", "animals_kyoto", "animals_labradorretriever", "animals_lion",
    "animals_livingtree", "animals_lusitanien", "animals_magicalpony", "animals_manticore",
    "animals_marin", "animals_martian", "animals_micky", "animals_minotaure", "animals_mustang",
    "animals_mutanthyena", "animals_negative", "animals_newfoundland", "animals_ninetails",
    "animals_normande", "animals_panda", "animals_papillon", "animals_parthenaise", "animals_pasofino",
    "animals_patchwork", "animals_patchy", "animals_pedrolino", "animals_pegasus",
    "animals_pembrokewelshcorgi", "animals_penguin", "animals_percheron", "animals_phoenix",
    "animals_pink", "animals_pintohorse", "animals_poddle", "animals_polarbear", "animals_pony01",
    "animals_pony02", "animals_pony03", "animals_pony04", "animals_pony05", "animals_pony06",
    "animals_pony07", "animals_pony08", "animals_pony09", "animals_pony10", "animals_pony11",
    "animals_pony12", "animals_pony13", "animals_pony14", "animals_pony15", "animals_pony16",
    "animals_pony17", "animals_pony18", "animals_pony19", "animals_pony20", "animals_pony21",
    "animals_pony22", "animals_pony23", "animals_pony24", "animals_pony25", "animals_pony26",
    "animals_pony27", "animals_pony28", "animals_pony29", "animals_pony30", "animals_pony31",
    "animals_pony32", "animals_pony33", "animals_pony34", "animals_pony35", "animals_pony36",
    "animals_pony37", "animals_pony38", "animals_pony39", "animals_pony40", "animals_prof",
    "animals_pug", "animals_purple", "animals_pursang", "animals_queen", "animals_queenie",
    "animals_rainbow", "animals_red", "animals_reddragon", "animals_reindeer", "animals_ring",
    "animals_river", "animals_rogue", "animals_rottweiler", "animals_rudolph", "animals_russelterrier",
    "animals_saintbernard", "animals_salers", "animals_samoyede", "animals_seal", "animals_shihtzu",
    "animals_shire", "animals_shoggoth", "animals_siberianhusky", "animals_snail", "animals_snow",
    "animals_snowleopard", "animals_specks", "animals_spectre", "animals_spiral", "animals_star",
    "animals_stellar", "animals_stonegolem", "animals_stripes", "animals_tartan", "animals_thunder",
    "animals_tibetanmastiff", "animals_toulouse", "animals_troll", "animals_unicorn", "animals_violet",
    "animals_violette", "animals_vogelsberger", "animals_vosgienne", "animals_waterelemental",
    "animals_werewolf", "animals_westhighlandwhiteterrier", "animals_westie", "animals_white",
    "animals_whitecrocodile", "animals_whiteelephant", "animals_whitegorilla", "animals_whitelion",
    "animals_whiteseal", "animals_whitetiger", "animals_whitewolf", "animals_winged",
    "animals_wirefoxterrier", "animals_yack", "animals_yellow", "animals_yeti",
    "animals_yorkshireterrier", "animals_zebra", "animals_zebracow",
    // "buildings_" (8)
    "buildings_cinema", "buildings_entrance", "buildings_frenchfries", "buildings_hamburger",
    "buildings_hospital", "buildings_icecream", "buildings_souvenirshop", "buildings_toilets",
    // "decorations_" (45)
    "decorations_bedniche", "decorations_bellflower", "decorations_bigflowers", "decorations_box",
    "decorations_bush", "decorations_caravanniche", "decorations_cattree", "decorations_clochette",
    "decorations_collection", "decorations_flower_arisaema", "decorations_flower_diascia",
    "decorations_flower_lotus", "decorations_flower_passiflora", "decorations_forthole",
    "decorations_gardendwarf", "decorations_ghostbush", "decorations_giantghostbush",
    "decorations_gianthand", "decorations_gianthead", "decorations_homeniche", "decorations_icealan",
    "decorations_icecthulhu", "decorations_iceeva", "decorations_icelion",
    "decorations_japanese_lantern", "decorations_largetree", "decorations_milkcan", "decorations_palm",
    "decorations_palmtree", "decorations_pumpkins", "decorations_saddle", "decorations_sculptedbush",
    "decorations_skeleton", "decorations_smallflowers", "decorations_snowman",
    "decorations_snowxmastree", "decorations_statue", "decorations_stonecircle", "decorations_straw",
    "decorations_street_light", "decorations_sundial", "decorations_sweethole", "decorations_well",
    "decorations_witch", "decorations_xmastree",
    // "employees_" (4)
    "employees_gardener", "employees_guardian", "employees_guide", "employees_santa",
    // "pens_" (6)
    "pens_jungle", "pens_mountain", "pens_plain", "pens_polar", "pens_savanna", "pens_swamp",
    // "quest_" (46)
    "quest_clock", "quest_crowded", "quest_decorations", "quest_expand_zoo", "quest_feed",
    "quest_firstanimal", "quest_flag_decorations", "quest_flag_salty", "quest_flag_sweet",
    "quest_flag_toilets", "quest_fries", "quest_gardener", "quest_gatcha", "quest_guardian",
    "quest_guide", "quest_help_pen", "quest_help_road", "quest_icecream", "quest_intro_alan",
    "quest_intro_inventory", "quest_lostchild", "quest_mood_animals", "quest_mood_decorations",
    "quest_mood_salty", "quest_mood_sweet", "quest_mood_ticket_high", "quest_mood_ticket_low",
    "quest_mood_toilets", "quest_nomoney", "quest_plants", "quest_rater_1", "quest_rater_2",
    "quest_rater_3", "quest_road", "quest_scared", "quest_sellpen", "quest_sick", "quest_socialmap",
    "quest_sponsor", "quest_start", "quest_stats", "quest_ticket", "quest_ticket2", "quest_toilets",
    "quest_tutorial_end", "quest_wrongpen",
    // "roads_" (2)
    "roads_road", "roads_woodroad",
};

// Old saves named the employees in the singular ("employee_guide").
uint32_t OldKey(const char* uid) {
  // The prefix is an array and not a pointer, so sizeof gives its length at compile time. It
  // counts the closing null as well, hence the - 1 below, which leaves 10 characters.
  constexpr const char kPlural[] = "employees_";
  // Only the first 10 characters are compared, so any uid that begins with "employees_" goes on to
  // be renamed. Other uids are hashed just as they stand in the table, which means that changing
  // the spelling of an entry also changes its key, and old saves holding the former key would no
  // longer find it.
  if (std::strncmp(uid, kPlural, sizeof kPlural - 1) != 0) return s3eHashString(uid);
  // Keeps what follows the prefix and puts the singular in front: "employees_guide" leaves "guide"
  // and becomes "employee_guide". Only the hash uses this form; the lookups still return and
  // accept the plural uid.
  const std::string old = std::string("employee_") + (uid + sizeof kPlural - 1);
  // The string lives until the end of the function, so its characters stay valid while they are
  // hashed.
  return s3eHashString(old.c_str());
}

// Returns the hashes, where entry i belongs to kLegacyUids[i]. Both lookups rely on this pairing,
// so the hashes must not be sorted or filtered on their own. The reference stays valid for the
// whole program.
const std::array<uint32_t, kLegacyKeyCount>& Keys() {
  // A static local is initialised once, on the first call, and the language makes other threads
  // wait until that is done. Later calls only return the finished table, so the 406 names are not
  // hashed again for each lookup.
  static const std::array<uint32_t, kLegacyKeyCount> keys = [] {
    std::array<uint32_t, kLegacyKeyCount> hashed{};
    // Every entry must hold a name, since OldKey reads it without a null check. If kLegacyKeyCount
    // were raised without adding uids, the array's last entries would be null pointers and this
    // loop would read through them; too many uids for the count would not compile.
    for (size_t i = 0; i < kLegacyKeyCount; ++i) hashed[i] = OldKey(kLegacyUids[i]);
    return hashed;
  }();
  return keys;
}

}  // namespace

// Searches the hashes from the start and returns the uid at the same index. If two uids shared a
// hash, the earlier one in the table would win. For an employee key the result is the plural uid,
// so the hash of "employee_guide" gives "employees_guide". The text is a string literal: it lasts
// as long as the program and must not be freed.
const char* LegacyKeyToUid(uint32_t key) {
  for (size_t i = 0; i < kLegacyKeyCount; ++i)
    if (Keys()[i] == key) return kLegacyUids[i];
  // A key that matches no entry ends here, so callers have to check for null before they use the
  // uid.
  return nullptr;
}

// The way back: finds the uid by its text and returns the hash at that index. The key is read from
// Keys() and not hashed from the argument, so an employee gets the key of its old singular name,
// and LegacyKeyToUid can turn it back into the uid.
uint32_t LegacyKeyOfUid(const char* uid) {
  // Checked first because strcmp must not be given a null pointer.
  if (!uid) return 0;
  // The match is exact and sees the case of letters. Only today's spelling is found:
  // "employees_guide" has a key, while "employee_guide" is not in the table and gives 0.
  for (size_t i = 0; i < kLegacyKeyCount; ++i)
    if (std::strcmp(kLegacyUids[i], uid) == 0) return Keys()[i];
  // The same 0 answers a null uid and one the table lacks, such as an object added after the early
  // data set. Callers cannot tell the two apart and should take 0 as no key.
  return 0;
}
