#!/usr/bin/env bash
# The park's interface through taps, keys and drags only: the object menu of a stand and its
# information panel, feeding an animal, moving and flipping a stand (R, Enter), selling a plant
# with Delete (pressed twice: the first asks, since the palm counts for popularity), storing an
# animal, the side menu, the map layers fading the buildings, and the entrance's ticket price raised twice; then the same menus on a small 800 x 480 window. Each
# object is tapped on the ground; its ring's buttons are tapped by name. Each step's
# screenshot is kept, and the save shows what the taps did.
source "$(dirname "$0")/lib.sh"

{
  echo "150 screenshot 01_park.png"
  echo "160 tap 1130 470";  echo "200 screenshot 02_stand_menu.png"
  echo "210 tap #hud/objectmenu/info";  echo "250 screenshot 03_stand_info.png"
  echo "260 tap #hud/infopanel"
  echo "300 tap 330 415";   echo "340 tap #hud/objectmenu/feed"; echo "380 screenshot 04_sheep_fed.png"
  echo "400 tap 1130 470";  echo "440 tap #hud/objectmenu/move"; echo "480 screenshot 05_moving.png"
  echo "490 tap 760 640";   echo "520 key r";       echo "540 screenshot 06_flipped.png"
  echo "550 key enter";     echo "580 screenshot 07_moved.png"
  echo "600 tap 970 540";   echo "640 screenshot 08_palm_menu.png"
  echo "650 key delete";    echo "665 screenshot 09a_sell_asked.png"
  echo "675 key delete";    echo "690 screenshot 09_palm_gone.png"
  echo "700 tap 385 370";   echo "740 tap #hud/objectmenu/store"; echo "780 screenshot 10_goat_stored.png"
  echo "800 tap #hud/sidemenu/toggle"; echo "830 screenshot 11_side_menu.png"; echo "840 tap #hud/sidemenu/toggle"
  echo "870 tap #hud/maplayers/toggle"; echo "900 tap #hud/maplayers/bt_layer_build"
  echo "930 screenshot 12_buildings_faded.png"
  echo "940 tap #hud/maplayers/bt_layer_build"; echo "950 tap #hud/maplayers/toggle"
  echo "980 down 0 200 150"; echo "985 move 0 400 300"; echo "990 move 0 600 450"
  echo "995 move 0 900 600"; echo "1000 up 0 900 600"
  echo "1030 tap 450 190";  echo "1070 screenshot 13_entrance_menu.png"
  echo "1080 tap #hud/objectmenu/price_up";  echo "1100 tap #hud/objectmenu/price_up"; echo "1120 screenshot 14_ticket_up.png"
  echo "1130 key escape";   echo "1160 screenshot 15_back.png"
  echo "1170 quit"
} > wide.script
play --home "$WORK/wide" --park --sample-park --script wide.script 2>err.txt ||
  fail "the 1280 x 720 run failed: $(tail -3 err.txt)"
shots=(01_park 02_stand_menu 03_stand_info 04_sheep_fed 05_moving 06_flipped 07_moved 08_palm_menu
       09a_sell_asked 09_palm_gone 10_goat_stored 11_side_menu 12_buildings_faded 13_entrance_menu 14_ticket_up 15_back)
for shot in "${shots[@]}"; do
  [ "$(png size $shot.png)" = "1280 720" ] || fail "$shot.png missing or of the wrong size"
done
for pair in "01_park 02_stand_menu" "02_stand_menu 03_stand_info" "05_moving 06_flipped" \
            "07_moved 08_palm_menu" "08_palm_menu 09a_sell_asked" "11_side_menu 12_buildings_faded" "13_entrance_menu 14_ticket_up" \
            "14_ticket_up 15_back"; do
  set -- $pair
  cmp -s "$1.png" "$2.png" && fail "nothing changed on screen from $1 to $2"
done

"$GAME" save dump --home "$WORK/wide" > wide.txt || fail "the park's save is not whole"
value() { sed -n "s/^  \"$1\" = \([0-9]*\).*/\1/p" wide.txt; }
[ "$(value ticketprice)" = 5 ] || fail "two taps on the price-up button left the ticket at $(value ticketprice)"
# 12 for the sheep's meal and 150 for moving the stand; the plant and the goat go to the inventory.
[ "$(value wm)" = 4838 ] || fail "the cash is $(value wm), not 5000 - 12 (meal) - 150 (move)"
grep -q 'decorations_palm' wide.txt && fail "Delete did not take the palm off the park"
grep -q 'animals_goat' wide.txt && fail "the store button did not take the goat off the park"
grep -q 'buildings_hamburger' wide.txt || fail "the moved stand is gone from the save"

# The same menus fit an 800 x 480 window.
{
  echo "150 screenshot s1_park.png"
  echo "160 tap #hud/sidemenu/toggle"; echo "190 screenshot s2_side_menu.png"; echo "200 tap #hud/sidemenu/toggle"
  echo "230 tap 700 290";  echo "270 screenshot s3_menu.png"
  echo "280 tap #hud/objectmenu/info";  echo "320 screenshot s4_info.png"
  echo "330 key escape";   echo "360 key escape"; echo "380 screenshot s5_back.png"
  echo "390 quit"
} > small.script
play --home "$WORK/small" --size 800x480 --park --sample-park --script small.script 2>err.txt ||
  fail "the 800 x 480 run failed: $(tail -3 err.txt)"
for shot in s1_park s2_side_menu s3_menu s4_info s5_back; do
  [ "$(png size $shot.png)" = "800 480" ] || fail "$shot.png missing or of the wrong size"
done
cmp -s s1_park.png s2_side_menu.png && fail "the side menu did not open on the small window"
cmp -s s2_side_menu.png s3_menu.png && fail "no object menu on the small window"
cmp -s s3_menu.png s4_info.png && fail "no information panel on the small window"
if [ -n "${MENAGERIE_E2E_KEEP:-}" ]; then cp ./*.png "$MENAGERIE_E2E_KEEP"/; fi
echo "ok: park ui"
