#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Morvik
# SPDX-License-Identifier: GPL-3.0-or-later

# Renders the 197 catalogue flags to assets/flags/NNN.png (120 x 80) and NNN@2x.png (240 x 160),
# NNN being the catalogue index written with three digits. Each flag keeps its own proportions,
# is fitted into the picture at a whole number of pixels and centred; the 2x picture is the 1x
# geometry doubled, so the two agree pixel for pixel once the 2x one is halved. Around a flag
# that is not 3:2 the margin is fully transparent; the flag itself is fully opaque (but around
# the outline of a flag that is not a rectangle, Nepal's).
#
# Art: the public-domain SVGs of the npm package svg-country-flags 1.2.10, but for the flags drawn
# in assets/flag-sources/<code>.svg, which replace the package's. Set FLAG_SVG_DIR to a directory
# holding the package's svg/*.svg files; otherwise the package is fetched with `npm pack`.
#
# The output is byte-for-byte reproducible with the tools it was made with: librsvg's rsvg-convert
# 2.54.7 and ImageMagick 6.9.11-60 (Debian 12); other versions are refused, since their
# anti-aliasing differs, unless ANY_TOOL_VERSION=1.
#
# Usage: tools/make_flags.sh [--list] [output-directory]
#   --list   print the index -> code -> name map and stop
# Needs: rsvg-convert (librsvg2-bin), ImageMagick (convert), npm (only to fetch the art).
set -euo pipefail

readonly package=svg-country-flags
readonly version=1.2.10
readonly width=120 height=80
readonly rsvg_version=2.54.7 magick_version=6.9.11-60
# Flags whose outline is not their rectangle: the corners they leave stay transparent.
readonly shaped=(np)

