#!/usr/bin/python3
"""Builds the equation fonts from glyph_map.tsv and families.tsv with FontForge.

Every family of families.tsv becomes one TrueType font per style, holding the glyphs of its glyph set at
their 8-bit codes, each reachable through the Unicode cmap as U+00xx. Glyph outlines come from free fonts
installed by Debian packages (SOURCES); a treatment may turn, scale or combine them first.

Usage: build_fonts.py SOURCE_DIR OUTPUT_DIR
"""

import math
import os
import shutil
import sys

import fontforge
import psMat

EM = 1000
# Vertical metrics shared by every face, in font units: the text metrics a layout reads.
ASCENT, DESCENT = 800, 200
WIN_ASCENT, WIN_DESCENT = 900, 300
SIDE_BEARING = 40

STIX = '/usr/share/fonts/opentype/stix/'
STIX_TWO = '/usr/share/fonts/opentype/stix-word/'
LM_MATH = '/usr/share/texmf/fonts/opentype/public/lm-math/'
DEJAVU = '/usr/share/fonts/truetype/dejavu/'

# Source font key -> {style: file}, and the licence file that travels with glyphs taken from it.
SOURCES = {
    'STIX': ({'regular': STIX_TWO + 'STIX-Regular.otf', 'bold': STIX_TWO + 'STIX-Bold.otf',
              'italic': STIX_TWO + 'STIX-Italic.otf', 'bold-italic': STIX_TWO + 'STIX-BoldItalic.otf'}, 'STIX'),
    'STIXGeneral': ({'regular': STIX + 'STIXGeneral-Regular.otf', 'bold': STIX + 'STIXGeneral-Bold.otf',
                     'italic': STIX + 'STIXGeneral-Italic.otf', 'bold-italic': STIX + 'STIXGeneral-BoldItalic.otf'},
                    'STIX'),
    'STIXVariants': ({'regular': STIX + 'STIXVariants-Regular.otf', 'bold': STIX + 'STIXVariants-Bold.otf'}, 'STIX'),
    'STIXSizeOneSym': ({'regular': STIX + 'STIXSizeOneSym-Regular.otf', 'bold': STIX + 'STIXSizeOneSym-Bold.otf'},
                       'STIX'),
    'STIXSizeTwoSym': ({'regular': STIX + 'STIXSizeTwoSym-Regular.otf', 'bold': STIX + 'STIXSizeTwoSym-Bold.otf'},
                       'STIX'),
    'STIXSizeThreeSym': ({'regular': STIX + 'STIXSizeThreeSym-Regular.otf',
                          'bold': STIX + 'STIXSizeThreeSym-Bold.otf'}, 'STIX'),
    'STIXSizeFourSym': ({'regular': STIX + 'STIXSizeFourSym-Regular.otf', 'bold': STIX + 'STIXSizeFourSym-Bold.otf'},
                        'STIX'),
    'STIXSizeFiveSym': ({'regular': STIX + 'STIXSizeFiveSym-Regular.otf'}, 'STIX'),
    'STIXIntegralsSm': ({'regular': STIX + 'STIXIntegralsSm-Regular.otf', 'bold': STIX + 'STIXIntegralsSm-Bold.otf'},
                        'STIX'),
    'STIXIntegralsD': ({'regular': STIX + 'STIXIntegralsD-Regular.otf', 'bold': STIX + 'STIXIntegralsD-Bold.otf'},
                       'STIX'),
    'STIXIntegralsUp': ({'regular': STIX + 'STIXIntegralsUp-Regular.otf', 'bold': STIX + 'STIXIntegralsUp-Bold.otf'},
                        'STIX'),
    'STIXIntegralsUpD': ({'regular': STIX + 'STIXIntegralsUpD-Regular.otf',
                          'bold': STIX + 'STIXIntegralsUpD-Bold.otf'}, 'STIX'),
    'LatinModernMath': ({'regular': LM_MATH + 'latinmodern-math.otf'}, 'LatinModern'),
    'DejaVuSans': ({'regular': DEJAVU + 'DejaVuSans.ttf', 'bold': DEJAVU + 'DejaVuSans-Bold.ttf',
                    'italic': DEJAVU + 'DejaVuSans-Oblique.ttf', 'bold-italic': DEJAVU + 'DejaVuSans-BoldOblique.ttf'},
                   'DejaVu'),
}

