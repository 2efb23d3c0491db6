#!/usr/bin/env bash
# A new player's first park, played through the real interface only (taps on the advisor's dialog,
# the side menu, the shop and the park, and keys): Eva's welcome, the first pen, the first goat, the
# path from the entrance, the first visitors, the day summary, the clock, three palms, Alan's
# hand-over and the tutorial's end with its statue. Each step leaves a screenshot; the save
# afterwards shows the tutorial finished and what it paid, once. A run stopped halfway and started again
# on the same home continues the quest it was at, without paying anything twice. At 1280 x 720 the
# side menu the advisor points at is reached the same way.
source "$(dirname "$0")/lib.sh"

# Points of the 800 x 480 reference screen, scaled to the window.
at() { echo "$(( $1 * W / 800 )) $(( $2 * H / 480 ))"; }
value() { grep -m1 "\"$1\" = " dump.txt | sed 's/.*= //'; }
has_quest() { grep -q "\"id\" = \"$1\"" dump.txt; }
quest_state() { grep -A1 "\"id\" = \"$1\"" dump.txt | sed -n 's/.*"state" = //p'; }
dump() { "$GAME" save dump --home "$1" > dump.txt || fail "$2: the save is not whole: $(head -3 dump.txt)"; }

# The welcome and the first pen, up to its placement; the dialog is read a tap a page.
first_pen() {
  echo "100 screenshot $1-01_welcome.png"
  echo "130 tap $(at 400 400)"; echo "170 tap $(at 400 400)"
  echo "200 screenshot $1-02_pen_asked.png"
  echo "210 tap $(at 400 400)"; echo "250 tap $(at 400 400)"
  echo "270 screenshot $1-03_toggle_pointed.png"
  echo "280 tap $(at 765 35)"
  echo "320 screenshot $1-04_side_menu.png"
  echo "330 tap $(at 763 97)"
  echo "380 screenshot $1-05_shop.png"
}

W=800 H=480
{
  first_pen 800
  echo "390 tap 445 250";  echo "440 screenshot 06_shop_explained.png"
  echo "450 tap 400 400";  echo "500 tap 660 440"; echo "540 screenshot 07_pen_placed.png"
  echo "550 key enter";    echo "590 screenshot 08_pen_built.png"
  for f in 600 640 680 720; do echo "$f tap 400 400"; done
  echo "750 screenshot 09_goat_asked.png"
} > part1.script
{
  cat part1.script
  # The goat: the side menu's shop, one step right in the carousel, into the pen, confirmed.
  echo "770 tap 765 35";   echo "800 tap 763 97"; echo "850 key right"
  echo "880 tap 445 250";  echo "940 tap 690 330"; echo "980 screenshot 10_goat_placed.png"
  echo "990 key enter";    echo "1030 screenshot 11_goat_welcomed.png"
  for f in 1040 1080 1120; do echo "$f tap 400 400"; done
  echo "1150 screenshot 12_path_asked.png"; echo "1160 tap 400 400"
  # The path: the shop key opens the shop at the path, laid in two tiles from the entrance to the pen.
  echo "1200 key s";       echo "1260 screenshot 13_shop_path.png"
  echo "1270 tap 445 250"; echo "1320 tap 445 263"; echo "1340 tap 490 285"
  echo "1400 screenshot 14_path_placed.png"; echo "1410 key enter"
  echo "1450 screenshot 15_visitors.png"
  for f in 1460 1500 1540 1580 1620 1660 1700 1740; do echo "$f tap 400 400"; done
  # The day runs to its end: Eva explains the summary, whose button then waits in the bell's list.
  echo "2400 screenshot 16_day_ended.png"
  echo "2410 tap 400 400"; echo "2450 tap 400 400"
  echo "2490 tap 35 35";   echo "2510 screenshot 17_notifications.png"
  echo "2520 tap 35 170";  echo "2560 screenshot 18_day_summary.png"
  echo "2570 key back";    echo "2600 screenshot 19_summary_paid.png"
  echo "2610 tap 400 400"; echo "2650 tap 400 400"; echo "2680 screenshot 20_after_summary.png"
  # The clock's lesson lasts a day; the player reads each dialog as it comes, with a tap a second.
  for f in $(seq 2700 60 9540); do echo "$f tap 400 400"; done
  echo "9590 screenshot 21_decorations_asked.png"
  for f in 9640 9680 9720 9760; do echo "$f tap 400 400"; done
  # Three palms from the shop, which opens at them, each on a tile of grass and confirmed; back
  # ends the planting.
  n=0
  for tile in "430 380" "370 410" "490 420"; do
    b=$(( 9800 + n * 120 ))
    echo "$b key s"
    echo "$(( b + 60 )) tap 445 250"; echo "$(( b + 90 )) tap $tile"
    echo "$(( b + 105 )) screenshot 22_palm_$n.png"; echo "$(( b + 110 )) key enter"
    n=$(( n + 1 ))
  done
  echo "10200 key back"
  # Eva hands over to Alan, who brings the zebra and the savanna pen; then the tutorial's end.
  for f in $(seq 10260 50 10960); do echo "$(( f - 10 )) screenshot 23_dialog_$f.png"; echo "$f tap 400 400"; done
  echo "11000 key i"; echo "11040 screenshot 24_inventory.png"
} > tutorial.script

