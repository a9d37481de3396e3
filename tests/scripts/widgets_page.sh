#!/bin/sh
# The GUI page's widgets through brindlewick-demo --headless: the music slider is dragged (also off
# its track), the mute box pressed, the list scrolled by its held down button, its slider and
# the wheel, then a held button moved over its rows; a name is typed with Shift, Caps Lock, a
# Cyrillic unit, a space, more keys than fit and a Backspace. The page logs each change; a
# frame is saved after each.
# Usage: widgets_page.sh <brindlewick-demo> <source folder> <build folder> <scratch folder>
set -u
. "$(dirname "$0")/page_setup.sh"

# The widgets' container stands at (256, 552): the music track spans 516..716 x 610..626 with
# a 20-pixel thumb, the mute box 516..540 x 666..690, the list's rows 282..442 from y 581 in
# steps of 26, its down button 456..480 x 692..716 and its slider 460..476 x 604..684 with a
# 20-pixel thumb.
{
  echo "2 keydown 9"
  echo "3 keyup 9"
  echo "4 keydown 9"
  echo "5 keyup 9"
  echo "10 move 560 618"
  echo "12 press left"
  echo "14 move 571 618    # (571 - 526) / 180: 25 %"
  echo "16 move 571 700    # off the track, still dragging"
  echo "18 release left"
  echo "22 move 528 678"
  echo "24 press left      # the box flips as the button goes down"
  echo "26 release left"
  echo "30 move 468 704"
  echo "32 press left      # held 40 frames: a step at once and one after 0.4 s"
  echo "72 release left"
  echo "74 move 468 644"
  echo "76 press left      # the middle of the slider: offset 15 x 0.5"
  echo "78 release left"
  echo "80 move 360 640"
  echo "82 wheel -120      # a notch towards the user: 7 + 2.4"
  echo "84 move 360 620"
  echo "86 press left      # row 1, then rows 2 and 3 with the button held"
  echo "88 move 360 646"
  echo "90 move 360 672"
  echo "92 release left"
  echo "100 keydown 16"
  echo "102 keydown 65"
  echo "103 keyup 65"
  echo "104 keyup 16"
  echo "106 keydown 20"
  echo "107 keyup 20"
  echo "108 keydown 66"
  echo "109 keyup 66"
  echo "110 keydown 20"
  echo "111 keyup 20"
  echo "112 keydown 67"
  echo "113 keyup 67"
  echo "114 keydown 186 U+0436"
  echo "115 keyup 186"
  frame=116
  for code in 68 69 70 71 72 73 74 75 76 77 78; do
    echo "$frame keydown $code"
    echo "$((frame + 1)) keyup $code"
    frame=$((frame + 2))
  done
  echo "138 keydown 32"
  echo "139 keyup 32"
  echo "140 keydown 8"
  echo "141 keyup 8"
  echo "142 keydown 90"
  echo "143 keyup 90"
} >widgets.txt

"$runner" --headless --frames 150 --input widgets.txt --log widgets.log --shot 8:start.png --shot 20:slider.png \
  --shot 28:checked.png --shot 95:list.png --shot 146:name.png >stdout.txt 2>stderr.txt
status=$?
[ "$status" -eq 0 ] || fail "the run exited $status: $(cat stderr.txt)"
no_report "$XDG_DATA_HOME" "the run"

last() { grep "GuiDemo $1" widgets.log | tail -n 1 | sed 's/^[0-9:]*: //'; }
[ "$(last music)" = "GuiDemo music 25 volume 25" ] || fail "the music slider and volume end as \"$(last music)\", not 25"
[ "$(grep -c 'GuiDemo mute' widgets.log)" -eq 1 ] || fail "the mute box changed $(grep -c 'GuiDemo mute' widgets.log) times, not once"
[ "$(last mute)" = "GuiDemo mute 1" ] || fail "the mute box ends as \"$(last mute)\""
for step in "offset 1 selected 0" "offset 2 selected 0" "offset 7 selected 0" "offset 9 selected 0" \
  "offset 9 selected 10" "offset 9 selected 11" "offset 9 selected 12"; do
  grep -q "GuiDemo list $step\$" widgets.log || fail "the list never showed \"$step\""
done
grep -q "GuiDemo list offset 3 " widgets.log && fail "the held button stepped a third time"
[ "$(last list)" = "GuiDemo list offset 9 selected 12" ] || fail "the list ends as \"$(last list)\""
name=$(printf 'GuiDemo name ABc\320\266defghijz')
[ "$(last name)" = "$name" ] || fail "the name ends as \"$(last name)\", not \"$name\""
grep -q "GuiDemo name ABc$(printf '\320\266')defghijk\$" widgets.log || fail "the name never held 12 units before the Backspace"

# Without an audio device the slider still drags and hands its level on, silently.
"$runner" --headless --frames 20 --no-audio --input widgets.txt --log silent.log >silent-stdout.txt 2>silent-stderr.txt
status=$?
[ "$status" -eq 0 ] || fail "the run without audio exited $status: $(cat silent-stderr.txt)"
grep -q "GuiDemo music 25 volume 25" silent.log || fail "without audio the slider and the kept music volume never reached 25"
grep -q "no audio device" silent.log || fail "the run without audio found a device"

for shot in start slider checked list name; do
  [ -s $shot.png ] || fail "no $shot frame"
done
for pair in "start slider" "slider checked" "checked list" "list name"; do
  set -- $pair
  cmp -s $1.png $2.png && fail "the $1 and $2 frames are the same"
done
if grep -q "File not load\|not found" widgets.log; then
  fail "the log has complaints: $(grep 'File not load\|not found' widgets.log | head -3)"
fi

finish "widgets page: ok"
