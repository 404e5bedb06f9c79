#pragma once

#include <string>

#include <xercesc/util/XMLEntityResolver.hpp>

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
