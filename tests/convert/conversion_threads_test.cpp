#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "convert/entry/cml_convert.h"
#include "convert/export/qjf_test_text.h"
#include "platform/platform_doubles.h"

namespace {

// What one conversion gives: its output and its whole report.
struct outcome {
  bool ok = false;
  std::string out;
  int code = 0;
  std::string method;
  std::string warnings;

  bool operator==(const outcome&) const = default;
};

outcome outcome_of(const CMlConversionResult& result, std::string out) {
  return {result.ok, std::move(out), result.error.GetCode(), result.error.GetMethodName(),
          result.warnings.GetWarningText()};
}

ImportParams import_for(short version) {
  ImportParams params;
  params.version = version;
  params.readerOption = 1;
  return params;
}

outcome latex_import(const std::string& latex, short version) {
  const ImportParams params = import_for(version);
  std::string out;
  bool handToTex = false;
  std::string tex;
  const CMlConversionResult result = ConvertLatexToQjf(latex, out, &params, handToTex, tex);
  return outcome_of(result, out);
}

outcome mathml_import(const std::string& mathml, short version) {
  const ImportParams params = import_for(version);
  std::string out;
  const CMlConversionResult result = ConvertMathMLToQjf(mathml, out, &params);
  return outcome_of(result, out);
}

outcome latex_export(const std::string& qjf, std::uint32_t packages) {
  LatexExportParams params;
  params.packages = packages;
  std::string out;
  const CMlConversionResult result = ConvertQjfToLatex(qjf, out, &params, "T", "", "");
  return outcome_of(result, out);
}

using job = std::function<outcome()>;

// One thread's conversions: a LaTeX import that warns into a current target, a MathML text whose
// names carry a prefix, a LaTeX export whose sizes come from its own preferences.
std::vector<job> first_jobs() {
  return {
      [] { return latex_import("$\\foo + \\smash{x} + \\rightarrowtail$", 842); },
      [] { return mathml_import("<mml:math xmlns:mml='u'><mml:mi>x</mml:mi><mml:mo>+</mml:mo></mml:math>", 842); },
      [] { return latex_export(qjf_row("\\C(x)\\S(700)"), latex_package_ams); },
  };
}

// The other thread's: the same symbol into an old target that marks it, a MathML text that fails
// to parse, an unprefixed MathML text, and an export refused for its version.
std::vector<job> second_jobs() {
  return {
      [] { return latex_import("$\\rightarrowtail$", 360); },
      [] { return mathml_import("<math><mi>x</mi>", 842); },
      [] { return mathml_import("<math><mi>y</mi></math>", 842); },
      [] { return latex_export(qjf_document("\\C(x)", {}, "Velmorant Solo Lin v8.42"), 0); },
  };
}

std::vector<outcome> run_alone(const std::vector<job>& jobs) {
  std::vector<outcome> outcomes;
  for (const job& j : jobs) outcomes.push_back(j());
  return outcomes;
}

TEST(ConversionThreads, TheFixturesCoverFailureWarningsAndTargets) {
  const installed_doubles doubles;
  const std::vector<outcome> first = run_alone(first_jobs());
  const std::vector<outcome> second = run_alone(second_jobs());
  EXPECT_TRUE(first[0].ok);
  EXPECT_NE(first[0].warnings.find("\\foo"), std::string::npos) << first[0].warnings;
  EXPECT_NE(first[1].out.find("\\B{\\C(x)\\S(378)}"), std::string::npos) << first[1].out;
  EXPECT_NE(first[2].out.find("\\documentclass"), std::string::npos) << first[2].out;
  // The old target marks the symbol the current one knows.
  EXPECT_EQ(first[0].out.find("(?)"), std::string::npos) << first[0].out;
  EXPECT_NE(second[0].out.find("(?)"), std::string::npos) << second[0].out;
  EXPECT_FALSE(second[1].ok);
  EXPECT_EQ(second[1].code, 2);
  EXPECT_TRUE(second[2].ok);
  EXPECT_FALSE(second[3].ok);
  EXPECT_EQ(second[3].code, 7);
  EXPECT_EQ(second[3].warnings, "");
}

// Conversions on two threads, interleaved, give what each gives alone: outputs, errors and
// warnings belong to the conversion that made them.
TEST(ConversionThreads, InterleavedConversionsGiveWhatTheyGiveAlone) {
  const installed_doubles doubles;
  const std::vector<job> jobs[2] = {first_jobs(), second_jobs()};
  const std::vector<outcome> alone[2] = {run_alone(jobs[0]), run_alone(jobs[1])};
  constexpr int rounds = 40;
  std::atomic<int> ready = 0;
  std::atomic<int> mismatches[2] = {0, 0};
  const auto work = [&](int side) {
    ++ready;
    while (ready.load() < 2) std::this_thread::yield();
    for (int round = 0; round < rounds; ++round) {
      for (std::size_t i = 0; i < jobs[side].size(); ++i) {
        if (!(jobs[side][i]() == alone[side][i])) ++mismatches[side];
      }
    }
  };
  std::thread other(work, 1);
  work(0);
  other.join();
  EXPECT_EQ(mismatches[0].load(), 0);
  EXPECT_EQ(mismatches[1].load(), 0);
}

}  // namespace
