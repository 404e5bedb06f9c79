#include "convert/export/cml_qjf.h"

#include <string_view>
#include <utility>

#include "convert/tree/cml_numbers.h"
#include "convert/tree/cml_xml_document.h"
#include "convert/tree/cml_xml_string.h"
#include "convert/tree/cml_xml_tree.h"
#include "core/large_pages.h"

namespace {

constexpr CMlQjfReaderForm mathml_form{"CMlQjf", false, "ReadTemplate - Parameter size",
                                       "ReadTemplate - Matrix size"};

constexpr short format_prefixed = 1;
constexpr short format_default_namespace = 2;

// The host named in the page title.
constexpr const char* maker_host = "www.velmorant.example";

// MathML Core has no menclose, so browsers that draw only MathML Core lose its frames and strikes; the
// page draws them as borders and gradients. A browser that also draws menclose natively shows both.
// Nor does it have a cell's columnalign or a table's columnspacing, which line up the lines of a
// multi-line equation: the page gives them as text alignment and cell padding.
constexpr std::string_view page_style =
    "<style type=\"text/css\">\n"
    "mtd[columnalign=\"left\"] { text-align: left; }\n"
    "mtd[columnalign=\"right\"] { text-align: right; }\n"
    "mtable[columnspacing=\"0em\"] > mtr > mtd { padding-left: 0; padding-right: 0; }\n"
    "menclose { padding: 0.1em 0.15em; }\n"
    "menclose[notation~=\"box\"], menclose[notation~=\"roundedbox\"], menclose[notation~=\"circle\"] "
    "{ border: 0.06em solid; }\n"
    "menclose[notation~=\"roundedbox\"] { border-radius: 0.3em; }\n"
    "menclose[notation~=\"circle\"] { border-radius: 50%; }\n"
    "menclose[notation~=\"left\"] { border-left: 0.06em solid; }\n"
    "menclose[notation~=\"right\"], menclose[notation~=\"actuarial\"] { border-right: 0.06em solid; }\n"
    "menclose[notation~=\"top\"], menclose[notation~=\"actuarial\"] { border-top: 0.06em solid; }\n"
    "menclose[notation~=\"bottom\"] { border-bottom: 0.06em solid; }\n"
    "menclose[notation~=\"longdiv\"] { border-top: 0.06em solid; border-left: 0.06em solid; "
    "border-top-left-radius: 0 0; padding-left: 0.3em; }\n"
    "menclose[notation~=\"horizontalstrike\"] { background: linear-gradient(transparent calc(50% - 0.03em), "
    "currentColor calc(50% - 0.03em), currentColor calc(50% + 0.03em), transparent calc(50% + 0.03em)); }\n"
    "menclose[notation~=\"verticalstrike\"] { background: linear-gradient(to right, transparent calc(50% - "
    "0.03em), currentColor calc(50% - 0.03em), currentColor calc(50% + 0.03em), transparent calc(50% + 0.03em)); "
    "}\n"
    "menclose[notation~=\"updiagonalstrike\"] { background: linear-gradient(to top left, transparent calc(50% - "
    "0.03em), currentColor calc(50% - 0.03em), currentColor calc(50% + 0.03em), transparent calc(50% + 0.03em)); "
    "}\n"
    "menclose[notation~=\"downdiagonalstrike\"] { background: linear-gradient(to top right, transparent calc(50% "
    "- 0.03em), currentColor calc(50% - 0.03em), currentColor calc(50% + 0.03em), transparent calc(50% + 0.03em)); "
    "}\n"
    "menclose[notation~=\"updiagonalstrike\"][notation~=\"downdiagonalstrike\"] { background: "
    "linear-gradient(to top left, transparent calc(50% - 0.03em), currentColor calc(50% - 0.03em), currentColor "
    "calc(50% + 0.03em), transparent calc(50% + 0.03em)), linear-gradient(to top right, transparent calc(50% - "
    "0.03em), currentColor calc(50% - 0.03em), currentColor calc(50% + 0.03em), transparent calc(50% + 0.03em)); "
    "}\n";

// Room for the rest of the head (above its style sheet and the page script's name) and for the
// comment's delimiters.
constexpr std::size_t page_head_room = 1024;
constexpr std::size_t comment_room = 16;

// The page's end after the math element.
constexpr std::string_view page_end = "\n\n</body>\n</html>\n";

// Escapes text for an attribute value between quotation marks.
std::string attribute_text(const std::string& text) {
  std::string out;
  for (const char c : text) {
    if (c == '&') {
      out += "&amp;";
    } else if (c == '"') {
      out += "&quot;";
    } else if (c == '<') {
      out += "&lt;";
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace

CMlQjf::CMlQjf(const MathMLExportParams* params, std::string commentText, std::string qjfAnnotation,
               std::string texAnnotation)
    : CMlQjfReader(mathml_form, params->warningComment),
      params(*params),
      commentText(std::move(commentText)),
      qjfAnnotation(std::move(qjfAnnotation)),
      texAnnotation(std::move(texAnnotation)) {
  this->params.context = &context;
}

// The page is written once, straight into a text made large enough at the start: the head, the
// math element, the end.
bool CMlQjf::OutputMathML(std::string& out) {
  CMlXMLDocument doc;
  const CMlXMLElement math = MakeMath(doc);
  if (math.IsEmpty()) return false;
  const bool page = params.htmlHeader != 0;
  const std::string_view end = page ? page_end : std::string_view();
  // The node writers put character references into texts and attribute values. The math element
  // is indented as the root's child.
  const xml_write_options options{.prettyPrint = params.indentOutput != 0, .level = 1, .textsHoldReferences = true};
  const std::size_t headRoom = page ? page_style.size() + pageScript.size() + page_head_room : 0;
  std::string text;
  text.reserve(headRoom + commentText.size() + comment_room +
               xml_length_estimate(*math.GetTree(), math.GetId(), options) + end.size());
  advise_large_pages(text.data(), text.capacity());
  if (page) AppendPageHead(text);
  if (!commentText.empty()) {
    text += "<!-- ";
    text += commentText;
    text += " -->\n";
  }
  if (!append_xml(*math.GetTree(), math.GetId(), options, text)) {
    // A text that XML forbids fails the export; the document keeps its own failures.
    if (doc.GetError().GetCode() != 0) context.error = doc.GetError();
    return false;
  }
  text += end;
  out = std::move(text);
  return true;
}

CMlXMLElement CMlQjf::MakeMath(CMlXMLDocument& doc) {
  if (params.format == format_prefixed) doc.SetPrefix("m");
  if (!doc.CreateByRoot("root", "")) {
    context.error = doc.GetError();
    return {};
  }
  const CMlXMLElement root = doc.GetRootElement();
  const CMlXMLElement math = doc.CreateElement("math");
  root.AppendChild(math);
  // A page needs the namespace on the math element to render MathML whatever the format.
  if (params.format == format_default_namespace || (params.format != format_prefixed && params.htmlHeader != 0)) {
    math.SetAttribute("xmlns", mathml_namespace);
  } else if (params.format == format_prefixed) {
    math.SetAttribute("xmlns:m", mathml_namespace);
  }
  const CMlXMLElement semantics = doc.CreateElement("semantics");
  math.AppendChild(semantics);
  if (!equation->GenerateMathML(doc, semantics, false, false, &params)) return {};
  for (const auto& [annotation, encoding] :
       {std::pair{&qjfAnnotation, "Velmorant"}, std::pair{&texAnnotation, "TeX"}}) {
    if (annotation->empty()) continue;
    const CMlXMLElement element = doc.CreateElement("annotation");
    semantics.AppendChild(element);
    element.SetAttribute("encoding", encoding);
    element.AppendChild(doc.CreateTextNode(escape_ampersands(*annotation)));
  }
  return math;
}

namespace {

// A size of the settings as CSS writes it.
std::string css_size(double value, const std::string& unit) {
  if (unit == "q") return FormatFixed(value, 2) + "Q";
  if (unit == "inch") return FormatFixed(value, 2) + "in";
  return FormatFixed(value, 2) + unit;
}

// A script, and a script's script: the children after the base of a script element.
constexpr std::string_view script_selector = ":is(msub, msup, msubsup, mmultiscripts) > :not(:first-child)";

// The size of the scripts `depth` script levels down that have no size of their own.
void append_script_size_rule(std::string& page, int depth, const std::string& size) {
  for (int level = 1; level < depth; ++level) {
    page += script_selector;
    page += ' ';
  }
  page += script_selector;
  page += ":not([mathsize]) { font-size: ";
  page += size;
  page += "; }\n";
}

}  // namespace

// A browser sets a script at its font's step down from the base (about 71 percent), the screen at
// the settings' script sizes, a percentage of full size or an absolute size. The page sets the
// scripts at the screen's sizes; a script with a size of its own keeps it. A style sheet, not the
// MathML, since a size written in the MathML would read back as the script's own.
void CMlQjf::AppendScriptSizeStyle(std::string& page) const {
  double script = 0;
  double scriptScript = 0;
  std::string scriptUnit;
  std::string scriptScriptUnit;
  if (preference.get() == nullptr || !preference->GetFontSize(context, 1, script, scriptUnit) ||
      !preference->GetFontSize(context, 2, scriptScript, scriptScriptUnit) || script <= 0 || scriptScript <= 0) {
    return;
  }
  append_script_size_rule(page, 1, css_size(script, scriptUnit));
  if (scriptScriptUnit != "%") {
    append_script_size_rule(page, 2, css_size(scriptScript, scriptScriptUnit));
    return;
  }
  // Percentages of full size, written relative to the script that holds them.
  if (scriptUnit != "%") return;
  append_script_size_rule(page, 2, css_size(scriptScript / script * 100, "%"));
  append_script_size_rule(page, 3, css_size(100, "%"));
}

// The head of a page that the browser renders with its own MathML; it loads no remote script.
void CMlQjf::AppendPageHead(std::string& page) const {
  page +=
      "<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.1 plus MathML 2.0//EN\"  "
      "\"http://www.w3.org/Math/DTD/mathml2/xhtml-math11-f.dtd\">\n";
  page += "<html xmlns=\"";
  page += xhtml_namespace;
  page += "\"";
  if (params.format == format_prefixed) {
    page += " xmlns:m=\"";
    page += mathml_namespace;
    page += "\"";
  }
  page += " xml:lang=\"en\">\n";
  page += "<head>\n<title>Velmorant Equation - ";
  page += maker_host;
  page += " </title>\n";
  page += page_style;
  AppendScriptSizeStyle(page);
  page += "</style>\n";
  if (!pageScript.empty()) {
    page += "<script type=\"text/javascript\" src=\"";
    page += attribute_text(pageScript);
    page += "\"></script>\n";
  }
  page += "</head>\n\n<body>\n\n";
}
