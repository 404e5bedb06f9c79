/*
 * Holds PostScript drawing procedures as raw strings and hands them out by number, while a
 * separate table gives the sequence for writing them. The drawing procedures pop their operands
 * into named variables, so the first def in a body names the last operand of the call. Except in
 * BUZ0ellipse2, those variables go into whatever dictionary is current, and later calls overwrite
 * them.
 */
#include "pictures/eps/eps_prolog_table.h"

#include <array>

namespace {

// BUZ0cat joins two strings. BUZ0ff tries a font missing from FontDirectory under its name with
// |______ in front, and falls back to the plain name. BUZ0SF scales y by minus the size, which
// keeps glyphs upright on a page whose y axis points down. BUZ0vsf takes size, x scale, y scale
// and name, with scales in thousandths: 500 1000 halves the width only.
constexpr std::string_view fonts = R"(/BUZ0fs 0 def /BUZ0cf 0 def
/BUZ0cat {
dup length 2 index length add string
dup dup 5 -1 roll exch copy length
4 -1 roll putinterval
} def
/BUZ0ff {
dup FontDirectory exch known not {
dup dup length string cvs (|______) exch BUZ0cat
dup FontDirectory exch known {exch} if pop
} if
findfont
} def
/BUZ0SF{ exch dup /BUZ0fs exch def dup neg matrix scale makefont setfont } def
/BUZ0sf{ BUZ0ff dup /BUZ0cf exch def BUZ0SF } def
/BUZ0vsf{ BUZ0ff 3 -1 roll .001 mul 3 -1 roll .001 mul matrix scale makefont dup /BUZ0cf exch def BUZ0SF } def
)";

// w and h act as radii because they scale a unit circle. The matrix kept on the operand stack is
// put back before stroke, otherwise the pen would be stretched too.
constexpr std::string_view ellipse = R"(/BUZ0ellipse{
/lw exch def
/y exch def
/x exch def
/h exch def
/w exch def
lw setlinewidth
newpath
matrix currentmatrix
x y translate
w h scale
0 0 1 0 360 arc
setmatrix
stroke
} def
)";

// BUZ0bsh draws one string at two positions. It needs names other than x and y, because the first
// BUZ0sh call overwrites those.
constexpr std::string_view show = R"(/BUZ0sh{
/y exch def
/x exch def
/ch exch def
x y moveto
ch show
} def
/BUZ0bsh{
/yb exch def
/xb exch def
/ya exch def
/xa exch def
/ch exch def
ch xa ya BUZ0sh
ch xb yb BUZ0sh
} def
)";

// Takes an array of glyph names, not a string. glyphshow is a Level 2 operator that advances the
// current point, so one moveto serves the whole array.
constexpr std::string_view glyph_show = R"(/BUZ0gls {{glyphshow} forall} def
/BUZ0gsh{
/y exch def
/x exch def
/ch exch def
x y moveto
ch BUZ0gls
} def
)";

// A filled rectangle between opposite corners, so thickness lies in the coordinates: 10 20 110 21
// gives a bar 100 long and 1 thick.
constexpr std::string_view line = R"(/BUZ0line{
/y2 exch def
/x2 exch def
/y1 exch def
/x1 exch def
newpath
x1 y1 moveto
x2 y1 lineto
x2 y2 lineto
x1 y2 lineto
closepath
fill
} def
)";

// Works in units of pfull with y pointing up again. The outline is first a clip and then stroked
// at double width, so the outer half is cut away: with plinethick 2 and pfull 40, thick is 0.05,
// the stroke is 0.1 wide and 0.05 of it shows. grestore removes the clip and the axes.
constexpr std::string_view sqr = R"(/BUZ0sqr{
/ptailendthick exch def
/rate5 exch def
/rate4 exch def
/rate3 exch def
/rate2 exch def
/rate1 exch def
/ptailthick exch def
/plinethick exch def
/pboxbott exch def
/pboxleft exch def
/pfull exch def
/pboxheight exch def
/pboxwidth exch def
plinethick pfull div /thick exch def
ptailthick pfull div /thick2 exch def
ptailendthick pfull div /thick3 exch def
gsave
pboxleft pboxbott translate
pfull pfull neg scale
pboxwidth pfull div /r1 exch def
pboxheight pfull div /r2 exch def
newpath
0 setlinewidth
r2 rate4 mul thick3 exch moveto
rate5 r2 mul rate1 exch rlineto
rate3 thick3 add 0 lineto
r2 thick sub rate2 thick3 add exch lineto
r2 thick sub r1 exch lineto
r1 r2 lineto
rate3 r2 lineto
rate3 rate1 div /ratio1 exch def
rate5 r2 mul ratio1 mul /vlen exch def
r2 rate4 mul vlen add rate3 exch lineto
r2 rate4 mul 0 exch lineto
closepath
clip
newpath
0 setlinewidth
thick3 0 moveto
r2 rate4 mul thick3 exch lineto
r2 rate4 mul thick3 add 0 exch lineto
0 r2 lineto
r1 r2 lineto
r1 0 lineto
closepath
clip
newpath
thick2 2 mul setlinewidth
r2 rate4 mul thick3 exch moveto
rate5 r2 mul rate1 exch rlineto
rate3 thick3 add 0 lineto
stroke
newpath
thick 2 mul setlinewidth
rate3 thick3 add 0 moveto
rate2 thick3 add r2 thick sub lineto
r1 r2 thick sub lineto
stroke
grestore
} def
)";

