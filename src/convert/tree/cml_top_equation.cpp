/*
 * Writes the outermost frame of an equation: an mstyle element in MathML, a \CONTENT block in QJF,
 * and the finished sentence in speech. MathML then passes on to the general template writer, while
 * QJF and speech go through the children here. Speech finally trims the end of the text as the
 * options ask.
 */
#include "convert/tree/cml_top_equation.h"

#include "convert/tree/cml_xml_document.h"

bool CMlTopEquation::GenerateMathML(CMlXMLDocument& doc, const CMlXMLElement& parent, bool, bool,
                                    const MathMLExportParams* params) {
  const CMlXMLElement style(parent.AppendChild(doc.CreateElement("mstyle")));
  if (params->minimizeAttributes == 0) {
    const std::string variant = GetVariantText();
    if (attribute.styleBits != 0 && !variant.empty()) style.SetAttribute("mathvariant", variant);
    style.SetAttribute("mathsize", GetSizeText());
  }
  // The colour is written even when attributes are minimized; only the variant and the size are
  // left out then.
  if (attribute.color != 0) style.SetAttribute("mathcolor", GetColorText());
  return CMlTemplate::GenerateMathML(doc, style, false, false, params);
}

void CMlTopEquation::AppendQjf(std::string& out, const ImportParams* params) {
  const bool single_box = children.size() == 1 && children.front()->kind == cml_kind_box;
  // Multi-line content, a lone box and an empty equation go without the "\B{" group; all else is
  // put inside it.
  const bool braced = !children.empty() && children.front()->kind != cml_kind_multi_line && !single_box;
  out += braced ? "\\CONTENT\n{\n\\B{" : "\\CONTENT\n{\n";
  for (const auto& child : children) child->AppendQjf(out, params);
  out += braced ? "}\n}\n" : "\n}\n";
}

std::string CMlTopEquation::GenerateMathSpeech(const SpeechExportParams* params) {
  std::string spoken;
  for (const auto& child : children) {
    const std::string text = child->GenerateMathSpeech(params);
    if (text.empty()) continue;
    if (!spoken.empty()) spoken += ' ';
    spoken += text;
  }
  // Only commas at the very end are removed here, and the endClause option is not looked at.
  if (params->allEndClause == 0) {
    while (!spoken.empty() && spoken.back() == ',') spoken.pop_back();
    return spoken;
  }
  if (params->endClause != 0) return spoken;
  // Drop a closing " end <word>" pair: the last "end" after a blank, followed by the separator and
  // one final word.
  const std::size_t p = spoken.rfind("end");
  const std::string separator = GetSpeechSeparator(params);
  // With a blank as separator, "a over b end fraction" has its last "end" at 9 and no blank after
  // position 13, so the text is cut at 8 to "a over b". A second word after "end" would leave it
  // whole.
  if (p != std::string::npos && p >= 2 && spoken[p - 1] == ' ' && spoken.size() > p + 4 &&
      spoken[p + 3] == separator.front() && spoken.find(' ', p + 4) == std::string::npos) {
    spoken.erase(p - 1);
  }
  return spoken;
}
