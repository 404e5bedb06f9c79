#include "convert/tree/cml_import_reader.h"

#include <cstddef>

#include "convert/tree/cml_error_codes.h"
#include "convert/tree/cml_matrix.h"
#include "convert/tree/cml_report.h"
#include "model/settings/matrix_settings.h"

namespace {

// A matrix larger than the own text holds, anywhere in the tree.
bool holds_oversized_matrix(const CMlBase& node) {
  if (const auto* matrix = dynamic_cast<const CMlMatrix*>(&node)) {
    if (matrix->rowCount > matrix_settings::max_lines || matrix->columnCount > matrix_settings::max_lines) return true;
  }
  const auto* holder = dynamic_cast<const CMlTemplate*>(&node);
  if (holder == nullptr) return false;
  for (std::size_t i = 0; i < holder->GetChildCount(); ++i) {
    if (holds_oversized_matrix(*holder->GetChild(i))) return true;
  }
  return false;
}

// The settings a reading starts from. Every conversion needs them: those of the usual target are
// made once and shared.
CMlSharedPreference initial_settings(short platform, int version) {
  static const ImportParams usual;
  static const std::shared_ptr<const CMlPreference> usual_settings = [] {
    auto made = std::make_shared<CMlPreference>();
    made->InitSetting(usual.platform, usual.version);
    return made;
  }();
  if (platform == usual.platform && version == usual.version) return CMlSharedPreference(usual_settings);
  auto made = std::make_shared<CMlPreference>();
  made->InitSetting(platform, version);
  return CMlSharedPreference(std::move(made));
}

}  // namespace

CMlImportReader::CMlImportReader(const ImportParams* given)
    : params(*given),
      information(std::make_unique<CMlInformation>()),
      preference(initial_settings(params.platform, params.version)),
      root(std::make_unique<CMlTopEquation>()) {
  params.context = &context;
  information->SetVersionFromNumber(params.platform, params.version);
  root->attribute.explicitStyle = true;
  root->attribute.styleBits = style_plain;
}

bool CMlImportReader::OutputQjf(std::string& out) const {
  // Refused here, with its own message, rather than written as a text the own-text reader refuses.
  if (holds_oversized_matrix(*root)) {
    ReportConverterError(*params.context, cml_error_matrix_size, "CMlImportReader::OutputQjf");
    return false;
  }
  OutputQjfAround(root->GenerateQjf(&params), out);
  return true;
}

void CMlImportReader::OutputQjfAround(const std::string& content, std::string& out) const {
  // The header and the settings of a reading are a few hundred bytes: the text grows once.
  constexpr std::size_t head_room = 512;
  out.clear();
  out.reserve(head_room + content.size());
  information->AppendQjf(out, &params);
  preference->AppendQjf(out, &params);
  out += content;
}

void CMlImportReader::ShareSettings() const {
  params.context->preference = &preference;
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
    preference = known ? initial_settings(params.platform, params.version)
                       : CMlSharedPreference(std::make_shared<CMlPreference>());
  }
  settingsFresh = false;
  return known;
}
