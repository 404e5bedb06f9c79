#pragma once

#include <string>

#include <xercesc/util/XMLEntityResolver.hpp>

// The system id the bundled MathML DTD is read under.
inline constexpr char16_t bundled_mathml_dtd_id[] = u"velmorant-mathml-dtd:/mathml2.dtd";

// Whether a document's own reference to an external entity with these ids means the bundled MathML DTD.
bool names_bundled_mathml_dtd(const std::string& systemId, const std::string& publicId);

// Resolves the bundled MathML DTD and the entity files it names, from the copy built into the
// program, and refuses every other external entity: a refused entity reads as empty and marks
// the parse as failed, so nothing is ever read from disk or the network.
class CMlXMLEntityResolver : public XERCES_CPP_NAMESPACE::XMLEntityResolver {
 public:
  XERCES_CPP_NAMESPACE::InputSource* resolveEntity(
      XERCES_CPP_NAMESPACE::XMLResourceIdentifier* resource) override;

  bool Refused() const { return refused; }
  // The system id of the first refused entity.
  const std::u16string& RefusedId() const { return refusedId; }

 private:
  bool refused = false;
  std::u16string refusedId;
};
