#!/usr/bin/env python3
"""Regenerates resources/convert/codepage_characters.tsv: the upper half of Windows-1252 (bytes 0x80 to 0xFF,
unassigned bytes left out) followed by the characters of Mac OS Roman's upper half that Windows-1252 lacks.

Columns: code point, entity flag, entity text, LaTeX text, package mask, Windows byte, Mac byte, AsciiMath text.
Entity names are the MathML 2 declarations of the code point (the HTML name where both sets have one); a
character without a MathML 2 name gets the numeric form. Accented Latin letters are written as \\text with the
accent command; every other LaTeX and AsciiMath text is fixed below.

Usage: build_codepage_table.py [--mathml2 DIR] [--output resources/convert/codepage_characters.tsv]
"""

import argparse
import html.entities
import os
import unicodedata

import build_symbol_dictionary as dictionary

MAC_EXTRA = [0x2260, 0x221E, 0x2264, 0x2265, 0x2202, 0x2211, 0x220F, 0x03C0, 0x222B, 0x03A9, 0x221A, 0x2248,
             0x2206, 0x25CA, 0x2044, 0xFB01, 0xFB02, 0xF8FF, 0x0131, 0x02D8, 0x02D9, 0x02DA, 0x02DD, 0x02DB, 0x02C7]

ACCENTS = {0x0300: "`", 0x0301: "'", 0x0302: "^", 0x0303: "~", 0x0308: '"', 0x0327: "c", 0x030C: "v"}

TEXT_MODE_PACKAGE = 0x400
FONT_ENCODING_PACKAGE = 0x800

# code point -> (LaTeX text, package mask)
LATEX = {
    0x20AC: ("\\text{\\texteuro}", TEXT_MODE_PACKAGE), 0x201A: ("\\quotesinglbase", FONT_ENCODING_PACKAGE),
    0x0192: ("\\textit{f}", 0), 0x201E: ("\\quotedblbase", FONT_ENCODING_PACKAGE), 0x2026: ("\\ldots", 0),
    0x2020: ("\\dag", 0), 0x2021: ("\\ddag", 0), 0x02C6: ("\\text{\\textasciicircum}", 0),
    0x2030: ("\\text{\\textperthousand}", TEXT_MODE_PACKAGE), 0x2039: ("\\guilsinglleft", FONT_ENCODING_PACKAGE),
    0x0152: ("\\text{\\OE}", 0), 0x2018: ("`", 0), 0x2019: ("'", 0), 0x201C: ("``", 0), 0x201D: ("''", 0),
    0x2022: ("\\text{\\textbullet}", 0), 0x2013: ("--", 0), 0x2014: ("---", 0),
    0x02DC: ("\\text{\\textasciitilde}", 0), 0x2122: ("\\text{\\texttrademark}", 0),
    0x203A: ("\\guilsinglright", FONT_ENCODING_PACKAGE), 0x0153: ("\\text{\\oe}", 0), 0x00A0: ("?", 0),
    0x00A1: ("!`", 0), 0x00A2: ("\\text{\\textcent}", TEXT_MODE_PACKAGE), 0x00A3: ("\\pounds", 0),
    0x00A4: ("\\text{\\textcurrency}", TEXT_MODE_PACKAGE), 0x00A5: ("\\text{\\textyen}", TEXT_MODE_PACKAGE),
    0x00A6: ("\\text{\\textbrokenbar}", TEXT_MODE_PACKAGE), 0x00A7: ("\\S", 0),
    0x00A8: ("\\text{\\textasciidieresis}", TEXT_MODE_PACKAGE), 0x00A9: ("\\text{\\textcopyright}", 0),
    0x00AA: ("\\text{\\textordfeminine}", 0), 0x00AB: ("\\guillemotleft", FONT_ENCODING_PACKAGE),
    0x00AC: ("\\text{\\textlnot}", TEXT_MODE_PACKAGE), 0x00AD: ("\\-", 0), 0x00AE: ("\\text{\\textregistered}", 0),
    0x00AF: ("\\text{\\textasciimacron}", TEXT_MODE_PACKAGE), 0x00B0: ("\\text{\\textdegree}", TEXT_MODE_PACKAGE),
    0x00B1: ("\\text{\\textpm}", TEXT_MODE_PACKAGE), 0x00B2: ("\\text{\\texttwosuperior}", TEXT_MODE_PACKAGE),
    0x00B3: ("\\text{\\textthreesuperior}", TEXT_MODE_PACKAGE),
    0x00B4: ("\\text{\\textasciiacute}", TEXT_MODE_PACKAGE), 0x00B5: ("\\text{\\textmu}", TEXT_MODE_PACKAGE),
    0x00B6: ("\\P", 0), 0x00B7: ("\\text{\\textperiodcentered}", 0), 0x00B8: ("\\text{\\c{}}", 0),
    0x00B9: ("\\text{\\textonesuperior}", TEXT_MODE_PACKAGE), 0x00BA: ("\\text{\\textordmasculine}", 0),
    0x00BB: ("\\guillemotright", FONT_ENCODING_PACKAGE), 0x00BC: ("\\text{\\textonequarter}", TEXT_MODE_PACKAGE),
    0x00BD: ("\\text{\\textonehalf}", TEXT_MODE_PACKAGE),
    0x00BE: ("\\text{\\textthreequarters}", TEXT_MODE_PACKAGE), 0x00BF: ("\\text{?`}", 0),
    0x00C5: ("\\text{\\AA}", 0), 0x00C6: ("\\text{\\AE}", 0), 0x00D0: ("\\DH", FONT_ENCODING_PACKAGE),
    0x00D7: ("\\text{\\texttimes}", TEXT_MODE_PACKAGE), 0x00D8: ("\\text{\\O}", 0),
    0x00DE: ("\\TH", FONT_ENCODING_PACKAGE), 0x00DF: ("\\text{\\ss}", 0), 0x00E5: ("\\text{\\aa}", 0),
    0x00E6: ("\\text{\\ae}", 0), 0x00F0: ("\\dh", FONT_ENCODING_PACKAGE),
    0x00F7: ("\\text{\\textdiv}", TEXT_MODE_PACKAGE), 0x00F8: ("\\text{\\o}", 0),
    0x00FE: ("\\th", FONT_ENCODING_PACKAGE), 0x2260: ("\\ne", 0), 0x221E: ("\\infty", 0), 0x2264: ("\\leq", 0),
    0x2265: ("\\geq", 0), 0x2202: ("\\partial", 0), 0x2211: ("\\sum", 0), 0x220F: ("\\prod", 0),
    0x03C0: ("\\pi", 0), 0x222B: ("\\int", 0), 0x03A9: ("\\Omega", 0), 0x221A: ("\\surd", 0),
    0x2248: ("\\approx", 0), 0x2206: ("\\Delta", 0), 0x25CA: ("\\lozenge", 0x1), 0x2044: ("?", 0),
    0xFB01: ("?", 0), 0xFB02: ("?", 0), 0xF8FF: ("?", 0), 0x0131: ("\\imath", 0), 0x02D8: ("?", 0),
    0x02D9: ("?", 0), 0x02DA: ("?", 0), 0x02DD: ("?", 0), 0x02DB: ("?", 0), 0x02C7: ("?", 0),
}