LICENCES = {
    'STIX': 'OFL-1.1-STIX.txt',
    'LatinModern': 'GUST-Font-License-LatinModern.txt',
    'DejaVu': 'DejaVu-License.txt',
}

STYLE_SUFFIX = {'regular': 'Regular', 'bold': 'Bold', 'italic': 'Italic', 'bold-italic': 'BoldItalic'}
STYLE_NAME = {'regular': 'Regular', 'bold': 'Bold', 'italic': 'Italic', 'bold-italic': 'Bold Italic'}
# Where a source lacks a style, the nearest one it has stands in: italic is then slanted from upright.
STYLE_FALLBACK = {'regular': [], 'bold': ['regular'], 'italic': ['regular'],
                  'bold-italic': ['bold', 'italic', 'regular']}
SLANT = 0.21


class MapError(Exception):
    pass


def read_table(path, columns):
    rows = []
    with open(path, encoding='utf-8') as handle:
        for number, line in enumerate(handle, 1):
            line = line.rstrip('\n')
            if not line or line.startswith('#'):
                continue
            cells = line.split('\t')
            if len(cells) != columns:
                raise MapError('%s:%d: expected %d columns, found %d' % (path, number, columns, len(cells)))
            rows.append((number, cells))
    return rows


def read_glyph_map(path):
    glyphs = {}
    for number, (face, code, names, source, font, treatment) in read_table(path, 6):
        value = int(code, 16)
        if not 0x20 <= value <= 0xFF:
            raise MapError('%s:%d: code %s outside 0x20-0xFF' % (path, number, code))
        if font not in SOURCES:
            raise MapError('%s:%d: unknown source font %s' % (path, number, font))
        slot = glyphs.setdefault(face, {})
        if value in slot:
            raise MapError('%s:%d: %s code %s listed twice' % (path, number, face, code))
        slot[value] = {'names': names, 'source': source.split(' '), 'font': font,
                       'steps': [] if treatment == '-' else treatment.split('+'), 'line': number}
    return glyphs


def read_families(path, glyphs):
    families = []
    for number, (family, glyph_set, styles) in read_table(path, 3):
        if glyph_set not in glyphs:
            raise MapError('%s:%d: no glyphs for %s' % (path, number, glyph_set))
        style_list = styles.split(',')
        for style in style_list:
            if style not in STYLE_SUFFIX:
                raise MapError('%s:%d: unknown style %s' % (path, number, style))
        families.append((family, glyph_set, style_list))
    return families


def quietly(action, *arguments):
    """Runs a FontForge call with its diagnostics about the source fonts' own tables silenced."""
    sys.stdout.flush()
    sys.stderr.flush()
    saved = os.dup(2)
    with open(os.devnull, 'w') as sink:
        os.dup2(sink.fileno(), 2)
        try:
            return action(*arguments)
        finally:
            os.dup2(saved, 2)
            os.close(saved)


class SourceFonts:
    """Opens each source file once; answers a glyph's outline layer and advance at EM units."""

    def __init__(self):
        self.open_fonts = {}

    def font(self, path):
        if path not in self.open_fonts:
            self.open_fonts[path] = quietly(fontforge.open, path)
        return self.open_fonts[path]

    def find(self, font, name):
        if name.startswith('U+'):
            code = int(name[2:], 16)
            if code not in font:
                return None
            return font[code]
        if name not in font:
            return None
        return font[name]

    def outline(self, key, style, name):
        """The glyph's contours scaled to EM, its advance, and whether italic must still be slanted."""
        wanted = [style] + STYLE_FALLBACK[style]
        files = SOURCES[key][0]
        for candidate in wanted:
            if candidate not in files:
                continue
            font = self.font(files[candidate])
            glyph = self.find(font, name)
            if glyph is None:
                continue
            if glyph.references:
                glyph.unlinkRef()
            layer = glyph.foreground.dup()
            scale = float(EM) / font.em
            if scale != 1.0:
                layer.transform(psMat.scale(scale))
            slant = 'italic' in style and 'italic' not in candidate
            return layer, glyph.width * scale, slant
        return None


def ink(layer):
    return layer.boundingBox()


def rectangle(x0, y0, x1, y1):
    contour = fontforge.contour()
    contour.moveTo(x0, y0)
    contour.lineTo(x0, y1)
    contour.lineTo(x1, y1)
    contour.lineTo(x1, y0)
    contour.closed = True
    return contour


def quad(points):
    contour = fontforge.contour()
    contour.moveTo(*points[0])
    for point in points[1:]:
        contour.lineTo(*point)
    contour.closed = True
    return contour


