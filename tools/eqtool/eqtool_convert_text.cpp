#include "eqtool_convert_text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <variant>

#include "app/cimport_export_options.h"
#include "convert/entry/cml_convert.h"
#include "convert/import/tex/tex_export.h"
#include "convert/tree/cml_error.h"
#include "convert/tree/cml_warning.h"
#include "core/blob.h"
#include "core/equation_data_codec.h"
#include "core/mybufferinputstream.h"
#include "model/ceqn.h"
#include "model/ceqn_import_mgr.h"
#include "platform/codepage.h"

namespace {

// The creator line the converters name themselves by.
constexpr std::string_view creator = "Velmorant Solo Win v8.42";

// The own text packed and made printable, as the export commands embed it.
std::string embedded_own_text(const std::string& qjf) {
  int packedSize = 0;
  const auto blob = blob_pack(qjf.data(), qjf.size(), &packedSize);
  if (blob == nullptr || packedSize <= 0) return {};
  return encode_equation_data(
      std::string_view(reinterpret_cast<const char*>(blob->buffer.data()), static_cast<std::size_t>(packedSize)));
}

// The equation's TeX text, made from the document's equation as the export command makes it;
// empty when the engine cannot read the text.
std::string tex_text(const std::string& qjf) {
  mybufferinputstream stream(qjf.data(), static_cast<std::uint32_t>(qjf.size()));
  ceqn_import_mgr reader;
  ceq_ptr root = reader.import_document(&stream, 0);
  if (root == nullptr) return {};
  ceqn equation;
  equation.apply_settings(reader.settings());
  equation.set_root(std::move(root));
  mystring tex;
  tex_export(tex, &equation);
  return std::string(tex.data(), tex.length());
}

bool to_mathml(const ImpExpOptionValues& values, const std::string& qjf, std::string& out) {
  const MathMLExportParams params = MakeMathMLExportParams(values);
  const bool forWord = values.mathml_imp_use_math_block_for_ms_word != 0;
  const std::string creatorLine = forWord ? std::string() : std::string(creator) + " MathML converter";
  const std::string annotation = values.mathml_exp_qjf_anno != 0 ? embedded_own_text(qjf) : std::string();
  const std::string tex = values.mathml_exp_tex_anno != 0 && !forWord ? tex_text(qjf) : std::string();
  return ConvertQjfToMathML(qjf, out, &params, creatorLine, annotation, tex);
}

bool to_latex_variant(const ImpExpOptionValues& values, const std::string& qjf, std::string& out, short variant,
                      std::string_view converter) {
  const LatexExportParams params = MakeLatexExportParams(values, variant);
  const bool body = variant == latex_variant_body;
  const std::string translator = body ? std::string() : std::string(creator) + " " + std::string(converter);
  const std::string annotation = !body && values.latex_exp_qjf_anno != 0 ? embedded_own_text(qjf) : std::string();
  return ConvertQjfToLatex(qjf, out, &params, translator, annotation, {});
}

bool to_latex(const ImpExpOptionValues& values, const std::string& qjf, std::string& out) {
  return to_latex_variant(values, qjf, out, latex_variant_latex, "LaTeX converter");
}

bool to_ams(const ImpExpOptionValues& values, const std::string& qjf, std::string& out) {
  return to_latex_variant(values, qjf, out, latex_variant_ams, "AMS LaTeX converter");
}

bool to_texvc(const ImpExpOptionValues& values, const std::string& qjf, std::string& out) {
  return to_latex_variant(values, qjf, out, latex_variant_wiki, "MediaWIKI(TeXvc) converter");
}

bool to_latex_body(const ImpExpOptionValues& values, const std::string& qjf, std::string& out) {
  return to_latex_variant(values, qjf, out, latex_variant_body, {});
}

bool to_ascii_math(const ImpExpOptionValues& values, const std::string& qjf, std::string& out) {
  const AsciiMathExportParams params = MakeAsciiMathExportParams(values);
  return ConvertQjfToAsciiMath(qjf, out, &params);
}

bool to_wolfram(const ImpExpOptionValues& values, const std::string& qjf, std::string& out) {
  const AsciiMathExportParams params = MakeAsciiMathExportParams(values);
  return ConvertQjfToWolframAlpha(qjf, out, &params);
}

bool to_speech(const ImpExpOptionValues& values, const std::string& qjf, std::string& out) {
  const SpeechExportParams params = MakeSpeechExportParams(values);
  return ConvertQjfToMathSpeech(qjf, out, &params);
}

using text_converter = bool (*)(const ImpExpOptionValues& values, const std::string& qjf, std::string& out);

struct text_target_row {
  std::string_view word;
  text_converter convert;
};

constexpr std::array<text_target_row, 8> text_targets = {{
    {"mathml", to_mathml},
    {"latex", to_latex},
    {"ams", to_ams},
    {"texvc", to_texvc},
    {"latex-body", to_latex_body},
    {"asciimath", to_ascii_math},
    {"wolfram", to_wolfram},
    {"speech", to_speech},
}};

text_converter converter_of(std::string_view target) {
  for (const text_target_row& row : text_targets) {
    if (row.word == target) return row.convert;
  }
  return nullptr;
}

template <typename Number>
bool parse_number(std::string_view text, Number& value) {
  const auto [end, code] = std::from_chars(text.data(), text.data() + text.size(), value);
  return code == std::errc() && end == text.data() + text.size();
}

bool read_file(const std::filesystem::path& path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return static_cast<bool>(in) || in.eof();
}

}  // namespace

