#!/usr/bin/env python3
"""Regenerates resources/convert/symbol_dictionary.tsv from public vocabularies.

The key columns (row, name, id, code point, primary flag, entity flag) are read from the dictionary itself
and never changed. The curated rows (curated_rows.tsv beside this script) are kept as they stand, except
where a cell is plainly wrong (an undeclared entity name, a LaTeX text that does not compile); every other
cell is filled from, in this order of trust:

  entity     the MathML 2 entity declarations (Debian w3c-sgml-lib), else the numeric form "#xXXXX"
  LaTeX      a substitute where LaTeX lacks the own name or means another thing by it, "\\" + own name, then the unicode-math table's name
             of the code point (TeX Live); each text is compiled with pdflatex alone and with every package
             the export knows, and the mask is the set of packages under which it compiles
  AsciiMath  the AsciiMath symbol table (the MathJax 2 AsciiMath input's symbol list, npm "mathjax")
  speech     the Unicode character name (Debian unicode-data), lower-cased and shortened
  Wolfram    the plain character for printable ASCII and the Greek letter words; otherwise none
  MathType   Greek letters only: typeface 5 (capitals) or 4 (small) with the letter's Symbol-font byte
             (perl's Encode "symbol"), and the code point as the 16-bit code

Every filled cell names its source in the matching provenance column.

Usage: build_symbol_dictionary.py --asciimath PATH/jax.js [--dictionary resources/convert/symbol_dictionary.tsv]

Needs w3c-sgml-lib, unicode-data, texlive-latex-extra and texlive-fonts-extra (for the package masks) and
perl. The AsciiMath list comes from the npm package: in a scratch folder, `npm pack mathjax@2.7.9`, unpack
the tarball and pass package/unpacked/jax/input/AsciiMath/jax.js.
"""

import argparse
import os
import re
import subprocess
import sys

import latex_cells

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
MATHML2 = "/usr/share/xml/w3c-sgml-lib/schema/dtd/XX-MathML2-20031104"
UNICODE_DATA = "/usr/share/unicode/UnicodeData.txt"
UNICODE_MATH = "/usr/share/texlive/texmf-dist/tex/latex/unicode-math/unicode-math-table.tex"

KEY_COLUMNS = ["row", "name", "id", "code_point", "primary", "entity_flag"]
DATA_COLUMNS = ["entity", "latex", "latex_mask", "mt3_face", "mt3_char", "mt5_face", "mt5_code",
                "asciimath", "speech", "wolfram"]
SOURCE_COLUMNS = ["src_entity", "src_latex", "src_asciimath", "src_speech", "src_wolfram", "src_mathtype"]
COLUMNS = KEY_COLUMNS + DATA_COLUMNS + SOURCE_COLUMNS

# The entity files in the order the MathML 2 DTD loads them; the first two groups are the ISO sets.
ENTITY_FILES = ["iso9573-13/" + f for f in ("isoamsa.ent", "isoamsb.ent", "isoamsc.ent", "isoamsn.ent",
                                            "isoamso.ent", "isoamsr.ent", "isogrk3.ent", "isomfrk.ent",
                                            "isomopf.ent", "isomscr.ent", "isotech.ent")] + \
               ["iso8879/" + f for f in ("isobox.ent", "isocyr1.ent", "isocyr2.ent", "isodia.ent",
                                         "isolat1.ent", "isolat2.ent", "isonum.ent", "isopub.ent")] + \
               ["mathml/mmlextra.ent", "mathml/mmlalias.ent"]

# Names LaTeX has no command for, or a command that means something else (\not is the negation slash, not
# the not sign): the letter that looks the same, the prime and comparison signs, the command meant.
LATEX_SUBSTITUTES = {
    "not": "\\neg",
    "Alpha": "A", "Beta": "B", "Chi": "X", "Epsilon": "E", "Eta": "H", "Iota": "I", "Kappa": "K",
    "Mu": "M", "Nu": "N", "Omicron": "O", "Rho": "P", "Tau": "T", "Zeta": "Z", "omicron": "o",
    "greater": ">", "less": "<", "doubleprime": "''", "tripleprime": "'''",
}

