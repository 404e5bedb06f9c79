/* The TeX dialect of the import: an LALR(1) grammar whose actions build model nodes. The
   productions are written out so that the automaton has no conflict at all; %expect 0 (and the
   build's -Werror=conflicts-*) keeps it so, so a change cannot silently alter the language.
   The semantic values own their nodes: whatever the parser drops (in error recovery, on an
   abort) is freed with the value that holds it. */
%require "3.8"
%language "c++"
%define api.parser.class {tex_parser}
%define api.value.type variant
%define api.value.automove
%define parse.error simple
%parse-param {tex_parse_context& c}
/* The lexer also sees the parser's stack (the skeleton's member) to cap the nesting depth. */
%lex-param {tex_parse_context& c} {yystack_}
%expect 0

%code requires {
#include "convert/tex/tex_parse_context.h"
}

%code provides {
using enum yy::tex_parser::token::token_kind_type;
}

%code {
#include "convert/tex/tex_actions.h"
#include "convert/tex/tex_lexer.h"

namespace {

// The parser's stack holds at most 200 symbols; deeper nesting fails the parse.
constexpr std::ptrdiff_t max_stack_depth = 200;

// The next token for the parser. Where the stack is full the input is taken to end, so the parse
// fails with a syntax error instead of building a tree too deep for the recursive walks over it.
template <class parser_stack>
int yylex(yy::tex_parser::value_type* value, tex_parse_context& c, const parser_stack& stack) {
  if (stack.size() >= max_stack_depth) return 0;
  tex_token token;
  const int kind = tex_lex(token, c);
  if (kind > 0) {
    tex_value& v = value->emplace<tex_value>();
    v.number = token.number;
    v.text = token.text;
    v.in_text = token.in_text;
  }
  return kind;
}

}  // namespace

// Stores an action's result; a failed action ends the parse at once. The result and the values
// still on the stack free their nodes as they are dropped.
#define ACT(lhs, result)                   \
  do {                                     \
    lhs = (result);                        \
    if (c.action_failure != 0) YYABORT;    \
  } while (0)
}

