#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/mybufferinputstream.h"
#include "model/tree/ceq_free.h"
#include "model/tree/ceqn.h"
#include "model/owntext/ceqn_import_mgr.h"
#include "pictures/eps/cepsf_fontname.h"
#include "pictures/eps/eps_document.h"

// An equation read from the content of a document (the text inside "\CONTENT{...}"), laid out
// with the fixed-metrics fonts of the default services.
inline std::unique_ptr<ceqn> equation_of(const std::string& content, const std::string& settings = "\\BKCLR(0)") {
  const std::string text = "\\INFORMATION{\\CREATOR(Test)\\VERSION(5, 7, 0)}\\SETTING{" + settings + "}\\CONTENT{" +
                           content + "}";
  mybufferinputstream stream(text.data(), static_cast<std::uint32_t>(text.size()));
  ceqn_import_mgr reader;
  auto eqn = std::make_unique<ceqn>(nullptr);
  eqn->set_root(reader.import_document(&stream, 0));
  if (eqn->root() != nullptr) eqn->relayout(eqn->root());
  return eqn;
}

// The EPS body of an equation, with a catalogue that knows no face.
inline std::string eps_body_of(ceqn& eqn, const eps_options& options = {}) {
  cepsf_fontname catalogue({});
  std::string document;
  std::string body;
  eps_export(eqn, options, catalogue, document, body);
  return body;
}
