#pragma once

#include <memory>
#include <string>

#include "convert/tree/cml_conversion_context.h"
#include "convert/tree/cml_information.h"
#include "convert/tree/cml_params.h"
#include "convert/tree/cml_preference.h"
#include "convert/tree/cml_top_equation.h"

// What every reader of a foreign format shares: its copy of the import record, linked to the
// reader's own conversion context, and the tree it builds (header record, settings, root), which
// it writes as own text.
class CMlImportReader {
 public:
  // The header and settings are those of the target platform and version of the record.
  explicit CMlImportReader(const ImportParams* params);
  virtual ~CMlImportReader() = default;
  CMlImportReader(const CMlImportReader&) = delete;
  CMlImportReader& operator=(const CMlImportReader&) = delete;

  // The header block, the settings block and the content block of the tree, in this order.
  bool OutputQjf(std::string& out) const;

  const CMlConversionContext& Context() const { return context; }

 protected:
  // The writers read the target's symbol range and the preferences while they write.
  void ShareSettings() const;
  // Sets out to the header block and the settings block, then the content written apart.
  void OutputQjfAround(const std::string& content, std::string& out) const;
  // Before the settings are made anew: no writer may see the ones going.
  void ForgetSettings() const;
  // A new header, settings block and empty root for the next reading; false for a target version
  // the header does not know, which leaves the settings block empty.
  bool StartTree();

  mutable CMlConversionContext context;  // reports come from const steps too
  ImportParams params;
  std::unique_ptr<CMlInformation> information;
  // The writers add the mark colour while a const step writes.
  mutable CMlSharedPreference preference;
  std::unique_ptr<CMlTopEquation> root;

 private:
  bool settingsFresh = true;  // the constructor's settings, not yet read into
};
