// Copy and paste through the conversions and pictures registered at start: what each copy mask puts
// on the clipboard, and that each own format and picture gives the equation back.

#include "app/clipboard/clipboard_conversions.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/clipboard/mime_clipboard.h"
#include "core/blob.h"
#include "editing/ceqn_document_file.h"
#include "editing/ceqn_editor.h"
#include "editing/clipboard_blocks.h"
#include "editing/import_conversions.h"
#include "editing/insert_test_support.h"
#include "pictures/raster/dib_bytes.h"
#include "pictures/equation_data/picture_data.h"
#include "pictures/equation_data/picture_data_metafile.h"
#include "pictures/metafile_test_support.h"
#include "platform/app_state.h"
#include "platform/clipboard.h"
#include "platform/fixed_clock.h"
#include "platform/fixed_folders.h"
#include "platform/fixed_key_state.h"
#include "platform/freetype_font_engine.h"
#include "platform/memory_profile.h"
#include "platform/platform_doubles.h"
#include "platform/scripted_prompt.h"
#include "platform/services.h"
#include "platform/temporary_folder.h"

namespace {

// y = (x + 1) / x
constexpr const char* equation = R"(\B{\C(y)\S(187)\T(6){\B{\C(x)\S(378)\C(1)}\B{\C(x)}\V(23)}})";

// The fonts are the build's, not the installed ones the check looks for.
platform::app_state without_font_check() {
  platform::app_state state;
  state.settings.check_missing_font = 0;
  return state;
}

// The doubles with the real fonts that pictures are drawn with; the whole equation selected.
struct clipboard_fixture {
  platform::memory_profile profile;
  platform::scripted_prompt prompt;
  platform::fixed_clock clock;
  platform::fixed_folders folders;
  platform::app_state state = without_font_check();
  platform::fixed_key_state keys;
  platform::freetype_font_engine fonts{VELMORANT_FONT_DIR};
  platform::services_override installed{platform::services{profile, prompt, clock, folders, state, fonts, keys}};
  platform::memory_clipboard clipboard;
  std::unique_ptr<ceqn_editor> editor;

  explicit clipboard_fixture(const char* content = equation) : editor(editor_with_content(content)) {
    editor->clipboard = &clipboard;
    editor->select_all();
  }

