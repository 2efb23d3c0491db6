#!/usr/bin/env bash
# A new player's first park, played through the real interface only (taps on the advisor's dialog,
# the side menu, the shop and the park, and keys): Eva's welcome, the first pen, the first goat, the
# path from the entrance, the first visitors, the day summary, the clock, three palms, Alan's
# hand-over and the tutorial's end with its statue. Each step leaves a screenshot; the save
# afterwards shows the tutorial finished and what it paid, once. A run stopped halfway and started again
# on the same home continues the quest it was at, without paying anything twice. The script is the
# first hour's (first_hour_steps.bash), played in turn; e2e.first_hour plays it at other sizes.
source "$(dirname "$0")/lib.sh"

source "$HERE/first_hour_steps.bash"

value() { grep -m1 "\"$1\" = " dump.txt | sed 's/.*= //'; }
has_quest() { grep -q "\"id\" = \"$1\"" dump.txt; }
quest_state() { grep -A1 "\"id\" = \"$1\"" dump.txt | sed -n 's/.*"state" = //p'; }
dump() { "$GAME" save dump --home "$1" > dump.txt || fail "$2: the save is not whole: $(head -3 dump.txt)"; }
shot_of() { sed -n "s/^screenshot \(t-[0-9]*_$1\.png\)$/\1/p" tutorial.script; }

first_hour_script t 800 480 > tutorial.script
play --home "$WORK/home" --size 800x480 --script tutorial.script 2>err.txt ||
  fail "tutorial run: $(grep -m1 'script ' err.txt || tail -2 err.txt)"
for shot in $(sed -n 's/^screenshot //p' tutorial.script); do
  [ "$(png size "$shot")" = "800 480" ] || fail "$shot is missing or of the wrong size"
done
for pair in "welcome_1 pen_asked_1" "side_menu shop" "pen_placed pen_built_1" "goat_placed goat_welcomed_1" \
            "notifications day_summary" "gift_taken notifications"; do
  set -- $pair
  cmp -s "$(shot_of "$1")" "$(shot_of "$2")" && fail "nothing changed on screen from $1 to $2"
done
# The advisor's cream paper lies across the bottom of the screen, or under the info bar when what
# the park shows is low; the bare park has none at either place.
paper() { [ "$(png pixel "$1" 700 440)" = "255 243 212" ] || [ "$(png pixel "$1" 700 120)" = "255 243 212" ]; }
paper "$(shot_of welcome_1)" || fail "the welcome shows no dialog"
paper "$(shot_of side_menu)" && fail "the dialog did not close after its last page"

dump "$WORK/home" "tutorial"
[ "$(grep -c 'enclosure "pens_plain"' dump.txt)" = 1 ] || fail "the pen was not built once"
grep -q 'enclosure "pens_plain".*1 animals' dump.txt || fail "the goat is not in its pen"
grep -q 'road "roads_road".*(1, 21) (2, 21)' dump.txt || fail "the path from the entrance is not there"
# The first goat's 5 AP on the entrance's 100, once; the path's 500 and the summary's 300 coins.
[ "$(grep -c 'decoration "decorations_palm"' dump.txt)" = 3 ] || fail "three palms were not planted"
# AP: the entrance's 100, the goat's 5, the palms' 5 and the end's 10; coins: the path's 500, the
# summary's 300 and the end's 1000. Each once.
grep -q 'AP received 120,' dump.txt || fail "the tutorial's AP were not paid once: $(grep 'AP received' dump.txt)"
grep -q 'quest cash 1800' dump.txt || fail "the tutorial's coins were not paid once: $(grep 'quest cash' dump.txt)"
for done in quest_start quest_help_pen quest_help_build quest_help_shop quest_firstanimal quest_help_road \
            quest_stats quest_clock quest_decorations quest_alan_intro quest_tutorial_end; do
  has_quest "$done" && fail "$done is still open after the player did it"
done
for next in quest_feed quest_mood_animals quest_expand_zoo; do
  has_quest "$next" || fail "$next did not follow the tutorial's end"
done
# The tutorial's flag and the new-animal hints' flag are cleared; the visitors' four remain.
[ "$(value flags | cut -d' ' -f1)" = 7680 ] || fail "the tutorial's flags are not cleared: $(value flags)"
paper "$(shot_of alan_2)" || fail "Alan's hand-over shows no dialog"
cmp -s "$(shot_of gift_taken)" "$(shot_of inventory)" && fail "the inventory did not open"
# The inventory shows the statue's card; a new park's shows none.
printf '100 key back\n130 key back\n160 key i\n200 screenshot empty_inventory.png\n' > empty.script
play --home "$WORK/empty" --park --size 800x480 --frames 210 --script empty.script 2>err.txt ||
  fail "empty inventory: $(tail -2 err.txt)"
cmp -s empty_inventory.png "$(shot_of inventory)" && fail "the tutorial's statue is not in the inventory"
[ "$(png pixel "$(shot_of inventory)" 398 230)" = "132 123 113" ] ||
  fail "the inventory's card shows no statue: $(png pixel "$(shot_of inventory)" 398 230)"

# Stopped after the pen, started again: the goat's quest waits where it was and pays once.
first_hour_script half 800 480 goat_asked_2 > part1.script
play --home "$WORK/half" --size 800x480 --script part1.script 2>err.txt ||
  fail "first half: $(grep -m1 'script ' err.txt || tail -2 err.txt)"
dump "$WORK/half" "first half"
[ "$(quest_state quest_firstanimal)" = 3 ] || fail "the first half did not stop at the goat's quest"
grep -q 'AP received 100,' dump.txt || fail "the first half paid AP early: $(grep 'AP received' dump.txt)"
{
  echo "wait state map"; echo "wait frames 60"; echo "screenshot restart-1.png"
  echo "tap #hud/sidemenu/toggle"; echo "wait frames 30"; echo "tap #hud/sidemenu/bt_shop1"; echo "wait page 0"
  echo "wait frames 30"; echo "key right"; echo "wait frames 30"; echo "tap #shop/carousel"; echo "wait frames 30"
  echo "tap #tile/5/20"; echo "wait frames 30"; echo "key enter"; echo "wait done quest_firstanimal"
  echo "wait dialog"; echo "screenshot restart-2.png"; echo "tap #hud/actordlg"; echo "wait frames 10"; echo "quit"
} > restart.script
play --home "$WORK/half" --park --size 800x480 --script restart.script 2>err.txt ||
  fail "restart: $(grep -m1 'script ' err.txt || tail -2 err.txt)"
paper restart-1.png && fail "the restarted park opened a dialog the player had read"
paper restart-2.png || fail "the goat bought after the restart was not welcomed"
dump "$WORK/half" "restart"
has_quest quest_firstanimal && fail "the goat's quest is still open after the restart"
has_quest quest_help_road || fail "the path's quest did not follow the goat after the restart"
grep -q 'AP received 105,' dump.txt || fail "the restart paid the goat's reward twice: $(grep 'AP received' dump.txt)"

echo "ok: tutorial"
