#!/usr/bin/env bash
# Regenerates the Word import fixtures with real tools (pandoc, python-docx, LibreOffice headless,
# ImageMagick; scripts/install-deps --fixtures installs them). The tests read the committed files and never
# run this script. Run it from anywhere: ./make_fixtures.sh
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

# A small picture for the documents to hold beside their equations.
convert -size 16x12 xc:'#3060c0' dot.png

cat > math.md <<'MD'
A fraction $\frac{a+b}{c}$, a script and a root $x^{2}+\sqrt{y}$.

$$\sum_{i=1}^{n} i = \frac{n(n+1)}{2}$$

A function $\sin x$, an accent $\hat{a}$ and a matrix $\begin{pmatrix} 1 & 0 \\ 0 & 1 \end{pmatrix}$.

![dot](dot.png)
MD

# Office Math written by pandoc (from LaTeX), with a DrawingML picture.
pandoc math.md -o "$here/pandoc_math.docx"

# Office Math put in by hand through python-docx (the Debian package, hence the system Python):
# one m:oMathPara with two m:oMath, then a picture.
/usr/bin/python3 - "$here/python_docx_math.docx" <<'PY'
import sys
import docx
from docx.oxml import parse_xml

M = 'xmlns:m="http://schemas.openxmlformats.org/officeDocument/2006/math"'
document = docx.Document()
paragraph = document.add_paragraph()
paragraph._p.append(parse_xml(
    f'<m:oMathPara {M}>'
    '<m:oMath><m:sSup><m:e><m:r><m:t>x</m:t></m:r></m:e><m:sup><m:r><m:t>2</m:t></m:r></m:sup></m:sSup></m:oMath>'
    '<m:oMath><m:rad><m:radPr><m:degHide m:val="1"/></m:radPr><m:deg/><m:e><m:r><m:t>y</m:t></m:r></m:e></m:rad>'
    '</m:oMath></m:oMathPara>'))
document.add_picture('dot.png')
document.save(sys.argv[1])
PY

# MathType-format equation objects in a Word binary file: pandoc writes the formulas as formula
# objects of an ODF text, which LibreOffice saves as Equation 3.0 objects with metafile pictures.
pandoc math.md -o math.odt
soffice --headless --convert-to doc --outdir . math.odt >/dev/null
cp math.doc "$here/libreoffice_math.doc"
# The same document as Office Open XML, with LibreOffice's Office Math.
soffice --headless --convert-to docx --outdir . math.odt >/dev/null
cp math.docx "$here/libreoffice_math.docx"