%token <tex_value> START END_TEXT MATH_OPEN MATH_CLOSE LBRACE RBRACE ALIGN CHAR TEXT DBCS_CHAR TEXT8 FUNCTION
%token <tex_value> CSNAME SYMBOL FONTDEF SUB SUP SUB_FIRST SUP_FIRST LIMITS_FIRST NOLIMITS_FIRST PRIME
%token <tex_value> ABOVE_NUMBER SPACE_0 SPACE_1 NEG_SPACE
%token <tex_value> KW_Big KW_Bigl KW_Bigm KW_Bigr KW_above KW_abovewithdelims KW_acute KW_atop KW_atopwithdelims 
%token <tex_value> KW_bar KW_bf KW_big KW_bigcap KW_bigcup KW_bigg KW_biggl KW_biggm KW_biggr KW_bigl KW_bigm 
%token <tex_value> KW_bigodot KW_bigoplus KW_bigotimes KW_bigr KW_bigsqcup KW_biguplus KW_bigvee KW_bigwedge KW_binom 
%token <tex_value> KW_bleft KW_bmid KW_bordermatrix KW_bparallel KW_bprime KW_brace KW_brack KW_breve KW_bright 
%token <tex_value> KW_buildrel KW_cases KW_check KW_choose KW_cleft KW_cmid KW_coprod KW_cparallel KW_cr KW_cright 
%token <tex_value> KW_croot KW_csqrt KW_dbinom KW_dddot KW_ddot KW_def KW_dfrac KW_diag KW_displaylines 
%token <tex_value> KW_displaystyle KW_division KW_dot KW_dover KW_dvert KW_eqalign KW_eqalignno KW_eqbase KW_eqbottom 
%token <tex_value> KW_eqcenter KW_eqleft KW_eqright KW_eqtop KW_font KW_frac KW_fullstyle KW_gather KW_gdef KW_grave 
%token <tex_value> KW_halign KW_hat KW_hfill KW_iiint KW_iint KW_int KW_it KW_langle KW_lbbracket KW_lbrace 
%token <tex_value> KW_lbracket KW_lceil KW_left KW_leqalignno KW_lfloor KW_limits KW_llcorner KW_longleftarrow 
%token <tex_value> KW_longleftrightarrow KW_longrightarrow KW_lopenbracket KW_lparen KW_lrcorner KW_mathbin 
%token <tex_value> KW_mathclose KW_mathop KW_mathopen KW_mathord KW_mathpunct KW_mathrel KW_mathstrut KW_mathstyle 
%token <tex_value> KW_matrix KW_medspace KW_mid KW_midbar KW_noalign KW_nolimits KW_not KW_of KW_oiiint KW_oiint 
%token <tex_value> KW_oint KW_operatorname KW_operatornamewithlimits KW_over KW_overbrace KW_overbracket KW_overeq 
%token <tex_value> KW_overleftarrow KW_overleftrightarrow KW_overline KW_overparen KW_overrightarrow KW_overwithdelims 
%token <tex_value> KW_parallel KW_pmatrix KW_prod KW_qquad KW_quad KW_rangle KW_rbbracket KW_rbrace KW_rbracket 
%token <tex_value> KW_rceil KW_rdivision KW_rfloor KW_right KW_rm KW_root KW_ropenbracket KW_rparen 
%token <tex_value> KW_scriptscriptstyle KW_scriptstyle KW_scriptsymbolstyle KW_size KW_skew KW_slash KW_space KW_sqrt 
%token <tex_value> KW_struct KW_sum KW_symbolstyle KW_tbinom KW_tdiag KW_text KW_textstyle KW_tfrac KW_thickfrac 
%token <tex_value> KW_thickspace KW_thinspace KW_tilde KW_tover KW_tvert KW_ulcorner KW_ullcorner KW_ulrcorner 
%token <tex_value> KW_underbrace KW_underbracket KW_undereq KW_underleftarrow KW_underleftrightarrow KW_underline 
%token <tex_value> KW_underparen KW_underrightarrow KW_urcorner KW_vec KW_vert KW_vfill KW_vphantom KW_widehat 
%token <tex_value> KW_widetriangle KW_xiiiiint KW_xiiiint KW_xiiint KW_xiint KW_xint KW_xoiiint KW_xoiint KW_xoint

%nterm <tex_value> document start math_open lbrace math_block group group_command body line_breaks row item
       argument font_switch atom space long_arrow big_operator sized_delimiter sized_command delimiter
       align_item limits_first limits_switch accent fence_open fence_close wide_accent accent_base
       accented infix operator_limits scripts operator_with_limits with_delims division rdivision
       math_class script_construct two_argument_command one_argument_command matrix_command command

%start document

%%

document:
    start END_TEXT              { tex_document(c, tex_value{}); tex_pop_environment(c); $$ = tex_value{}; }
  | start body END_TEXT         { tex_document(c, $2); tex_pop_environment(c); $$ = tex_value{}; }
  | start error END_TEXT        { yyerrok; tex_document(c, tex_value{}); tex_pop_environment(c); $$ = tex_value{}; }
  ;

start: START                    { tex_push_block_environment(c); $$ = tex_value{}; } ;
math_open: MATH_OPEN            { tex_push_block_environment(c); $$ = tex_value{}; } ;
lbrace: LBRACE                  { tex_push_group_environment(c); $$ = tex_value{}; } ;

math_block:
    math_open MATH_CLOSE        { ACT($$, tex_math_block(c, tex_value{})); }
  | math_open body MATH_CLOSE   { ACT($$, tex_math_block(c, $2)); }
  | math_open error MATH_CLOSE  { yyerrok; ACT($$, tex_math_block(c, tex_value{})); }
  ;

group:
    lbrace RBRACE               { ACT($$, tex_group(c, tex_value{})); }
  | lbrace body RBRACE          { ACT($$, tex_group(c, $2)); }
  | lbrace error RBRACE         { yyerrok; ACT($$, tex_group(c, tex_value{})); }
  | group_command group         { ACT($$, tex_group_command(c, $1.number, $2)); }
  ;

