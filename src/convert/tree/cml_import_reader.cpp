#include "convert/tree/cml_import_reader.h"

CMlImportReader::CMlImportReader(const ImportParams* given)
    : params(*given),
      information(std::make_unique<CMlInformation>()),
      preference(std::make_unique<CMlPreference>()),
      root(std::make_unique<CMlTopEquation>()) {
  information->SetVersionFromNumber(params.platform, params.version);
  preference->InitSetting(params.platform, params.version);
  root->attribute.explicitStyle = true;
  root->attribute.styleBits = style_plain;
}

bool CMlImportReader::OutputQjf(std::string& out) const {
  out = information->GenerateQjf(&params) + preference->GenerateQjf(&params) + root->GenerateQjf(&params);
  return true;
}
