#pragma once

#include <functional>
#include <string>
#include <vector>

#include "convert/tree/cml_box.h"
#include "model/tree/template_ids.h"

// A base with sub- and superscript pairs after it (post) and before it (pre). Every pair has both
// boxes; its kind, the id of the script template it stands for, says which are written, and a
// pair of no known kind is skipped.
class CMlMultiScript : public CMlTemplate {
 public:
  CMlMultiScript(int preCount, int postCount);

  void SetPreScriptKind(int index, int pairKind) { preKinds.at(static_cast<std::size_t>(index)) = pairKind; }
  void SetPostScriptKind(int index, int pairKind) { postKinds.at(static_cast<std::size_t>(index)) = pairKind; }
  CMlBox* GetBase() const { return baseBox; }
  CMlBox* GetPreSubscript(int index) const { return preSubscripts.at(static_cast<std::size_t>(index)); }
  CMlBox* GetPreSuperscript(int index) const { return preSuperscripts.at(static_cast<std::size_t>(index)); }
  CMlBox* GetPostSubscript(int index) const { return postSubscripts.at(static_cast<std::size_t>(index)); }
  CMlBox* GetPostSuperscript(int index) const { return postSuperscripts.at(static_cast<std::size_t>(index)); }

  // A logarithm with a base: one post subscript under a base that writes " log ".
  bool IsLogWithBase(const AsciiMathExportParams* params);

  bool GenerateMathML(CMlXMLDocument& doc, const CMlXMLElement& parent, bool contentMarkup, bool wrapInRow,
                      const MathMLExportParams* params) override;
  void AppendQjf(std::string& out, const ImportParams* params) override;
  void PropagateScriptLevel(int& level, const double& scriptSize, const std::string& scriptSizeUnit,
                            const double& scriptScriptSize, const std::string& scriptScriptSizeUnit) override;
  std::string GenerateLatex(const LatexExportParams* params) override;
  std::string GenerateAsciiMath(const AsciiMathExportParams* params) override;
  std::string GenerateWolframAlpha(const AsciiMathExportParams* params) override;
  std::string GenerateMathSpeech(const SpeechExportParams* params) override;

  int preCount;
  int postCount;

 private:
  // A script run in LaTeX or AsciiMath: the pre pairs, each after an empty base, then the base with its
  // first post pair and each later post pair after another empty base.
  std::string ScriptRun(const std::function<std::string(CMlBox*)>& script, const std::string& base,
                        const std::string& preBase, const std::string& laterBase) const;
  // No pre pairs and exactly one post pair: the shapes MathML, Wolfram Alpha and speech write plainly.
  bool HasOnePostPair() const { return preKinds.empty() && postKinds.size() == 1; }

  CMlBox* baseBox = nullptr;
  CMlNodeVector<int> preKinds;
  CMlNodeVector<int> postKinds;
  CMlNodeVector<CMlBox*> preSubscripts;
  CMlNodeVector<CMlBox*> preSuperscripts;
  CMlNodeVector<CMlBox*> postSubscripts;
  CMlNodeVector<CMlBox*> postSuperscripts;
};
