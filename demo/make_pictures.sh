#!/bin/sh
# Draws the pictures of the demo bank into demo/data: the three tiled cell
# backgrounds of the question page and the question pictures named by
# Voprosi.img in demo/bank.sql. Needs ImageMagick's convert and the DejaVu fonts
# (Debian: imagemagick, fonts-dejavu-core).
#
# Usage: demo/make_pictures.sh [OUTPUT_FOLDER]   (default: demo/data next to this script)
set -eu

here=$(cd "$(dirname "$0")" && pwd)
out=${1:-$here/data}
font=/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf
mkdir -p "$out"

# Every file is written with -strip and without date chunks: no time stamps or
# comments, so a rerun gives the same bytes and git sees no change.

# Backgrounds: a gradient that goes down and back up again, so the tile repeats
# without a seam behind cells of any height. Light enough for black bold text.
background() {  # name top_colour middle_colour
    convert -size 8x32 "gradient:$2-$3" \( +clone -flip \) -append \
        +dither -colors 32 -strip "$out/$1"
}
background bg1.gif '#f7faff' '#e4edf9'   # question: pale blue
background bg2.gif '#f0fbec' '#d8f0cf'   # correct answer: pale green
background bg3.gif '#ffffff' '#f1f2f4'   # other answers: near white

# pic1: warning sign "danger of electric shock": yellow triangle, black rim,
# black lightning arrow.
convert -size 300x270 xc:white \
    -fill '#f6c700' -stroke black -strokewidth 16 -draw "stroke-linejoin round polygon 150,20 282,250 18,250" \
    -fill black -stroke none \
    -draw "polygon 172,82 132,158 158,158 139,198 150,201 126,236 115,192 126,195 142,170 112,170 152,82" \
    -strip -define png:exclude-chunks=date,time "PNG24:$out/pic1.png"

# pic2: poster "Заземлено": white letters on blue.
convert -size 320x160 xc:'#1d5bb8' \
    -fill none -stroke white -strokewidth 3 -draw "rectangle 10,10 309,149" \
    -fill white -stroke none -font "$font" -pointsize 38 -gravity center -annotate +0+0 'ЗАЗЕМЛЕНО' \
    -strip -define png:exclude-chunks=date,time "PNG24:$out/pic2.png"

# pic3: poster "Работать здесь": green square, white circle, black letters.
convert -size 260x260 xc:'#2f8f3a' \
    -fill white -draw "circle 130,130 130,25" \
    -fill black -font "$font" -pointsize 28 -gravity center \
    -annotate +0-18 'РАБОТАТЬ' -annotate +0+20 'ЗДЕСЬ' \
    -strip -define png:exclude-chunks=date,time "PNG24:$out/pic3.png"

# pic4: the class II mark on a tool's case: a square inside a square.
convert -size 220x220 xc:white \
    -fill none -stroke black -strokewidth 8 \
    -draw "rectangle 35,35 185,185" -draw "rectangle 75,75 145,145" \
    -strip -define png:exclude-chunks=date,time "PNG24:$out/pic4.png"

# pic5: a three-core cable with numbered cores: 1 brown, 2 blue, 3 yellow with a
# green stripe; bare copper ends on the left, the cores run into the grey sheath
# on the right.
convert -size 380x200 xc:white \
    -stroke none -fill '#c87533' \
    -draw "rectangle 48,44 72,60" -draw "rectangle 48,92 72,108" -draw "rectangle 48,140 72,156" \
    -stroke '#333333' -strokewidth 1 \
    -fill '#7a4a1e' -draw "roundrectangle 72,36 300,68 6,6" \
    -fill '#2f7fd8' -draw "roundrectangle 72,84 300,116 6,6" \
    -fill '#f2d21b' -draw "roundrectangle 72,132 300,164 6,6" \
    -stroke none -fill '#2e9a3a' -draw "rectangle 74,142 298,154" \
    -fill '#9a9a9a' -stroke '#5a5a5a' -strokewidth 2 -draw "roundrectangle 250,25 372,175 12,12" \
    -stroke none \
    -fill black -font "$font" -pointsize 24 \
    -draw "text 14,61 '1'" -draw "text 14,109 '2'" -draw "text 14,157 '3'" \
    -strip -define png:exclude-chunks=date,time "PNG24:$out/pic5.png"