ASCIIMATH = {
    0x2026: "ldots", 0x2022: "*", 0x2013: "--", 0x2014: "---", 0x00AC: "not", 0x00AD: "-", 0x00B1: "+-",
    0x00B2: "sup", 0x00B3: "sup", 0x00B9: "sup", 0x2260: "!=", 0x221E: "oo", 0x2264: "le", 0x2265: "ge ",
    0x2202: "del", 0x2211: "sum", 0x220F: "prod", 0x03C0: "pi", 0x222B: "int", 0x03A9: "Omega", 0x2248: "~~",
    0x2206: "Delta",
}

NUMERIC = {0x2206, 0xF8FF}
FLAG_2 = {0x201E, 0xFB01, 0xFB02}


def characters():
    for byte in range(0x80, 0x100):
        try:
            yield ord(bytes([byte]).decode("cp1252"))
        except UnicodeDecodeError:
            continue
    yield from MAC_EXTRA


def latex_of(cp):
    if cp in LATEX:
        return LATEX[cp]
    parts = unicodedata.decomposition(chr(cp)).split()
    if len(parts) == 2 and int(parts[1], 16) in ACCENTS:
        return "\\text{\\%s{%s}}" % (ACCENTS[int(parts[1], 16)], chr(int(parts[0], 16))), 0
    raise SystemExit("no LaTeX text for U+%04X" % cp)


def entity_of(cp, entities):
    if cp in NUMERIC:
        return dictionary.hex_entity(cp)
    declared = [n for n, (c, _, _) in entities.items() if c == cp]
    html_name = html.entities.codepoint2name.get(cp)
    if html_name in declared:
        return html_name
    return declared[0] if declared else dictionary.hex_entity(cp)


def byte_in(cp, codec):
    try:
        return chr(cp).encode(codec)[0]
    except UnicodeEncodeError:
        return 0


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--mathml2", default=dictionary.MATHML2)
    parser.add_argument("--output", default=os.path.join(dictionary.ROOT, "resources/convert/codepage_characters.tsv"))
    args = parser.parse_args()
    entities = dictionary.read_entities(args.mathml2)
    rows = list(characters())
    assert len(rows) == 148, len(rows)
    with open(args.output, "w", encoding="utf-8") as f:
        f.write("code_point\tentity_flag\tentity\tlatex\tlatex_mask\twindows\tmac\tasciimath\n")
        for n, cp in enumerate(rows):
            latex, mask = latex_of(cp)
            windows = byte_in(cp, "cp1252") if n < 123 else 0
            f.write("0x%04X\t%d\t%s\t%s\t0x%X\t%d\t%d\t%s\n" % (
                cp, 2 if cp in FLAG_2 else 1, entity_of(cp, entities), latex, mask, windows,
                byte_in(cp, "mac_roman"), ASCIIMATH.get(cp, "?")))


if __name__ == "__main__":
    main()
