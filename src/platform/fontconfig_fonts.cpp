/*
 * Finds font files by family, style, character or name through fontconfig, and lists the installed
 * families. Objects whose folders come down to the same list share one configuration, kept in a
 * process-wide map. Both match methods go through a shared store of answers and reach fontconfig
 * when a request is new, while the listing methods ask it on each call. Without a configuration
 * every query gives an empty result.
 */
#include "platform/fontconfig_fonts.h"

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>
#include <optional>

#include <fontconfig/fontconfig.h>

#include "platform/double_byte_faces.h"

namespace platform {

namespace {

struct pattern_deleter {
  void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
using pattern_ptr = std::unique_ptr<FcPattern, pattern_deleter>;

// The pointer is valid only while the string lives, so the string must outlast the fontconfig call
// that reads it.
const FcChar8* fc_text(const std::string& text) { return reinterpret_cast<const FcChar8*>(text.c_str()); }

// fontconfig aliases that resolve the double-byte faces, as its own rules resolve the Latin
// Windows faces to metric-compatible fonts.
std::string double_byte_aliases() {
  std::string xml = "<?xml version=\"1.0\"?><fontconfig>";
  // The same binding gives the substitute the strength of the name it stands for, so it ranks like
  // a family asked for directly. The names go into the XML as they are, so table entries must not
  // contain markup characters.
  for (const face_substitute& entry : double_byte_faces()) {
    xml += "<alias binding=\"same\"><family>" + std::string(entry.face) + "</family><prefer><family>" +
           std::string(entry.substitute) + "</family></prefer></alias>";
  }
  return xml + "</fontconfig>";
}

// A configuration of the system's fonts; null when fontconfig cannot load one.
std::shared_ptr<FcConfig> load_config() {
  FcConfig* const config = FcInitLoadConfigAndFonts();
  if (config == nullptr) return nullptr;
  return std::shared_ptr<FcConfig>(config, FcConfigDestroy);
}

// The folders of the system's configuration.
std::vector<std::filesystem::path> listed_folders(FcConfig* config) {
  std::vector<std::filesystem::path> listed;
  if (FcStrList* const dirs = FcConfigGetFontDirs(config)) {
    // The list owns these strings, so each is copied into a path before the list is closed.
    while (const FcChar8* dir = FcStrListNext(dirs)) {
      listed.emplace_back(std::filesystem::path(reinterpret_cast<const char*>(dir)).lexically_normal());
    }
    FcStrListDone(dirs);
  }
  return listed;
}

// The process's configuration over the system's fonts and the folders, made on first use. A
// folder the system's configuration lists already would add its fonts twice, so the folders are
// known by the others, in order, each once. Null when fontconfig cannot load a configuration.
std::shared_ptr<FcConfig> shared_config(const std::vector<std::filesystem::path>& font_folders) {
  static std::mutex mutex;
  static std::optional<std::vector<std::filesystem::path>> listed;
  static std::map<std::vector<std::filesystem::path>, std::shared_ptr<FcConfig>> configs;
  // The lock is held while a configuration loads, so two threads asking for the same folders
  // cannot both build one.
  const std::lock_guard lock(mutex);
  std::shared_ptr<FcConfig> fresh;
  // The system's folders are read once, from the first configuration that loads. That
  // configuration is not wasted: it is the one extended and stored further down in the same call.
  if (!listed) {
    fresh = load_config();
    if (!fresh) return nullptr;
    listed = listed_folders(fresh.get());
  }
  std::vector<std::filesystem::path> added;
  for (const std::filesystem::path& folder : font_folders) {
    if (folder.empty()) continue;
    // Adding an empty last part and taking the parent after normalising drops a trailing slash:
    // "/a/b" and "/a/b/" both become "/a/b", and "/a/./b" does too.
    const std::filesystem::path normal = (folder / "").lexically_normal().parent_path();
    if (std::find(listed->begin(), listed->end(), normal) != listed->end()) continue;
    if (std::find(added.begin(), added.end(), normal) == added.end()) added.push_back(normal);
  }
  // The key keeps the order of the folders, so the same two folders in the other order get their
  // own configuration. A new entry starts as null and stays so when loading fails, which lets a
  // later call try again.
  std::shared_ptr<FcConfig>& config = configs[added];
  if (config) return config;
  if (!fresh) fresh = load_config();
  if (!fresh) return nullptr;
  for (const std::filesystem::path& folder : added) FcConfigAppFontAddDir(fresh.get(), fc_text(folder.string()));
  // The aliases must be in the configuration before it is shared, because substitution reads them
  // at each match and remembered answers are not asked again.
  FcConfigParseAndLoadFromMemory(fresh.get(), fc_text(double_byte_aliases()), FcTrue);
  config = std::move(fresh);
  return config;
}

}  // namespace

fontconfig_fonts::fontconfig_fonts(const std::filesystem::path& app_font_folder)
    : fontconfig_fonts(std::vector<std::filesystem::path>{app_font_folder}) {}

fontconfig_fonts::fontconfig_fonts(const std::vector<std::filesystem::path>& font_folders)
    : config_(shared_config(font_folders)) {}

namespace {

// A request of the match, answered once for the process: a configuration's fonts stay as they
// were when it was made, and matching walks every font of it.
struct match_request {
  // The address is enough to tell configurations apart: the map in shared_config keeps each one it
  // hands out, so an address is not reused for another.
  const FcConfig* config = nullptr;
  std::string family;
  bool bold = false;
  bool italic = false;
  char32_t code = 0;
  // This order is what the map of answers finds keys by, so a new field that affects the match
  // must be a member here, or different requests would share one answer.
  auto operator<=>(const match_request&) const = default;
};

}  // namespace

std::optional<matched_font> fontconfig_fonts::match(std::string_view family, bool bold, bool italic) const {
  return answer(family, bold, italic, 0);
}

std::optional<matched_font> fontconfig_fonts::match_covering(std::string_view family, bool bold, bool italic,
                                                             char32_t code) const {
  // Code 0 marks a plain match inside this class, so passing it on would return a font chosen
  // without looking at its glyphs.
  if (code == 0) return std::nullopt;
  return answer(family, bold, italic, code);
}

std::optional<matched_font> fontconfig_fonts::answer(std::string_view family, bool bold, bool italic,
                                                     char32_t code) const {
  if (!config_) {
    return std::nullopt;
  }
  static std::mutex mutex;
  static std::map<match_request, std::optional<matched_font>> answers;
  match_request key{config_.get(), std::string(family), bold, italic, code};
  {
    // This lock ends with the block, so a slow match on one thread does not hold up others whose
    // answers are known.
    const std::lock_guard lock(mutex);
    const auto known = answers.find(key);
    if (known != answers.end()) return known->second;
  }
  std::optional<matched_font> found = ask_match(family, bold, italic, code);
  const std::lock_guard lock(mutex);
  // Two threads may miss on the same request and both ask fontconfig. emplace keeps the entry that
  // arrived first, and both return that one. An empty result is stored as well.
  return answers.emplace(std::move(key), std::move(found)).first->second;
}

namespace {

std::optional<matched_font> file_of(const FcPattern* font) {
  FcChar8* file = nullptr;
  if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch) {
    return std::nullopt;
  }
  matched_font answer;
  // The pattern owns the file name, so it is copied before the caller destroys the pattern or its
  // font set.
  answer.file = reinterpret_cast<const char*>(file);
  FcPatternGetInteger(font, FC_INDEX, 0, &answer.index);
  return answer;
}

// The first font of fontconfig's ranking that has a glyph for the code. The ranking puts the fonts
// with the character first, then orders them by family (the family's generic kind follows it) and
// style.
std::optional<matched_font> first_covering(FcConfig* config, FcPattern* request, char32_t code) {
  FcResult result = FcResultNoMatch;
  FcFontSet* const fonts = FcFontSort(config, request, FcFalse, nullptr, &result);
  if (fonts == nullptr) return std::nullopt;
  std::optional<matched_font> answer;
  for (int i = 0; i < fonts->nfont && !answer; ++i) {
    FcCharSet* characters = nullptr;
    FcBool scalable = FcFalse;
    // The request only ranks fonts and excludes none, so both the glyph and scalability are
    // checked again on each candidate.
    if (FcPatternGetCharSet(fonts->fonts[i], FC_CHARSET, 0, &characters) != FcResultMatch ||
        FcCharSetHasChar(characters, code) == FcFalse ||
        FcPatternGetBool(fonts->fonts[i], FC_SCALABLE, 0, &scalable) != FcResultMatch || scalable == FcFalse) {
      continue;
    }
    // A font without a file name leaves the answer empty, and the search moves on to the next one.
    answer = file_of(fonts->fonts[i]);
  }
  FcFontSetDestroy(fonts);
  return answer;
}

}  // namespace

std::optional<matched_font> fontconfig_fonts::ask_match(std::string_view family, bool bold, bool italic,
                                                        char32_t code) const {
  const pattern_ptr request(FcPatternCreate());
  if (!request) {
    return std::nullopt;
  }
  // The view need not end in a null character, which fontconfig's strings must, hence the copy.
  const std::string family_text(family);
  FcPatternAddString(request.get(), FC_FAMILY, fc_text(family_text));
  FcPatternAddInteger(request.get(), FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(request.get(), FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  FcPatternAddBool(request.get(), FC_SCALABLE, FcTrue);
  if (code != 0) {
    FcCharSet* const characters = FcCharSetCreate();
    if (characters == nullptr) return std::nullopt;
    FcCharSetAddChar(characters, code);
    FcPatternAddCharSet(request.get(), FC_CHARSET, characters);
    // The pattern holds its own reference to the set, so the one made here is released.
    FcCharSetDestroy(characters);
  }
  // The configuration's rules, aliases included, are applied first, and the defaults then fill in
  // what is still unset. Matching and sorting both expect a request prepared by these two steps.
  FcConfigSubstitute(config_.get(), request.get(), FcMatchPattern);
  FcDefaultSubstitute(request.get());
  // A single best match may lack the glyph, so a request with a code walks the ranked list
  // instead.
  if (code != 0) return first_covering(config_.get(), request.get(), code);
  FcResult result = FcResultNoMatch;
  const pattern_ptr found(FcFontMatch(config_.get(), request.get(), &result));
  if (!found) {
    return std::nullopt;
  }
  return file_of(found.get());
}

std::vector<std::string> fontconfig_fonts::files_with_name(font_name_kind kind, std::string_view name) const {
  std::vector<std::string> files;
  if (!config_) return files;
  const pattern_ptr request(FcPatternCreate());
  if (!request) return files;
  const std::string text(name);
  FcPatternAddString(request.get(), kind == font_name_kind::family ? FC_FAMILY : FC_POSTSCRIPT_NAME, fc_text(text));
  FcObjectSet* const wanted = FcObjectSetBuild(FC_FILE, nullptr);
  if (wanted == nullptr) return files;
  // Listing filters where matching ranks: with no substitution applied to the request, an unknown
  // name gives an empty list and not a fallback font.
  FcFontSet* const fonts = FcFontList(config_.get(), request.get(), wanted);
  FcObjectSetDestroy(wanted);
  if (fonts == nullptr) return files;
  for (int i = 0; i < fonts->nfont; ++i) {
    FcChar8* file = nullptr;
    if (FcPatternGetString(fonts->fonts[i], FC_FILE, 0, &file) == FcResultMatch) {
      files.emplace_back(reinterpret_cast<const char*>(file));
    }
  }
  FcFontSetDestroy(fonts);
  // unique removes only neighbouring equals, so the sort has to come first. Several fonts in one
  // collection file can carry the same name.
  std::sort(files.begin(), files.end());
  files.erase(std::unique(files.begin(), files.end()), files.end());
  return files;
}

std::vector<std::string> fontconfig_fonts::families() const {
  std::vector<std::string> names;
  if (!config_) {
    return names;
  }
  // A pattern without properties matches every font.
  const pattern_ptr all(FcPatternCreate());
  FcObjectSet* const wanted = FcObjectSetBuild(FC_FAMILY, nullptr);
  FcFontSet* const fonts = FcFontList(config_.get(), all.get(), wanted);
  FcObjectSetDestroy(wanted);
  if (fonts == nullptr) {
    return names;
  }
  for (int i = 0; i < fonts->nfont; ++i) {
    FcChar8* name = nullptr;
    // A font can carry several family names, for example in different languages, so the position n
    // advances until none is left.
    for (int n = 0; FcPatternGetString(fonts->fonts[i], FC_FAMILY, n, &name) == FcResultMatch; ++n) {
      names.emplace_back(reinterpret_cast<const char*>(name));
    }
  }
  FcFontSetDestroy(fonts);
  std::sort(names.begin(), names.end());
  names.erase(std::unique(names.begin(), names.end()), names.end());
  return names;
}

std::vector<font_family> fontconfig_fonts::family_kinds() const {
  std::vector<font_family> answer;
  if (!config_) return answer;
  const pattern_ptr all(FcPatternCreate());
  FcObjectSet* const wanted = FcObjectSetBuild(FC_FAMILY, FC_FONTFORMAT, FC_SCALABLE, nullptr);
  if (!all || wanted == nullptr) {
    if (wanted != nullptr) FcObjectSetDestroy(wanted);
    return answer;
  }
  FcFontSet* const fonts = FcFontList(config_.get(), all.get(), wanted);
  FcObjectSetDestroy(wanted);
  if (fonts == nullptr) return answer;
  // Keyed by name, the map merges the fonts of a family and also leaves the result sorted and
  // without duplicates.
  std::map<std::string, font_family_kind> kinds;
  for (int i = 0; i < fonts->nfont; ++i) {
    const FcPattern* const font = fonts->fonts[i];
    FcChar8* format = nullptr;
    FcBool scalable = FcFalse;
    // Bitmap is the fallback: a font with no known format that is not marked scalable keeps it.
    font_family_kind kind = font_family_kind::bitmap;
    const std::string_view format_text =
        FcPatternGetString(font, FC_FONTFORMAT, 0, &format) == FcResultMatch ? reinterpret_cast<const char*>(format) : "";
    // "CFF" is how fontconfig names an OpenType font with PostScript outlines.
    if (format_text == "TrueType" || format_text == "CFF") {
      kind = font_family_kind::truetype;
    } else if (FcPatternGetBool(font, FC_SCALABLE, 0, &scalable) == FcResultMatch && scalable == FcTrue) {
      kind = font_family_kind::other_outline;
    }
    FcChar8* name = nullptr;
    for (int n = 0; FcPatternGetString(font, FC_FAMILY, n, &name) == FcResultMatch; ++n) {
      const auto [it, added] = kinds.emplace(reinterpret_cast<const char*>(name), kind);
      // The enumerators are declared from best to worst, so a smaller value is a better kind and
      // their order must not change. A family seen first with a bitmap font (2) and then a Type 1
      // font (1) ends as other_outline.
      if (!added && kind < it->second) it->second = kind;
    }
  }
  FcFontSetDestroy(fonts);
  for (const auto& [name, kind] : kinds) answer.push_back({name, kind});
  return answer;
}

}  // namespace platform