def about(layer, matrix, cx, cy):
    layer.transform(psMat.compose(psMat.compose(psMat.translate(-cx, -cy), matrix), psMat.translate(cx, cy)))


def centre(layer):
    x0, y0, x1, y1 = ink(layer)
    return (x0 + x1) / 2.0, (y0 + y1) / 2.0


class Builder:
    """Builds one glyph set in one style."""

    def __init__(self, sources, style):
        self.sources = sources
        self.style = style
        self.bold = 'bold' in style
        self.stroke = 80 if self.bold else 56
        minus = sources.outline('STIXGeneral', 'regular', 'U+2212')[0]
        self.axis = centre(minus)[1]

    def fetch(self, key, name, style=None):
        found = self.sources.outline(key, style or self.style, name)
        if found is None:
            raise MapError('%s has no glyph %s' % (key, name))
        return found

    def glyph(self, entry):
        """Returns (layer, advance, fixed) for one map entry; fixed advances are kept as the source gives them."""
        steps = list(entry['steps'])
        key = entry['font']
        style = self.style
        names = entry['source']
        for step in list(steps):
            if step.startswith('bold='):
                steps.remove(step)
                if self.bold:
                    names = ['U+' + step[5:]]
            elif step == 'bold':
                steps.remove(step)
                style = 'bold-italic' if 'italic' in style else 'bold'
            elif step == 'italic':
                steps.remove(step)
                style = 'bold-italic' if 'bold' in style else 'italic'
        parts = [self.fetch(key, name, style) for name in names]
        layer, advance, slant = parts[0]
        if 'blank' in steps:
            return fontforge.layer(), advance, True
        fixed = not steps and len(parts) == 1
        self.frame_advance = None
        for step in steps:
            layer = self.apply(step, layer, parts)
        if self.frame_advance is not None:
            advance, fixed = self.frame_advance, True
        if slant:
            layer.transform(psMat.skew(SLANT))
            fixed = False
        return layer, advance, fixed

    def apply(self, step, layer, parts):
        name, _, argument = step.partition('(')
        argument = argument.rstrip(')')
        cx, cy = centre(layer) if not layer.isEmpty() else (0, 0)
        x0, y0, x1, y1 = ink(layer)
        t = self.stroke
        if name == 'scale':
            about(layer, psMat.scale(float(argument)), cx, cy)
        elif name == 'tall':
            about(layer, psMat.scale(1.0, float(argument)), cx, cy)
        elif name == 'short':
            about(layer, psMat.scale(1.0, 0.7), cx, cy)
        elif name == 'wide':
            about(layer, psMat.scale(1.5, 1.0), cx, cy)
        elif name == 'rotcw':
            about(layer, psMat.rotate(-math.pi / 2), cx, cy)
        elif name == 'rotccw':
            about(layer, psMat.rotate(math.pi / 2), cx, cy)
        elif name == 'mirror':
            about(layer, psMat.scale(-1.0, 1.0), cx, cy)
            layer = reverse(layer)
        elif name == 'flip':
            about(layer, psMat.scale(1.0, -1.0), cx, cy)
            layer = reverse(layer)
        elif name in ('slash', 'bslash', 'vbar'):
            reach = (y1 - y0) * 0.12 + 40
            bottom, top = y0 - reach, y1 + reach
            lean = 0 if name == 'vbar' else (top - bottom) * 0.22
            if name == 'bslash':
                lean = -lean
            half = t / 2.0
            layer += along(layer, quad([(cx - lean - half, bottom), (cx - lean + half, bottom),
                           (cx + lean + half, top), (cx + lean - half, top)]))
        elif name in ('underbar', 'underbar2'):
            count = 2 if name == 'underbar2' else 1
            gap = t * 1.6
            for i in range(count):
                top = y0 - gap - i * gap * 1.4
                layer += along(layer, rectangle(x0, top - t, x1, top))
        elif name in ('stem_left', 'stem_right'):
            # A double bracket piece: a bracket piece and an inner stem, spaced and weighted as in the
            # largest whole double bracket, so that the pieces continue its sizes.
            stem = self.piece_stem()
            gap, inner = self.double_stem_ratios()
            if name == 'stem_right':
                left = x0 + stem * (1 + gap)
                layer += along(layer, rectangle(left, y0, left + stem * inner, y1))
                frame = 'U+23A1'
            else:
                right = x1 - stem * (1 + gap)
                layer += along(layer, rectangle(right - stem * inner, y0, right, y1))
                frame = 'U+23A4'
            # Every piece of a side keeps the place it has in the set, so that the stems meet.
            fx0, _, fx1, _ = ink(self.fetch('STIXSizeOneSym', frame)[0])
            layer.transform(psMat.translate(-fx0, 0))
            self.frame_advance = fx1 - fx0
        elif name in ('hpiece_over', 'hpiece_under'):
            frame = self.hpiece_frame(argument)
            # The bar on the line y = 0, then scaled and raised as the frame says.
            if name == 'hpiece_over':
                layer.transform(psMat.rotate(-math.pi / 2))
                layer.transform(psMat.translate(0, frame['stem_x']))
            else:
                layer.transform(psMat.rotate(math.pi / 2))
                layer.transform(psMat.translate(0, -frame['stem_x']))
            layer.transform(psMat.scale(1.0, frame['scale']))
            layer.transform(psMat.translate(0, frame['bar']))
        elif name == 'hwhole_under':
            layer.transform(psMat.translate(0, self.hpiece_frame(argument)['under_bottom'] - y0))
        elif name in ('stack', 'stack_short_long', 'stack_long_short'):
            upper, lower = parts[0][0], parts[1][0].dup()
            if name == 'stack_short_long':
                about(lower, psMat.scale(1.6, 1.0), *centre(lower))
            if name == 'stack_long_short':
                about(upper, psMat.scale(1.6, 1.0), *centre(upper))
            gap = t * 1.5
            ux, uy = centre(upper)
            lx, ly = centre(lower)
            upper.transform(psMat.translate(-ux, self.axis + gap / 2 - ink(upper)[1]))
            lower.transform(psMat.translate(-lx, self.axis - gap / 2 - ink(lower)[3]))
            layer = upper
            layer += lower
        elif name in ('spoon', 'hcat'):
            first, second = parts[0][0], parts[1][0].dup()
            if name == 'spoon':
                # A large disc from the geometric shapes shrinks to the stem's scale; both sit on the axis.
                for piece in (first, second):
                    if ink(piece)[3] - ink(piece)[1] > 3 * t:
                        about(piece, psMat.scale(0.5), *centre(piece))
                    piece.transform(psMat.translate(0, self.axis - centre(piece)[1]))
            shift = ink(first)[2] - ink(second)[0] - t
            second.transform(psMat.translate(shift, 0))
            layer = first
            layer += second
        elif name == 'inside':
            other = parts[1][0].dup()
            ox, oy = centre(other)
            size = max(ink(other)[2] - ink(other)[0], ink(other)[3] - ink(other)[1])
            factor = (x1 - x0) * 0.55 / size
            other.transform(psMat.compose(psMat.translate(-ox, -oy), psMat.scale(factor)))
            other.transform(psMat.translate(cx, cy))
            layer += other
        elif name == 'vstack':
            upper, lower = parts[0][0], parts[1][0].dup()
            height = y1 - y0
            about(upper, psMat.scale(1.0, 0.5), cx, y1)
            lx, ly = centre(lower)
            about(lower, psMat.scale(1.0, 0.5), lx, ink(lower)[1])
            lower.transform(psMat.translate(cx - lx, y0 - ink(lower)[1]))
            upper.transform(psMat.translate(0, y0 + height / 2 - ink(upper)[1] - t / 2))
            layer = upper
            layer += lower
        elif name == 'dots':
            layer = self.dots(layer, int(argument))
        else:
            raise MapError('unknown treatment %s' % step)
        return layer

    def piece_stem(self):
        ex = self.fetch('STIXSizeOneSym', 'U+23A2')[0]
        x0, _, x1, _ = ink(ex)
        return x1 - x0

    def hpiece_frame(self, argument):
        """Where the horizontal pieces of one kind lie: EXT,FONT:WHOLE,SIDES names the vertical extension
        piece that turns into the bar, the whole under-glyph (size 0) the pieces stand in for, and 2 for a
        brace, whose ends and middle reach out on both sides of the bar.

        The size fitting boxes pieced under-symbols like that whole glyph, and over-symbols like their left
        end standing on the baseline. The pieces are therefore scaled across the bar to span the whole
        glyph's height, over ends stand on the baseline, and the whole glyph is moved onto the under
        pieces' place (its place does not matter when it is drawn itself: it is stretched into its box).
        The over and under pieces share the extension, hence one bar for both."""
        ext_code, whole_name, sides = argument.split(',')
        whole_font, whole_code = whole_name.split(':')
        ex = self.fetch('STIXSizeOneSym', 'U+' + ext_code)[0]
        end = self.fetch('STIXSizeOneSym', 'U+%04X' % (int(ext_code, 16) - 1))[0]
        whole = self.fetch(whole_font, 'U+' + whole_code)[0]
        ex_x0, _, ex_x1, _ = ink(ex)
        end_x0, _, end_x1, _ = ink(end)
        bar = ex_x1 - ex_x0
        reach = end_x1 - end_x0
        span = int(sides) * reach - (int(sides) - 1) * bar
        _, w0, _, w1 = ink(whole)
        scale = (w1 - w0) / span
        centre_y = (reach - bar / 2.0) * scale
        return {'stem_x': (ex_x0 + ex_x1) / 2.0, 'scale': scale, 'bar': centre_y,
                'under_bottom': centre_y - bar * scale / 2.0 + reach * scale - (w1 - w0)}

    def double_stem_ratios(self):
        """The gap between the stems and the inner stem of the largest whole double bracket, in outer stems."""
        whole = self.fetch('STIXSizeFourSym', 'U+27E6')[0]
        _, y0, _, y1 = ink(whole)
        edges = crossings(whole, (y0 + y1) / 2.0)
        if len(edges) != 4:
            raise MapError('double bracket without two stems')
        outer = edges[1] - edges[0]
        return (edges[2] - edges[1]) / outer, (edges[3] - edges[2]) / outer

    def dots(self, dot, count):
        patterns = {
            4: [(0, 1), (-1, 0), (1, 0), (0, -1)],
            5: [(-1, 1), (1, 1), (0, 0), (-1, -1), (1, -1)],
            6: [(-0.5, 1), (0.5, 1), (-0.5, 0), (0.5, 0), (-0.5, -1), (0.5, -1)],
            7: [(-1, 1), (0, 1), (1, 1), (0, 0), (-1, -1), (0, -1), (1, -1)],
            8: [(-1, 1), (0, 1), (1, 1), (-1, 0), (1, 0), (-1, -1), (0, -1), (1, -1)],
            9: [(x, y) for y in (1, 0, -1) for x in (-1, 0, 1)],
        }
        dx, dy = centre(dot)
        pitch = 190
        layer = fontforge.layer()
        for px, py in patterns[count]:
            copy = dot.dup()
            copy.transform(psMat.translate(px * pitch - dx, self.axis + py * pitch - dy))
            layer += copy
        return layer


