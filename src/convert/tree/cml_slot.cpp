/*
 * Passes a slot's content to the MathML, LaTeX, AsciiMath and WolframAlpha writers by handing each
 * call to the one box the slot holds. Only MathML and LaTeX treat a symbol slot differently, by
 * enlarging what the box writes.
 */
#include "convert/tree/cml_slot.h"

#include <memory>

#include "convert/tree/cml_xml_document.h"
#include "model/tree/template_ids.h"

CMlSlot::CMlSlot(int kindOfSlot) : slotKind(kindOfSlot) { box = AppendChild(std::make_unique<CMlBox>()); }

// The slot's own style is not written.
bool CMlSlot::GenerateMathML(CMlXMLDocument& doc, const CMlXMLElement& parent, bool contentMarkup, bool,
                             const MathMLExportParams* params) {
  // The mstyle is made for either slot kind; a full slot's carries no attributes.
  const CMlXMLElement style = AppendElement(doc, OpenContentWrapper(contentMarkup, doc, parent), "mstyle");
  if (slotKind == template_slot_symbol) style.SetAttribute("mathsize", "145%");
  // The content wrapper is already open, so the box gets false for content markup.
  return box->GenerateMathML(doc, style, false, false, params);
}

// A symbol slot's content is enlarged for this text only.
std::string CMlSlot::GenerateLatex(const LatexExportParams* params) {
  if (slotKind == template_slot_symbol) return box->GenerateLatexWithStyle(CMlBox::EnlargedStyle(*this), params);
  return box->GenerateLatex(params);
}

std::string CMlSlot::GenerateAsciiMath(const AsciiMathExportParams* params) { return box->GenerateAsciiMath(params); }

std::string CMlSlot::GenerateWolframAlpha(const AsciiMathExportParams* params) {
  return box->GenerateWolframAlpha(params);
}
