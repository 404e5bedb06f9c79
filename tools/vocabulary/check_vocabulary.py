#!/usr/bin/env python3
"""Checks the symbol vocabulary's data files against the tools that read their output.

  check_vocabulary.py latex     every LaTeX text other than "?" compiles with pdflatex: with no package when
                                its mask is 0, else with each package of its mask on its own (any one of them
                                may be the one the export allows); code-page texts also have amsmath, as they
                                are written for AMS LaTeX only
  check_vocabulary.py entities  every entity name is declared by the MathML 2 entity files for the row's
                                code point (a private-use code point keeps the name of the character it
                                stands for)

Exit status 0 when all pass, 1 with the failures listed, 77 when the tool or files it needs are missing.
"""

import os
import sys

import build_symbol_dictionary as dictionary
import latex_cells

RESOURCES = os.path.join(dictionary.ROOT, "resources")
SKIP = 77


def tables():
    symbols = dictionary.read_tsv(os.path.join(RESOURCES, "convert/symbol_dictionary.tsv"))
    codepage = dictionary.read_tsv(os.path.join(RESOURCES, "convert/codepage_characters.tsv"))
    return symbols, codepage


def describe(row):
    return row.get("name") or row["code_point"]


def check_latex():
    if not latex_cells.have_pdflatex():
        print("pdflatex is not installed: LaTeX texts not checked")
        return SKIP
    symbols, codepage = tables()
    # (package set, text) -> rows that need it
    needs = {}
    for rows, base in ((symbols, 0), (codepage, 0x1)):
        for row in rows:
            if row["latex"] == "?":
                continue
            mask = int(row["latex_mask"], 16)
            bits = [bit for bit in latex_cells.PACKAGES if mask & bit] or [0]
            for bit in bits:
                needs.setdefault(base | bit, {}).setdefault(row["latex"], []).append(describe(row))
    failures = []
    missing = [packages for packages in needs if not latex_cells.have_packages(packages)]
    for packages in missing:
        print("packages 0x%X are not installed: %d texts not checked" % (packages, len(needs.pop(packages))))
    if not needs:
        return SKIP
    for packages, by_text in sorted(needs.items()):
        texts = sorted(by_text)
        for index in sorted(latex_cells.failing(texts, packages)):
            failures.append("%s (%s) does not compile with packages 0x%X" %
                            (texts[index], ", ".join(by_text[texts[index]]), packages))
    for line in failures:
        print(line)
    total = sum(len(t) for t in needs.values())
    print("%d failed, %d passed" % (len(failures), total - len(failures)))
    return 1 if failures else 0


def entity_directory():
    for candidate in (os.path.join(RESOURCES, "mathml"), dictionary.MATHML2):
        if all(os.path.exists(os.path.join(candidate, f)) for f in dictionary.ENTITY_FILES):
            return candidate
    return None


def check_entities():
    directory = entity_directory()
    if not directory:
        print("no MathML 2 entity files: entity names not checked")
        return SKIP
    entities = dictionary.read_entities(directory)
    symbols, codepage = tables()
    failures = []
    checked = 0
    for rows in (symbols, codepage):
        for row in rows:
            name, cp = row["entity"], int(row["code_point"], 16)
            if name == "?" or name.startswith("#x"):
                continue
            checked += 1
            declared = entities.get(name)
            if not declared:
                failures.append("%s: %s is not declared" % (describe(row), name))
            elif declared[0] != cp and not 0xE000 <= cp <= 0xF8FF:
                failures.append("%s: %s is U+%04X, not U+%04X" % (describe(row), name, declared[0], cp))
    for line in failures:
        print(line)
    print("%d failed, %d passed" % (len(failures), checked - len(failures)))
    return 1 if failures else 0


def main():
    checks = {"latex": check_latex, "entities": check_entities}
    if len(sys.argv) != 2 or sys.argv[1] not in checks:
        sys.exit(__doc__)
    sys.exit(checks[sys.argv[1]]())


if __name__ == "__main__":
    main()
