#include <memory>
#include <optional>
#include <string>
#include <vector>
#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/framework/XMLGrammarPoolImpl.hpp>
#include <xercesc/internal/XMLScanner.hpp>
#include <xercesc/parsers/SAXParser.hpp>
#include <xercesc/sax/HandlerBase.hpp>
#include <xercesc/sax/SAXParseException.hpp>
#include <xercesc/util/PlatformUtils.hpp>
#include <xercesc/util/OutOfMemoryException.hpp>
#include <xercesc/util/SecurityManager.hpp>
#include <xercesc/validators/common/Grammar.hpp>
#include <xercesc/validators/DTD/DTDEntityDecl.hpp>

#include "convert/tree/xml_module/cml_xml_entity_resolver.h"
#include "convert/tree/xml_module/cml_xml_module_parts.h"
#include "convert/tree/xml_module/cml_xml_parse_errors.h"
#include "core/leak_checked.h"

#if defined(VELMORANT_LEAK_CHECKED)
#include <sanitizer/lsan_interface.h>
#endif

using namespace XERCES_CPP_NAMESPACE;

namespace {

// Caps against hostile input: entity expansions in one parse (the MathML DTD needs a few thousand).
constexpr XMLSize_t entity_expansion_limit = 20000;

// The replacement text of a general entity is capped too, and so is the text all expansions
// together make, counted as they happen.
constexpr XMLSize_t max_entity_length = 4096;
constexpr XMLSize_t max_expanded_length = 1 << 20;

struct entity_too_long {};
struct elements_too_deep {};

// A reference to a general entity in an entity's text: "&" and a name, not a character reference.
bool refers_to_general_entity(const XMLCh* text) {
  for (const XMLCh* c = text; c != nullptr && *c != 0; ++c) {
    if (c[0] == u'&' && c[1] != 0 && c[1] != u'#') return true;
  }
  return false;
}

// Hands what the scanner reads to the program's events, element names with their prefix. It also
// refuses what makes a small document large while the parse runs: an entity built of other entities
// (the expansion bomb, refused at its declaration), and expansions past a total text.
class event_parser : public SAXParser {
 public:
  // The scanner reports the document and its DTD to the parser only while handlers are set; the
  // parser's own callbacks below take every report, so the handlers themselves hear nothing.
  explicit event_parser(XMLGrammarPool* pool) : SAXParser(nullptr, XMLPlatformUtils::fgMemoryManager, pool) {
    setDocumentHandler(&unheard_);
    setDTDHandler(&unheard_);
  }

  // Before each parse: the events and the counts belong to one document.
  void Begin(CMlXMLParseEvents& events) {
    events_ = &events;
    expanded_ = 0;
  }

  void entityDecl(const DTDEntityDecl& declaration, const bool isPEDecl, const bool isIgnored) override {
    if (!isPEDecl &&
        (declaration.getValueLen() > max_entity_length || refers_to_general_entity(declaration.getValue()))) {
      throw entity_too_long{};
    }
    SAXParser::entityDecl(declaration, isPEDecl, isIgnored);
  }

  void startEntityReference(const XMLEntityDecl& entity) override {
    expanded_ += entity.getValueLen();
    if (expanded_ > max_expanded_length) throw entity_too_long{};
  }

  void startElement(const XMLElementDecl& element, const unsigned int urlId, const XMLCh* const prefix,
                    const RefVectorOf<XMLAttr>& attributes, const XMLSize_t attributeCount, const bool isEmpty,
                    const bool) override {
    const bool prefixed = urlId != getScanner().getEmptyNamespaceId() && prefix != nullptr && *prefix != 0;
    const std::u16string name =
        prefixed ? std::u16string(prefix) + u':' + element.getBaseName() : element.getBaseName();
    attributes_.clear();
    for (XMLSize_t i = 0; i < attributeCount; ++i) {
      const XMLAttr& attribute = *attributes.elementAt(i);
      attributes_.push_back({attribute.getQName(), attribute.getValue(), attribute.getSpecified()});
    }
    if (!events_->StartElement(name, attributes_.data(), attributes_.size(), isEmpty)) throw elements_too_deep{};
  }

  void endElement(const XMLElementDecl&, const unsigned int, const bool, const XMLCh* const) override {
    events_->EndElement();
  }

  void docCharacters(const XMLCh* const text, const XMLSize_t length, const bool cdataSection) override {
    events_->Characters(std::u16string_view(text, length), cdataSection);
  }

  void ignorableWhitespace(const XMLCh* const text, const XMLSize_t length, const bool) override {
    docCharacters(text, length, false);
  }

  void docComment(const XMLCh* const text) override { events_->Comment(text); }

  void docPI(const XMLCh* const target, const XMLCh* const data) override {
    events_->ProcessingInstruction(target, data);
  }