# ASCII characters that stand for themselves in math mode.
LATEX_PLAIN_CHARACTERS = "()[]|*<>/!.,;:+-="

# Capital Greek letters that AsciiMath lacks are written as the quoted Latin lookalike on their first row.
ASCIIMATH_QUOTED = {"Alpha": "A", "Beta": "B", "Chi": "X", "Epsilon": "E", "Eta": "H", "Iota": "I",
                    "Kappa": "K", "Mu": "M", "Nu": "N", "Omicron": "O", "Rho": "P", "Tau": "T", "Zeta": "Z"}

# Word changes that make a Unicode name read as spoken mathematics.
SPEECH_WORDS = [("COMBINING ", ""), ("PRESENTATION FORM FOR VERTICAL LEFT ", "TOP "),
                ("PRESENTATION FORM FOR VERTICAL RIGHT ", "BOTTOM "), ("RIGHTWARDS", "RIGHT"),
                ("LEFTWARDS", "LEFT"), ("UPWARDS", "UP"), ("DOWNWARDS", "DOWN"), ("N-ARY ", ""),
                ("LAMDA", "LAMBDA"), ("-", " ")]
SPEECH_NAMES = {"NOT EQUAL TO": "not equals"}

# Wolfram Language named characters of the common operators, relations, arrows and letters, by code point.
WOLFRAM_NAMED = {
    0x00AC: "Not", 0x00B0: "Degree", 0x00B1: "PlusMinus", 0x00B7: "CenterDot", 0x00D7: "Times",
    0x00F7: "Divide", 0x210F: "HBar", 0x2113: "ScriptL", 0x2135: "Aleph", 0x2190: "LeftArrow",
    0x2191: "UpArrow", 0x2192: "RightArrow", 0x2193: "DownArrow", 0x2194: "LeftRightArrow",
    0x21D0: "DoubleLeftArrow", 0x21D2: "DoubleRightArrow", 0x21D4: "DoubleLeftRightArrow", 0x2200: "ForAll",
    0x2202: "PartialD", 0x2203: "Exists", 0x2205: "EmptySet", 0x2207: "Del", 0x2208: "Element",
    0x2209: "NotElement", 0x220B: "ReverseElement", 0x2213: "MinusPlus", 0x2218: "SmallCircle",
    0x221D: "Proportional", 0x221E: "Infinity", 0x2220: "Angle", 0x2223: "VerticalSeparator",
    0x2225: "DoubleVerticalBar", 0x2227: "And", 0x2228: "Or", 0x2229: "Intersection", 0x222A: "Union",
    0x2234: "Therefore", 0x2235: "Because", 0x223C: "Tilde", 0x2243: "TildeEqual", 0x2245: "TildeFullEqual",
    0x2248: "TildeTilde", 0x2260: "NotEqual", 0x2261: "Congruent", 0x2264: "LessEqual", 0x2265: "GreaterEqual",
    0x226A: "LessLess", 0x226B: "GreaterGreater", 0x2282: "Subset", 0x2283: "Superset", 0x2286: "SubsetEqual",
    0x2287: "SupersetEqual", 0x2295: "CirclePlus", 0x2297: "CircleTimes", 0x22A5: "UpTee", 0x22C5: "CenterDot",
    0x22EF: "CenterEllipsis", 0x2026: "Ellipsis",
}

# Bracket pieces whose code point is their font byte read as Windows-1252 (the euro and degree signs), not
# the piece: nothing is taken from that code point but its numeric entity.
FONT_BYTE_CODE_POINTS = {"lopenbracket", "openbracketleftbt", "openbracketleftex"}


def hex_entity(cp):
    return "#x%04X" % cp


def read_tsv(path):
    with open(path, encoding="utf-8") as f:
        lines = f.read().split("\n")
    header = lines[0].split("\t")
    return [dict(zip(header, line.split("\t"))) for line in lines[1:] if line]


