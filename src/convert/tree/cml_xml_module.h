#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The interface of the XML module (libvelmorant_xml.so), which holds the XML parser and the XSLT
// library. The program loads the module at its first parse or transform, so that a process that
// never reads XML never loads those libraries. Both sides are built from this header by one build.

// An attribute as the parser reports it.
struct CMlXMLParsedAttribute {
  std::u16string_view name;
  std::u16string_view value;
  // false for a value the parser took from a declaration default.
  bool specified;
};

// What a parse reports, in document order; what stands outside the root element included.
class CMlXMLParseEvents {
 public:
  // false stops the parse with elements_too_deep.
  virtual bool StartElement(std::u16string_view name, const CMlXMLParsedAttribute* attributes, std::size_t count,
                            bool isEmpty) = 0;
  virtual void EndElement() = 0;
  virtual void Characters(std::u16string_view text, bool cdataSection) = 0;
  virtual void Comment(std::u16string_view text) = 0;
  virtual void ProcessingInstruction(std::u16string_view target, std::u16string_view data) = 0;

 protected:
  ~CMlXMLParseEvents() = default;
};

enum class CMlXMLParseOutcome {
  parsed,
  // The parse ran to its end, but an external entity was refused (read as empty).
  entity_refused,
  entity_too_long,
  elements_too_deep,
  parse_exception,
  out_of_memory,
  // Any other failure of the library, its start included.
  xml_exception,
};

// Raised whenever the table below changes, so that a module from another build is refused.
constexpr int xml_module_version = 2;

// A stylesheet compiled by the module; opaque outside it.
struct CMlXSLTStylesheet;

struct CMlXMLModule {
  int version;
  // Parses outside XML with the hardening the program's readers rely on. refusedId gets the system
  // id of the first refused external entity.
  CMlXMLParseOutcome (*parse)(std::string_view text, CMlXMLParseEvents& events, std::u16string& refusedId);
  // Whether the parser could fetch a resource over the network; never once started.
  bool (*has_network_access)();
  // Compiles a stylesheet, starting the XSLT library first (once per process); null when the
  // library fails to start or the stylesheet does not compile.
  CMlXSLTStylesheet* (*compile_stylesheet)(const std::string& stylesheet);
  // Transforms XML with a compiled stylesheet; output is UTF-8. false on any failure, out then
  // unchanged. One stylesheet serves one thread at a time.
  bool (*transform)(CMlXSLTStylesheet* stylesheet, const std::string& xml, std::string& out);
  void (*release_stylesheet)(CMlXSLTStylesheet* stylesheet);
};

// The module's one exported symbol: a function returning its table.
inline constexpr char xml_module_entry[] = "velmorant_xml_module";
inline constexpr char xml_module_file[] = "libvelmorant_xml.so";
