#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "convert/cml_test_context.h"
#include "convert/export/cml_qjf.h"
#include "convert/export/cml_qjf_ltx.h"
#include "convert/export/cml_qjf_math_speech.h"
#include "convert/tree/cml_box.h"
#include "convert/tree/cml_character.h"
#include "convert/tree/cml_error.h"
#include "convert/tree/cml_matrix.h"
#include "convert/tree/cml_multi_line.h"
#include "convert/tree/cml_multi_script.h"
#include "convert/tree/cml_symbol.h"
#include "convert/tree/cml_warning.h"
#include "qjf_test_text.h"

namespace {

const MathMLExportParams mathml_params = linked(MathMLExportParams());

// Reads a content text with the MathML reader; the tree stays with the fixture.
class QjfReader : public testing::Test {
 protected:
  bool Read(const std::string& content, const std::string& settings = {}, short compact = 1) {
    MathMLExportParams params = linked(mathml_params);
    params.compact = compact;
    reader = std::make_unique<CMlQjf>(&params, "", "", "");
    return reader->ReadQjf(qjf_document(content, settings));
  }
  CMlBase* Top(std::size_t index) const { return reader->GetEquation()->GetChild(index); }
  std::size_t TopCount() const { return reader->GetEquation()->GetChildCount(); }
  std::string Method() const { return reader->Context().error.GetMethodName(); }
  std::size_t Warnings() const { return reader->Context().warnings.GetRecords().size(); }