def read_entities(base):
    """name -> (code point, file, comment) for every single-character entity, first declaration wins."""
    decl = re.compile(r'<!ENTITY\s+(\w+)\s+"([^"]*)"\s*>(?:<!--(.*?)-->)?')
    entities = {}
    for rel in ENTITY_FILES:
        with open(os.path.join(base, rel), encoding="utf-8") as f:
            for m in decl.finditer(f.read()):
                value = m.group(2).strip()
                cps = re.findall(r"&#x([0-9A-Fa-f]+);", value)
                plane1 = re.fullmatch(r"%plane1D;([0-9A-Fa-f]+);", value)
                if plane1:
                    cps = ["1D" + plane1.group(1)]
                elif len(cps) != 1 or value != "&#x%s;" % cps[0]:
                    continue
                entities.setdefault(m.group(1), (int(cps[0], 16), rel, m.group(3) or ""))
    return entities


def choose_entity(name, cp, entities):
    """The ISO name whose comment gives the own name as its TeX command, then the own name, then the
    first ISO name, then the first MathML name of the code point."""
    if cp == 0:
        return "?", "none"
    names = [(n, rel, comment) for n, (c, rel, comment) in entities.items() if c == cp]
    iso = [x for x in names if x[1].startswith("iso")]
    for n, rel, comment in iso:
        if re.search(r"/%s(?![A-Za-z])" % re.escape(name), comment):
            return n, "mathml2:" + rel
    for n, rel, _ in names:
        if n == name:
            return n, "mathml2:" + rel
    if iso:
        return iso[0][0], "mathml2:" + iso[0][1]
    if names:
        return names[0][0], "mathml2:" + names[0][1]
    return hex_entity(cp), "numeric"


def mended_entity(text, cp, name, entities):
    """A stored entity name must be declared for the row's code point; private-use code points keep the
    MathML 2 name of the character they stand for."""
    if text == "?" or text.startswith("#x"):
        return text, False
    declared = entities.get(text)
    if declared and (declared[0] == cp or 0xE000 <= cp <= 0xF8FF):
        return text, False
    return choose_entity(name, cp, entities)[0], True


def read_unicode_math(path):
    table = {}
    pattern = re.compile(r'\\UnicodeMathSymbol\{"([0-9A-F]+)\}\{(\\\w+)\s*\}')
    with open(path, encoding="utf-8") as f:
        for m in pattern.finditer(f.read()):
            table.setdefault(int(m.group(1), 16), []).append(m.group(2))
    return table


def read_asciimath(path):
    """code point -> AsciiMath names in table order."""
    with open(path, encoding="utf-8") as f:
        text = f.read()
    start = text.index("AMsymbols = [")
    table = {}
    for m in re.finditer(r'\{input:"((?:[^"\\]|\\.)*)"[^}]*?output:([^,]+),', text[start:]):
        name = m.group(1).replace('\\"', '"').replace("\\\\", "\\")
        for out in re.findall(r'"((?:[^"\\]|\\.)*)"', m.group(2)):
            chars = out.encode("utf-8").decode("unicode_escape")
            if len(chars) == 1:
                table.setdefault(ord(chars), []).append(name)
    return table


def read_unicode_names(path):
    names = {}
    with open(path, encoding="utf-8") as f:
        for line in f:
            fields = line.split(";")
            names[int(fields[0], 16)] = (fields[1], fields[2])
    return names


def speech_of(cp, unicode_names):
    if cp == 0 or 0xE000 <= cp <= 0xF8FF or cp not in unicode_names:
        return None
    name, category = unicode_names[cp]
    if name.startswith("<"):
        return None
    if name in SPEECH_NAMES:
        return SPEECH_NAMES[name]
    name = re.sub(r"^GREEK CAPITAL LETTER ", "CAPITAL ", name)
    name = re.sub(r"^(GREEK|LATIN) SMALL LETTER ", "", name)
    name = re.sub(r"^(GREEK|LATIN) ", "", name)
    if category == "Sm":
        name = re.sub(r" SIGN$", "", name)
    for old, new in SPEECH_WORDS:
        name = name.replace(old, new)
    return name.lower()