 private:
  HandlerBase unheard_;
  CMlXMLParseEvents* events_ = nullptr;
  std::vector<CMlXMLParsedAttribute> attributes_;
  XMLSize_t expanded_ = 0;
};

// The bundled MathML DTD, read once per process into a pool that the parsers of every thread share:
// reading it costs many times what parsing a typical equation does. Once the DTD is in, the pool is
// locked, which makes it read-only and safe to share.
class bundled_dtd_pool {
 public:
  bundled_dtd_pool() : pool_(XMLPlatformUtils::fgMemoryManager) {
    try {
      SAXParser loader(nullptr, XMLPlatformUtils::fgMemoryManager, &pool_);
      loader.setValidationScheme(SAXParser::Val_Never);
      loader.setDoNamespaces(true);
      loader.setDisableDefaultEntityResolution(true);
      CMlXMLEntityResolver resolver;
      CMlXMLParseErrors errors;
      loader.setXMLEntityResolver(&resolver);
      loader.setErrorHandler(&errors);
#if defined(VELMORANT_LEAK_CHECKED)
      // The library leaks the declaration of the DTD it loads: once for the process.
      const __lsan::ScopedDisabler leaked_once;
#endif
      loaded_ = loader.loadGrammar(bundled_mathml_dtd_id, Grammar::DTDGrammarType, true) != nullptr &&
                !resolver.Refused();
    } catch (const SAXParseException&) {
    } catch (const OutOfMemoryException&) {
    } catch (const XMLException&) {
    }
    pool_.lockPool();
  }
  bundled_dtd_pool(const bundled_dtd_pool&) = delete;
  bundled_dtd_pool& operator=(const bundled_dtd_pool&) = delete;

  XMLGrammarPool* Pool() { return &pool_; }
  bool Loaded() const { return loaded_; }