constexpr std::string_view angle = R"(/BUZ0angle{
/p7 exch def
/p6 exch def
/p5 exch def
/p4 exch def
/p3 exch def
/p2 exch def
/p1 exch def
newpath
p7 setlinewidth
p1 p2 moveto
p3 p4 lineto
p5 p6 lineto
stroke
} def
)";

// Adds an arc to the current path without painting it, so callers can join several into one
// outline. Its own dictionary protects callers that use the same names. The matrix is restored
// before end, while savematrix can still be found, and before the caller strokes, so the pen keeps
// its shape.
constexpr std::string_view ellipse2 = R"(/ellipsedict 8 dict def
ellipsedict /mtrx matrix put
/BUZ0ellipse2 {
ellipsedict begin
/ndang exch def
/stang exch def
/yr exch def
/xr exch def
/yc exch def
/xc exch def
/savematrix mtrx currentmatrix def
xc yc translate xr yr scale
0 0 1 stang ndang arc
savematrix setmatrix end
} def
)";

constexpr std::string_view oval = R"(/BUZ0oval {
/ndang exch def
/stang exch def
/yr exch def
/xr exch def
/yc exch def
/xc exch def
/lwidth exch def
xc yc xr yr stang ndang BUZ0ellipse2
lwidth setlinewidth stroke
} def
)";

// Arc centres lie rw and rh inside the box. For a 100 by 60 box at 0 0 with radii of 10, the top
// edge runs from 10 0 to 90 0 and the arc about 90 10 ends at 100 10.
constexpr std::string_view rrect = R"(/BUZ0rrect {
/rh exch def
/rw exch def
/h exch def
/w exch def
/yt exch def
/xt exch def
/lwidth exch def
newpath
xt rw add yt moveto  xt w add rw sub yt lineto  xt w add rw sub yt rh add rw rh 270 0 BUZ0ellipse2
xt w add yt h add rh sub lineto  xt w add rw sub yt h add rh sub rw rh 0 90 BUZ0ellipse2
xt rw add yt h add lineto  xt rw add yt h add rh sub rw rh 90 180 BUZ0ellipse2
xt yt rh add lineto  xt rw add yt rh add rw rh 180 270 BUZ0ellipse2
closepath
lwidth setlinewidth stroke
} def
)";

// Corners curve inwards because the arcs are centred on the box corners. The path runs leftwards
// along the top first, so that arcs of increasing angle still meet the edges end to end.
constexpr std::string_view rRrect = R"(/BUZ0rRrect {
/rh exch def
/rw exch def
/h exch def
/w exch def
/yt exch def
/xt exch def
/lwidth exch def
newpath
xt w add rw sub yt moveto  xt rw add yt lineto  xt yt rw rh 0 90 BUZ0ellipse2
xt yt h add rh sub lineto   xt yt h add rw rh 270 0 BUZ0ellipse2
xt w add rw sub yt h add lineto   xt w add yt h add rw rh 180 270 BUZ0ellipse2
xt w add yt rh add lineto   xt w add yt rw rh 90 180 BUZ0ellipse2
closepath
lwidth setlinewidth stroke
} def
)";

constexpr std::string_view slash = R"(/BUZ0slash{
/p5 exch def
/p4 exch def
/p3 exch def
/p2 exch def
/p1 exch def
newpath
p5 setlinewidth
p1 p2 moveto
p3 p4 lineto
stroke
} def
)";