group_command:
    KW_mathstyle                { $$ = tex_value{}; $$.number = KW_mathstyle; }
  | KW_text                     { $$ = tex_value{}; $$.number = KW_text; }
  | KW_fullstyle                { $$ = tex_value{}; $$.number = KW_fullstyle; }
  | KW_scriptstyle              { $$ = tex_value{}; $$.number = KW_scriptstyle; }
  | KW_scriptscriptstyle        { $$ = tex_value{}; $$.number = KW_scriptscriptstyle; }
  | KW_symbolstyle              { $$ = tex_value{}; $$.number = KW_symbolstyle; }
  | KW_scriptsymbolstyle        { $$ = tex_value{}; $$.number = KW_scriptsymbolstyle; }
  | KW_noalign                  { $$ = tex_value{}; $$.number = KW_noalign; }
  | KW_eqalign                  { $$ = tex_value{}; $$.number = KW_eqalign; }
  | KW_eqleft                   { $$ = tex_value{}; $$.number = KW_eqleft; }
  | KW_eqright                  { $$ = tex_value{}; $$.number = KW_eqright; }
  | KW_eqcenter                 { $$ = tex_value{}; $$.number = KW_eqcenter; }
  | KW_gather                   { $$ = tex_value{}; $$.number = KW_gather; }
  | KW_eqtop                    { $$ = tex_value{}; $$.number = KW_eqtop; }
  | KW_eqbase                   { $$ = tex_value{}; $$.number = KW_eqbase; }
  | KW_eqbottom                 { $$ = tex_value{}; $$.number = KW_eqbottom; }
  ;

body:
    row                         { ACT($$, tex_body(c, tex_value{}, 0, $1)); }
  | line_breaks row             { ACT($$, tex_body(c, tex_value{}, $1.number, $2)); }
  | body line_breaks row        { ACT($$, tex_body(c, $1, $2.number, $3)); }
  ;

line_breaks:
    KW_cr                       { $$ = tex_value{}; $$.number = 1; }
  | line_breaks KW_cr           { $$ = $1; ++$$.number; }
  ;

row:
    item                        { $$ = tex_row(c, tex_value{}, $1); }
  | row item                    { $$ = tex_row(c, $1, $2); }
  ;

item:
    atom | accented | sized_delimiter | space | align_item | group | math_block | font_switch
  | long_arrow | infix | operator_with_limits | script_construct | command
  ;

argument:
    group | atom | accented | space | align_item | command | sized_delimiter
  ;

font_switch:
    FONTDEF                     { tex_font_switch(c, FONTDEF, $1); $$ = tex_value{}; }
  | KW_size                     { tex_font_switch(c, KW_size, $1); $$ = tex_value{}; }
  | KW_rm                       { tex_font_switch(c, KW_rm, $1); $$ = tex_value{}; }
  | KW_bf                       { tex_font_switch(c, KW_bf, $1); $$ = tex_value{}; }
  | KW_it                       { tex_font_switch(c, KW_it, $1); $$ = tex_value{}; }
  ;

atom:
    CHAR                        { ACT($$, tex_atom(c, CHAR, $1)); }
  | TEXT                        { ACT($$, tex_atom(c, TEXT, $1)); }
  | DBCS_CHAR                   { ACT($$, tex_atom(c, DBCS_CHAR, $1)); }
  | TEXT8                       { ACT($$, tex_atom(c, TEXT8, $1)); }
  | FUNCTION                    { ACT($$, tex_atom(c, FUNCTION, $1)); }
  | CSNAME                      { ACT($$, tex_atom(c, CSNAME, $1)); }
  | SYMBOL                      { ACT($$, tex_atom(c, SYMBOL, $1)); }
  | KW_mathstrut                { ACT($$, tex_atom(c, KW_mathstrut, $1)); }
  ;