 private:
  XMLGrammarPoolImpl pool_;
  bool loaded_ = false;
};

bundled_dtd_pool& bundled_dtd() {
  static bundled_dtd_pool dtd;
  return dtd;
}

bool is_xml_space(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The bytes of a name as the prolog gives it; any byte above ASCII is part of a name in UTF-8.
bool is_name_byte(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == ':' ||
         c == '-' || c == '.' || static_cast<unsigned char>(c) >= 0x80;
}

// A cursor over the bytes of a document's prolog.
class prolog_reader {
 public:
  explicit prolog_reader(std::string_view text) : text_(text) {}

  std::size_t At() const { return at_; }
  bool Space() {
    const std::size_t from = at_;
    while (at_ < text_.size() && is_xml_space(text_[at_])) ++at_;
    return at_ > from;
  }
  bool Word(std::string_view word) {
    if (text_.substr(at_, word.size()) != word) return false;
    at_ += word.size();
    return true;
  }
  bool SkipPast(std::string_view word) {
    const std::size_t end = text_.find(word, at_);
    if (end == std::string_view::npos) return false;
    at_ = end + word.size();
    return true;
  }
  std::string_view Name() {
    const std::size_t from = at_;
    while (at_ < text_.size() && is_name_byte(text_[at_])) ++at_;
    return text_.substr(from, at_ - from);
  }
  bool Quoted(std::string& value) {
    if (at_ >= text_.size() || (text_[at_] != '"' && text_[at_] != '\'')) return false;
    const std::size_t end = text_.find(text_[at_], at_ + 1);
    if (end == std::string_view::npos) return false;
    value = text_.substr(at_ + 1, end - at_ - 1);
    at_ = end + 1;
    return true;
  }

 private:
  std::string_view text_;
  std::size_t at_ = 0;
};

// The text with its document type named as the bundled MathML DTD, which the shared pool serves,
// when that document type only brings in the bundled DTD through a parameter entity, as in
//   <!DOCTYPE math [<!ENTITY % mathml SYSTEM "MATHML.DTD"> %mathml;]>
// Any other document type (declarations of its own, another DTD) is left to the parse.
std::optional<std::string> with_bundled_dtd_named(std::string_view text) {
  prolog_reader prolog(text);
  prolog.Word("\xEF\xBB\xBF");
  if (prolog.Word("<?xml") && !prolog.SkipPast("?>")) return std::nullopt;
  prolog.Space();
  const std::size_t start = prolog.At();
  if (!prolog.Word("<!DOCTYPE") || !prolog.Space()) return std::nullopt;
  const std::string_view root = prolog.Name();
  prolog.Space();
  if (root.empty() || !prolog.Word("[")) return std::nullopt;
  prolog.Space();
  if (!prolog.Word("<!ENTITY") || !prolog.Space() || !prolog.Word("%") || !prolog.Space()) return std::nullopt;
  const std::string_view entity = prolog.Name();
  if (entity.empty() || !prolog.Space()) return std::nullopt;
  std::string publicId;
  std::string systemId;
  if (prolog.Word("PUBLIC")) {
    if (!prolog.Space() || !prolog.Quoted(publicId) || !prolog.Space()) return std::nullopt;
  } else if (!prolog.Word("SYSTEM") || !prolog.Space()) {
    return std::nullopt;
  }
  if (!prolog.Quoted(systemId)) return std::nullopt;
  prolog.Space();
  if (!prolog.Word(">")) return std::nullopt;
  prolog.Space();
  if (!prolog.Word("%") || prolog.Name() != entity || !prolog.Word(";")) return std::nullopt;
  prolog.Space();
  if (!prolog.Word("]")) return std::nullopt;
  prolog.Space();
  if (!prolog.Word(">") || !names_bundled_mathml_dtd(systemId, publicId)) return std::nullopt;
  const std::u16string_view id(bundled_mathml_dtd_id);
  std::string named(text.substr(0, start));
  named += "<!DOCTYPE ";
  named += root;
  named += " SYSTEM \"";
  named.append(id.begin(), id.end());
  named += "\">";
  named += text.substr(prolog.At());
  return named;
}

// A parser of this thread with its settings, made at the thread's first parse of its kind and used for
// every later one: making it costs more than parsing a typical equation. The scanner starts each parse
// afresh (no grammar, entity or count is kept from the one before; the bundled DTD is the shared
// pool's); a parse that throws takes the parser with it, so that the next one starts from a new parser.
// Only a document naming the bundled DTD takes the parser with the pool, so that no other parse pays
// for reading the DTD.
struct reused_parser {
  event_parser parser;
  SecurityManager security;

  explicit reused_parser(XMLGrammarPool* pool) : parser(pool) {
    parser.useCachedGrammarInParse(pool != nullptr);
    // Validity errors would change nothing, and a validating parse reads the external DTD subset,
    // for which the library leaks a declaration; the bundled DTD comes in as a parameter entity.
    parser.setValidationScheme(SAXParser::Val_Never);
    parser.setLoadExternalDTD(false);
    parser.setDoNamespaces(true);
    parser.setDoSchema(false);
    parser.setLoadSchema(false);
    parser.setDisableDefaultEntityResolution(true);
    security.setEntityExpansionLimit(entity_expansion_limit);
    parser.setSecurityManager(&security);
  }
};

thread_local std::unique_ptr<reused_parser> thread_parser;
thread_local std::unique_ptr<reused_parser> thread_dtd_parser;

// Lends the thread's parser to one parse with that parse's events, resolver and error handler, and
// takes them back after it; the parser is dropped unless the parse ran to its end.
class parser_loan {
 public:
  // With `bundledDtd` the document type names the bundled DTD, which comes from the shared pool.
  parser_loan(CMlXMLParseEvents& events, XMLEntityResolver& resolver, ErrorHandler& errors, bool bundledDtd)
      : owner_(bundledDtd ? thread_dtd_parser : thread_parser) {
    if (owner_ == nullptr) owner_ = std::make_unique<reused_parser>(bundledDtd ? bundled_dtd().Pool() : nullptr);
    parser_ = &owner_->parser;
    parser_->Begin(events);
    parser_->setXMLEntityResolver(&resolver);
    parser_->setErrorHandler(&errors);
  }
  ~parser_loan() {
    if (!finished_) {
      owner_.reset();
      return;
    }
    parser_->setXMLEntityResolver(nullptr);
    parser_->setErrorHandler(nullptr);
  }
  parser_loan(const parser_loan&) = delete;
  parser_loan& operator=(const parser_loan&) = delete;

  event_parser& Parser() { return *parser_; }
  void Finished() { finished_ = true; }

 private:
  std::unique_ptr<reused_parser>& owner_;
  event_parser* parser_;
  bool finished_ = false;
};

}  // namespace

CMlXMLParseOutcome parse_xml(std::string_view text, CMlXMLParseEvents& events, std::u16string& refusedId) {
  if (!start_xml_library()) return CMlXMLParseOutcome::xml_exception;
  try {
    std::optional<std::string> named = with_bundled_dtd_named(text);
    if (named && !bundled_dtd().Loaded()) named.reset();
    const std::string_view parsed = named ? std::string_view(*named) : text;
    const MemBufInputSource source(reinterpret_cast<const XMLByte*>(parsed.data()), parsed.size(), "memory_buffer",
                                   false);
    CMlXMLEntityResolver resolver;
    CMlXMLParseErrors errors;
    parser_loan loan(events, resolver, errors, named.has_value());
    loan.Parser().parse(source);
    loan.Finished();
    if (!resolver.Refused()) return CMlXMLParseOutcome::parsed;
    refusedId = resolver.RefusedId();
    return CMlXMLParseOutcome::entity_refused;
  } catch (const entity_too_long&) {
    return CMlXMLParseOutcome::entity_too_long;
  } catch (const elements_too_deep&) {
    return CMlXMLParseOutcome::elements_too_deep;
  } catch (const SAXParseException&) {
    return CMlXMLParseOutcome::parse_exception;
  } catch (const OutOfMemoryException&) {
    return CMlXMLParseOutcome::out_of_memory;
  } catch (const XMLException&) {
    return CMlXMLParseOutcome::xml_exception;
  }
}
