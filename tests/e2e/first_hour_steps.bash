# The first hour of a new game as a script played in turn: from the title screen, through Eva's
# tutorial, to Alan's hand-over and the inventory, only with taps, drags and keys. Each step waits
# for the game's event, taps the interface by node name, checks that the advisor never covers what
# the quest points at, and leaves a screenshot. Each quest step must be done within 30 s of game
# time after its instruction ("check prompt"); the only longer wait is the day's end, which the
# advisor asks the player to wait for.
#
#   [zone=1] [keeper=1] first_hour_script PREFIX WIDTH HEIGHT [LAST_SHOT]
#
# Prints the script; with LAST_SHOT it quits after that step's screenshot (a run stopped halfway).
# With zone=1 the hour goes on to the first land bought, once the steps after the tutorial open it;
# with keeper=1 to a keeper hired from the shop's staff tab (opened by the pen's lesson).
first_hour_script() (
  P=$1 W=$2 H=$3 until=${4:-} n=0
  say() { printf '%s\n' "$@"; }
  shot() {
    n=$((n + 1))
    say "screenshot $P-$(printf %02d $n)_$1.png"
    if [ "$1" = "$until" ]; then say quit; exit 0; fi
  }
  # The advisor's words, a tap a page.
  read_pages() {
    local i
    for i in $(seq 1 "$2"); do
      say "wait dialog" "check uncovered"; shot "$1_$i"; say "tap #hud/actordlg"
    done
  }
  # The shop from the side menu, or from its key.
  shop_by_menu() { say "wait nodialog" "tap #hud/sidemenu/toggle" "wait frames 30" "tap #hud/sidemenu/bt_shop1" "wait page 0" "wait frames 30"; }
  shop_by_key() { say "wait nodialog" "key s" "wait page 0" "wait frames 30"; }

  say "wait state mainmenu"; shot title
  say "tap #btn_play" "wait frames 20" "text Zoe" "key enter" "wait state map 60s" "wait quest quest_start"
  read_pages welcome 2
  # The first pen: the shop at the meadow pen, placed by a tap on the park and confirmed.
  say "wait quest quest_help_pen"; read_pages pen_asked 3
  # A tall screen shows little of the park across: the park is dragged left first, so that the
  # entrance, the pen's ground and the palms' corner all lie in view.
  say "wait nodialog"
  [ "$H" -gt "$W" ] && say "drag #tile/1/21 $((W / 3)) $((H / 2))" "wait frames 30"
  say "tap #hud/sidemenu/toggle" "wait frames 30"; shot side_menu
  say "tap #hud/sidemenu/bt_shop1" "wait page 0" "wait frames 30"; shot shop
  say "tap #shop/carousel" "wait frames 30" "tap #tile/7/22" "wait frames 30"; shot pen_placed
  say "key enter" "wait done quest_help_pen" "check prompt quest_help_pen"; read_pages pen_built 1
  # The goat, one step along the shop's carousel, into the pen.
  say "wait quest quest_firstanimal"; read_pages goat_asked 2
  # A tap on the pen's grass selects the pen; a second tap puts it down again.
  say "wait nodialog" "tap #tile/5/20" "wait selected pen" "wait frames 20"; shot pen_selected
  say "tap #tile/5/20" "wait selected none" "wait frames 20"
  shop_by_menu; say "key right" "wait frames 30"; shot shop_goat
  say "tap #shop/carousel" "wait frames 30" "tap #tile/5/20" "wait frames 30"; shot goat_placed
  say "key enter" "wait done quest_firstanimal" "check prompt quest_firstanimal"; read_pages goat_welcomed 1
  # The path, from the tile in front of the entrance to the pen's side.
  say "wait quest quest_help_road"; read_pages path_asked 3
  shop_by_key; shot shop_path
  say "tap #shop/carousel" "wait frames 30" "tap #tile/1/21" "wait frames 10" "tap #tile/2/21" "wait frames 30"
  shot path_placed
  say "key enter" "wait done quest_help_road" "check prompt quest_help_road"; read_pages visitors 1
  # The day's end, the daily gift, the bell and the day summary.
  say "wait quest quest_stats"; read_pages stats 2
  say "wait nodialog" "wait day 200s"; shot day_ended
  say "wait gift" "tap $((W / 2)) $((H / 2))" "wait nodialog"; shot gift_taken
  say "tap #hud/sidenotif/bell" "wait frames 40"; shot notifications
  say "tap #hud/sidenotif/bt_log" "wait page 1" "wait frames 30"; shot day_summary
  say "key back" "wait page 7" "wait done quest_stats"; read_pages summary_explained 1
  # The clock: a tap shows the time left in the day.
  say "wait quest quest_clock"; read_pages clock_asked 1
  say "wait nodialog" "tap #hud/clock" "wait frames 2"; shot clock_tapped
  say "wait done quest_clock" "check prompt quest_clock"; read_pages clock_explained 1
  # Three palms from the shop, which opens at them; back ends the planting.
  say "wait quest quest_decorations"; read_pages palms_asked 2
  for tile in "4 25" "3 25" "2 24"; do
    set -- $tile
    shop_by_key
    say "tap #shop/carousel" "wait frames 30" "tap #tile/$1/$2" "wait frames 20"; shot "palm_$1_$2"
    say "key enter" "wait frames 20"
  done
  say "key back" "wait done quest_decorations" "check prompt quest_decorations"; read_pages palms_praised 1
  # Eva hands over to Alan; the tutorial's end, its statue, and the inventory that holds it.
  say "wait quest quest_alan_intro"; read_pages alan 2; read_pages alan_gifts 1
  say "wait done quest_alan_intro" "check prompt quest_alan_intro"; read_pages tutorial_end 1
  say "wait done quest_tutorial_end" "check prompt quest_tutorial_end"; read_pages statue 1; read_pages inventory_told 1
  say "wait done quest_intro_inventory" "check prompt quest_intro_inventory"; read_pages inventory_where 1
  say "wait nodialog" "tap #hud/sidemenu/toggle" "wait frames 30" "tap #hud/sidemenu/bt_collections" "wait page 2"
  say "wait frames 30"; shot inventory
  if [ -n "${keeper:-}" ]; then
    # The staff tab is the strip's lowest icon; the keeper is the tile after the gardener's.
    say "key back" "wait page 7" "wait nodialog" "key s" "wait page 0" "wait frames 30"
    say "tap $((W * 6 / 100)) $((H * 61 / 100))" "wait frames 90" "tap $((W * 88 / 100)) $((H * 53 / 100))" "wait frames 60"
    shot shop_keeper
    say "tap #shop/carousel" "wait frames 30" "tap #tile/7/21" "wait frames 30" "key enter" "wait frames 30"
    shot keeper_hired
  fi
  if [ -n "${zone:-}" ]; then
    # The land opens with the toilets, a few minutes on; the park is dragged to bring the zone's
    # sign below the palms into view, then the zone is tapped and bought with its menu's button.
    say "key back" "wait page 7" "wait forsale 5/29 300s"
    read_pages decorations_told 1; read_pages toilets_told 1
    say "wait nodialog" "drag #tile/2/24 $((W / 2)) $((H / 4))" "wait frames 30"
    say "tap #tile/5/29" "wait selected zone" "wait frames 30"; shot zone_selected
    say "tap #hud/objectmenu/valid" "wait selected none" "wait frames 30"; shot zone_bought
  fi
  say quit
)