def crossings(layer, y):
    """The x positions where the outline crosses the line at height y, left to right (straight edges)."""
    found = []
    for contour in layer:
        points = [(p.x, p.y) for p in contour]
        for (ax, ay), (bx, by) in zip(points, points[1:] + points[:1]):
            if (ay <= y < by) or (by <= y < ay):
                found.append(ax + (y - ay) * (bx - ax) / (by - ay))
    return sorted(found)


def along(layer, contour):
    """Turns an added stroke the way the layer's outermost contour runs.

    Composed contours overlap; running the same way, nonzero filling unites them. Merging them instead
    (removeOverlap) leaves slivers on the source fonts' near-coincident edges, and correcting directions
    afterwards takes a stroke lying over the glyph for a hole.
    """
    def area(c):
        x0, y0, x1, y1 = c.boundingBox()
        return (x1 - x0) * (y1 - y0)

    outer = max(layer, key=area)
    if contour.isClockwise() != outer.isClockwise():
        contour.reverseDirection()
    return contour


def reverse(layer):
    """Mirroring turns contour direction; restore it so the fill stays the same."""
    result = fontforge.layer()
    for contour in layer:
        copy = contour.dup()
        copy.reverseDirection()
        result += copy
    return result


def place(glyph, layer, advance, fixed, tight):
    glyph.foreground = layer
    if layer.isEmpty():
        glyph.width = int(round(advance)) if advance > 0 else 250
        return
    x0, _, x1, _ = glyph.boundingBox()
    if tight:
        glyph.transform(psMat.translate(-x0, 0))
        glyph.width = int(round(x1 - x0))
        return
    if fixed and x0 >= 0 and x1 <= advance and advance > 0:
        glyph.width = int(round(advance))
        return
    glyph.transform(psMat.translate(SIDE_BEARING - x0, 0))
    glyph.width = int(round(x1 - x0 + 2 * SIDE_BEARING))