space:
    NEG_SPACE                   { ACT($$, tex_space(c, NEG_SPACE)); }
  | SPACE_0                     { ACT($$, tex_space(c, SPACE_0)); }
  | SPACE_1                     { ACT($$, tex_space(c, SPACE_1)); }
  | KW_thinspace                { ACT($$, tex_space(c, KW_thinspace)); }
  | KW_medspace                 { ACT($$, tex_space(c, KW_medspace)); }
  | KW_thickspace               { ACT($$, tex_space(c, KW_thickspace)); }
  | KW_space                    { ACT($$, tex_space(c, KW_space)); }
  | KW_quad                     { ACT($$, tex_space(c, KW_quad)); }
  | KW_qquad                    { ACT($$, tex_space(c, KW_qquad)); }
  ;

long_arrow:
    KW_longleftarrow            { ACT($$, tex_long_arrow(c, KW_longleftarrow)); }
  | KW_longrightarrow           { ACT($$, tex_long_arrow(c, KW_longrightarrow)); }
  | KW_longleftrightarrow       { ACT($$, tex_long_arrow(c, KW_longleftrightarrow)); }
  ;

big_operator:
    KW_sum                      { ACT($$, tex_big_operator(c, KW_sum, $1.number)); }
  | KW_int                      { ACT($$, tex_big_operator(c, KW_int, $1.number)); }
  | KW_iint                     { ACT($$, tex_big_operator(c, KW_iint, $1.number)); }
  | KW_iiint                    { ACT($$, tex_big_operator(c, KW_iiint, $1.number)); }
  | KW_oint                     { ACT($$, tex_big_operator(c, KW_oint, $1.number)); }
  | KW_oiint                    { ACT($$, tex_big_operator(c, KW_oiint, $1.number)); }
  | KW_oiiint                   { ACT($$, tex_big_operator(c, KW_oiiint, $1.number)); }
  | KW_prod                     { ACT($$, tex_big_operator(c, KW_prod, $1.number)); }
  | KW_coprod                   { ACT($$, tex_big_operator(c, KW_coprod, $1.number)); }
  | KW_bigcap                   { ACT($$, tex_big_operator(c, KW_bigcap, $1.number)); }
  | KW_bigcup                   { ACT($$, tex_big_operator(c, KW_bigcup, $1.number)); }
  | KW_bigsqcup                 { ACT($$, tex_big_operator(c, KW_bigsqcup, $1.number)); }
  | KW_bigvee                   { ACT($$, tex_big_operator(c, KW_bigvee, $1.number)); }
  | KW_bigwedge                 { ACT($$, tex_big_operator(c, KW_bigwedge, $1.number)); }
  | KW_bigodot                  { ACT($$, tex_big_operator(c, KW_bigodot, $1.number)); }
  | KW_bigotimes                { ACT($$, tex_big_operator(c, KW_bigotimes, $1.number)); }
  | KW_bigoplus                 { ACT($$, tex_big_operator(c, KW_bigoplus, $1.number)); }
  | KW_biguplus                 { ACT($$, tex_big_operator(c, KW_biguplus, $1.number)); }
  | KW_xint                     { ACT($$, tex_big_operator(c, KW_xint, $1.number)); }
  | KW_xiint                    { ACT($$, tex_big_operator(c, KW_xiint, $1.number)); }
  | KW_xiiint                   { ACT($$, tex_big_operator(c, KW_xiiint, $1.number)); }
  | KW_xiiiint                  { ACT($$, tex_big_operator(c, KW_xiiiint, $1.number)); }
  | KW_xiiiiint                 { ACT($$, tex_big_operator(c, KW_xiiiiint, $1.number)); }
  | KW_xoint                    { ACT($$, tex_big_operator(c, KW_xoint, $1.number)); }
  | KW_xoiint                   { ACT($$, tex_big_operator(c, KW_xoiint, $1.number)); }
  | KW_xoiiint                  { ACT($$, tex_big_operator(c, KW_xoiiint, $1.number)); }
  ;

sized_delimiter:
    sized_command atom          { ACT($$, tex_sized_delimiter(c, $1.number, $2)); }
  ;

sized_command:
    KW_big                      { $$ = tex_value{}; $$.number = KW_big; }
  | KW_Big                      { $$ = tex_value{}; $$.number = KW_Big; }
  | KW_bigg                     { $$ = tex_value{}; $$.number = KW_bigg; }
  | KW_bigm                     { $$ = tex_value{}; $$.number = KW_bigm; }
  | KW_Bigm                     { $$ = tex_value{}; $$.number = KW_Bigm; }
  | KW_biggm                    { $$ = tex_value{}; $$.number = KW_biggm; }
  ;

