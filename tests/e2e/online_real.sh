#!/usr/bin/env bash
# Two players, Ann and Ben, each on a home of their own, against one real game server on a SQLite
# store, through the menus: both start fresh with --server and get their profiles from the entry
# screen; Ann adds Ben by his friend code on the social map, visits his park and comes back, and
# sends him the gift she can afford (the one she cannot is refused). While Ben's game runs and talks
# to it, the server is killed with SIGKILL and restarted on the same store and port: his game goes
# on, nothing acknowledged is lost, and his mail credits the gift once, even after a restart. Ann's
# cloud copy goes up from her park and is restored on a third home that holds only her profile.
#
# Every step waits for the game's own event ("wait social": the social map shows with the server's
# answers in) and taps the interface by node name, so no step depends on how fast the server
# answers. The waits that hang on a server answer get a long time-out in game seconds: headless
# frames run far faster than the wall clock, and a loaded machine answers late.
source "$(dirname "$0")/lib.sh"

SERVER="$BUILD/server/menagerie-server"
[ -x "$SERVER" ] || fail "no game server at $SERVER"
DB="$WORK/world.db"
SIZE=1280x720
ANSWER=20000s

# The server on PORT (0: any), its first line read for the address.
start_server() {
  coproc SRV { exec "$SERVER" --listen "127.0.0.1:$1" --db "$DB" --test-controls --sqlite-sync normal \
    2>>"$WORK/server.log"; }
  local line
  read -r -t 30 line <&"${SRV[0]}" || fail "the server did not start: $(tail -3 "$WORK/server.log")"
  SERVER_PID=$SRV_PID  # bash forgets SRV_PID once the process is gone
  ADDRESS=${line#listening on }
  URL="http://$ADDRESS"
}
kill_server() {
  kill -9 "$SERVER_PID"
  wait "$SERVER_PID" 2>/dev/null || true
}
trap 'kill -9 "${SERVER_PID:-}" "${BEN_PID:-}" 2>/dev/null; [ -n "${MENAGERIE_KEEP_E2E:-}" ] || rm -rf "$WORK"' EXIT
# What the server answers when PLAYER makes the call METHOD (params as JSON).
act() { curl -s --max-time 30 -X POST "$URL/_test/act" -d "{\"as\":\"$1\",\"method\":\"$2\",\"params\":${3:-{\}}}"; }
field() {
  "$GAME" save dump --home "$1" | sed -n "s/^  \"$2\" = \"\{0,1\}\([^\" ]*\)\"\{0,1\}.*$/\1/p" | head -1
}
# A run of WHO's home with the script on stdin; it must play to its end.
run() {
  local who=$1 name=$2
  shift 2
  cat > "$name.script"
  play --home "$WORK/$who" --size $SIZE --frames 5000000 --script "$name.script" "$@" 2>"$name.err" ||
    fail "$name: $(grep -v 'Path=\|no audio' "$name.err" | tail -3)"
}
# The title screen's play button, then the park (the entry screen talks to the server first).
into_park() {
  printf '%s\n' "wait state mainmenu 60s" "tap #btn_play"
  [ -z "${1:-}" ] || printf '%s\n' "wait frames 20" "text $1" "key enter"
  printf '%s\n' "wait state map $ANSWER"
}
# The advisor's words, read with a tap.
read_advisor() { printf '%s\n' "wait dialog $ANSWER" "screenshot $1.png" "tap #hud/actordlg" "wait nodialog"; }
# A new player's first minutes in the park: the day's gift and the advisor's words about the social
# map, in the order they come; a tap where the words show takes the gift as well.
first_minutes() {
  printf '%s\n' "wait popup $ANSWER" "wait frames 30" "screenshot $1-popup1.png" "tap 640 225" "wait frames 30" \
    "wait popup $ANSWER" "wait frames 30" "screenshot $1-popup2.png" "tap 640 225" "wait frames 30" \
    "wait nodialog" "check nodialog"
}
# Home from the social map: the own park was kept loaded under it, so it comes back as it was left.
home_from_map() { printf '%s\n' "tap #socialmap/homebtn" "wait state map $ANSWER"; }
open_social_map() {
  printf '%s\n' "tap #hud/sidemenu/toggle" "wait frames 30" "tap #hud/sidemenu/bt_map" "wait social $ANSWER"
}

start_server 0

# 1. Both start fresh: a small ready park first (so that no tutorial stands between them and the
# social map), then the title screen, play, the nickname, the loading screen and the park.
for who in Ann Ben; do
  home="$WORK/${who,,}"
  play --home "$home" --park --sample-park --frames 30 2>/dev/null || fail "$who's park was not made"
  { into_park "$who"; first_minutes "$who"; printf '%s\n' "screenshot $who-park.png" quit; } |
    run "${who,,}" "$who-first" --server "$URL"
  [ "$(field "$home" nick)" = "$who" ] || fail "$who's nickname was not saved"
  [ -n "$(field "$home" sid)" ] || fail "$who's entry screen made no profile on the server"
  [ -n "$(field "$home" friendcode)" ] || fail "$who got no friend code"
  [ "$(png colours "$who-park.png")" -gt 50 ] || fail "$who's park did not show"
done
# Ben comes back (the options keep the server), looks at the social map and plays on past the
# cloud copy's 180 s, so that his park can be visited.
{
  into_park
  read_advisor ben-advisor
  open_social_map
  printf '%s\n' "screenshot ben-map.png"
  home_from_map
  printf '%s\n' "wait frames 11000" quit
} | run ben ben-stays
ANN=$(field "$WORK/ann" sid) BEN=$(field "$WORK/ben" sid) BEN_CODE=$(field "$WORK/ben" friendcode)
[ "$ANN" != "$BEN" ] || fail "Ann and Ben got the same profile"
act "$BEN" getMySaveGame '{"sendRawData":0}' | grep -q '"success":true' || fail "Ben's park is not on the server"
cp -r "$WORK/ann" "$WORK/ann-early"  # her profile as it was: the third home

# 2. Ann's next start needs no --server: the options keep it. She opens the social map from the side
# menu, types Ben's friend code, visits his park and comes back (the visited park's back button), then sends him the 5000 she has from his gift button; with less than that left, the 5000 shows in red, cannot be chosen, and accepting sends nothing more.
{
  into_park
  read_advisor ann-advisor
  open_social_map
  printf '%s\n' "screenshot ann-map.png" "tap #socialmap/add_btn" "wait frames 20" "text $BEN_CODE" \
    "key enter" "wait frames 5" "wait social $ANSWER" "wait frames 30" "screenshot ann-friend.png" \
    "tap #socialmap/$BEN/visit_btn" "wait state friendMap $ANSWER" "wait frames 60" \
    "screenshot ann-visit.png" "tap #back" "wait social $ANSWER" "wait frames 30" \
    "screenshot ann-back.png"
  for shot in ann-gift ann-gift-refused; do
    printf '%s\n' "tap #socialmap/$BEN/gift_btn" "wait frames 20" "tap #giftpanel/gift_icon_2" \
      "wait frames 5" "screenshot $shot.png" "tap #giftpanel/acceptbtn" "wait frames 5" \
      "wait social $ANSWER"
  done
  home_from_map
  echo quit
} | run ann ann-social
act "$ANN" getFriends | grep -q "\"$BEN\"" || fail "Ben is not Ann's friend: $(act "$ANN" getFriends)"
gifts=$(act "$BEN" getNotifications | grep -o '"type":"gift_cash"' | wc -l)
[ "$gifts" = 1 ] || fail "Ben has $gifts gifts waiting, not 1: $(act "$BEN" getNotifications)"
gift_id=$(act "$BEN" getNotifications | sed -n 's/.*"id":"\([^"]*\)","type":"gift_cash".*/\1/p')

# 3. Ben's game runs in his park and holds the gift's mail; then the server dies without warning.
# The game tells the script where it is through screenshots written into named pipes: each one
# holds the game until the script reads it. He opens the mail while the server is down (the
# credit is his save's; its acknowledgement waits), and once the server is back on the same store
# and port, the acknowledgement goes through.
mkfifo ben-holds-mail.png ben-sees-no-server.png ben-mail-read.png
{
  into_park
  read_advisor ben-mail-advisor
  printf '%s\n' "wait mail $ANSWER" "screenshot ben-holds-mail.png" \
    "screenshot ben-sees-no-server.png" "wait frames 60" "tap #hud/sidenotif/bell" "wait frames 40" \
    "tap #hud/sidenotif/bt_mail0" "wait frames 10" "screenshot ben-mail.png" "tap #mailpanel" \
    "wait frames 60" "screenshot ben-mail-read.png" "wait acked $ANSWER" "wait frames 30" quit
} > ben-mail.script
play --home "$WORK/ben" --size $SIZE --frames 5000000 --script ben-mail.script 2>ben-mail.err &
BEN_PID=$!
timeout 120 cat ben-holds-mail.png > ben-holds-mail.seen.png || fail "Ben's mail did not come"
kill_server
timeout 120 cat ben-sees-no-server.png > /dev/null || fail "Ben's game stopped"
timeout 120 cat ben-mail-read.png > ben-mail-read.seen.png || fail "Ben's mail did not open"
start_server "${ADDRESS##*:}"
wait "$BEN_PID" || fail "Ben's mail run: $(grep -v 'Path=\|no audio' ben-mail.err | tail -3)"
BEN_PID=
act "$BEN" getFriends | grep -q "\"$ANN\"" || fail "the friendship was lost with the server"
# His park earns and pays meanwhile, so his cash says little; his save keeps the gift's id as
# credited, and the server holds it acknowledged.
credited=$(field "$WORK/ben" credited)
[ "$credited" = "$gift_id" ] || fail "Ben's save keeps '$credited' as credited, not the gift $gift_id"
act "$BEN" getNotifications | grep -q gift_cash && fail "the credited gift was not acknowledged"
{ into_park; printf '%s\n' "wait frames 600" "screenshot ben-again.png" quit; } | run ben ben-again
[ "$(field "$WORK/ben" credited)" = "$credited" ] || fail "a restart changed the credited mails"
act "$BEN" getNotifications | grep -q gift_cash && fail "the gift came back after a restart"

# 4. Ann plays on in her park for several minutes of game time: the automatic save's cloud copy
# goes up (at most every 180 s), to the restarted server at the address her options keep.
{ into_park; printf '%s\n' "wait frames 12000" "screenshot ann-later.png" quit; } | run ann ann-cloud
act "$ANN" getMySaveGame '{"sendRawData":1}' > cloud.json
grep -q '"rawData"' cloud.json || fail "the server holds no save of Ann: $(head -c 300 cloud.json)"
raw=$(sed 's/.*"rawData":"\([^"]*\)".*/\1/' cloud.json | sed 's/\\\//\//g')
echo "$raw" | base64 -d > cloud.bin 2>/dev/null || fail "Ann's cloud copy is not Base64"
grep -qa "Ann" cloud.bin || fail "Ann's cloud copy lacks her nickname"

# 5. The third home holds Ann's early profile: the entry screen finds the server's copy newer and
# takes it (the identity stays the home's own).
before=$(field "$WORK/ann-early" savecounter)
{ into_park; printf '%s\n' "wait frames 60" "screenshot restored.png" quit; } | run ann-early restore
after=$(field "$WORK/ann-early" savecounter)
[ "$after" -gt "$(( before + 1 ))" ] ||
  fail "the cloud save was not restored on the third home (save counter $before -> $after)"
[ "$(field "$WORK/ann-early" sid)" = "$ANN" ] || fail "the restore changed the identity"
echo "ok: online with a real server; screenshots in $WORK"
