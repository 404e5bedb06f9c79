/*
 * Turns every drawing call into one line of text and appends it to records_, so the records stand
 * in the order of the calls. Each method starts a record_line with its verb, chains the pieces on
 * and takes the finished text. The order of the chained calls is the order of the words in the
 * record, so reordering them changes the output.
 */
#include "platform/recording_canvas.h"

#include <charconv>

namespace platform {

namespace {

// Builds one record. The public adders put a blank before each piece and return the object for
// chaining; the private append functions add no blank, so they can also join parts within a piece.
class record_line {
 public:
  explicit record_line(const char* verb) : text_(verb) {}

  record_line& word(const std::string& w) {
    text_ += ' ';
    text_ += w;
    return *this;
  }
  // Characters are recorded as numbers too: the code of "A" comes out as "code=65".
  record_line& field(const char* key, long long n) {
    text_ += ' ';
    text_ += key;
    text_ += '=';
    append_number(n);
    return *this;
  }
  record_line& at(point p) {
    text_ += ' ';
    append_point(p);
    return *this;
  }
  // An empty span adds nothing, so the record then ends after the pen or brush.
  record_line& points(std::span<const point> ps) {
    for (const point p : ps) {
      at(p);
    }
    return *this;
  }
  record_line& box(const rect& r) {
    text_ += ' ';
    append_rect(r);
    return *this;
  }
  record_line& colour(color c) {
    text_ += ' ';
    append_colour(c);
    return *this;
  }
  // A solid pen of width 2 in pure red reads "solid/2/#ff0000". Any style other than solid is
  // recorded as dotted.
  record_line& with(const pen& p) {
    text_ += p.style == pen_style::solid ? " solid/" : " dotted/";
    append_number(p.width);
    text_ += '/';
    append_colour(p.colour);
    return *this;
  }
  // A hollow brush leaves its colour out, so two hollow brushes of different colours give the same
  // record.
  record_line& with(const brush& b) {
    if (b.hollow) {
      return word("hollow");
    }
    return colour(b.colour);
  }
  // Elements follow in path order: a move to 1,2, a line to 5,2 and a close read "M 1,2 L 5,2 Z".
  // An arc gives its bounds, then its start and end points.
  record_line& along(const canvas_path& path) {
    for (const canvas_path::element& e : path.elements()) {
      switch (e.kind) {
        case canvas_path::verb::move_to:
          word("M").at(e.to);
          break;
        case canvas_path::verb::line_to:
          word("L").at(e.to);
          break;
        case canvas_path::verb::arc_to:
          word("A").box(e.curve.bounds).at(e.curve.start).at(e.curve.end);
          break;
        case canvas_path::verb::close:
          word("Z");
          break;
      }
    }
    return *this;
  }
  // The rectangles are written in the order the region holds them, so the same area divided
  // differently gives a different record.
  record_line& parts(const canvas_region& region) {
    for (const rect& r : region.parts()) {
      box(r);
    }
    return *this;
  }

  // Moves the text out, so this must be the last call on a record.
  std::string take() { return std::move(text_); }

 private:
  void append_number(long long n) {
    // The longest long long takes 20 characters with its sign, so the conversion always fits.
    // to_chars writes no terminating null, hence the append up to its end pointer.
    char buffer[24];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, n).ptr;
    text_.append(buffer, end);
  }
  void append_point(point p) {
    append_number(p.x);
    text_ += ',';
    append_number(p.y);
  }
  // Writes edges, not a size: left 10, top 20, right 30, bottom 50 reads "10,20,30,50".
  void append_rect(const rect& r) {
    append_point({r.left, r.top});
    text_ += ',';
    append_point({r.right, r.bottom});
  }
  void append_colour(color c) {
    static constexpr char digits[] = "0123456789abcdef";
    text_ += '#';
    // Each channel gives two digits, high half first: 10 becomes "0a".
    for (const std::uint8_t v : {c.red, c.green, c.blue}) {
      text_ += digits[v >> 4];
      text_ += digits[v & 15];
    }
  }

  std::string text_;
};

}  // namespace

void recording_canvas::draw_line(const pen& p, point from, point to) {
  records_.push_back(record_line("line").with(p).at(from).at(to).take());
}

void recording_canvas::draw_polyline(const pen& p, std::span<const point> points) {
  records_.push_back(record_line("polyline").with(p).points(points).take());
}

void recording_canvas::draw_polygon(const pen& p, const brush& b, std::span<const point> points) {
  records_.push_back(record_line("polygon").with(p).with(b).points(points).take());
}

void recording_canvas::fill_path(const brush& b, const canvas_path& path) {
  records_.push_back(record_line("fill_path").with(b).along(path).take());
}

void recording_canvas::stroke_path(const pen& p, const canvas_path& path) {
  records_.push_back(record_line("stroke_path").with(p).along(path).take());
}

void recording_canvas::stroke_and_fill_path(const pen& p, const brush& b, const canvas_path& path) {
  records_.push_back(record_line("stroke_and_fill_path").with(p).with(b).along(path).take());
}

void recording_canvas::draw_ellipse(const pen& p, const brush& b, const rect& bounds) {
  records_.push_back(record_line("ellipse").with(p).with(b).box(bounds).take());
}

void recording_canvas::draw_round_rect(const pen& p, const brush& b, const rect& bounds, int corner_width,
                                       int corner_height) {
  // The corner size goes through at() as a pair, so it reads "width,height" after the bounds.
  records_.push_back(
      record_line("round_rect").with(p).with(b).box(bounds).at({corner_width, corner_height}).take());
}

void recording_canvas::draw_arc(const pen& p, const rect& bounds, point start, point end) {
  records_.push_back(record_line("arc").with(p).box(bounds).at(start).at(end).take());
}

void recording_canvas::fill_rect(const rect& area, color c) {
  records_.push_back(record_line("fill_rect").box(area).colour(c).take());
}

void recording_canvas::fill_region(const canvas_region& region, color c) {
  records_.push_back(record_line("fill_region").colour(c).parts(region).take());
}

void recording_canvas::invert_rect(const rect& area) { records_.push_back(record_line("invert_rect").box(area).take()); }

void recording_canvas::invert_region(const canvas_region& region) {
  records_.push_back(record_line("invert_region").parts(region).take());
}

void recording_canvas::draw_glyph(const font_description& font, char32_t code, point origin, color c) {
  // A named line is needed here because bold and italic are added only when set; a plain face has
  // neither word. A bold "A" might read: glyph "Some Face" em=16 width=0 bold quality=0 code=65 at
  // 10,20 #000000.
  record_line line("glyph");
  line.word('"' + font.face + '"');
  line.field("em", font.em_pixels).field("width", font.average_width);
  if (font.bold) {
    line.word("bold");
  }
  if (font.italic) {
    line.word("italic");
  }
  line.field("quality", font.quality).field("code", code).word("at").at(origin).colour(c);
  records_.push_back(line.take());
}

}  // namespace platform