delimiter:
    KW_lparen                   { $$ = tex_delimiter(KW_lparen); }
  | KW_rparen                   { $$ = tex_delimiter(KW_rparen); }
  | KW_lbracket                 { $$ = tex_delimiter(KW_lbracket); }
  | KW_rbracket                 { $$ = tex_delimiter(KW_rbracket); }
  | KW_lbbracket                { $$ = tex_delimiter(KW_lbbracket); }
  | KW_rbbracket                { $$ = tex_delimiter(KW_rbbracket); }
  | KW_lbrace                   { $$ = tex_delimiter(KW_lbrace); }
  | KW_rbrace                   { $$ = tex_delimiter(KW_rbrace); }
  | KW_langle                   { $$ = tex_delimiter(KW_langle); }
  | KW_rangle                   { $$ = tex_delimiter(KW_rangle); }
  | KW_vert                     { $$ = tex_delimiter(KW_vert); }
  | KW_dvert                    { $$ = tex_delimiter(KW_dvert); }
  | KW_tvert                    { $$ = tex_delimiter(KW_tvert); }
  | KW_lfloor                   { $$ = tex_delimiter(KW_lfloor); }
  | KW_rfloor                   { $$ = tex_delimiter(KW_rfloor); }
  | KW_lceil                    { $$ = tex_delimiter(KW_lceil); }
  | KW_rceil                    { $$ = tex_delimiter(KW_rceil); }
  | KW_lopenbracket             { $$ = tex_delimiter(KW_lopenbracket); }
  | KW_ropenbracket             { $$ = tex_delimiter(KW_ropenbracket); }
  | KW_ulcorner                 { $$ = tex_delimiter(KW_ulcorner); }
  | KW_urcorner                 { $$ = tex_delimiter(KW_urcorner); }
  | KW_llcorner                 { $$ = tex_delimiter(KW_llcorner); }
  | KW_lrcorner                 { $$ = tex_delimiter(KW_lrcorner); }
  | KW_ullcorner                { $$ = tex_delimiter(KW_ullcorner); }
  | KW_ulrcorner                { $$ = tex_delimiter(KW_ulrcorner); }
  ;

align_item:
    ALIGN                       { ACT($$, tex_align_item(c, ALIGN)); }
  | KW_hfill                    { ACT($$, tex_align_item(c, KW_hfill)); }
  ;

limits_first:
    LIMITS_FIRST                { $$ = tex_value{}; $$.number = KW_limits; }
  | NOLIMITS_FIRST              { $$ = tex_value{}; $$.number = KW_nolimits; }
  ;

limits_switch:
    KW_limits                   { $$ = tex_value{}; $$.number = KW_limits; }
  | KW_nolimits                 { $$ = tex_value{}; $$.number = KW_nolimits; }
  ;

accent:
    KW_hat                      { $$ = tex_accent(KW_hat); }
  | KW_check                    { $$ = tex_accent(KW_check); }
  | KW_tilde                    { $$ = tex_accent(KW_tilde); }
  | KW_acute                    { $$ = tex_accent(KW_acute); }
  | KW_grave                    { $$ = tex_accent(KW_grave); }
  | KW_dot                      { $$ = tex_accent(KW_dot); }
  | KW_ddot                     { $$ = tex_accent(KW_ddot); }
  | KW_dddot                    { $$ = tex_accent(KW_dddot); }
  | KW_bar                      { $$ = tex_accent(KW_bar); }
  | KW_vec                      { $$ = tex_accent(KW_vec); }
  | KW_breve                    { $$ = tex_accent(KW_breve); }
  | KW_not                      { $$ = tex_accent(KW_not); }
  | KW_midbar                   { $$ = tex_accent(KW_midbar); }
  | KW_bprime                   { $$ = tex_accent(KW_bprime); }
  ;