// Takes the same thirteen operands as BUZ0sqr but measures x back from the right edge, which
// mirrors the sign. It is one unclipped stroke of width thick; thick2 and thick3 only shift
// points.
constexpr std::string_view rsqr = R"(/BUZ0rsqr{
 /ptailendthick exch def
 /rate5 exch def
 /rate4 exch def
 /rate3 exch def
 /rate2 exch def
 /rate1 exch def
 /ptailthick exch def
 /plinethick exch def
 /pboxbott exch def
 /pboxleft exch def
 /pfull exch def
 /pboxheight exch def
 /pboxwidth exch def
 plinethick pfull div /thick exch def
 ptailthick pfull div /thick2 exch def
 ptailendthick pfull div /thick3 exch def
 gsave
 pboxleft pboxbott translate
 pfull pfull neg scale
 pboxwidth pfull div /r1 exch def
 pboxheight pfull div /r2 exch def
 rate2 thick3 add /w1 exch def
 rate3 thick3 add /w2 exch def
 r2 rate4 mul /w3 exch def
 r2 rate5 mul /w4 exch def
 newpath
 thick setlinewidth
 0 r2 thick sub moveto
 r1 w1 sub r2 thick sub lineto
 r1 w2 sub 0 thick2 add lineto
 r1 rate1 sub thick3 sub w3 w4 add thick3 sub thick2 add lineto
 r2 rate4 mul r1 thick3 sub exch lineto
 stroke
 grestore
 } def
)";

// The line width is the first operand here, but the last in BUZ0slash and BUZ0angle.
constexpr std::string_view circle = R"(/BUZ0circle{
/p4 exch def
/p3 exch def
/p2 exch def
/p1 exch def
newpath
p1 setlinewidth
p2 p3 p4 0 360 arc
closepath
stroke
} def
)";

// closepath joins the ends of a partial arc, so angles 0 180 fill half an ellipse.
constexpr std::string_view ovalfill = R"(/BUZ0ovalfill {
/ndang exch def
/stang exch def
/yr exch def
/xr exch def
/yc exch def
/xc exch def
newpath
xc yc xr yr stang ndang BUZ0ellipse2
closepath 0 setlinewidth fill
} def
)";

// The outline of BUZ0rrect without the width operand. It leaves the line width at 0, so a later
// stroke must set its own.
constexpr std::string_view rrectfill = R"(/BUZ0rrectfill {
/rh exch def
/rw exch def
/h exch def
/w exch def
/yt exch def
/xt exch def
newpath
xt rw add yt moveto  xt w add rw sub yt lineto  xt w add rw sub yt rh add rw rh 270 0 BUZ0ellipse2
xt w add yt h add rh sub lineto  xt w add rw sub yt h add rh sub rw rh 0 90 BUZ0ellipse2
xt rw add yt h add lineto  xt rw add yt h add rh sub rw rh 90 180 BUZ0ellipse2
xt yt rh add lineto  xt rw add yt rh add rw rh 180 270 BUZ0ellipse2
closepath 0 setlinewidth fill
} def
)";

constexpr std::string_view rRrectfill = R"(/BUZ0rRrectfill {
/rh exch def
/rw exch def
/h exch def
/w exch def
/yt exch def
/xt exch def
newpath
xt w add rw sub yt moveto  xt rw add yt lineto  xt yt rw rh 0 90 BUZ0ellipse2
xt yt h add rh sub lineto   xt yt h add rw rh 270 0 BUZ0ellipse2
xt w add rw sub yt h add lineto   xt w add yt h add rw rh 180 270 BUZ0ellipse2
xt w add yt rh add lineto   xt w add yt rw rh 90 180 BUZ0ellipse2
closepath 0 setlinewidth fill
} def
)";

// Each text must stand at the index of its enum value: rsqr is at 6, though defined later above.
// The empty entries at 3, 8 and 15 keep the rest in place.
constexpr std::array<std::string_view, eps_procedure_count> texts = {
    fonts, ellipse, show, {}, line, sqr, rsqr, angle, {}, ellipse2,
    oval, rrect, rRrect, slash, glyph_show, {}, circle, ovalfill, rrectfill, rRrectfill,
};

}  // namespace

// The three numbers left out are those with empty texts. A new procedure needs an entry both here
// and in texts.
const std::array<eps_procedure, 17> eps_prolog_order = {
    eps_fonts, eps_ellipse, eps_show, eps_glyph_show, eps_line, eps_sqr, eps_angle, eps_ellipse2, eps_oval,
    eps_rrect, eps_rRrect, eps_slash, eps_rsqr, eps_circle, eps_ovalfill, eps_rrectfill, eps_rRrectfill,
};

std::string_view eps_prolog_text(std::size_t procedure) {
  // A number past the end gives the same empty view as an entry without text. The views point at
  // string literals, so they stay valid for the whole run.
  return procedure < texts.size() ? texts[procedure] : std::string_view();
}