def symbol_font_byte(cp):
    out = subprocess.run(["perl", "-MEncode", "-e",
                          'my $b = encode("symbol", chr(%d), Encode::FB_QUIET); print length($b) ? ord($b) : 0' % cp],
                         capture_output=True, text=True, check=True).stdout
    return int(out or 0)


def is_greek(cp):
    return 0x0391 <= cp <= 0x03A9 or 0x03B1 <= cp <= 0x03C9 or cp in (0x03D1, 0x03D5, 0x03D6)


def fill_latex(rows, curated, unicode_math, log):
    """Chooses each row's LaTeX text and package mask by compiling the candidates."""
    candidates = []
    for r in rows:
        name, cp = r["name"], int(r["code_point"], 16)
        fixed = curated.get(r["row"])
        options = []
        if fixed:
            if fixed["latex"] == "?":
                options = []
            else:
                options.append(fixed["latex"])
            if name in LATEX_SUBSTITUTES:
                options.append(LATEX_SUBSTITUTES[name])
        else:
            if name in LATEX_SUBSTITUTES:
                options.append(LATEX_SUBSTITUTES[name])
            options.append("\\" + name)
        if not fixed and name not in FONT_BYTE_CODE_POINTS:
            options += [c for c in unicode_math.get(cp, []) if c not in options]
            if 0 < cp < 0x80 and chr(cp) in LATEX_PLAIN_CHARACTERS:
                options.append(chr(cp))
        candidates.append(options)
    texts = sorted({t for options in candidates for t in options})
    log("compiling %d LaTeX texts under %d package sets" % (len(texts), len(latex_cells.PACKAGES) + 1))
    fails = {0: latex_cells.failing(texts, 0)}
    for bit in latex_cells.PACKAGES:
        fails[bit] = latex_cells.failing(texts, bit)
    index = {t: i for i, t in enumerate(texts)}

    def mask_of(text):
        i = index[text]
        if i not in fails[0]:
            return 0
        mask = 0
        for bit in latex_cells.PACKAGES:
            if i not in fails[bit]:
                mask |= bit
        return mask if mask else None

    for r, options in zip(rows, candidates):
        fixed = curated.get(r["row"])
        if fixed and fixed["latex"] == "?":
            r["latex"], r["latex_mask"], r["src_latex"] = "?", "0x0", "curated"
            continue
        if fixed:
            stored = int(fixed["latex_mask"], 16)
            compiles = mask_of(fixed["latex"])
            if compiles is not None and (compiles == 0 or (stored and stored & compiles == stored)):
                r["latex"], r["latex_mask"], r["src_latex"] = fixed["latex"], fixed["latex_mask"], "curated"
                continue
        for text in options:
            mask = mask_of(text)
            if mask is None:
                continue
            r["latex"], r["latex_mask"] = text, "0x%X" % mask
            if fixed:
                r["src_latex"] = "curated+mended"
            elif text == LATEX_SUBSTITUTES.get(r["name"]):
                r["src_latex"] = "substitute+pdflatex"
            elif text == "\\" + r["name"]:
                r["src_latex"] = "own-name+pdflatex"
            elif len(text) == 1:
                r["src_latex"] = "rule:plain-character+pdflatex"
            else:
                r["src_latex"] = "unicode-math-table+pdflatex"
            break
        else:
            r["latex"], r["latex_mask"], r["src_latex"] = "?", "0x0", "none"