fence_open:
    KW_left                     { $$ = tex_value{}; $$.number = KW_left; }
  | KW_bleft                    { $$ = tex_value{}; $$.number = KW_bleft; }
  | KW_cleft                    { $$ = tex_value{}; $$.number = KW_cleft; }
  | KW_bigl                     { $$ = tex_value{}; $$.number = KW_bigl; }
  | KW_Bigl                     { $$ = tex_value{}; $$.number = KW_Bigl; }
  | KW_biggl                    { $$ = tex_value{}; $$.number = KW_biggl; }
  ;

fence_close:
    KW_right                    { $$ = tex_value{}; $$.number = KW_right; }
  | KW_bright                   { $$ = tex_value{}; $$.number = KW_bright; }
  | KW_cright                   { $$ = tex_value{}; $$.number = KW_cright; }
  | KW_bigr                     { $$ = tex_value{}; $$.number = KW_bigr; }
  | KW_Bigr                     { $$ = tex_value{}; $$.number = KW_Bigr; }
  | KW_biggr                    { $$ = tex_value{}; $$.number = KW_biggr; }
  ;

wide_accent:
    KW_widehat                  { $$ = tex_value{}; $$.number = KW_widehat; }
  | KW_widetriangle             { $$ = tex_value{}; $$.number = KW_widetriangle; }
  ;

accent_base: group | atom ;

accented:
    accent_base PRIME           { ACT($$, tex_primed(c, $1, $2.number)); }
  | accent accent_base          { ACT($$, tex_accented(c, $1.number, $2)); }
  ;

infix:
    KW_mid                      { ACT($$, tex_infix(c, KW_mid)); }
  | KW_parallel                 { ACT($$, tex_infix(c, KW_parallel)); }
  | KW_bmid                     { ACT($$, tex_infix(c, KW_bmid)); }
  | KW_bparallel                { ACT($$, tex_infix(c, KW_bparallel)); }
  | KW_cmid                     { ACT($$, tex_infix(c, KW_cmid)); }
  | KW_cparallel                { ACT($$, tex_infix(c, KW_cparallel)); }
  | KW_slash                    { ACT($$, tex_infix(c, KW_slash)); }
  | KW_diag                     { ACT($$, tex_infix(c, KW_diag)); }
  | KW_tdiag                    { ACT($$, tex_infix(c, KW_tdiag)); }
  | KW_over                     { ACT($$, tex_infix(c, KW_over)); }
  | KW_dover                    { ACT($$, tex_infix(c, KW_dover)); }
  | KW_tover                    { ACT($$, tex_infix(c, KW_tover)); }
  | KW_above ABOVE_NUMBER       { ACT($$, tex_infix(c, KW_above)); }
  | KW_atop                     { ACT($$, tex_infix(c, KW_atop)); }
  | KW_brace                    { ACT($$, tex_infix(c, KW_brace)); }
  | KW_choose                   { ACT($$, tex_infix(c, KW_choose)); }
  | KW_brack                    { ACT($$, tex_infix(c, KW_brack)); }
  ;

/* Limits of a big operator: a lower limit, alone or with an upper one. */
operator_limits:
    SUB argument                { $$ = tex_scripts($2, tex_value{}, 1); }
  | SUB argument SUP argument   { $$ = tex_scripts($2, $4, 3); }
  | SUP argument SUB argument   { $$ = tex_scripts($4, $2, 3); }
  ;

scripts:
    operator_limits
  | SUP argument                { $$ = tex_scripts(tex_value{}, $2, 2); }
  ;

operator_with_limits:
    big_operator                                { ACT($$, tex_operator_with_limits(c, $1, 0, tex_value{})); }
  | big_operator operator_limits                { ACT($$, tex_operator_with_limits(c, $1, 0, $2)); }
  | big_operator limits_switch operator_limits  { ACT($$, tex_operator_with_limits(c, $1, $2.number, $3)); }
  ;

with_delims:
    KW_atopwithdelims           { $$ = tex_value{}; $$.number = KW_atopwithdelims; }
  | KW_overwithdelims           { $$ = tex_value{}; $$.number = KW_overwithdelims; }
  ;

division:
    KW_division                 { $$ = tex_value{}; $$.number = KW_division; }
  ;

