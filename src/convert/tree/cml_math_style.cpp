/*
 * Chooses the element a leaf is written into, adding an mpadded whose width and left space depend
 * on the spacing state.
 */
#include "convert/tree/cml_math_style.h"

#include "convert/tree/cml_base.h"
#include "convert/tree/cml_xml_document.h"

CMlXMLElement open_math_style_target(int mathStyle, bool& contentMarkup, CMlXMLDocument& doc,
                                     const CMlXMLElement& parent) {
  if (mathStyle < 4 || mathStyle > 6) return parent;
  const CMlXMLElement wrapper = CMlBase::OpenContentWrapper(contentMarkup, doc, parent);
  const CMlXMLElement target(wrapper.AppendChild(doc.CreateElement("mpadded")));
  // In state 4 the box is twice as wide with half a width before the content, which centres it;
  // state 5 leaves all the extra room after it.
  if (mathStyle == 4) target.SetAttribute("lspace", ".5 width");
  if (mathStyle != 6) target.SetAttribute("width", "2 width");
  if (mathStyle == 6) target.SetAttribute("lspace", "1 width");
  // The content wrapper is already open, so the caller must not open another.
  contentMarkup = false;
  return target;
}