def name_font(font, family, style, licence_text, source_names):
    suffix = STYLE_SUFFIX[style]
    compact = family.replace(' ', '')
    font.fontname = '%s-%s' % (compact, suffix)
    font.familyname = family
    font.fullname = family if style == 'regular' else '%s %s' % (family, STYLE_NAME[style])
    font.weight = 'Bold' if 'bold' in style else 'Regular'
    font.os2_weight = 700 if 'bold' in style else 400
    font.italicangle = -12.0 if 'italic' in style else 0.0
    selection = 0
    if 'italic' in style:
        selection |= 0x01
    if 'bold' in style:
        selection |= 0x20
    font.os2_stylemap = selection or 0x40
    font.macstyle = (1 if 'bold' in style else 0) | (2 if 'italic' in style else 0)
    font.version = '1.0'
    font.copyright = 'Outlines derived from %s; see the licence file beside this font.' % ', '.join(source_names)
    font.sfnt_names = ()
    for key, value in (('Family', family), ('SubFamily', STYLE_NAME[style]), ('Fullname', font.fullname),
                       ('PostScriptName', font.fontname), ('UniqueID', font.fontname), ('Version', 'Version 1.0'),
                       ('Copyright', font.copyright), ('License', licence_text)):
        font.appendSFNTName('English (US)', key, value)


