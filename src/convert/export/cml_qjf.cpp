#include "convert/export/cml_qjf.h"

#include "convert/tree/cml_numbers.h"
#include "convert/tree/cml_xml_document.h"

namespace {

constexpr CMlQjfReaderForm mathml_form{"CMlQjf", false, "ReadTemplate - Parameter size",
                                       "ReadTemplate - Matrix size"};

constexpr short format_prefixed = 1;
constexpr short format_default_namespace = 2;

// The host named in the page title.
constexpr const char* maker_host = "www.velmorant.example";

// The text with every `from` that starts before `limit` replaced, built in one pass.
std::string replace_all_before(std::string_view text, std::string_view from, std::string_view to, std::size_t limit) {
  std::string out;
  out.reserve(text.size());
  std::size_t copied = 0;
  for (std::size_t position = text.find(from); position != std::string_view::npos && position < limit;
       position = text.find(from, position + from.size())) {
    out.append(text.substr(copied, position - copied));
    out.append(to);
    copied = position + from.size();
  }
  out.append(text.substr(copied));
  return out;
}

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

bool CMlQjf::OutputMathML(std::string& out) {
  std::string xml;
  if (!WriteDocument(xml)) return false;
  const std::string text = CutToMathElement(CleanEntityText(xml));
  if (params.htmlHeader != 0) {
    out = MakePage(text);
  } else {
    out = commentText.empty() ? text : "<!-- " + commentText + " -->\n" + text;
  }
  return true;
}

// The node tree takes several times the serialised text: it goes before the page is made.
bool CMlQjf::WriteDocument(std::string& xml) {
  CMlXMLDocument doc;
  if (params.format == format_prefixed) doc.SetPrefix("m");
  if (!doc.CreateByRoot("root", "")) {
    context.error = doc.GetError();
    return false;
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
  if (!equation->GenerateMathML(doc, semantics, false, false, &params)) return false;
  for (const auto& [annotation, encoding] : {std::pair{&qjfAnnotation, "Velmorant"}, std::pair{&texAnnotation, "TeX"}}) {
    if (annotation->empty()) continue;
    const CMlXMLElement element = doc.CreateElement("annotation");
    semantics.AppendChild(element);
    element.SetAttribute("encoding", encoding);
    element.AppendChild(doc.CreateTextNode(*annotation));
  }
  xml = doc.GetXML(params.indentOutput != 0);
  // The serialiser reports its own failure; an empty document is never a MathML export.
  if (xml.empty()) {
    if (doc.GetError().GetCode() != 0) context.error = doc.GetError();
    return false;
  }
  return true;
}

// Character references the node writers put into text nodes come out with their ampersand
// escaped; this undoes that up to the first annotation, whose text stays exactly as written.
std::string CMlQjf::CleanEntityText(const std::string& xml) const {
  const std::size_t annotation = xml.find("annotation encoding=");
  const std::size_t limit = annotation == std::string::npos ? xml.size() : annotation;
  return replace_all_before(xml, "&amp;", "&", limit);
}

std::string CMlQjf::CutToMathElement(const std::string& xml) const {
  const std::string name = params.format == format_prefixed ? "m:math" : "math";
  std::string_view text = xml;
  const std::size_t start = text.find("<" + name);
  if (start != std::string_view::npos) text.remove_prefix(start);
  const std::string endTag = "</" + name + ">";
  const std::size_t end = text.find(endTag);
  if (end != std::string_view::npos) text = text.substr(0, end + endTag.size());
  return std::string(text);
}

// MathML Core has no menclose, so browsers that draw only MathML Core lose its frames and strikes; the
// page draws them as borders and gradients. A browser that also draws menclose natively shows both.
// Nor does it have a cell's columnalign or a table's columnspacing, which line up the lines of a
// multi-line equation: the page gives them as text alignment and cell padding.
constexpr const char* page_style =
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

// A size of the settings as CSS writes it.
std::string css_size(double value, const std::string& unit) {
  if (unit == "q") return FormatFixed(value, 2) + "Q";
  if (unit == "inch") return FormatFixed(value, 2) + "in";
  return FormatFixed(value, 2) + unit;
}

// A script, and a script's script: the children after the base of a script element.
constexpr const char* script_selector = ":is(msub, msup, msubsup, mmultiscripts) > :not(:first-child)";

// A browser sets a script at its font's step down from the base (about 71 percent), the screen at
// the settings' script sizes, a percentage of full size or an absolute size. The page sets the
// scripts at the screen's sizes; a script with a size of its own keeps it. A style sheet, not the
// MathML, since a size written in the MathML would read back as the script's own.
std::string CMlQjf::ScriptSizeStyle() const {
  double script = 0;
  double scriptScript = 0;
  std::string scriptUnit;
  std::string scriptScriptUnit;
  if (preference == nullptr || !preference->GetFontSize(context, 1, script, scriptUnit) ||
      !preference->GetFontSize(context, 2, scriptScript, scriptScriptUnit) || script <= 0 || scriptScript <= 0) {
    return {};
  }
  const std::string first = std::string(script_selector) + " ";
  const std::string own = ":not([mathsize])";
  std::string style = script_selector + own + " { font-size: " + css_size(script, scriptUnit) + "; }\n";
  if (scriptScriptUnit != "%") {
    return style + first + script_selector + own + " { font-size: " + css_size(scriptScript, scriptScriptUnit) +
           "; }\n";
  }
  // Percentages of full size, written relative to the script that holds them.
  if (scriptUnit != "%") return style;
  style += first + script_selector + own + " { font-size: " + css_size(scriptScript / script * 100, "%") + "; }\n";
  return style + first + first + script_selector + own + " { font-size: " + css_size(100, "%") + "; }\n";
}

// A page that the browser renders with its own MathML; it loads no remote script.
std::string CMlQjf::MakePage(const std::string& math) const {
  std::string page =
      "<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.1 plus MathML 2.0//EN\"  "
      "\"http://www.w3.org/Math/DTD/mathml2/xhtml-math11-f.dtd\">\n";
  page += std::string("<html xmlns=\"") + xhtml_namespace + "\"";
  if (params.format == format_prefixed) page += std::string(" xmlns:m=\"") + mathml_namespace + "\"";
  page += " xml:lang=\"en\">\n";
  page += std::string("<head>\n<title>Velmorant Equation - ") + maker_host + " </title>\n";
  page += page_style + ScriptSizeStyle() + "</style>\n";
  if (!pageScript.empty()) {
    page += "<script type=\"text/javascript\" src=\"" + attribute_text(pageScript) + "\"></script>\n";
  }
  page += "</head>\n\n<body>\n\n";
  if (!commentText.empty()) page += "<!-- " + commentText + " -->\n";
  page += math;
  page += "\n\n</body>\n</html>\n";
  return page;
}
