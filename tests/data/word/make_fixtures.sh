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

# Fifty formulas through pandoc: inline, display, in a table and in a footnote; beside the
# document, pandoc's own MathML of each formula, one line each in the order the document holds
# them (the footnote's formulas where its reference stands).
inline=(
  'a^2+b^2=c^2' '\frac{a+b}{c}' 'x_{i}^{2}' '\sqrt{y}' '\sqrt[3]{x+1}' '\alpha+\beta=\gamma'
  '\sin x' '\cos^2\theta' '\log_{2} n' '\hat{a}' '\bar{x}' '\dot{x}y' '\vec{v}' '\tilde{n}'
  '\langle u, v\rangle' '{}_{d}e' '\left|x\right|' '\{1, 2, 3\}' '[a, b)' 'x \leq y' 'a \neq b'
  'x \in A' 'f: A \to B' '\infty' "f'(x)" '1, 2, \ldots, n' 'a\,b\;c\quad d'
  '\mathbf{v}\cdot\mathbf{w}' '\mathrm{d}x' '\text{if } x > 0'
)
display=(
  '\sum_{i=1}^{n} i = \frac{n(n+1)}{2}' '\int_{0}^{1} x^{2}\,dx = \frac{1}{3}'
  '\lim_{x \to 0} \frac{\sin x}{x} = 1' '\prod_{k=1}^{n} k = n!'
  '\begin{pmatrix} 1 & 0 \\ 0 & 1 \end{pmatrix}' 'e^{i\pi}+1=0' '\overline{AB}' '\binom{n}{k}'
  '\left(\frac{a}{b}\right)^{2}' '\oint_{C} \mathbf{F}\cdot d\mathbf{r}'
)
cells=('\Delta x' '\nabla f' '\partial_t u' 'x \times y' 'a \pm b' '\sqrt{a^2+b^2}')
note=('\mathbb{R}^n' '\forall \epsilon > 0' '\exists\, \delta' '\pi \approx 3.14')

mathml_of() {
  printf '%s' "$1" | pandoc -f markdown -t html --mathml |
    /usr/bin/python3 -c 'import re, sys; print(re.search(r"<math.*?</math>", sys.stdin.read(), re.S).group(0).replace("\n", " "))'
}
{
  for ((i = 0; i < 15; i += 3)); do
    printf 'Inline $%s$, $%s$ and $%s$.\n\n' "${inline[@]:i:3}"
  done
  for f in "${display[@]}"; do printf '$$%s$$\n\n' "$f"; done
  printf '| first | second |\n|---|---|\n'
  for ((i = 0; i < 6; i += 2)); do printf '| $%s$ | $%s$ |\n' "${cells[@]:i:2}"; done
  printf '\nA paragraph with a note.[^n]\n\n'
  for ((i = 15; i < 30; i += 3)); do
    printf 'Inline $%s$, $%s$ and $%s$.\n\n' "${inline[@]:i:3}"
  done
  printf '[^n]: The note: $%s$, $%s$, $%s$ and $%s$.\n' "${note[@]}"
} > fifty.md
pandoc fifty.md -o "$here/pandoc_50_formulas.docx"
{
  for f in "${inline[@]:0:15}"; do mathml_of "\$$f\$"; done
  for f in "${display[@]}"; do mathml_of "\$\$$f\$\$"; done
  for f in "${cells[@]}" "${note[@]}" "${inline[@]:15}"; do mathml_of "\$$f\$"; done
} > "$here/pandoc_50_formulas.mathml"
