#include <vector>

#include "app/settings/application_settings.h"
#include "app/clipboard/clipboard_conversions.h"
#include "app/clipboard/export_texts.h"
#include "convert/tree/cml_params.h"
#include "platform/codepage.h"
#include "platform/message_box.h"
#include "platform/services.h"

namespace {

// A Google Docs TeX text from this length on may be too long for the online editor.
constexpr std::size_t google_docs_notice_length = 200;
constexpr const char* google_docs_notice =
    "The length of TeX expression in the Clipboard is longer than 200 bytes.\nGoogle Docs Equation Editor may not "
    "display a longer expression.\n\nThis message can be turned On or Off from Preferences-Misc dialog.";

// The LaTeX family of the mask (first match: LaTeX, AMS LaTeX, MediaWiki, body); the body and the
// Google Docs form go between "[math]" and "[/math]".
CMlConversionResult to_latex(const ImpExpOptionValues& values, const std::string& qjf, std::uint32_t mask,
                             std::string& out) {
  export_target target = export_target::latex_body;
  if ((mask & copy_latex) != 0) {
    target = export_target::latex;
  } else if ((mask & copy_ams_latex) != 0) {
    target = export_target::ams_latex;
  } else if ((mask & copy_mediawiki) != 0) {
    target = export_target::mediawiki;
  }
  std::string text;
  CMlConversionResult result = export_text(target, values, qjf, export_use::clipboard, text);
  if (!result) return result;
  if ((mask & (copy_latex_in_math_tags | copy_google_docs)) != 0) {
    // The line end is the same for every variant.
    const LatexExportParams params = MakeLatexExportParams(values, latex_variant_body);
    text = "[math]" + std::string(params.Newline()) + text + "[/math]";
  }
  out = std::move(text);
  return result;
}

// Plain TeX of the equation with its own settings, in UTF-8; the warnings of what TeX cannot hold in
// `warnings`.
bool to_plain_tex(const std::string& qjf, bool google_docs, std::string& out, std::string& warnings) {
  std::vector<std::string> lost;
  std::string tex;
  if (!equation_tex_text(qjf, google_docs, tex, &lost)) return false;
  for (const std::string& line : lost) warnings += line + "\n";
  if (google_docs && get_google_eq_too_long() != 0 && tex.size() >= google_docs_notice_length) {
    platform::show_message_box(google_docs_notice);
  }
  out = platform::to_utf8(tex);
  return true;
}

}  // namespace

bool clipboard_text(std::string_view own_text, std::uint32_t mask, std::string& out, std::string& error,
                    std::string& method) {
  const ImpExpOptionValues values = platform::current_services().state.import_export;
  const std::string qjf(own_text);
  std::string text;
  std::string warnings;
  CMlConversionResult converted;
  if ((mask & copy_mathml) != 0) {
    converted = export_text(export_target::mathml, values, qjf, export_use::clipboard, text);
  } else if ((mask & (copy_latex | copy_ams_latex | copy_mediawiki | copy_latex_in_math_tags)) != 0) {
    converted = to_latex(values, qjf, mask, text);
  } else if ((mask & copy_plain_tex) != 0) {
    converted.ok = to_plain_tex(qjf, (mask & copy_google_docs) != 0, text, warnings);
  } else if ((mask & copy_asciimath) != 0) {
    converted = export_text(export_target::asciimath, values, qjf, export_use::clipboard, text);
  } else if ((mask & copy_wolfram_alpha) != 0) {
    converted = export_text(export_target::wolfram_alpha, values, qjf, export_use::clipboard, text);
  } else if ((mask & copy_speech) != 0) {
    converted = export_text(export_target::speech, values, qjf, export_use::clipboard, text);
  }
  if (!converted) {
    const CMlError& failure = converted.error;
    error = failure.GetErrorText();
    method = "the copied equation";  // the message names what failed, not the converter's method
    return false;
  }
  warnings += converted.warnings.GetWarningText();
  if (!warnings.empty()) platform::show_message_box(warnings);
  out = std::move(text);
  return true;
}