def build(rows, curated, args, log):
    entities = read_entities(args.mathml2)
    unicode_names = read_unicode_names(args.unicode_data)
    asciimath = read_asciimath(args.asciimath)
    unicode_math = read_unicode_math(args.unicode_math)
    seen_names = set()
    for r in rows:
        name, cp = r["name"], int(r["code_point"], 16)
        fixed = curated.get(r["row"])
        first_of_name = name not in seen_names
        seen_names.add(name)
        if name in FONT_BYTE_CODE_POINTS:
            cp_words = 0
        else:
            cp_words = cp

        if fixed:
            r["entity"], mended = mended_entity(fixed["entity"], cp, name, entities)
            r["src_entity"] = "curated+mended" if mended else "curated"
        else:
            r["entity"], r["src_entity"] = choose_entity(name, cp, entities)

        if fixed:
            r["asciimath"], r["src_asciimath"] = fixed["asciimath"], "curated"
        elif name in ASCIIMATH_QUOTED and first_of_name:
            r["asciimath"], r["src_asciimath"] = '"%s"' % ASCIIMATH_QUOTED[name], "rule:quoted-lookalike"
        else:
            names = asciimath.get(cp_words, []) if cp_words else []
            if name in names:
                choice = name
            elif cp < 0x80 and (chr(cp) in names or chr(cp) in "<>=+"):
                choice = chr(cp)
            else:
                words = [n for n in names if n.isalpha()]
                choice = words[0] if words else (names[0] if names else None)
            if choice:
                r["asciimath"], r["src_asciimath"] = choice, "asciimath-table"
            elif name in ASCIIMATH_QUOTED:
                r["asciimath"], r["src_asciimath"] = name, "rule:own-name"
            else:
                r["asciimath"], r["src_asciimath"] = "?", "none"

        if fixed:
            r["speech"], r["src_speech"] = fixed["speech"], "curated"
        else:
            words = speech_of(cp_words, unicode_names)
            r["speech"], r["src_speech"] = (words, "unicode-data") if words else ("?", "none")

        if fixed:
            r["wolfram"], r["src_wolfram"] = fixed["wolfram"], "curated"
        elif 0x21 <= cp <= 0x7E:
            r["wolfram"], r["src_wolfram"] = chr(cp), "rule:plain-character"
        elif is_greek(cp) and cp <= 0x03C9:
            r["wolfram"], r["src_wolfram"] = speech_of(cp, unicode_names), "rule:greek-word"
        elif cp in WOLFRAM_NAMED:
            r["wolfram"], r["src_wolfram"] = "\\[%s]" % WOLFRAM_NAMED[cp], "rule:named-character"
        else:
            r["wolfram"], r["src_wolfram"] = "?", "none"

        if fixed:
            for c in ("mt3_face", "mt3_char", "mt5_face", "mt5_code"):
                r[c] = fixed[c]
            r["src_mathtype"] = "curated"
        elif is_greek(cp) and symbol_font_byte(cp):
            face = "5" if 0x0391 <= cp <= 0x03A9 else "4"
            r["mt3_face"], r["mt3_char"] = face, str(symbol_font_byte(cp))
            r["mt5_face"], r["mt5_code"] = face, "0x%04X" % cp
            r["src_mathtype"] = "rule:greek+symbol-font"
        else:
            r["mt3_face"], r["mt3_char"], r["mt5_face"], r["mt5_code"] = "255", "255", "255", "0x00FF"
            r["src_mathtype"] = "none"

    fill_latex(rows, curated, unicode_math, log)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--dictionary", default=os.path.join(ROOT, "resources/convert/symbol_dictionary.tsv"))
    parser.add_argument("--curated", default=os.path.join(HERE, "curated_rows.tsv"))
    parser.add_argument("--mathml2", default=MATHML2)
    parser.add_argument("--unicode-data", default=UNICODE_DATA)
    parser.add_argument("--unicode-math", default=UNICODE_MATH)
    parser.add_argument("--asciimath", required=True,
                        help="unpacked/jax/input/AsciiMath/jax.js of the npm package mathjax@2")
    args = parser.parse_args()
    if not latex_cells.have_pdflatex():
        sys.exit("pdflatex is needed to choose the LaTeX texts and masks")

    rows = [{c: r[c] for c in KEY_COLUMNS} for r in read_tsv(args.dictionary)]
    curated = {r["row"]: r for r in read_tsv(args.curated)}
    for number, r in curated.items():
        key = rows[int(number)]
        if (key["name"], key["id"]) != (r["name"], r["id"]):
            sys.exit("curated row %s does not match the key columns" % number)
    build(rows, curated, args, lambda m: print(m, file=sys.stderr))
    with open(args.dictionary, "w", encoding="utf-8") as f:
        f.write("\t".join(COLUMNS) + "\n")
        for r in rows:
            f.write("\t".join(r[c] for c in COLUMNS) + "\n")


if __name__ == "__main__":
    main()