rdivision:
    KW_rdivision                { $$ = tex_value{}; $$.number = KW_rdivision; }
  ;

math_class:
    KW_mathord                  { $$ = tex_value{}; $$.number = KW_mathord; }
  | KW_mathbin                  { $$ = tex_value{}; $$.number = KW_mathbin; }
  | KW_mathrel                  { $$ = tex_value{}; $$.number = KW_mathrel; }
  | KW_mathopen                 { $$ = tex_value{}; $$.number = KW_mathopen; }
  | KW_mathclose                { $$ = tex_value{}; $$.number = KW_mathclose; }
  | KW_mathpunct                { $$ = tex_value{}; $$.number = KW_mathpunct; }
  ;

script_construct:
    argument with_delims delimiter delimiter argument
        { ACT($$, tex_with_delims(c, $2.number, $1, $3.number, $4.number, $5)); }
  | argument KW_abovewithdelims delimiter delimiter ABOVE_NUMBER argument
        { ACT($$, tex_with_delims(c, KW_abovewithdelims, $1, $3.number, $4.number, $6)); }
  | SUB_FIRST argument                  { ACT($$, tex_first_scripts(c, 0, tex_scripts($2, tex_value{}, 1))); }
  | SUB_FIRST argument SUP argument     { ACT($$, tex_first_scripts(c, 0, tex_scripts($2, $4, 3))); }
  | SUP_FIRST argument                  { ACT($$, tex_first_scripts(c, 0, tex_scripts(tex_value{}, $2, 2))); }
  | SUP_FIRST argument SUB argument     { ACT($$, tex_first_scripts(c, 0, tex_scripts($4, $2, 3))); }
  | limits_first scripts                { ACT($$, tex_first_scripts(c, $1.number, $2)); }
  | KW_operatorname group scripts       { ACT($$, tex_operatorname(c, KW_operatorname, $2, $3)); }
  | KW_operatornamewithlimits group scripts { ACT($$, tex_operatorname(c, KW_operatornamewithlimits, $2, $3)); }
  | argument scripts                    { ACT($$, tex_scripted(c, $1, 0, $2)); }
  | argument limits_switch scripts      { ACT($$, tex_scripted(c, $1, $2.number, $3)); }
  | division argument                   { ACT($$, tex_division(c, KW_division, $2, tex_value{})); }
  | division argument SUP argument      { ACT($$, tex_division(c, KW_division, $2, $4)); }
  | division argument limits_switch SUP argument { ACT($$, tex_division(c, KW_division, $2, $5)); }
  | rdivision argument                  { ACT($$, tex_division(c, KW_rdivision, $2, tex_value{})); }
  | rdivision argument SUB argument     { ACT($$, tex_division(c, KW_rdivision, $2, $4)); }
  | rdivision argument limits_switch SUB argument { ACT($$, tex_division(c, KW_rdivision, $2, $5)); }
  | math_class argument                 { ACT($$, tex_math_class(c, $1.number, $2)); }
  | KW_mathop argument                  { ACT($$, tex_math_class(c, KW_mathop, $2)); }
  | KW_mathop argument scripts          { ACT($$, tex_mathop_scripts(c, $2, 0, $3)); }
  | KW_mathop argument limits_switch scripts { ACT($$, tex_mathop_scripts(c, $2, $3.number, $4)); }
  | long_arrow scripts                  { ACT($$, tex_arrow_scripts(c, $1, 0, $2)); }
  | long_arrow limits_switch scripts    { ACT($$, tex_arrow_scripts(c, $1, $2.number, $3)); }
  | KW_overbrace argument               { ACT($$, tex_brace_label(c, KW_overbrace, $2, tex_value{})); }
  | KW_overbrace argument SUP argument  { ACT($$, tex_brace_label(c, KW_overbrace, $2, $4)); }
  | KW_underbrace argument              { ACT($$, tex_brace_label(c, KW_underbrace, $2, tex_value{})); }
  | KW_underbrace argument SUB argument { ACT($$, tex_brace_label(c, KW_underbrace, $2, $4)); }
  | wide_accent argument                { ACT($$, tex_wide(c, $1.number, $2)); }
  ;