play --home "$WORK/home" --park --size 800x480 --frames 11050 --script tutorial.script 2>err.txt ||
  fail "tutorial run: $(tail -2 err.txt)"
shots=(800-01_welcome 800-02_pen_asked 800-03_toggle_pointed 800-04_side_menu 800-05_shop
       06_shop_explained 07_pen_placed 08_pen_built 09_goat_asked 10_goat_placed 11_goat_welcomed
       12_path_asked 13_shop_path 14_path_placed 15_visitors 16_day_ended 17_notifications
       18_day_summary 19_summary_paid 20_after_summary 21_decorations_asked 22_palm_0 22_palm_1 22_palm_2
       23_dialog_10310 23_dialog_10360 23_dialog_10460 24_inventory)
for shot in "${shots[@]}"; do
  [ "$(png size "$shot.png")" = "800 480" ] || fail "$shot.png is missing or of the wrong size"
done
for pair in "800-01_welcome 800-02_pen_asked" "800-03_toggle_pointed 800-04_side_menu" \
            "800-04_side_menu 800-05_shop" "07_pen_placed 08_pen_built" "10_goat_placed 11_goat_welcomed" \
            "17_notifications 18_day_summary" "18_day_summary 19_summary_paid"; do
  set -- $pair
  cmp -s "$1.png" "$2.png" && fail "nothing changed on screen from $1 to $2"
done
# The advisor's dialog fills the bottom of the screen with its cream paper; the bare park does not.
paper() { [ "$(png pixel "$1.png" 400 440)" = "255 243 212" ]; }
paper 800-01_welcome || fail "the welcome shows no dialog: $(png pixel 800-01_welcome.png 400 440)"
paper 800-03_toggle_pointed && fail "the dialog did not close after its last page"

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
paper 23_dialog_10360 || fail "Alan's hand-over shows no dialog"
cmp -s 20_after_summary.png 24_inventory.png && fail "the inventory did not open"
# The inventory shows the statue's card; a new park's shows none.
printf '100 key back\n130 key back\n160 key i\n200 screenshot empty_inventory.png\n' > empty.script
play --home "$WORK/empty" --park --size 800x480 --frames 210 --script empty.script 2>err.txt ||
  fail "empty inventory: $(tail -2 err.txt)"
cmp -s empty_inventory.png 24_inventory.png && fail "the tutorial's statue is not in the inventory"
[ "$(png pixel 24_inventory.png 398 205)" = "163 156 146" ] ||
  fail "the inventory's card shows no statue: $(png pixel 24_inventory.png 398 205)"

# Stopped after the pen, started again: the goat's quest waits where it was and pays once.
play --home "$WORK/half" --park --size 800x480 --frames 800 --script part1.script 2>err.txt ||
  fail "first half: $(tail -2 err.txt)"
dump "$WORK/half" "first half"
[ "$(quest_state quest_firstanimal)" = 3 ] || fail "the first half did not stop at the goat's quest"
grep -q 'AP received 100,' dump.txt || fail "the first half paid AP early: $(grep 'AP received' dump.txt)"
{
  echo "100 screenshot restart-1.png"
  echo "150 tap 765 35"; echo "180 tap 763 97"; echo "230 key right"
  echo "260 tap 445 250"; echo "320 tap 690 330"; echo "370 key enter"
  echo "420 screenshot restart-2.png"
  echo "430 tap 400 400"
} > restart.script
play --home "$WORK/half" --park --size 800x480 --frames 500 --script restart.script 2>err.txt ||
  fail "restart: $(tail -2 err.txt)"
paper restart-1 && fail "the restarted park opened a dialog the player had read"
paper restart-2 || fail "the goat bought after the restart was not welcomed"
dump "$WORK/half" "restart"
has_quest quest_firstanimal && fail "the goat's quest is still open after the restart"
has_quest quest_help_road || fail "the path's quest did not follow the goat after the restart"
grep -q 'AP received 105,' dump.txt || fail "the restart paid the goat's reward twice: $(grep 'AP received' dump.txt)"

# At 1280 x 720 the welcome, the pointer to the side menu and the shop are reached the same way.
W=1280 H=720
first_pen 1280 > wide.script
play --home "$WORK/wide" --park --size 1280x720 --frames 400 --script wide.script 2>err.txt ||
  fail "1280 x 720: $(tail -2 err.txt)"
for shot in 01_welcome 02_pen_asked 03_toggle_pointed 04_side_menu 05_shop; do
  [ "$(png size "1280-$shot.png")" = "1280 720" ] || fail "1280-$shot.png is missing or of the wrong size"
done
cmp -s 1280-03_toggle_pointed.png 1280-04_side_menu.png && fail "1280 x 720: the toggle did not open the side menu"
cmp -s 1280-04_side_menu.png 1280-05_shop.png && fail "1280 x 720: the shop button did not open the shop"
dump "$WORK/wide" "1280 x 720"
echo "ok: tutorial"