bool eqtool_is_text_target(std::string_view target) { return converter_of(target) != nullptr; }

bool eqtool_option_values(const eqtool_text_job& job, ImpExpOptionValues& values, std::string& error) {
  values = ImpExpOptionValues();
  for (const std::string& option : job.options) {
    const std::size_t equals = option.find('=');
    const std::string_view name = std::string_view(option).substr(0, equals);
    const std::string_view value =
        equals == std::string::npos ? std::string_view() : std::string_view(option).substr(equals + 1);
    const auto keys = CImportExportOptions::keys();
    const auto key = std::find_if(keys.begin(), keys.end(), [&](const auto& row) { return row.key == name; });
    bool ok = equals != std::string::npos && key != keys.end();
    if (ok) {
      ok = std::visit(
          [&](auto member) {
            using member_type = decltype(member);
            if constexpr (std::is_same_v<member_type, int ImpExpOptionValues::*> ||
                          std::is_same_v<member_type, short ImpExpOptionValues::*>) {
              return parse_number(value, values.*member);
            } else if constexpr (std::is_same_v<member_type, std::string ImpExpOptionValues::*>) {
              values.*member = std::string(value);
              return true;
            } else {
              return false;
            }
          },
          key->member);
    }
    if (!ok) {
      error = "--option " + option + ": not an import/export option NAME=VALUE with a value it takes";
      return false;
    }
  }
  return true;
}

bool eqtool_convert_text(std::string_view target, const ImpExpOptionValues& values, const std::string& qjf,
                         std::string& out, std::string& error) {
  const text_converter convert = converter_of(target);
  if (convert == nullptr) {
    error = "unknown conversion target " + std::string(target);
    return false;
  }
  std::string text;
  if (convert(values, qjf, text)) {
    out = platform::to_utf8(text);
    return true;
  }
  const CMlError& failure = CMlError::GetInstance();
  error = "Error while Exporting!!\n" + failure.GetErrorText() + " from " + failure.GetMethodName() + ".";
  return false;
}

int eqtool_convert_batch(const eqtool_text_job& job, const std::string& folder, std::ostream& err) {
  ImpExpOptionValues values;
  std::string error;
  if (!eqtool_option_values(job, values, error)) {
    err << "eqtool: " << error << '\n';
    return 1;
  }
  std::error_code code;
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder, code)) {
    if (entry.is_regular_file()) files.push_back(entry.path());
  }
  if (code) {
    err << "eqtool: cannot read the folder " << folder << '\n';
    return 1;
  }
  std::sort(files.begin(), files.end());
  std::vector<std::string> texts(files.size());
  for (std::size_t i = 0; i < files.size(); ++i) {
    if (!read_file(files[i], texts[i])) {
      err << "eqtool: cannot read " << files[i].string() << '\n';
      return 1;
    }
  }
  int failures = 0;
  std::string out;
  const auto start = std::chrono::steady_clock::now();
  for (std::size_t i = 0; i < texts.size(); ++i) {
    if (!eqtool_convert_text(job.target, values, texts[i], out, error)) {
      err << "eqtool: " << files[i].string() << ": " << error << '\n';
      ++failures;
    }
  }
  const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
  const double seconds = std::max(elapsed.count(), 1e-9);
  err << texts.size() << " documents in " << seconds << " s: " << static_cast<long>(texts.size() / seconds)
      << " documents/s\n";
  return failures == 0 ? 0 : 1;
}
