/*
 * Checks how TeX text is read, from the lexer's tokens through the rewrite of bracketed root
 * indices to the finished tree of ceq nodes. Most cases compare strings: tokens() prints a token
 * stream by name, and imported() gives the tree's own text or "!" with the error. Where a font
 * style, a size or a level is in question, the tests walk result.root instead. The rest feed in
 * unknown commands, very long rows, deep nesting and broken constructs, and check the warnings,
 * the error with its byte position, and what is left of the tree.
 */
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "convert/tex/tex_lexer.h"
#include "convert/tex_test_support.h"
#include "model/tree/ceq_check.h"

namespace {

// The token names of a text as the lexer hands them to the parser, up to the end of input.
std::string tokens(std::string_view text) {
  tex_parse_context c(text);
  std::string names;
  // Bounds the loop, so a lexer that kept returning tokens without reaching the end would fail the
  // comparison instead of hanging the test.
  for (int guard = 0; guard < 100; ++guard) {
    tex_token value;
    const int token = tex_lex(value, c);
    // Zero or a negative token ends the stream, so a text without usable math, such as "no dollar"
    // or a lone "$", prints as an empty string.
    if (token <= 0) break;
    if (!names.empty()) names += ' ';
    switch (token) {
      case START: names += "START"; break;
      case END_TEXT: names += "END_TEXT"; break;
      case MATH_OPEN: names += "MATH_OPEN"; break;
      case MATH_CLOSE: names += "MATH_CLOSE"; break;
      // A single character travels in value.number, a run of two or more in value.text. That is
      // why "$a b$" gives TEXT:ab, while "$x^2y$" gives CHAR:2 and CHAR:y: the exponent takes one
      // character and splits the run.
      case CHAR: names += "CHAR:" + std::string(1, static_cast<char>(value.number)); break;
      case TEXT: names += "TEXT:" + std::string(value.text); break;
      case SUP: names += "SUP"; break;
      // A "^" with nothing before it in its group has its own token, both at the start of the math
      // and after an opening brace.
      case SUP_FIRST: names += "SUP_FIRST"; break;
      case LBRACE: names += "LBRACE"; break;
      case RBRACE: names += "RBRACE"; break;
      // The number counts the integral signs joined into one token: two \int with \!\! between
      // them give INT:2.
      case KW_int: names += "INT:" + std::to_string(value.number); break;
      case KW_sum: names += "SUM"; break;
      case KW_left: names += "LEFT"; break;
      case KW_right: names += "RIGHT"; break;
      case KW_lparen: names += "LPAREN"; break;
      case KW_rparen: names += "RPAREN"; break;
      case SYMBOL: names += "SYMBOL:" + std::to_string(value.number); break;
      case FONTDEF: names += "FONTDEF:" + std::string(value.text); break;
      case CSNAME: names += "CSNAME:" + std::string(value.text); break;
      // The number is the whole part and the unit is dropped: "14pt" and "14pica" both give 14,
      // and ".5" gives 0.
      case KW_size: names += "SIZE:" + std::to_string(value.number); break;
      case KW_text: names += "TEXT_GROUP"; break;
      // The number tells the marks apart: two primes give 6 and \sptilde gives 4.
      case PRIME: names += "PRIME:" + std::to_string(value.number); break;
      // A token without a name here shows as "#" and its number, so an unexpected one is visible
      // in the failed comparison.
      default: names += "#" + std::to_string(token); break;
    }
  }
  return names;
}

struct token_case {
  const char* text;
  const char* expected;
};

// START and END_TEXT frame the whole text, and each pair of dollar signs gives MATH_OPEN and
// MATH_CLOSE. Several inputs leave no token of their own: a line break just before the closing
// dollar, a comment, the \, after \sum, and a \font definition. The definition takes effect where
// its name is used, and a second one for the same name replaces the first.
TEST(TexLexer, TokenStreams) {
  const token_case cases[] = {
      {"$x^2y$", "START MATH_OPEN CHAR:x SUP CHAR:2 CHAR:y MATH_CLOSE END_TEXT"},
      {"$^2$", "START MATH_OPEN SUP_FIRST CHAR:2 MATH_CLOSE END_TEXT"},
      {"${^2}$", "START MATH_OPEN LBRACE SUP_FIRST CHAR:2 RBRACE MATH_CLOSE END_TEXT"},
      {"$a b$", "START MATH_OPEN TEXT:ab MATH_CLOSE END_TEXT"},
      {"$x+y=2$", "START MATH_OPEN TEXT:x+y=2 MATH_CLOSE END_TEXT"},
      {"$\\sum\\,x$", "START MATH_OPEN SUM CHAR:x MATH_CLOSE END_TEXT"},
      {"$\\int\\!\\!\\int f$", "START MATH_OPEN INT:2 CHAR:f MATH_CLOSE END_TEXT"},
      {"$\\left( x \\right)$", "START MATH_OPEN LEFT LPAREN CHAR:x RIGHT RPAREN MATH_CLOSE END_TEXT"},
      {"$(x)$", "START MATH_OPEN TEXT:(x) MATH_CLOSE END_TEXT"},
      {"$\\alpha$", "START MATH_OPEN SYMBOL:57 MATH_CLOSE END_TEXT"},
      {"$\\in$", "START MATH_OPEN SYMBOL:226 MATH_CLOSE END_TEXT"},
      {"$a\\\\$ b", "START MATH_OPEN CHAR:a MATH_CLOSE CHAR:b END_TEXT"},
      {"$a\\cr $ b", "START MATH_OPEN CHAR:a MATH_CLOSE CHAR:b END_TEXT"},
      {"$x$ % note", "START MATH_OPEN CHAR:x MATH_CLOSE END_TEXT"},
      {"$\\font\\foo=\"bar\"\\foo$", "START MATH_OPEN FONTDEF:bar MATH_CLOSE END_TEXT"},
      {"$\\font\\foo=\"a\"\\font\\foo=\"b\"\\foo$", "START MATH_OPEN FONTDEF:b MATH_CLOSE END_TEXT"},
      {"$\\size 14pt x$", "START MATH_OPEN SIZE:14 CHAR:x MATH_CLOSE END_TEXT"},
      {"$\\size .5 x$", "START MATH_OPEN SIZE:0 CHAR:x MATH_CLOSE END_TEXT"},
      {"$\\size 14pica x$", "START MATH_OPEN SIZE:14 CHAR:x MATH_CLOSE END_TEXT"},
      {"$x''$", "START MATH_OPEN CHAR:x PRIME:6 MATH_CLOSE END_TEXT"},
      {"$x\\sptilde$", "START MATH_OPEN CHAR:x PRIME:4 MATH_CLOSE END_TEXT"},
      {"$\\unknownword$", "START MATH_OPEN CSNAME:unknownword MATH_CLOSE END_TEXT"},
      // A \text group keeps the spaces of its text, in groups inside it too, but not the blanks that end a
      // control word or stand before a one-character argument, nor the other blanks and comments.
      {"$\\text{ a  b }c d$", "START MATH_OPEN TEXT_GROUP LBRACE TEXT: a  b  RBRACE TEXT:cd MATH_CLOSE END_TEXT"},
      {"$\\text{a {b c} d}$",
       "START MATH_OPEN TEXT_GROUP LBRACE TEXT:a  LBRACE TEXT:b c RBRACE TEXT: d RBRACE MATH_CLOSE END_TEXT"},
      {"$\\text{\\alpha b\\$ c}$",
       "START MATH_OPEN TEXT_GROUP LBRACE SYMBOL:57 CHAR:b CHAR:$ TEXT: c RBRACE MATH_CLOSE END_TEXT"},
      {"$\\text{a\tb%c\n d}$", "START MATH_OPEN TEXT_GROUP LBRACE TEXT:ab d RBRACE MATH_CLOSE END_TEXT"},
      {"$\\text{a^ b}$", "START MATH_OPEN TEXT_GROUP LBRACE CHAR:a SUP CHAR:b RBRACE MATH_CLOSE END_TEXT"},
      {"$\\text{a}$ $b c$", "START MATH_OPEN TEXT_GROUP LBRACE CHAR:a RBRACE MATH_CLOSE MATH_OPEN TEXT:bc MATH_CLOSE END_TEXT"},
      {"no dollar", ""},
      {"$", ""},
  };
  for (const token_case& t : cases) EXPECT_EQ(tokens(t.text), t.expected) << t.text;
}

// Runs of 500 letters must come through whole, both as plain text and as a command name.
TEST(TexLexer, TokenTextsHaveNoLengthLimit) {
  const std::string run(500, 'a');
  EXPECT_EQ(tokens("$" + run + "$"), "START MATH_OPEN TEXT:" + run + " MATH_CLOSE END_TEXT");
  EXPECT_EQ(tokens("$\\" + run + "$"), "START MATH_OPEN CSNAME:" + run + " MATH_CLOSE END_TEXT");
}

// The rewrite as first described: in place, always from the first "\sqrt[" left.
std::string rewritten_in_place(std::string text) {
  // Each pass turns one "\sqrt[" into "\root{", so the loop runs out of matches. The search
  // restarts at the front because a nested index can still hold another one.
  for (;;) {
    const std::size_t at = text.find("\\sqrt[");
    if (at == std::string::npos) return text;
    text.replace(at, 6, "\\root{");
    // Both spellings are six characters long, so at + 6 is the first character of the index. The
    // nearest "]" closes it, whatever brackets or braces lie between.
    const std::size_t close = text.find(']', at + 6);
    // With no "]" left, the brace stays open and later roots keep their spelling. In
    // "]]\sqrt[\sqrt[\sqrt[]" the first root takes the one bracket after it, the second is opened
    // without a close, and the third is not touched.
    if (close == std::string::npos) return text;
    text[close] = '}';
    text.insert(close + 1, "\\of");
  }
}

TEST(TexImport, SquareRootIndicesAreRewritten) {
  EXPECT_EQ(tex_rewrite_root_indices("$\\sqrt[3]{x}$"), "$\\root{3}\\of{x}$");
  EXPECT_EQ(tex_rewrite_root_indices("$\\sqrt[3{x}$"), "$\\root{3{x}$");
  // These nest, overlap or leave out brackets, where a faster rewrite could pair them differently
  // from the in-place one. In "\csqrt[" no backslash stands directly before "sqrt", so that text
  // stays as it is.
  for (const char* text : {"$\\sqrt[3]{x}+\\sqrt[n]{y}$", "$\\sqrt[\\sqrt[2]]{x}]$", "$a]\\sqrt[b]]\\sqrt[c$",
                           "$\\sqrt[a\\sqrt[b\\sqrt[c]d]e]f$", "]]\\sqrt[\\sqrt[\\sqrt[]", "$\\csqrt[2]{x}$"}) {
    EXPECT_EQ(tex_rewrite_root_indices(text), rewritten_in_place(text)) << text;
  }
  // Puts 2000 roots in one text, so that offsets which drift as text is inserted would show up
  // against the in-place result.
  std::string many;
  for (int i = 0; i < 2000; ++i) many += "\\sqrt[2]{x}";
  EXPECT_EQ(tex_rewrite_root_indices(many), rewritten_in_place(many));
}

struct import_case {
  const char* text;
  const char* expected;  // own text, or "!" and the error
};

// Positions count bytes from 0 and point at the token that could not be accepted. In "$\sum^n x$"
// the sign fills bytes 1 to 4, "^n" bytes 5 and 6, and the x at byte 8 is where the parse stops,
// because an upper limit needs a lower one first. A missing closing dollar is reported at the end
// of the text, byte 2 for "$x".
TEST(TexImport, AcceptanceAndRecovery) {
  const import_case cases[] = {
      {"$$$$", "\\B{}"},
      {"$\\sum_i^n x$", "\\B{\\T(37,0){\\B{\\C(x)}\\B{\\C(i)}\\B{\\C(n)}\\L(450,1)}}"},
      {"$\\sum_i x$", "\\B{\\T(36,0){\\B{\\C(x)}\\B{\\C(i)}\\L(450,1)}}"},
      {"$\\left( a+b \\right)$", "\\B{\\T(0,0){\\B{\\C(a)\\S(378)\\C(b)}\\V(3)\\V(4)}}"},
      {"$\\left( {\\frac{a}{b}+c} \\right)$",
       "\\B{\\T(0,0){\\B{\\T(6){\\B{\\C(b)}\\B{\\C(a)}\\V(23)}\\S(378)\\C(c)}\\V(3)\\V(4)}}"},
      // Recovery keeps the rest of the text but the import reports the loss with its position.
      {"$\\sum^n x$", "!syntax error at byte 8"},
      {"$\\left( \\frac{a}{b}+c \\right)$", "!syntax error at byte 19"},
      {"${\\frac{a}} b$", "!syntax error at byte 10"},
      {"$x", "!syntax error at byte 2"},
      {"no math", "!the text holds no math between dollar signs"},
      {"", "!the text is empty"},
      {"$\\def x$", "!syntax error at byte 1"},
  };
  for (const import_case& t : cases) EXPECT_EQ(imported(t.text), t.expected) << t.text;
}

// A control word the dialect does not know is kept as its letters, and the import says which:
// each once, environments with their names.
TEST(TexImport, UnknownCommandsAreKeptAsTextWithAWarning) {
  // An empty own text means the tree is not compared for that case; the noted commands are
  // compared in each one.
  struct unknown_case {
    const char* text;
    const char* own;
    std::vector<std::string> noted;
  };
  const unknown_case cases[] = {
      {"$a\\neq b$", "\\B{\\C(a)\\C[,,,1,,,,,,](neq)\\C(b)}", {"\\neq"}},
      {"$\\mathbf{x}+\\mathbf y$", "", {"\\mathbf"}},
      {"$\\begin{pmatrix}a\\end{pmatrix}$", "", {"\\begin{pmatrix}", "\\end{pmatrix}"}},
      {"$\\begin {cases*}a\\end$", "", {"\\begin{cases*}", "\\end"}},
      {"$\\symbol{\\neq}\\symbol{\\sum}$", "\\B{\\C[,,,1,,,,,,](symbolneq)\\S(450)}",
       {"\\symbol", "\\neq"}},
      {"$\\alpha\\sum_i x \\frac{a}{b}$", "", {}},
  };
  for (const unknown_case& t : cases) {
    tex_import_result result;
    ASSERT_TRUE(tex_import(t.text, result)) << t.text << ": " << result.error;
    if (*t.own != '\0') {
      EXPECT_EQ(own_text(result.root.get()), t.own) << t.text;
    }
    std::vector<std::string> noted;
    for (const CMlWarning::Record& record : result.warnings.GetRecords()) {
      EXPECT_STREQ(record.message.data(), "The TeX command is not known and was kept as text");
      noted.emplace_back(record.construct.data());
    }
    // The comparison covers order as well as content: names come in order of first appearance, and
    // the second \symbol adds nothing. Blanks between \begin and its brace are dropped from the
    // name, and an \end without a name is noted bare.
    EXPECT_EQ(noted, t.noted) << t.text;
  }
  // A text of nothing but distinct unknown words notes a bounded number of them.
  std::string many = "$";
  // Spells i in base 26 with the lowest digit first, so the 5000 words differ: 0 gives \waaa and
  // 4999 gives \whkh. The trailing blank ends each control word.
  for (int i = 0; i < 5000; ++i) {
    const char letters[] = {static_cast<char>('a' + i % 26), static_cast<char>('a' + i / 26 % 26),
                            static_cast<char>('a' + i / 676), ' ', '\0'};
    many += "\\w" + std::string(letters);
  }
  tex_import_result result;
  ASSERT_TRUE(tex_import(many + "$", result)) << result.error;
  // The number of notes stops at 64, yet the import still succeeds and the remaining words do not
  // count as errors.
  EXPECT_EQ(result.warnings.GetRecords().size(), 64u);
}

TEST(TexImport, ManyOperatorsInOneRowFailQuickly) {
  // The operator is repeated alone, with an operand after it and with one before it, so the limit
  // is met through differently shaped rows.
  for (const char* op : {"\\sum", "\\over x", "x\\over "}) {
    std::string text = "$";
    for (int i = 0; i < 20000; ++i) text += op;
    text += "x$";
    tex_import_result result;
    EXPECT_FALSE(tex_import(text, result)) << op;
    // The limit has to be reported as such, not as a syntax error, and 20000 operators must not
    // cost the time of building them all into a tree.
    EXPECT_EQ(result.error, "a row holds more than 32 fractions, bars and big operators") << op;
  }
  // The failure after a line break frees the lines made so far (the leak check would see them).
  std::string after_break = "$a\\cr ";
  for (int i = 0; i < 40; ++i) after_break += "\\sum";
  tex_import_result broken;
  EXPECT_FALSE(tex_import(after_break + "x$", broken));
  // The boundary itself: 32 operators in a row are still accepted. The failing text above has 40,
  // and the error cases further down use 33.
  std::string within = "$";
  for (int i = 0; i < 32; ++i) within += "\\sum";
  tex_import_result result;
  EXPECT_TRUE(tex_import(within + "x$", result)) << result.error;
}

// The first line, 20000 lines with b and 20000 more breaks make 40001 lines, the last of which
// holds the c. The second pair of dollar signs adds another block to the same row.
TEST(TexImport, ManyLinesStayLinear) {
  std::string text = "$a";
  for (int i = 0; i < 20000; ++i) text += "\\cr b";
  for (int i = 0; i < 20000; ++i) text += "\\cr";
  tex_import_result result;
  ASSERT_TRUE(tex_import(text + " c$ $x\\cr y$", result)) << result.error;
  // Two blocks of lines in one row: each is wrapped in an equation template.
  const ceq* const first = result.root->child;
  // Fatal, because the lines below follow child pointers that are meaningful in this shape alone:
  // the template holds a multibox, whose children are the lines.
  ASSERT_EQ(first->subtype, 51u);
  const ceq* const lines = first->child;
  ASSERT_EQ(lines->kind, kind_multibox);
  int count = 0;
  for (const ceq* line = lines->child; line != nullptr; line = line->next) ++count;
  EXPECT_EQ(count, 40001);
  ASSERT_NE(first->next, nullptr);
  EXPECT_EQ(first->next->subtype, 51u);
}

// The message is left open here. The last case of ErrorsInsideConstructsFreeWhatWasBuilt puts the
// same 300 braces in a matrix cell and pins the failure to byte 206; the braces start at byte 13,
// so it falls on the 194th.
TEST(TexImport, DeepNestingFailsInsteadOfOverrunning) {
  const std::string text = "$" + std::string(300, '{') + "x" + std::string(300, '}') + "$";
  tex_import_result result;
  EXPECT_FALSE(tex_import(text, result));
}

// Own text lists the slots in the tree's order, not in reading order. A fraction has its
// denominator first, so "a \over b" shows b before a; a sum has body, lower limit, upper limit and
// operator.
TEST(TexImport, Actions) {
  // How far a construct reaches is the delicate part. An \over takes what stands before it in its
  // cell, so "&" ends its denominator, and a chain nests to the left: a over b over c is (a/b)/c.
  // A \sum takes the rest of the row as its body, while \lim leaves the y outside. An accent on
  // one character is an embellishment of that character, but on "xy" it becomes a template. The
  // thickness after \above is read and dropped, which gives the same tree as \over.
  const import_case cases[] = {
      {"$a \\over b$", "\\B{\\T(6){\\B{\\C(b)}\\B{\\C(a)}\\V(23)}}"},
      {"$a+b \\over c & d$", "\\B{\\T(6){\\B{\\C(c)}\\B{\\C(a)\\S(378)\\C(b)}\\V(23)}&\\C(d)}"},
      {"$a \\over b \\over c$", "\\B{\\T(6){\\B{\\C(c)}\\B{\\T(6){\\B{\\C(b)}\\B{\\C(a)}\\V(23)}}\\V(23)}}"},
      {"$\\sum_{i=1}^n x_i$",
       "\\B{\\T(37,0){\\B{\\C(x)\\T(16){\\B{\\C(i)}}}\\B{\\C(i)\\S(187)\\C(1)}\\B{\\C(n)}\\L(450,1)}}"},
      {"$\\lim_{x} y$", "\\B{\\T(22){\\B{\\C(lim)}\\B{\\C(x)}}\\C(y)}"},
      {"$x_i$", "\\B{\\C(x)\\T(16){\\B{\\C(i)}}}"},
      {"${}^a_b$", "\\B{\\T(18){\\B{\\C(b)}\\B{\\C(a)}}}"},
      {"$\\hat x$", "\\B{\\A(2,12){\\C(x)}}"},
      {"$\\hat{xy}$", "\\B{\\T(49){\\B{\\C(xy)}\\A(2,12)}}"},
      {"$\\left( x \\right.$", "\\B{\\T(1,0){\\B{\\C(x)}\\V(3)}}"},
      {"$\\sqrt[3]{x}$", "\\B{\\T(12,0){\\B{\\C(x)}\\B{\\C(3)}\\V(0)}}"},
      {"${a \\cr b}$", "\\M(0,0){\\B{\\C(a)}\\B{\\C(b)}}"},
      {"$\\matrix{{a}&{b}\\cr{c}&{d}\\cr}$",
       "\\B{\\T(47,2,2,1,0){\\R(0,1){\\B{\\C(a)}\\B{\\C(c)}}\\R(0,1){\\B{\\C(b)}\\B{\\C(d)}}}}"},
      {"$\\lopenbracket$", "!syntax error at byte 1"},
      {"$a \\above 2pt b$", "\\B{\\T(6){\\B{\\C(b)}\\B{\\C(a)}\\V(23)}}"},
      {"$a \\above b$", "\\B{\\T(6){\\B{\\C(b)}\\B{\\C(a)}\\V(23)}}"},
      {"$\\text{ab}$", "\\B{\\C[,,,7,,,,,,](ab)}"},
      {"$x\\text{ if } y$", "\\B{\\C(x)\\C[,,,7,,,,,,]( if )\\C(y)}"},
      // A hyphen in text is a hyphen; in maths it is the minus, and '+' and '=' are their symbols in both.
      {"$a-b\\text{a-b+c}\\text{-}\\text{{x-}y}$",
       "\\B{\\C(a)\\S(291)\\C(b)\\C[,,,7,,,,,,](a-b)\\S(378)\\C[,,,7,,,,,,](c-x-y)}"},
      {"$\\cases{x&y}$", "\\B{\\T(1,0){\\B{\\C(x)&\\C(y)}\\V(7)}}"},
      {"$\\binom{n}{k}$", "\\B{\\T(0,0){\\B{\\T(52){\\B{\\C(n)}\\B{\\C(k)}}}\\V(3)\\V(4)}}"},
      {"$\\operatorname{f}_x$", "\\B{\\C(f)\\T(16){\\B{\\C(x)}}}"},
      {"$\\vphantom{x}$", "\\B{\\VP{\\B{\\C(x)}}}"},
      {"$\\vphantom{x \\cr y}$", "\\B{\\VP{\\B{\\M(0,0){\\B{\\C(x)}\\B{\\C(y)}}}}}"},
      {"$\\not=$", "\\B{\\A(4,0){\\S(187)}}"},
      {"$a\\,b\\quad c\\qquad d$", "\\B{\\C(a)\\SP(7)\\C(b)\\SP(6)\\C(c)\\SP(6)\\SP(6)\\C(d)}"},
      {"$\\scriptstyle{x^2}$", "\\B{\\C[,,1,,,,,,,](x)\\T[,,1,,,,,,,](17){\\B{\\C(2)}}}"},
      {"$a \\choose b$", "\\B{\\T(0,0){\\M(0,0){\\B{\\C(a)}\\B{\\C(b)}}\\V(3)\\V(4)}}"},
      {"$a\\atop b$", "\\B{\\T(51){\\M(0,0){\\B{\\C(a)}\\B{\\C(b)}}}}"},
      {"$x \\atopwithdelims ( ) y$", "\\B{\\T(0,0){\\B{\\T(6){\\B{\\C(y)}\\B{\\C(x)}\\V(23)}}\\V(3)\\V(4)}}"},
      {"$\\overbrace{x}^{k}$", "\\B{\\T(3){\\B{\\C(x)}\\B{\\C(k)}\\V(15)}}"},
      {"$\\division{a}^{b}$", "\\B{\\T(14){\\B{\\C(a)}\\B{\\C(b)}\\V(32)}}"},
      {"$\\mathbin{x}$", "\\B{\\C[,,,,3,,,,,](x)}"},
      {"$sin$", "\\B{\\C[,,,2,,,,,,](sin)}"},
      {"$\\longrightarrow_{a}^{b}$", "\\B{\\T(40){\\B{\\C(a)}\\B{\\C(b)}\\V(30)}}"},
      {"$\\mathop{x}\\limits_a^b$", "\\B{\\T(27){\\B{\\C(x)}\\B{\\C(a)}\\B{\\C(b)}}}"},
      {"$\\cleft[ {x} \\cright]$", "\\B{\\T(0,2){\\B{\\C(x)}\\V(5)\\V(6)}}"},
  };
  for (const import_case& t : cases) EXPECT_EQ(imported(t.text), t.expected) << t.text;
}

// A block of lines is wrapped in an equation template (51) wherever it shares its row, as the
// row's first, middle or last node, and stays bare where it is the row's only node once the boxes
// directly in the row have given their content.
TEST(TexImport, LinesSharingARowAreWrapped) {
  // Text after the closing dollar belongs to the same row, so the x in "${a \cr b}$ x" causes
  // wrapping. The empty groups in "${} {a \cr b} {}$" have no content to give, so the lines stay
  // bare. As a numerator the block is alone in its slot and stays bare as well.
  const import_case cases[] = {
      {"${a \\cr b} c$", "\\B{\\T(51){\\M(0,0){\\B{\\C(a)}\\B{\\C(b)}}}\\C(c)}"},
      {"$c {a \\cr b}$", "\\B{\\C(c)\\T(51){\\M(0,0){\\B{\\C(a)}\\B{\\C(b)}}}}"},
      {"$c {a \\cr b} d$", "\\B{\\C(c)\\T(51){\\M(0,0){\\B{\\C(a)}\\B{\\C(b)}}}\\C(d)}"},
      {"${a \\cr b}{x \\cr y}$", "\\B{\\T(51){\\M(0,0){\\B{\\C(a)}\\B{\\C(b)}}}\\T(51){\\M(0,0){\\B{\\C(x)}\\B{\\C(y)}}}}"},
      {"${} {a \\cr b} {}$", "\\M(0,0){\\B{\\C(a)}\\B{\\C(b)}}"},
      {"${{a \\cr b} c} d$", "\\B{\\T(51){\\M(0,0){\\B{\\C(a)}\\B{\\C(b)}}}\\C(cd)}"},
      {"${a \\cr b}$ x", "\\B{\\T(51){\\M(0,0){\\B{\\C(a)}\\B{\\C(b)}}}\\C(x)}"},
      {"${a \\cr b} \\over c$", "\\B{\\T(6){\\B{\\C(c)}\\M(0,0){\\B{\\C(a)}\\B{\\C(b)}}\\V(23)}}"},
      {"$\\sum {a \\cr b} c$", "\\B{\\T(35,0){\\B{\\M(0,0){\\B{\\C(a)}\\B{\\C(b)}}\\C(c)}\\L(450,1)}}"},
  };
  for (const import_case& t : cases) EXPECT_EQ(imported(t.text), t.expected) << t.text;
}

// The a inside the braces has both the style and the flag that marks it as set explicitly; on the
// b after the closing brace the flag must be clear.
TEST(TexImport, FontSwitchesStayInTheirGroup) {
  tex_import_result result;
  ASSERT_TRUE(tex_import("${\\bf a} b$", result));
  const ceq* const a = result.root->child;
  ASSERT_NE(a, nullptr);
  ASSERT_NE(a->next, nullptr);
  EXPECT_EQ(a->text().style, 1);
  EXPECT_NE(a->flags & flag_explicit_font_style, 0u);
  EXPECT_EQ(a->next->flags & flag_explicit_font_style, 0u);
}

// The value 1 becomes 12 points and 14 is kept. Where between the two the replacement stops is not
// fixed by this test.
TEST(TexImport, SizeSwitchSetsPointsWithTwelveForSmallValues) {
  for (const auto& [text, points] : {std::pair{"$\\size 1 x$", 12.0f}, std::pair{"$\\size 14 x$", 14.0f}}) {
    tex_import_result result;
    ASSERT_TRUE(tex_import(text, result)) << text;
    EXPECT_EQ(result.root->child->text().size(), points) << text;
  }
}

TEST(TexImport, MatrixOfFortyCellsFails) {
  // Forty times "a&" and a final "a" make 41 cells in each of the two rows. The error starts at
  // 32, so 31 is the largest count that passes.
  std::string row = "{";
  for (int i = 0; i < 40; ++i) row += "a&";
  row += "a}";
  tex_import_result result;
  EXPECT_FALSE(tex_import("$\\matrix{" + row + "\\cr " + row + "}$", result));
  EXPECT_EQ(result.error, "a matrix has 32 or more rows or columns");
}

TEST(TexImport, SizeLevels) {
  tex_import_result result;
  ASSERT_TRUE(tex_import("$x^{2^{2^2}}\\sum_i^n y$", result));
  // The root's first child is the x, and its superscript is the next node in the row, not a child
  // of the x. Each slot of a template is a box, so reaching a slot's content takes two child
  // steps.
  const ceq* const sup = result.root->child->next;
  ASSERT_EQ(sup->subtype, 17u);
  const ceq* const two = sup->child->child;
  EXPECT_EQ(two->level, 1u);
  EXPECT_EQ(two->next->child->child->level, 2u);
  // The third superscript down has level 10, not 3; level 3 belongs to the operator sign of the
  // sum checked below.
  EXPECT_EQ(two->next->child->child->next->child->child->level, 10u);
  const ceq* const sum = sup->next;
  ASSERT_EQ(sum->subtype, 37u);
  EXPECT_EQ(sum->child->level, 0u);          // body
  EXPECT_EQ(sum->child->next->level, 1u);    // lower limit
  // Three steps from the body pass the lower and the upper limit and arrive at the operator, the
  // last child of the template.
  EXPECT_EQ(sum->child->next->next->next->level, 3u);  // operator
}


// A syntax error or a failed action inside a construct: the import fails with its reason, what
// recovery kept is a sound tree, and every node made on the way is freed (the leak check sees
// any that is lost, the address check any freed twice).
TEST(TexImport, ErrorsInsideConstructsFreeWhatWasBuilt) {
  // The same row of 41 cells as in MatrixOfFortyCellsFails, here placed inside a fraction between
  // \left( and \right).
  std::string wide_row = "{";
  for (int i = 0; i < 40; ++i) wide_row += "a&";
  wide_row += "a}";
  std::string many_sums;
  // One more than the 32 operators a row may hold.
  for (int i = 0; i < 33; ++i) many_sums += "\\sum";
  struct error_case {
    std::string text;
    const char* error;
    const char* kept;  // own text of the tree recovery kept, empty when none is left
  };
  // Recovery empties the smallest enclosing part it can close and keeps the rest. In
  // "$\frac{a}{b^}$" the brace at byte 12 comes where an exponent is due, so the denominator
  // becomes an empty box and the numerator a survives. Matrix cells in braces lose just the broken
  // cell, while a matrix of unbraced cells shrinks to a single empty one. When the closing brace
  // is missing altogether, as in "$\frac{a}{b$", nothing is kept.
  const error_case cases[] = {
      {"$\\matrix{a & \\frac{b} \\cr c & d}$", "syntax error at byte 22", "\\B{\\T(47,1,1,1,0){\\R(0,1){\\B{}}}}"},
      {"$\\matrix{{a}&{b^}\\cr{c}&{d}\\cr}$", "syntax error at byte 16",
       "\\B{\\T(47,2,2,1,0){\\R(0,1){\\B{\\C(a)}\\B{\\C(c)}}\\R(0,1){\\B{}\\B{\\C(d)}}}}"},
      {"$\\pmatrix{a \\cr b & \\left( c}$", "syntax error at byte 28",
       "\\B{\\T(0,0){\\B{\\T(47,1,1,1,0){\\R(0,1){\\B{}}}}\\V(3)\\V(4)}}"},
      {"$\\frac{a}{b^}$", "syntax error at byte 12", "\\B{\\T(6){\\B{}\\B{\\C(a)}\\V(23)}}"},
      {"$\\frac{\\left( a}{b}$", "syntax error at byte 15", "\\B{\\T(6){\\B{\\C(b)}\\B{}\\V(23)}}"},
      {"$\\frac{a}{b$", "syntax error at byte 11", ""},
      {"$\\cases{x & \\sqrt \\cr y}$", "syntax error at byte 18", "\\B{\\T(1,0){\\B{}\\V(7)}}"},
      {"$\\cases{a \\cr \\eqleft{b & \\sqrt}}$", "syntax error at byte 31",
       "\\B{\\T(1,0){\\M(0,0){\\B{\\C(a)}\\B{\\B{}}}\\V(7)}}"},
      {"$\\eqtop{a \\cr \\frac{b}}$", "syntax error at byte 22", "\\M(0,1){\\B{}}"},
      {"$\\scriptstyle{x^{\\left( y}}$", "syntax error at byte 25",
       "\\B{\\C[,,1,,,,,,,](x)\\T[,,1,,,,,,,](17){\\B{}}}"},
      {"$\\hat{\\left( a} b$", "syntax error at byte 14", "\\B{\\T(49){\\B{}\\A(2,12)}\\C(b)}"},
      {"$\\left( a \\right$", "syntax error at byte 16", "\\B{}"},
      {"$\\left[ {a \\cr b \\right]$", "syntax error at byte 17", ""},
      {"$\\left( \\frac{a}{b} \\right. \\right)$", "syntax error at byte 28", "\\B{}"},
      // Failed actions end the parse with the values of enclosing constructs still on the stack.
      {"$\\left( \\frac{\\matrix{" + wide_row + "}}{b} \\right)$", "a matrix has 32 or more rows or columns", ""},
      {"$x^{" + many_sums + " y} \\over z$", "a row holds more than 32 fractions, bars and big operators", ""},
      {"$\\matrix{a & " + std::string(300, '{') + "x" + std::string(300, '}') + "}$", "syntax error at byte 206", ""},
  };
  for (const error_case& t : cases) {
    tex_import_result result;
    EXPECT_FALSE(tex_import(t.text, result)) << t.text;
    EXPECT_EQ(result.error, t.error) << t.text;
    // Here an empty text is a claim of its own: the root has to be null, and the tree checks below
    // are skipped because there is no tree to inspect.
    if (*t.kept == '\0') {
      EXPECT_EQ(result.root, nullptr) << t.text;
      continue;
    }
    // Fatal, since the next two checks use the tree. ceq_check answers with an empty string when
    // it has nothing to object to, and it runs before the tree is turned into own text.
    ASSERT_NE(result.root, nullptr) << t.text;
    EXPECT_EQ(ceq_check(result.root.get()), "") << t.text;
    EXPECT_EQ(own_text(result.root.get()), t.kept) << t.text;
  }
}

}  // namespace