# Catalogue index, ISO 3166 alpha-2 code (the SVG's file name), catalogue name.
# The order is the catalogue's own order, not alphabetical.
flag_map() {
    cat <<'MAP'
0	af	Afeganistão
1	za	Africa do Sul
2	al	Albânia
3	dz	Argélia
4	de	Alemanha
5	ad	Andorra
6	ao	Angola
7	ag	Antígua e Barbuda
8	sa	Arábia Saudita
9	ar	Argentina
10	am	Arménia
11	au	Austrália
12	at	Austria
13	az	Azerbaijão
14	bs	Bahamas
15	bh	Bahrein
16	bd	Bangladesh
17	bb	Barbados
18	be	Bélgica
19	bz	Belize
20	bj	Benim
21	by	Bielorrússia
22	mm	Birmânia
23	bo	Bolívia
24	ba	Bósnia e Herzegovina
25	bw	Botsuana
26	bt	Butão
27	br	Brasil
28	bn	Brunei
29	bg	Bulgária
30	bf	Burkina Faso
31	bi	Burundi
32	kh	Camboja
33	cm	Camarões
34	ca	Canadá
35	cv	Cabo Verde
36	cl	Chile
37	cn	China
38	cy	Chipre
39	co	Colômbia
40	km	Comores
41	cg	Congo
42	kp	Coreia do Norte
43	kr	Coreia do Sul
44	cr	Costa Rica
45	ci	Costa do Marfim
46	hr	Croácia
47	cu	Cuba
48	dk	Dinamarca
49	dj	Djibuti
50	dm	Dominica
51	eg	Egito
52	ae	Emirados Árabes Unidos
53	ec	Equador
54	er	Eritreia
55	es	Espanha
56	ee	Estónia
57	us	Estado Unidos
58	et	Etiópia
59	fj	Fiji
60	fi	Finlândia
61	fr	França
62	ga	Gabão
63	gm	Gâmbia
64	ge	Geórgia
65	gh	Gana
66	gr	Grécia
67	gd	Granada
68	gt	Guatemala
69	gn	Guiné
70	gw	Guiné Bissau
71	gq	Guiné Equatorial
72	gy	Guiana
73	ht	Haiti
74	hn	Honduras
75	hu	Hungria
76	in	India
77	id	Indonésia
78	iq	Iraque
79	ir	Irão
80	ie	Irlanda
81	is	Islândia
82	il	Israel
83	it	Itália
84	jm	Jamaica
85	jp	Japão
86	jo	Jordânia
87	kz	Cazaquistão
88	ke	Quénia
89	kg	Quirguistão
90	ki	Kiribati
91	xk	Kosovo
92	kw	Kuwait
93	la	Laos
94	ls	Lesoto
95	lv	Letónia
96	lb	Líbano
97	lr	Libéria
98	ly	Líbia
99	li	Liechtenstein
100	lt	Lituânia
101	lu	Luxemburgo
102	mk	Macedónia
103	mg	Madagáscar
104	my	Malásia
105	mw	Malauí
106	mv	Maldivas
107	ml	Mali
108	mt	Malta
109	ma	Marrocos
110	mh	Ilhas Marshall
111	mu	Maurícia
112	mr	Mauritânia
113	mx	México
114	fm	Micronésia
115	md	Moldávia
116	mc	Mónaco
117	mn	Mongólia
118	me	Montenegro
119	mz	Moçambique
120	na	Namíbia
121	nr	Nauru
122	np	Nepal
123	ni	Nicarágua
124	ne	Níger
125	ng	Nigéria
126	no	Noruega
127	nz	Nova Zelândia
128	om	Omã
129	ug	Uganda
130	uz	Uzbequistão
131	pk	Paquistão
132	pw	Palau
133	ps	Palestina
134	pa	Panamá
135	pg	Papua Nova Guiné
136	py	Paraguai
137	nl	Países Baixos
138	pe	Peru
139	ph	Filipinas
140	pl	Polónia
141	pt	Portugal
142	qa	Qatar
143	cd	República Democrática do Congo
144	cf	República Centro-Africana
145	do	República Dominicana
146	cz	República Checa
147	ro	Roménia
148	gb	Reino Unido
149	ru	Rússia
150	rw	Ruanda
151	kn	São Cristóvão
152	vc	São Vicente
153	lc	Santa Lúcia
154	sm	San Marino
155	sb	Salomão
156	sv	El Salvador
157	ws	Samoa
158	st	São Tomé e Príncipe
159	sn	Senegal
160	rs	Sérvia
161	sc	Seychelles
162	sl	Serra Leoa
163	sg	Singapura
164	sk	Eslováquia
165	si	Eslovénia
166	so	Somália
167	sd	Sudão
168	ss	Sudão do Sul
169	lk	Sri Lanka
170	se	Suécia
171	ch	Suíça
172	sr	Suriname
173	sz	Suazilândia
174	sy	Síria
175	tj	Tadjiquistão
176	tw	Taiwan
177	tz	Tanzânia
178	td	Chade
179	th	Tailândia
180	tl	Timor Leste
181	tg	Togo
182	to	Tonga
183	tt	Trindade e Tobago
184	tn	Tunísia
185	tm	Turquemenistão
186	tr	Turquia
187	tv	Tuvalu
188	ua	Ucrânia
189	uy	Uruguai
190	vu	Vanuatu
191	va	Vaticano
192	ve	Venezuela
193	vn	Vietnam
194	ye	Iémen
195	zm	Zâmbia
196	zw	Zimbábue
MAP
}

if [[ ${1:-} == --list ]]; then
    flag_map
    exit 0
fi

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(dirname "$here")
out=${1:-$root/assets/flags}
own=$root/assets/flag-sources

