#include "convert/tree/cml_import_reader.h"

CMlImportReader::CMlImportReader(const ImportParams* given)
    : params(*given),
      information(std::make_unique<CMlInformation>()),
      preference(std::make_unique<CMlPreference>()),
      root(std::make_unique<CMlTopEquation>()) {
  params.context = &context;
  information->SetVersionFromNumber(params.platform, params.version);
  preference->InitSetting(params.platform, params.version);
  root->attribute.explicitStyle = true;
  root->attribute.styleBits = style_plain;
}

bool CMlImportReader::OutputQjf(std::string& out) const {
  out = information->GenerateQjf(&params) + preference->GenerateQjf(&params) + root->GenerateQjf(&params);
  return true;
}

void CMlImportReader::ShareSettings() const {
  params.context->preference = preference.get();
  params.context->targetMaxSymbolId = information->GetMaxSymbolId();
}

void CMlImportReader::ForgetSettings() const {
  params.context->preference = nullptr;
  params.context->targetMaxSymbolId = -1;
}

bool CMlImportReader::StartTree() {
  ForgetSettings();
  information = std::make_unique<CMlInformation>();
  root = std::make_unique<CMlTopEquation>();
  const bool known = information->SetVersionFromNumber(params.platform, params.version);
  // The first reading takes the settings the constructor made.
  if (!known || !settingsFresh) {
    preference = std::make_unique<CMlPreference>();
    if (known) preference->InitSetting(params.platform, params.version);
  }
  settingsFresh = false;
  return known;
}
