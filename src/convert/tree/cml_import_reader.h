#pragma once

#include <memory>
#include <string>

#include "convert/tree/cml_information.h"
#include "convert/tree/cml_params.h"
#include "convert/tree/cml_preference.h"
#include "convert/tree/cml_top_equation.h"

// What every reader of a foreign format shares: its copy of the import record and the tree it
// builds (header record, settings, root), which it writes as own text.
class CMlImportReader {
 public:
  // The header and settings are those of the target platform and version of the record.
  explicit CMlImportReader(const ImportParams* params);
  virtual ~CMlImportReader() = default;
  CMlImportReader(const CMlImportReader&) = delete;
  CMlImportReader& operator=(const CMlImportReader&) = delete;

  // The header block, the settings block and the content block of the tree, in this order.
  bool OutputQjf(std::string& out) const;

 protected:
  ImportParams params;
  std::unique_ptr<CMlInformation> information;
  std::unique_ptr<CMlPreference> preference;
  std::unique_ptr<CMlTopEquation> root;
};