if [[ ${ANY_TOOL_VERSION:-0} != 1 ]]; then
    have_rsvg=$(rsvg-convert --version | awk '{ print $NF }')
    have_magick=$(convert -version | sed -n 's/^Version: ImageMagick \([^ ]*\).*/\1/p')
    if [[ $have_rsvg != "$rsvg_version" || $have_magick != "$magick_version" ]]; then
        echo "error: rsvg-convert $have_rsvg and ImageMagick $have_magick; the committed art was" \
            "made with $rsvg_version and $magick_version (ANY_TOOL_VERSION=1 to go on)" >&2
        exit 1
    fi
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

svg_dir=${FLAG_SVG_DIR:-}
if [[ -z $svg_dir ]]; then
    echo "Fetching $package@$version with npm pack" >&2
    (cd "$work" && npm pack --silent "$package@$version" >/dev/null && tar -xzf "$package-$version.tgz")
    svg_dir=$work/package/svg
fi
# When the package's manifest is at hand, make sure it is the version the map was checked against.
if [[ -f $svg_dir/../package.json ]] && ! grep -q "\"version\": \"$version\"" "$svg_dir/../package.json"; then
    echo "error: $svg_dir is not $package $version" >&2
    exit 1
fi

# Width / height of an SVG's drawing, from the root element's viewBox.
svg_aspect() {
    local vb
    vb=$(tr '\n' ' ' <"$1" | grep -o '<svg[^>]*>' | head -n 1 | grep -o 'viewBox="[^"]*"' | head -n 1 | cut -d'"' -f2)
    [[ -n $vb ]] || { echo "error: no viewBox in $1" >&2; return 1; }
    awk -v vb="$vb" 'BEGIN { n = split(vb, v, /[ ,]+/); print v[n-1] / v[n] }'
}

# PNG written without a time stamp, 8-bit RGBA whatever the colours, so the bytes depend only on
# the pixels and the tools.
png_options=(-strip -depth 8 -define png:color-type=6 -define png:exclude-chunks=date,time,tIME)

mkdir -p "$out"
count=0
while IFS=$'\t' read -r index code name; do
    [[ $index == "$count" ]] || { echo "error: map out of order at $index" >&2; exit 1; }
    svg=$svg_dir/$code.svg
    [[ -f $own/$code.svg ]] && svg=$own/$code.svg
    [[ -f $svg ]] || { echo "error: missing $svg for $index $name" >&2; exit 1; }
    # Whole-pixel size that fits 120 x 80 with the flag's own proportions, so the flag fills its
    # rectangle exactly and has no half-covered edge; an odd margin is one pixel wider on the
    # right or at the bottom. At 2x every length is doubled.
    read -r w h x y < <(awk -v r="$(svg_aspect "$svg")" -v W=$width -v H=$height 'BEGIN {
        if (r >= W / H) { w = W; h = int(W / r + 0.5) } else { h = H; w = int(H * r + 0.5) }
        print w, h, int((W - w + 1) / 2), int((H - h + 1) / 2) }')
    base=$(printf '%s/%03d' "$out" "$index")
    for k in 1 2; do
        # Each flag is drawn on its own surface first: some SVGs paint beyond their viewBox.
        rsvg-convert -w $((k * w)) -h $((k * h)) "$svg" -o "$work/flag.png"
        # A few drawings leave hairline seams between their shapes (Bolivia's bands, Kiribati's
        # waves) that would let the background through: a rectangular flag is made opaque
        # throughout, each seam pixel keeping the colour drawn there.
        opaque=(-alpha off)
        [[ " ${shaped[*]} " == *" $code "* ]] && opaque=()
        suffix=""
        [[ $k == 2 ]] && suffix=@2x
        convert -size $((k * width))x$((k * height)) xc:none \( "$work/flag.png" "${opaque[@]}" \) \
            -geometry +$((k * x))+$((k * y)) -composite "${png_options[@]}" "$base$suffix.png"
    done
    count=$((count + 1))
done < <(flag_map)
[[ $count -eq 197 ]] || { echo "error: $count flags in the map, expected 197" >&2; exit 1; }
echo "Wrote $count flags at 1x and 2x into $out"
