/*
 * Holds an ordered list of owned child nodes and gives the default form of every writer over it.
 * Each writer visits the children from first to last and joins what they produce; MathML, QJF and
 * speech add rules of their own for empty slots, grouping and blanks. A child's parent link is set
 * when it is appended and cleared when it is handed back, so the link and the ownership change
 * together.
 */
#include "convert/tree/cml_template.h"

#include <iterator>

#include "convert/tree/cml_xml_document.h"

CMlBase* CMlTemplate::AppendChild(std::unique_ptr<CMlBase> node) {
  node->parent = this;
  // Rows mostly hold a few nodes: one allocation instead of growing through one and two.
  if (children.empty()) children.reserve(4);
  children.push_back(std::move(node));
  // The returned link stays valid when the list grows, because only the owning pointers move and
  // the node itself stays where it is.
  return children.back().get();
}

CMlBase* CMlTemplate::GetChild(std::size_t index) const {
  return index < children.size() ? children[index].get() : nullptr;
}

std::unique_ptr<CMlBase> CMlTemplate::RemoveLastChild() {
  if (children.empty()) return nullptr;
  std::unique_ptr<CMlBase> last = std::move(children.back());
  children.pop_back();
  // The caller may keep the node longer than this template lives, so the link back must not
  // remain.
  last->parent = nullptr;
  return last;
}

std::vector<std::unique_ptr<CMlBase>> CMlTemplate::ClearChildren() {
  // The list uses the node block allocator and the result the standard one, so the pointers are
  // moved one by one into a new vector. What stays behind are null pointers, which clear() then
  // drops.
  std::vector<std::unique_ptr<CMlBase>> taken(std::make_move_iterator(children.begin()),
                                              std::make_move_iterator(children.end()));
  children.clear();
  for (const auto& child : taken) child->parent = nullptr;
  return taken;
}

bool CMlTemplate::HasChildOfKind(int childKind) const {
  for (const auto& child : children) {
    if (child->kind == childKind) return true;
  }
  return false;
}

bool CMlTemplate::GenerateMathML(CMlXMLDocument& doc, const CMlXMLElement& parent, bool contentMarkup,
                                 bool wrapInRow, const MathMLExportParams* params) {
  if (children.empty()) {
    // An empty slot keeps the room the screen gives it: half the font's ascent wide, ascent and descent high
    // (3/4 and 1/4 em in the default faces). No space kind has this width, so it reads back as an empty slot.
    const CMlXMLElement space = AppendElement(doc, OpenContentWrapper(contentMarkup, doc, parent), "mspace");
    space.SetAttribute("width", "0.375em");
    space.SetAttribute("height", "0.75em");
    space.SetAttribute("depth", "0.25em");
    return true;
  }
  CMlXMLElement target = parent;
  // A single child needs no wrapper and goes straight into the parent; two or more share one apply
  // or mrow.
  if (wrapInRow && children.size() > 1) {
    target = CMlXMLElement(parent.AppendChild(doc.CreateElement(contentMarkup ? "apply" : "mrow")));
  }
  for (const auto& child : children) {
    // The first failing child ends the writing; elements already added to the document stay there.
    if (!child->GenerateMathML(doc, target, contentMarkup, wrapInRow, params)) return false;
  }
  return true;
}

void CMlTemplate::AppendQjf(std::string& out, const ImportParams* params) {
  // A lone box is written without the extra group. Everything else gets one, so an empty template
  // gives "\B{}".
  const bool bare = children.size() == 1 && children.front()->kind == cml_kind_box;
  if (!bare) out += "\\B{";
  for (const auto& child : children) child->AppendQjf(out, params);
  if (!bare) out += '}';
}

void CMlTemplate::PropagateScriptLevel(int& level, const double& scriptSize, const std::string& scriptSizeUnit,
                                       const double& scriptScriptSize, const std::string& scriptScriptSizeUnit) {
  for (const auto& child : children) {
    // The level is passed by reference, so a change made by one child is seen by the siblings
    // after it.
    child->PropagateScriptLevel(level, scriptSize, scriptSizeUnit, scriptScriptSize, scriptScriptSizeUnit);
  }
}

std::string CMlTemplate::GenerateLatex(const LatexExportParams* params) {
  return ConcatenateChildren(&CMlBase::GenerateLatex, params);
}

std::string CMlTemplate::GenerateAsciiMath(const AsciiMathExportParams* params) {
  return ConcatenateChildren(&CMlBase::GenerateAsciiMath, params);
}

std::string CMlTemplate::GenerateWolframAlpha(const AsciiMathExportParams* params) {
  return ConcatenateChildren(&CMlBase::GenerateWolframAlpha, params);
}

std::string CMlTemplate::GenerateMathSpeech(const SpeechExportParams* params) {
  // Letters join into words and digits into numbers when the options ask for it.
  constexpr int digit_class = 1;
  constexpr int letter_class = 2;
  std::string spoken;
  int previous = 0;
  for (const auto& child : children) {
    if (child->kind != cml_kind_character) {
      // Anything that is not a character ends a run of letters or digits, even when it says
      // nothing itself.
      previous = 0;
      const std::string text = child->GenerateMathSpeech(params);
      if (text.empty()) continue;
      if (!spoken.empty()) spoken += ' ';
      spoken += text;
      continue;
    }
    int charClass = 0;
    const std::string text = child->GenerateMathSpeechChar(params, charClass);
    // A silent character leaves the previous class alone, so the characters on both sides of it
    // can still join.
    if (text.empty()) continue;
    // With readByWholeNumber 1 the digits "1" and "2" become "12"; a letter "x" after them has
    // another class and gives "12 x".
    const bool joins = (params->readByWord == 1 && previous == letter_class && charClass == letter_class) ||
                       (params->readByWholeNumber == 1 && previous == digit_class && charClass == digit_class);
    if (!spoken.empty() && !joins) spoken += ' ';
    spoken += text;
    previous = charClass;
  }
  return spoken;
}

void CMlTemplate::SetColor(int rgb, int colorId, bool apply) {
  for (const auto& child : children) child->SetColor(rgb, colorId, apply);
}

void CMlTemplate::NormalizeStyle() {
  for (const auto& child : children) child->NormalizeStyle();
}