  // The text block of the copy: a converted text (UTF-8) or the own text.
  std::string text() const {
    const std::optional<std::string> converted = clipboard.get(platform::clipboard_unicode_text);
    return converted ? *converted : clipboard.get(platform::clipboard_text).value_or("");
  }
};

std::string bytes_of(const std::optional<std::string>& block) { return block.value_or(""); }

TEST(ClipboardCopy, EachMaskPutsItsFormatsWithTheConvertedText) {
  struct mask_case {
    const char* name;
    std::function<bool(ceqn_editor&)> command;
    std::vector<std::string> fragments;  // in the clipboard text, in order
  };
  const std::vector<mask_case> cases = {
      {"plain TeX", [](ceqn_editor& e) { return e.copy_as_tex(0); }, {"$$y={{x}\\over{x+1}}$$"}},
      {"Google Docs", [](ceqn_editor& e) { return e.copy_as_tex(1); }, {"$$y={{x}\\over{x+1}}$$"}},
      {"LaTeX", [](ceqn_editor& e) { return e.copy_as_latex(0); },
       {"\\documentclass", "Velmorant Solo Win v8.42, LaTeX converter, 1970.1.1", "\\frac{x}{{x}+{1}}", "QJF."}},
      {"AMS LaTeX", [](ceqn_editor& e) { return e.copy_as_latex(1); },
       {"{amsmath}", "AMS LaTeX converter, ", "\\frac{x}{{x}+{1}}", "QJF."}},
      {"MediaWiki", [](ceqn_editor& e) { return e.copy_as_latex(2); }, {"{y}=\\frac{x}{{x}+{1}}"}},
      {"Zoho", [](ceqn_editor& e) { return e.copy_as_latex(4); }, {"[math]\n{y}=\\frac{x}{{x}+{1}}", "[/math]"}},
      {"Edmodo", [](ceqn_editor& e) { return e.copy_as_latex(8); }, {"[math]\n{y}=\\frac{x}{{x}+{1}}", "[/math]"}},
      {"MathML", [](ceqn_editor& e) { return e.copy_as_mathml(); },
       {"MathML 2.0 converter, 1970.1.1", "<mfrac>", "<mi>x</mi>", "QJF."}},
      {"AsciiMath", [](ceqn_editor& e) { return e.copy_as_asciimath(); }, {"y = ( x )/( x + 1)"}},
      {"speech", [](ceqn_editor& e) { return e.copy_as_speech_text(); }, {"y", "equals", "over"}},
      {"Wolfram Alpha", [](ceqn_editor& e) { return e.copy_as_wolfram_alpha(); }, {"y", "=", "x", "/", "x + 1"}},
  };
  for (const mask_case& c : cases) {
    SCOPED_TRACE(c.name);
    clipboard_fixture f;
    ASSERT_TRUE(c.command(*f.editor));
    EXPECT_EQ(f.clipboard.formats(), (std::vector<std::string>{"CF_VELMORANT", "CF_UNICODETEXT"}));
    const std::string text = f.text();
    std::size_t at = 0;
    for (const std::string& fragment : c.fragments) {
      at = text.find(fragment, at);
      ASSERT_NE(at, std::string::npos) << "no " << fragment << " in order in\n" << text;
    }
    EXPECT_TRUE(f.prompt.messages.empty());
  }
}

// What other programs read of a copied text is its UTF-8, encoded once: a code-page letter, a
// symbol without a name in the target and a character beyond the code page. (LaTeX and MathML
// write these as commands and character references.)
TEST(ClipboardCopy, OtherProgramsReadTheCopiedTextsInUtf8) {
  constexpr const char* content = "\\B{\\C(\xe9)\\S(129)\\u(12354)}";
  struct text_case {
    const char* name;
    std::function<bool(ceqn_editor&)> command;
    std::string fragment;
  };
  const std::vector<text_case> cases = {
      {"AsciiMath", [](ceqn_editor& e) { return e.copy_as_asciimath(); },
       "\xC3\xA9 \xE2\x8B\x85 \xE3\x81\x82"},
      {"Wolfram Alpha", [](ceqn_editor& e) { return e.copy_as_wolfram_alpha(); },
       "\xC3\xA9 \\[CenterDot] \xE3\x81\x82"},
      {"speech", [](ceqn_editor& e) { return e.copy_as_speech_text(); },
       "\xC3\xA9 middle-dot \xE3\x81\x82"},
      {"plain TeX", [](ceqn_editor& e) { return e.copy_as_tex(0); }, "$$\\\xC3\xA9"},
  };
  for (const text_case& c : cases) {
    SCOPED_TRACE(c.name);
    clipboard_fixture f(content);
    ASSERT_TRUE(c.command(*f.editor));
    std::string published;
    for (const mime_block& block : mime_blocks_of(f.clipboard)) {
      if (block.type == mime_text) published = block.bytes;
    }
    EXPECT_NE(published.find(c.fragment), std::string::npos) << published;
    EXPECT_EQ(published.find("\xC3\x83"), std::string::npos) << "encoded twice: " << published;
  }
}

TEST(ClipboardCopy, TheOptionsOfCopyPutEveryPictureAndTheChosenText) {
  struct options_case {
    const char* name;
    int ole, wmf, bitmap, text;
    short text_idx;
    std::vector<std::string> formats;
    const char* fragment;
  };
  const std::vector<options_case> cases = {
      // The object bits have nothing behind them and do not fail the copy.
      {"the defaults", 1, 1, 1, 0, 2, {"CF_VELMORANT", "PNG", "image/png", "CF_BITMAP", "CF_ENHMETAFILE"}, nullptr},
      {"metafile and AMS LaTeX", 0, 1, 0, 1, 2, {"CF_VELMORANT", "CF_ENHMETAFILE", "CF_UNICODETEXT"}, "\\frac"},
      {"pictures and MathML", 0, 0, 1, 1, 1, {"CF_VELMORANT", "PNG", "image/png", "CF_BITMAP", "CF_UNICODETEXT"},
       "<mfrac>"},
      {"the own text as text", 1, 0, 0, 1, 7, {"CF_VELMORANT", "CF_TEXT"}, "\\CONTENT"},
  };
  for (const options_case& c : cases) {
    SCOPED_TRACE(c.name);
    clipboard_fixture f;
    platform::import_export_values& options = f.state.import_export;
    options.clipboard_ole = c.ole;
    options.clipboard_wmf = c.wmf;
    options.clipboard_bitmap = c.bitmap;
    options.clipboard_text = c.text;
    options.clipboard_text_idx = c.text_idx;
    // An older copy's texts must not outlive this one.
    f.clipboard.set(platform::clipboard_text, "q");
    f.clipboard.set(platform::clipboard_unicode_text, "q");
    ASSERT_TRUE(f.editor->copy());
    EXPECT_EQ(f.clipboard.formats(), c.formats);
    if (c.fragment != nullptr) {
      EXPECT_NE(f.text().find(c.fragment), std::string::npos) << f.text();
    }
  }
}

TEST(ClipboardCopy, ThePngMaskAlonePutsOnlyThePicture) {
  clipboard_fixture f;
  ASSERT_TRUE(f.editor->copy_as_tex(0));
  const std::string own = bytes_of(f.clipboard.get("CF_VELMORANT"));
  ASSERT_TRUE(copy_equation_to_clipboard(f.clipboard, own, copy_png));
  EXPECT_EQ(f.clipboard.formats(), (std::vector<std::string>{"PNG", "image/png"}));
}

// A copy reads and packs the document once for all its pictures: they and the SVG picture, which
// comes with the PNG picture only, are those each made from the own text alone.
TEST(ClipboardCopy, PicturesWithTheSvgPictureAreThoseMadeOneByOne) {
  clipboard_fixture f;
  ASSERT_TRUE(f.editor->copy_as_tex(0));
  const std::string own = bytes_of(f.clipboard.get("CF_VELMORANT"));
  const std::filesystem::path outlines = std::filesystem::path(VELMORANT_FONT_DIR) / "svg";
  for (const std::uint32_t mask : {copy_png | copy_bitmap | copy_metafile, std::uint32_t{copy_bitmap}}) {
    SCOPED_TRACE(mask);
    platform::memory_clipboard apart;
    ASSERT_TRUE(clipboard_pictures(own, mask, apart));
    if ((mask & copy_png) != 0) {
      ASSERT_TRUE(add_svg_picture(own, apart, outlines));
    }
    platform::memory_clipboard together;
    ASSERT_TRUE(clipboard_pictures_with_svg(own, mask, together, outlines));
    EXPECT_EQ(together.formats(), apart.formats());
    for (const std::string& format : apart.formats()) {
      EXPECT_EQ(bytes_of(together.get(format)), bytes_of(apart.get(format))) << format;
    }
  }
}

// A Google Docs TeX text of 200 bytes or more gets a notice unless the setting turns it off; the
// text is copied either way.
TEST(ClipboardCopy, ALongGoogleDocsTextGetsTheNotice) {
  struct notice_case {
    std::size_t letters;  // the text is "$$", the letters, "$$"
    int setting;
    std::size_t notices;
  };
  const std::vector<notice_case> cases = {{195, 1, 0}, {196, 1, 1}, {196, 0, 0}};
  for (const notice_case& c : cases) {
    SCOPED_TRACE(c.letters);
    const std::string content = "\\B{\\C(" + std::string(c.letters, 'a') + ")}";
    clipboard_fixture f(content.c_str());
    f.profile.write_int(platform::settings_section, "GoogleEqTooLong", c.setting);
    ASSERT_TRUE(f.editor->copy_as_tex(1));
    EXPECT_EQ(f.text().size(), c.letters + 4);
    ASSERT_EQ(f.prompt.messages.size(), c.notices);
    if (c.notices != 0) {
      EXPECT_TRUE(f.prompt.messages[0].text.starts_with("The length of TeX expression in the Clipboard"));
    }
  }
}

// Pictures need the real glyphs: measured with other metrics, a copy that asks for them answers
// false with the formats it could put.
TEST(ClipboardCopy, WithoutRealFontsPicturesFailTheCopy) {
  const installed_doubles doubles;
  platform::memory_clipboard clipboard;
  auto editor = editor_with_content(equation);
  editor->clipboard = &clipboard;
  editor->select_all();
  EXPECT_FALSE(editor->copy());
  EXPECT_EQ(clipboard.formats(), std::vector<std::string>{"CF_VELMORANT"});
}

// The equation an own text holds, as the writer writes its root.
std::string equation_of(std::string_view document) {
  const std::unique_ptr<ceqn_editor> editor = load_document_text(document);
  return editor != nullptr ? own_text(*editor) : std::string("(not a document)");
}

std::string unpacked(std::string_view packed) {
  int length = 0;
  const auto holder = blob_unpack(packed.data(), packed.size(), &length);
  if (!holder || length < 10) return {};
  return std::string(reinterpret_cast<const char*>(holder->buffer.data()), static_cast<std::size_t>(length) - 10);
}

TEST(ClipboardCopy, EachFormatGivesTheEquationBack) {
  clipboard_fixture f;
  f.state.import_export.clipboard_text = 1;
  f.state.import_export.clipboard_text_idx = 7;
  const std::string original = own_text(*f.editor);
  ASSERT_TRUE(f.editor->copy());
  const std::string own = bytes_of(f.clipboard.get("CF_VELMORANT"));
  EXPECT_EQ(bytes_of(f.clipboard.get(platform::clipboard_text)), own);

  // Paste reads the own format, the own text as text and either name of the PNG picture.
  for (const char* format : {"CF_VELMORANT", "CF_TEXT", "PNG", "image/png"}) {
    SCOPED_TRACE(format);
    clipboard_fixture target(R"(\B{})");
    target.clipboard.set(format, bytes_of(f.clipboard.get(format)));
    ASSERT_TRUE(target.editor->paste());
    EXPECT_EQ(own_text(*target.editor), original);
  }
  EXPECT_EQ(bytes_of(f.clipboard.get("PNG")), bytes_of(f.clipboard.get("image/png")));

  // The bitmap carries the equation data behind its pixels.
  const temporary_folder scratch;
  const std::filesystem::path bitmap_file = scratch.path() / "clipboard_copy_test.bmp";
  std::ofstream(bitmap_file, std::ios::binary) << bytes_of(f.clipboard.get("CF_BITMAP"));
  std::string data;
  ASSERT_TRUE(bmp_read_equation_data(bitmap_file, data));
  EXPECT_EQ(equation_of(bytes_of(unpack_equation_data(data))), original);

  // The metafile carries the packed own text in its comment.
  const std::string emf = bytes_of(f.clipboard.get("CF_ENHMETAFILE"));
  ASSERT_GT(emf.size(), 108u);
  EXPECT_EQ(load_le32(reinterpret_cast<const std::uint8_t*>(emf.data()) + 48), emf.size());  // the header's byte count
  EXPECT_TRUE(drawn_without_bitmaps(emf_records_of(emf), true));
  enhanced_metafile metafile{std::vector<std::uint8_t>(emf.begin(), emf.end())};
  emf_comment_context found;
  ASSERT_TRUE(enum_enh_metafile(metafile, emf_comment_scan, &found));
  ASSERT_GT(found.block.size(), 13u);
  const std::string block(found.block.begin(), found.block.end());
  EXPECT_EQ(block.substr(0, 9), "Velmorant");
  EXPECT_EQ(equation_of(unpacked(std::string_view(block).substr(13))), original);
}

// Paste tries the conversions by its rules, and each foreign text converts through its reader.
TEST(ClipboardPaste, AForeignTextFallsThroughTheFailedConversions) {
  struct foreign_case {
    const char* text;
    std::vector<std::string> reports;  // the start of each message, in order
    const char* after;
  };
  const std::vector<foreign_case> cases = {
      {"$x^2$", {}, R"(\B{\C(x)\T(17){\B{\C(2)}}})"},
      {"<math><mi>x</mi></math>", {}, R"(\B{\C(x)})"},
      {"a plus b", {}, R"(\B{\C(a)\S(378)\C(b)})"},
  };
  for (const foreign_case& c : cases) {
    SCOPED_TRACE(c.text);
    clipboard_fixture f(R"(\B{})");
    f.clipboard.set(platform::clipboard_text, c.text);
    f.editor->paste();
    ASSERT_EQ(f.prompt.messages.size(), c.reports.size());
    for (std::size_t i = 0; i < c.reports.size(); ++i) {
      EXPECT_TRUE(f.prompt.messages[i].text.starts_with(c.reports[i])) << f.prompt.messages[i].text;
    }
    EXPECT_EQ(own_text(*f.editor), c.after);
  }
}

// A text copied as AsciiMath pastes back with every character it holds, whether the paste reads the
// Unicode text block or the system clipboard's UTF-8 text; a character beyond the code page is never "?".
TEST(ClipboardPaste, ACopiedAsciiMathTextPastesBackWithItsCharacters) {
  constexpr const char* content = "\\B{\\C(\xe9)\\S(129)\\u(12354)}";
  clipboard_fixture source(content);
  ASSERT_TRUE(source.editor->copy_as_asciimath());
  const std::string copied = bytes_of(source.clipboard.get(platform::clipboard_unicode_text));
  ASSERT_NE(copied.find("\xE3\x81\x82"), std::string::npos) << copied;
  const std::vector<mime_block> published = mime_blocks_of(source.clipboard);
  const auto offered = [&published](std::string_view type) -> std::optional<std::string> {
    for (const mime_block& block : published) {
      if (block.type == type && type == mime_text) return block.bytes;
    }
    return std::nullopt;
  };
  platform::memory_clipboard unicode_only;
  unicode_only.set(platform::clipboard_unicode_text, copied);
  const platform::memory_clipboard system = clipboard_of_mime(offered);
  const std::array<const platform::memory_clipboard*, 2> sources = {&unicode_only, &system};
  for (const platform::memory_clipboard* blocks : sources) {
    clipboard_fixture target(R"(\B{})");
    target.clipboard = *blocks;
    ASSERT_TRUE(target.editor->paste());
    EXPECT_EQ(own_text(*target.editor), own_text(*source.editor));
    EXPECT_TRUE(target.prompt.messages.empty());
  }
}

TEST(ClipboardPaste, AMathMLTextReachesTheRegisteredConversion) {
  static std::string received;
  import_conversions conversions = paste_conversions();
  conversions.mathml = [](std::string_view in, std::string& out, const conversion_info& info) {
    received = std::string(in);
    out = "\\INFORMATION\r{\r\\CREATOR(Test)\r\\VERSION(5, 7, 0)\r}\r\\SETTING\r{\r\\BKCLR(0)\r}\r\\CONTENT\r{\r\\B{\\C(m)}\r}\r";
    return conversion_result{info.version == 842, {}, {}};
  };
  const import_conversions_override installed(conversions);
  clipboard_fixture f(R"(\B{})");
  // Windows-1252 text reaches the conversion as UTF-8.
  f.clipboard.set(platform::clipboard_text, "<math><mi>\xE9</mi></math>");
  ASSERT_TRUE(f.editor->paste());
  EXPECT_EQ(received, "<math><mi>\xC3\xA9</mi></math>");
  EXPECT_EQ(own_text(*f.editor), R"(\B{\C(m)})");
  EXPECT_TRUE(f.prompt.messages.empty());
}

// Over the text readers' 1 MB cap every conversion refuses before reading, with a message; the
// same text a little shorter converts, so the length alone refuses it.
TEST(ClipboardPaste, EveryConversionRefusesATextOverTheCap) {
  const import_conversions conversions = paste_conversions();
  const auto latex = [&conversions](std::string_view in, std::string& out, const conversion_info& info) {
    bool retry = false;
    std::string replacement;
    return conversions.latex(in, out, info, retry, replacement);
  };
  using conversion = std::function<conversion_result(std::string_view, std::string&, const conversion_info&)>;
  const struct {
    const char* name;
    conversion convert;
    std::string head;
    std::string tail;
  } cases[] = {
      {"LaTeX", latex, "$x", "$"},
      {"MathML", conversions.mathml, "<math><mi>x</mi>", "</math>"},
      {"AsciiMath", conversions.asciimath, "x", "+y"},
      {"speech", conversions.speech, "a plus", " b"},
      {"TeX", conversions.tex, "$x", "+y$"},
  };
  const std::size_t cap = std::size_t{1} << 20;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string out;
    EXPECT_TRUE(c.convert(c.head + std::string(1000, ' ') + c.tail, out, conversion_info{}).ok);
    const std::string over = c.head + std::string(cap + 1 - c.head.size() - c.tail.size(), ' ') + c.tail;
    out.clear();
    const conversion_result refused = c.convert(over, out, conversion_info{});
    EXPECT_FALSE(refused.ok);
    EXPECT_FALSE(refused.error_text.empty());
    EXPECT_FALSE(refused.error_method.empty());
  }
}

}  // namespace
