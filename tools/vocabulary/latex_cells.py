"""Compiles LaTeX symbol texts with pdflatex and tells which of them fail.

Every text is set in math mode the way the symbol writers set it: wrapped in braces when it does not begin
with a backslash. Many texts go into one document; an error is charged to the line it names, and a batch
whose errors name no cell line is split in halves until each error has its cell.
"""

import os
import re
import shutil
import subprocess
import tempfile

# Package bit -> preamble lines that load it, as the LaTeX document writer loads them. The font encoding bit
# is tried with T1: the commands it guards exist only in that encoding.
PACKAGES = {
    0x1: "\\usepackage{amsmath}\n\\usepackage{amssymb}",
    0x4: "\\usepackage{latexsym}",
    0x8: "\\usepackage{mathabx}",
    0x10: "\\usepackage{txfonts}",
    0x20: "\\usepackage{pxfonts}",
    0x40: "\\usepackage{wasysym}",
    0x80: "\\usepackage{MnSymbol}",
    0x100: "\\usepackage[utopia]{mathdesign}",
    0x200: "\\usepackage{eurosym}",
    0x400: "\\usepackage{textcomp}",
    0x800: "\\usepackage[T1]{fontenc}",
}


def have_pdflatex():
    return shutil.which("pdflatex") is not None


def have_packages(mask):
    """Whether TeX finds the style file of every package in `mask` (a machine may have only some of them)."""
    for name in re.findall(r"\\usepackage(?:\[[^]]*\])?\{([^}]*)\}", preamble_for(mask)):
        found = subprocess.run(["kpsewhich", name + ".sty"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        if found.returncode != 0:
            return False
    return True


def math_form(text):
    return text if text.startswith("\\") else "{" + text + "}"


def preamble_for(mask):
    return "\n".join(PACKAGES[bit] for bit in sorted(PACKAGES) if mask & bit)


def _run(texts, preamble, workdir):
    head = ["\\documentclass{article}", preamble, "\\begin{document}"]
    lines = [line for part in head for line in part.split("\n") if line]
    first = len(lines) + 1
    lines += ["$" + math_form(t) + "$\\par" for t in texts]
    lines.append("\\end{document}")
    src = os.path.join(workdir, "cells.tex")
    with open(src, "w", encoding="latin-1") as f:
        f.write("\n".join(lines) + "\n")
    subprocess.run(["pdflatex", "-draftmode", "-interaction=nonstopmode", "cells.tex"], cwd=workdir,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=600)
    with open(os.path.join(workdir, "cells.log"), encoding="latin-1") as f:
        log = f.read()
    errors = 0
    bad = set()
    unplaced = False
    in_error = False
    for line in log.splitlines():
        if line.startswith("!"):
            errors += 1
            in_error = True
            continue
        m = re.match(r"l\.(\d+)", line)
        if in_error and m:
            index = int(m.group(1)) - first
            if 0 <= index < len(texts):
                bad.add(index)
            else:
                unplaced = True
            in_error = False
    if in_error:
        unplaced = True
    if errors and not bad:
        unplaced = True
    return bad, unplaced


def failing(texts, mask):
    """Indices of the texts that do not compile with the packages of `mask` loaded (0: none)."""
    preamble = preamble_for(mask)
    result = set()
    with tempfile.TemporaryDirectory() as workdir:
        pending = [list(range(len(texts)))]
        while pending:
            group = pending.pop()
            if not group:
                continue
            bad, unplaced = _run([texts[i] for i in group], preamble, workdir)
            if not bad and not unplaced:
                continue
            if len(group) == 1:
                result.add(group[0])
                continue
            if bad:
                result.update(group[i] for i in bad)
                pending.append([i for n, i in enumerate(group) if n not in bad])
            else:
                half = len(group) // 2
                pending += [group[:half], group[half:]]
    return result