two_argument_command:
    KW_binom                    { $$ = tex_value{}; $$.number = KW_binom; }
  | KW_tbinom                   { $$ = tex_value{}; $$.number = KW_tbinom; }
  | KW_dbinom                   { $$ = tex_value{}; $$.number = KW_dbinom; }
  | KW_frac                     { $$ = tex_value{}; $$.number = KW_frac; }
  | KW_thickfrac                { $$ = tex_value{}; $$.number = KW_thickfrac; }
  | KW_dfrac                    { $$ = tex_value{}; $$.number = KW_dfrac; }
  | KW_tfrac                    { $$ = tex_value{}; $$.number = KW_tfrac; }
  ;

one_argument_command:
    KW_overleftarrow            { $$ = tex_value{}; $$.number = KW_overleftarrow; }
  | KW_overrightarrow           { $$ = tex_value{}; $$.number = KW_overrightarrow; }
  | KW_overleftrightarrow       { $$ = tex_value{}; $$.number = KW_overleftrightarrow; }
  | KW_underleftarrow           { $$ = tex_value{}; $$.number = KW_underleftarrow; }
  | KW_underrightarrow          { $$ = tex_value{}; $$.number = KW_underrightarrow; }
  | KW_underleftrightarrow      { $$ = tex_value{}; $$.number = KW_underleftrightarrow; }
  | KW_overline                 { $$ = tex_value{}; $$.number = KW_overline; }
  | KW_overeq                   { $$ = tex_value{}; $$.number = KW_overeq; }
  | KW_underline                { $$ = tex_value{}; $$.number = KW_underline; }
  | KW_undereq                  { $$ = tex_value{}; $$.number = KW_undereq; }
  | KW_overbracket              { $$ = tex_value{}; $$.number = KW_overbracket; }
  | KW_underbracket             { $$ = tex_value{}; $$.number = KW_underbracket; }
  | KW_overparen                { $$ = tex_value{}; $$.number = KW_overparen; }
  | KW_underparen               { $$ = tex_value{}; $$.number = KW_underparen; }
  | KW_vphantom                 { $$ = tex_value{}; $$.number = KW_vphantom; }
  ;

matrix_command:
    KW_matrix                   { $$ = tex_value{}; $$.number = KW_matrix; }
  | KW_pmatrix                  { $$ = tex_value{}; $$.number = KW_pmatrix; }
  | KW_bordermatrix             { $$ = tex_value{}; $$.number = KW_bordermatrix; }
  ;

command:
    two_argument_command argument argument  { ACT($$, tex_two_arguments(c, $1.number, $2, $3)); }
  | KW_sqrt argument                        { ACT($$, tex_sqrt(c, KW_sqrt, $2)); }
  | KW_csqrt argument                       { ACT($$, tex_sqrt(c, KW_csqrt, $2)); }
  | KW_root row KW_of argument              { ACT($$, tex_root(c, KW_root, $2, $4)); }
  | KW_croot row KW_of argument             { ACT($$, tex_root(c, KW_croot, $2, $4)); }
  | fence_open delimiter argument fence_close delimiter
        { ACT($$, tex_fence(c, $1.number, $2.number, $3, $5.number)); }
  | fence_open KW_dot argument fence_close delimiter
        { ACT($$, tex_fence(c, $1.number, tex_no_delimiter, $3, $5.number)); }
  | fence_open delimiter argument fence_close KW_dot
        { ACT($$, tex_fence(c, $1.number, $2.number, $3, tex_no_delimiter)); }
  | KW_cases group                          { ACT($$, tex_cases(c, $2)); }
  | one_argument_command argument           { ACT($$, tex_one_argument(c, $1.number, $2)); }
  | KW_buildrel argument KW_over argument   { ACT($$, tex_buildrel(c, $2, $4)); }
  | matrix_command group                    { ACT($$, tex_matrix(c, $1.number, $2)); }
  ;

%%

void yy::tex_parser::error(const std::string&) { tex_note_syntax_error(c); }

int tex_parse(tex_parse_context& c) {
  yy::tex_parser parser(c);
  return parser.parse();
}