  std::unique_ptr<CMlQjf> reader;
};

TEST_F(QjfReader, RefusedTextsNameThePlaceAndCode) {
  struct refusal {
    std::string text;
    int code;
    const char* method;
  };
  const refusal cases[] = {
      {"\\INFORMATION{\\CREATOR(Velmorant Solo Win v8.42)}\\SETTING{\\sz(0,2,12)}", 3, "CMlQjf::ReadQjf"},
      {qjf_document("\\C(x)", {}, "Velmorant Solo Lin v8.42"), 7, "CMlQjf::ReadQjf 1"},
      {qjf_document("\\C(x)", {}, "Velmorant v8.42"), 3, "CMlQjf::ReadQjf"},
      {qjf_document("\\C(x)", "\\sz()"), 3, "CMlQjf::ReadQjf"},
      {qjf_document("\\T(){\\B{}}"), 3, "CMlQjf::ReadContent"},
      {qjf_document("\\T(47,3,2,0){\\R(0,0){}\\R(0,0){}}"), 3, "CMlQjf::ReadTemplate - Matrix size"},
      {qjf_document("\\T(57){\\B{}\\S(1)}"), 3, "CMlQjf::ReadTempBox"},
      {qjf_document("\\T(37){\\B{}\\B{}\\B{}\\V(2,1)}"), 3, "CMlQjf::ReadSum"},
      {qjf_document("\\T(47,1,1,0,0){\\HL(23,0)\\R(0,0){\\B{}}}"), 3, "SetMatrixLine"},
      {qjf_document("\\C()"), 3, "CMlQjf::ReadCharacter"},
  };
  const MathMLExportParams params = linked(mathml_params);
  for (const refusal& c : cases) {
    CMlQjf qjf(&params, "", "", "");
    EXPECT_FALSE(qjf.ReadQjf(c.text)) << c.text;
    EXPECT_EQ(qjf.Context().error.GetCode(), c.code) << c.text;
    EXPECT_EQ(qjf.Context().error.GetMethodName(), c.method) << c.text;
  }
}

// Every template reader bounds its body: a body with fewer tokens than the template needs is error 3
// from that reader, never a read past the list.
TEST_F(QjfReader, ShortBodiesAreRefusedByTheirReader) {
  struct short_body {
    const char* content;
    const char* method;
  };
  const short_body cases[] = {
      {"\\T(0){\\B{}\\V(1)}", "CMlQjf::ReadFence"},
      {"\\T(1){\\B{}}", "CMlQjf::ReadFence"},
      {"\\T(3){\\B{}\\V(1)}", "CMlQjf::ReadUpperLowerHorizontal"},
      {"\\T(5){\\B{}\\V(1)}", "CMlQjf::ReadMid"},
      {"\\T(8){\\B{}}", "CMlQjf::ReadFraction"},
      {"\\T(12){\\B{}}", "CMlQjf::ReadRoot"},
      {"\\T(21){}", "CMlQjf::ReadScript"},
      {"\\T(32){\\B{}\\B{}\\I(1,1)}", "CMlQjf::ReadIntegral"},
      {"\\T(36){\\B{}\\L(1,1)}", "CMlQjf::ReadSum"},
      {"\\T(40){\\B{}\\V(1)}", "CMlQjf::ReadLongArrow"},
      {"\\T(43){\\V(1)}", "CMlQjf::ReadUnderOver"},
      {"\\T(47,2,2,0,0){\\R(0,0){\\B{}\\B{}}}", "CMlQjf::ReadMatrix"},
      {"\\T(47,2,1,0,0){\\R(0,0){\\B{}}}", "CMlQjf::ReadMatrix"},
      {"\\T(48){\\A(1,1)}", "CMlQjf::ReadAccent2"},
      {"\\T(53){\\VS(1)}", "CMlQjf::ReadWide"},
      {"\\T(56){\\B{}}", "CMlQjf::ReadNegate"},
      {"\\T(58){}", "CMlQjf::ReadSlot"},
      {"\\M(1){\\B{}}", "CMlQjf::ReadMultiBox"},
      {"\\A(1){\\B{}}", "CMlQjf::ReadAccent"},
  };
  for (const short_body& c : cases) {
    EXPECT_FALSE(Read(c.content)) << c.content;
    EXPECT_EQ(reader->Context().error.GetCode(), 3) << c.content;
    EXPECT_EQ(Method(), c.method) << c.content;
  }
}

TEST_F(QjfReader, LineEndsAreIgnoredEvenInsideNumbers) {
  ASSERT_TRUE(Read("\\S(18\r\n7)"));
  ASSERT_EQ(TopCount(), 1u);
  EXPECT_EQ(dynamic_cast<CMlSymbol*>(Top(0))->symbolId, 187);
}

// Line ends are dropped sixteen bytes at a time: runs of them at every place in and across those
// blocks, and at the text's end, must leave the page the text without them gives.
TEST(QjfLineEnds, AnywhereTheyLeaveTheTextWithoutThem) {
  const std::string flat =
      qjf_row("\\C(x)\\S(187)\\T(6){\\B{\\C(2)\\C(a)}\\B{\\S(291)\\C(b)}\\V(23)}\\T(17){\\B{\\C(2)}}");
  const MathMLExportParams params = linked(mathml_params);
  auto page = [&params](const std::string& text) {
    CMlQjf qjf(&params, "", "", "");
    std::string out;
    EXPECT_TRUE(qjf.ReadQjf(text) && qjf.OutputMathML(out)) << text;
    return out;
  };
  std::string withoutEnds = flat;
  std::erase_if(withoutEnds, [](char c) { return c == '\r' || c == '\n'; });
  const std::string expected = page(withoutEnds);
  ASSERT_FALSE(expected.empty());
  // The last run fills a whole block and more.
  const std::string_view runs[] = {"\r", "\n", "\r\n", "\n\r\n\r", "\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r"};
  for (const std::string_view run : runs) {
    for (std::size_t stride = 1; stride <= 40; ++stride) {
      std::string text;
      for (std::size_t i = 0; i < withoutEnds.size(); ++i) {
        text += withoutEnds[i];
        if ((i + 1) % stride == 0) text += run;
      }
      EXPECT_EQ(page(text), expected) << "stride " << stride << ", run of " << run.size();
    }
  }
}

// A block is parsed once per thread and its records shared; a conversion that changes its records
// (the LaTeX reader sets its base font size) gets a copy and leaves the shared ones as read.
TEST(QjfSharedSettings, ReadersShareABlockUntilOneChangesIt) {
  const std::string text = qjf_row("\\C(x)", "\\st(2,Times New Roman, 2)\\sz(0,2,10)\\sz(1,1,60)\\sz(2,1,35)");
  const MathMLExportParams mathml = linked(mathml_params);
  const LatexExportParams latex = linked(LatexExportParams());
  CMlQjf first(&mathml, "", "", "");
  CMlQjfLtx changing(&latex, "", "", "");
  CMlQjf second(&mathml, "", "", "");
  ASSERT_TRUE(first.ReadQjf(text));
  ASSERT_TRUE(changing.ReadQjf(text));
  ASSERT_TRUE(second.ReadQjf(text));
  EXPECT_EQ(first.GetPreference(), second.GetPreference());
  EXPECT_NE(changing.GetPreference(), first.GetPreference());
  EXPECT_EQ(changing.GetPreference()->baseFontSize, 10);
  EXPECT_EQ(second.GetPreference()->baseFontSize, 11);
  EXPECT_EQ(second.GetPreference()->sizeRecords.size(), 3u);
}

// The first "\CONTENT" of the text holds the content, wherever it lies; the settings block's own
// is remembered with its records, so a block read again must find it the same.
TEST_F(QjfReader, TheFirstContentKeyHoldsTheContent) {
  const std::string sizes = "\\sz(0,2,12)\\sz(1,1,60)\\sz(2,1,35)";
  struct key_case {
    std::string text;
    const char* character;
  };
  const key_case cases[] = {
      {qjf_document("\\B{\\C(b)}", sizes + "\\SSNAME(\\CONTENT{\\B{\\C(s)}})"), "s"},
      {qjf_document("\\B{\\C(b)}", sizes + "\\ZZ\\CONTENT {\\B{\\C(t)}}"), "t"},
      {qjf_document("\\B{\\C(b)}", sizes, "Velmorant Solo Win v8.42)\\CONTENT{\\B{\\C(i)}}\\X("), "i"},
      {qjf_document("\\B{\\C(b)}", sizes), "b"},
  };
  const MathMLExportParams params = linked(mathml_params);
  for (int round = 0; round < 2; ++round) {
    for (const key_case& c : cases) {
      CMlQjf qjf(&params, "", "", "");
      ASSERT_TRUE(qjf.ReadQjf(c.text)) << c.text;
      const auto* box = dynamic_cast<const CMlBox*>(qjf.GetEquation()->GetChild(0));
      ASSERT_NE(box, nullptr) << c.text;
      EXPECT_EQ(dynamic_cast<const CMlCharacter*>(box->GetChild(0))->text, c.character) << c.text;
    }
  }
}

TEST_F(QjfReader, CharactersGroupByClassAndTakeTheirBaseStyle) {
  ASSERT_TRUE(Read("\\C(ab)\\C(sin)\\C(a1)\\C(a\\,b)"));
  ASSERT_EQ(TopCount(), 7u);
  const auto* ab = dynamic_cast<CMlCharacter*>(Top(0));
  ASSERT_NE(ab, nullptr);
  EXPECT_EQ(ab->text, "ab");
  EXPECT_EQ(ab->attribute.styleBits, style_italic);
  EXPECT_EQ(dynamic_cast<CMlCharacter*>(Top(1))->attribute.styleBits, 0);  // a function name is upright
  EXPECT_EQ(dynamic_cast<CMlCharacter*>(Top(2))->text, "a");
  EXPECT_EQ(dynamic_cast<CMlCharacter*>(Top(3))->text, "1");
  EXPECT_EQ(dynamic_cast<CMlCharacter*>(Top(3))->attribute.styleBits, 0);
  EXPECT_EQ(dynamic_cast<CMlCharacter*>(Top(5))->text, ",");  // the escaped comma stays in its field
}

TEST_F(QjfReader, ExplicitCharacterStyles) {
  ASSERT_TRUE(Read("\\C[,,,,,,,2,](1)\\C[,,,6,,,,,](x)\\C[,,,35,,,,,](x)"));
  EXPECT_EQ(Top(0)->attribute.styleBits, style_bold);
  EXPECT_EQ(Top(1)->attribute.styleBits, 0);  // style 6 is upright
  EXPECT_EQ(Top(2)->attribute.styleBits, 0);  // a font-family style
}

TEST_F(QjfReader, MathStyleHoldsForTheNextCharacterOnly) {
  ASSERT_TRUE(Read("\\MS\\W(ab)\\C(x)\\C(+)"));
  EXPECT_EQ(dynamic_cast<CMlCharacter*>(Top(0))->mathStyle, 1);
  EXPECT_EQ(dynamic_cast<CMlCharacter*>(Top(1))->mathStyle, 1);
  EXPECT_EQ(dynamic_cast<CMlCharacter*>(Top(2))->mathStyle, 0);
}

// The writer escapes a 0x5C byte of a double-byte character; the pair is cut after the escape is undone.
TEST_F(QjfReader, WideCharactersUndoTheWritersEscapes) {
  ASSERT_TRUE(Read("\\W(\x83\\\\\x82\\(\x81)"));
  ASSERT_EQ(TopCount(), 3u);
  EXPECT_EQ(dynamic_cast<CMlCharacter*>(Top(0))->text, "\x83\\");
  EXPECT_EQ(dynamic_cast<CMlCharacter*>(Top(1))->text, "\x82(");
  EXPECT_EQ(dynamic_cast<CMlCharacter*>(Top(2))->text, "\x81");
  EXPECT_TRUE(dynamic_cast<CMlCharacter*>(Top(0))->wide);
}

// A double-byte character's code page is its face's: its own, else its style's, the text style by default.
TEST_F(QjfReader, WideCharactersKeepTheFaceTheyAreDrawnIn) {
  const std::string settings =
      "\\st(6,Times New Roman, 0)\\st(7,MS Mincho, 0)\\sz(0,2,12)\\sz(1,1,60)\\sz(2,1,35)"
      "\\FONT(1,GulimChe)\\FONT(2,MS UI Gothic)";
  const struct {
    const char* content;
    const char* face;
  } cases[] = {
      {"\\W(\x82\xa0)", "MS Mincho"},
      {"\\W[,,,,,1,,,,](\xb0\xa1)", "GulimChe"},
      {"\\W[,,,,,2,,,,](\x82\xa0)", "MS UI Gothic"},
      {"\\W[,,,6,,,,,](\xb0\xa1)", "Times New Roman"},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(Read(c.content, settings)) << c.content;
    ASSERT_EQ(TopCount(), 1u) << c.content;
    EXPECT_EQ(Top(0)->attribute.FontName(), c.face) << c.content;
  }
}

TEST_F(QjfReader, ControlBytesAreLeftOutWithAWarning) {
  ASSERT_TRUE(Read("\\C(a\x01)"));
  ASSERT_EQ(TopCount(), 1u);
  EXPECT_EQ(dynamic_cast<CMlCharacter*>(Top(0))->text, "a");
  EXPECT_EQ(Warnings(), 1u);
}

TEST_F(QjfReader, ScriptsAfterAndBeforeABaseBecomeOneMultiScript) {
  ASSERT_TRUE(Read("\\C(x)\\T(15){\\B{\\C(i)}\\B{\\C(2)}}\\T(17){\\B{\\C(3)}}\\C(y)"));
  ASSERT_EQ(TopCount(), 2u);
  const auto* post = dynamic_cast<CMlMultiScript*>(Top(0));
  ASSERT_NE(post, nullptr);
  EXPECT_EQ(post->preCount, 0);
  EXPECT_EQ(post->postCount, 2);
  EXPECT_EQ(post->GetBase()->GetChildCount(), 1u);
  EXPECT_EQ(post->GetPostSuperscript(0)->GetChildCount(), 1u);
  EXPECT_EQ(post->GetPostSuperscript(1)->GetChildCount(), 1u);

  ASSERT_TRUE(Read("\\T(18){\\B{\\C(a)}\\B{\\C(b)}}\\C(x)\\T(16){\\B{\\C(i)}}\\T(19){\\B{}}"));
  ASSERT_EQ(TopCount(), 2u);
  const auto* both = dynamic_cast<CMlMultiScript*>(Top(0));
  ASSERT_NE(both, nullptr);
  EXPECT_EQ(both->preCount, 1);
  EXPECT_EQ(both->postCount, 1);
  EXPECT_EQ(both->GetPreSuperscript(0)->GetChildCount(), 1u);
  EXPECT_NE(dynamic_cast<CMlMultiScript*>(Top(1)), nullptr);  // a pre-script after the group starts another
}

TEST_F(QjfReader, UnreadTemplatesAndCommandsWarn) {
  ASSERT_TRUE(Read("\\T(15){\\B{}\\B{}}\\T(99){}\\T(63){\\B{}}\\XY(1){2}"));
  const auto& records = reader->Context().warnings.GetRecords();
  // A script with nothing before it is read with an empty base, not warned about.
  ASSERT_EQ(records.size(), 3u);
  EXPECT_STREQ(records[0].construct.data(), "CMlQjf::ReadTemplate - Unknown Template");
  EXPECT_STREQ(records[1].message.data(), "The center arrow is not converted");
  EXPECT_STREQ(records[2].construct.data(), "\\XY");
  ASSERT_EQ(TopCount(), 2u);  // the script, and the comment of the unknown command
  EXPECT_NE(dynamic_cast<CMlMultiScript*>(Top(0)), nullptr);
  EXPECT_NE(dynamic_cast<CMlComment*>(Top(1)), nullptr);
}

// The equation template around a multi-line box exports its lines instead of dropping them.
TEST_F(QjfReader, EquationTemplateGivesItsMultiLine) {
  ASSERT_TRUE(Read("\\T(51){\\B{\\M(1,0){\\B{\\C(a)&\\C(b)}\\B{\\C(c)}}}}"));
  ASSERT_EQ(TopCount(), 1u);
  const auto* lines = dynamic_cast<CMlMultiLine*>(Top(0));
  ASSERT_NE(lines, nullptr);
  EXPECT_EQ(lines->lineCount, 2);
  EXPECT_TRUE(lines->hasAlignMark);
}

TEST_F(QjfReader, AnAlignMarkOutsideALineChangesNothing) {
  ASSERT_TRUE(Read("\\C(a)&\\M(1,0){\\B{\\C(b)}}"));
  EXPECT_FALSE(dynamic_cast<CMlMultiLine*>(Top(2))->hasAlignMark);
}

TEST_F(QjfReader, MatrixRulesMarkTheirCells) {
  ASSERT_TRUE(Read("\\T(47,3,2,0,0){\\HL(23,1,0,1)\\HL(23,1,5,5)\\VL(22,0,0,2)"
                   "\\R(0,0){\\B{}\\B{}\\B{}}\\R(0,0){\\B{}\\B{}\\B{}}}"));
  const auto* matrix = dynamic_cast<CMlMatrix*>(Top(0));
  ASSERT_NE(matrix, nullptr);
  EXPECT_TRUE(matrix->GetCellFormat(1, 0).lineBelow);
  EXPECT_TRUE(matrix->GetCellFormat(1, 1).lineBelow);  // the first record of a row decides
  EXPECT_FALSE(matrix->GetCellFormat(0, 0).lineBelow);
  for (int row = 0; row < 3; ++row) EXPECT_TRUE(matrix->GetCellFormat(row, 0).lineRight);
  EXPECT_FALSE(matrix->GetCellFormat(0, 1).lineRight);
}

// A settings block in the other key form still gives its records, as the engine reads it.
TEST_F(QjfReader, BothSettingsKeyFormsAreRead) {
  const std::string longForm = "\\STYLE(2,Times New Roman, 2)\\SIZE(0,2,12)\\SIZE(1,1,60)\\SIZE(2,1,35)";
  ASSERT_TRUE(Read("\\C(x)", longForm, 1));
  EXPECT_EQ(Top(0)->attribute.styleBits, style_italic);
  ASSERT_TRUE(Read("\\C(x)", "\\st(2,Times New Roman Bold, 2)\\sz(0,2,12)\\sz(1,1,60)\\sz(2,1,35)", 0));
  EXPECT_EQ(Top(0)->attribute.styleBits, style_italic | style_bold);
}

// Blocks read before are remembered by their bytes: each read, first or again, in any order,
// must give that block's own records, however little it differs from another.
TEST_F(QjfReader, EveryBlockGivesItsOwnRecordsWhenReadAgain) {
  struct block_case {
    std::string settings;
    bool read;
    double baseSize;
    int styleBits;
  };
  const block_case blocks[] = {
      {"\\st(2,Times New Roman, 2)\\sz(0,2,12)\\sz(1,1,60)\\sz(2,1,35)", true, 12, style_italic},
      {"\\st(2,Times New Roman, 2)\\sz(0,2,14)\\sz(1,1,60)\\sz(2,1,35)", true, 14, style_italic},
      {"\\st(2,Times New Roman Bold, 2)\\sz(0,2,12)\\sz(1,1,60)\\sz(2,1,35)", true, 12, style_italic | style_bold},
      {"\\st(2,Times New Roman, 2)\\sz(0,2,12)\\sz(1,1,60)", false, 0, 0},  // no script-script size
      {"\\st(2,Times New Roman, 2)\\sz(0,2,10)\\sz(1,1,60)\\sz(2,1,35)", true, 10, style_italic},
  };
  // More blocks than are remembered, so that some are forgotten and read afresh.
  const int order[] = {0, 1, 2, 3, 4, 0, 1, 2, 3, 4, 4, 3, 2, 1, 0, 1, 1};
  for (const int i : order) {
    const block_case& block = blocks[i];
    SCOPED_TRACE(block.settings);
    ASSERT_EQ(Read("\\C(x)", block.settings, 1), block.read);
    if (!block.read) continue;
    EXPECT_EQ(reader->GetEquation()->attribute.size, block.baseSize);
    EXPECT_EQ(Top(0)->attribute.styleBits, block.styleBits);
  }
}

TEST_F(QjfReader, MissingScriptSizeFails) {
  EXPECT_FALSE(Read("\\C(x)", "\\sz(0,2,12)"));
  EXPECT_EQ(Method(), "CMlPreference::GetFontSize");
}

TEST_F(QjfReader, NestingIsCapped) {
  std::string deep;
  for (int i = 0; i < 400; ++i) deep += "\\B{";
  deep += std::string(400, '}');
  EXPECT_FALSE(Read(deep));
  EXPECT_EQ(Method(), "CMlQjf::ReadContent");
}

// Braces nest at most 800 deep anywhere in the text, the settings block's own included; an escaped
// brace is text, and a closing brace with none open closes nothing.
TEST_F(QjfReader, BraceDepthIsCappedInTheWholeText) {
  const std::string sizes = "\\sz(0,2,12)\\sz(1,1,60)\\sz(2,1,35)";
  auto nested = [](int depth) {
    return "\\X" + std::string(static_cast<std::size_t>(depth), '{') +
           std::string(static_cast<std::size_t>(depth), '}');
  };
  std::string escaped = "\\X";
  for (int i = 0; i < 900; ++i) escaped += "\\{";
  struct depth_case {
    std::string settings;
    bool read;
  };
  const depth_case cases[] = {
      {sizes + nested(799), true},  // with the block's own brace, 800
      {sizes + nested(800), false},
      {sizes + escaped, true},
      {sizes + "\\X" + std::string(900, '}') + std::string(799, '{'), true},
      {sizes + "\\X" + std::string(900, '}') + std::string(801, '{'), false},
  };
  for (const depth_case& c : cases) {
    SCOPED_TRACE(c.settings.substr(0, 60));
    EXPECT_EQ(Read("\\C(x)", c.settings), c.read);
    if (!c.read) {
      EXPECT_EQ(Method(), "CMlQjf::ReadContent");
    }
  }
}

TEST(QjfReaderForms, TextTargetsNameTheirClassAndMapSlotTemplates) {
  const LatexExportParams latex = linked(LatexExportParams());
  CMlQjfLtx ltx(&latex, "", "", "");
  EXPECT_FALSE(ltx.ReadQjf(qjf_document("\\C(x)", {}, "Velmorant Solo Lin v8.42")));
  EXPECT_EQ(ltx.Context().error.GetMethodName(), "CMlQjfLtx::ReadQjf");
  EXPECT_FALSE(ltx.ReadQjf(qjf_document("\\T(47,1){}")));
  EXPECT_EQ(ltx.Context().error.GetMethodName(), "CMlQjfLtx::ReadTemplate");

  const SpeechExportParams speech = linked(SpeechExportParams());
  CMlQjfMathSpeech spoken(&speech);
  EXPECT_FALSE(spoken.ReadQjf(qjf_document("\\T(47,1){}")));
  EXPECT_EQ(spoken.Context().error.GetMethodName(), "CMlQjfMathSpeech::ReadTemplate MATRIX");

  CMlQjfLtx fresh(&latex, "", "", "");
  ASSERT_TRUE(fresh.ReadQjf(qjf_document("\\T(64){\\B{}}\\T[12,-40](61){\\B{\\C(x)}}")));
  EXPECT_STREQ(fresh.Context().warnings.GetRecords().at(0).construct.data(),
               "CMlQjfLtx::ReadTemplate - Unknown Template");
  const CMlBase* root = fresh.GetEquation()->GetChild(0);
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->attribute.nudgeX, 12);
  EXPECT_EQ(root->attribute.nudgeY, -40);
  EXPECT_TRUE(root->attribute.explicitStyle);
}

}  // namespace