def new_font():
    font = fontforge.font()
    font.encoding = 'UnicodeBmp'
    font.em = EM
    font.ascent, font.descent = ASCENT, DESCENT
    font.os2_winascent_add = False
    font.os2_windescent_add = False
    font.hhea_ascent_add = False
    font.hhea_descent_add = False
    font.os2_typoascent_add = False
    font.os2_typodescent_add = False
    font.os2_winascent, font.os2_windescent = WIN_ASCENT, WIN_DESCENT
    font.hhea_ascent, font.hhea_descent, font.hhea_linegap = WIN_ASCENT, -WIN_DESCENT, 0
    font.os2_typoascent, font.os2_typodescent = ASCENT, -DESCENT
    font.os2_typolinegap = WIN_ASCENT + WIN_DESCENT - ASCENT - DESCENT
    font.os2_vendor = 'VELM'
    return font


def build_set(sources, glyph_set, style):
    builder = Builder(sources, style)
    font = new_font()
    licences = set()
    for code in sorted(glyph_set):
        entry = glyph_set[code]
        try:
            layer, advance, fixed = builder.glyph(entry)
        except MapError as error:
            raise MapError('glyph_map.tsv:%d: %s' % (entry['line'], error))
        glyph = font.createChar(code, 'g%02X' % code)
        tight = any(step.startswith('hpiece') for step in entry['steps'])
        place(glyph, layer, advance, fixed, tight)
        licences.add(SOURCES[entry['font']][1])
    return font, sorted(licences)


def licence_text(source_dir, licences):
    texts = []
    for key in licences:
        with open(os.path.join(source_dir, 'licenses', LICENCES[key]), encoding='utf-8') as handle:
            texts.append(handle.read())
    return '\n\n'.join(texts)


def build(source_dir, output_dir):
    glyphs = read_glyph_map(os.path.join(source_dir, 'glyph_map.tsv'))
    families = read_families(os.path.join(source_dir, 'families.tsv'), glyphs)
    os.makedirs(output_dir, exist_ok=True)
    sources = SourceFonts()
    built = {}
    for family, glyph_set, styles in families:
        for style in styles:
            key = (glyph_set, style)
            if key not in built:
                built[key] = build_set(sources, glyphs[glyph_set], style)
            font, licences = built[key]
            text = licence_text(source_dir, licences)
            name_font(font, family, style, text, licences)
            base = font.fontname
            font.generate(os.path.join(output_dir, base + '.ttf'), flags=('opentype', 'omit-instructions'))
            with open(os.path.join(output_dir, base + '.LICENSE.txt'), 'w', encoding='utf-8') as handle:
                handle.write(text)
    for data in ('glyph_map.tsv', 'families.tsv'):
        shutil.copyfile(os.path.join(source_dir, data), os.path.join(output_dir, data))


def main(argv):
    if len(argv) != 3:
        sys.stderr.write('usage: build_fonts.py SOURCE_DIR OUTPUT_DIR\n')
        return 2
    try:
        build(argv[1], argv[2])
    except (MapError, OSError) as error:
        sys.stderr.write('build_fonts.py: %s\n' % error)
        return 1
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
