// The symbol groups: each item inserts one symbol character, or one capital letter in a fixed
// letter style.
#include <array>
#include <utility>

#include "editing/cdo_rules.h"
#include "editing/cdo_tables.h"
#include "editing/ceqn_editor.h"
#include "model/elements/celem_char.h"
#include "model/tree/ceq.h"
#include "model/editstate/ceqn_do_info.h"
#include "model/settings/symbol_ids.h"

namespace {

// Makes one plain function per symbol, with the code fixed in the function itself. That gives each
// table entry the common (editor, out) signature with no argument for the symbol. The same code
// used in two tables names the same function.
template <std::uint32_t code>
bool symbol(ceqn_editor& editor, ceqn_do_info& out) {
  // The answer of the insert is passed on unchanged; struck_symbol relies on it to learn whether
  // there is a new symbol to strike.
  return celem_char::insert_at_caret(editor, out, char_symbol, code);
}

// A symbol struck through with an accent across it, as one undo step: the strike goes on the new
// symbol before the command records itself, so undo takes both out together.
template <std::uint32_t code, std::int32_t strike_type>
bool struck_symbol(ceqn_editor& editor, ceqn_do_info& out) {
  // Stop here when nothing was inserted. cdo_strike works on whatever character stands before the
  // caret, so going on would strike a character that was already in the equation.
  if (!symbol<code>(editor, out)) return false;
  // The strike gets a record of its own, which is dropped on return. Passing out instead would
  // hand the accent step the record that the insertion has just been given.
  ceqn_do_info strike;
  // No target is passed: cdo_strike reads the caret node, so this counts on the insertion leaving
  // the caret just after the new symbol with no selection. Do not put a step that moves the caret
  // between the two calls.
  cdo_strike(editor, strike, strike_type);
  // The answer tells whether the symbol went in, not how the strike went, because the caller has
  // an insertion to record either way.
  return true;
}

// The letter "A" + item in a letter style.
template <std::uint32_t style, std::uint32_t letter>
bool styled_letter(ceqn_editor& editor, ceqn_do_info& out) {
  // letter is an offset from 'A', so 0 gives A, 2 gives C and 25 gives Z. Nothing here checks the
  // range; it is kept by the 26-long index sequence that alphabet is called with.
  return celem_char::insert_styled_at_caret(editor, out, 'A' + letter, style);
}

// The index sequence is passed only so that letters can be deduced from its type; its value is
// never used. style comes first because the caller names it explicitly and leaves the rest to
// deduction.
template <std::uint32_t style, std::size_t... letters>
constexpr std::array<cdo_item, 28> alphabet(std::index_sequence<letters...>) {
  // The pack expands to one function per letter, in order, and two reserved entries follow: 26 + 2
  // = 28, the size of the array. A longer sequence would not compile, while a shorter one would
  // compile, move the reserved entries forward and leave empty entries at the end.
  return {styled_letter<style, letters>..., cdo_reserved, cdo_reserved};
}

// The three style values reach the text only through styled_letter, which gives them to
// insert_styled_at_caret as the style of the new character.
constexpr std::uint32_t style_blackboard = 33;
constexpr std::uint32_t style_calligraphic = 34;
constexpr std::uint32_t style_fraktur = 35;
// The two strike values are accent types: struck_symbol passes them to cdo_strike, which hands
// them to celem_accent::append_to_char together with accent_overlay.
constexpr std::int32_t strike_not = 0;
constexpr std::int32_t strike_backslash = 17;

// Items 0 to 23 run through the Greek alphabet from Alpha to Omega. The variant Upsilon comes
// after them as item 24 so that it does not disturb that order, and reserved entries fill 25 to
// 27.
constexpr std::array<cdo_item, 28> ugreek_items = {
    symbol<symbol_Alpha>, symbol<symbol_Beta>, symbol<symbol_Gamma>, symbol<symbol_Delta>,
    symbol<symbol_Epsilon>, symbol<symbol_Zeta>, symbol<symbol_Eta>, symbol<symbol_Theta>,
    symbol<symbol_Iota>, symbol<symbol_Kappa>, symbol<symbol_Lambda>, symbol<symbol_Mu>,
    symbol<symbol_Nu>, symbol<symbol_Xi>, symbol<symbol_Omicron>, symbol<symbol_Pi>,
    symbol<symbol_Rho>, symbol<symbol_Sigma>, symbol<symbol_Tau>, symbol<symbol_Upsilon>,
    symbol<symbol_Phi>, symbol<symbol_Chi>, symbol<symbol_Psi>, symbol<symbol_Omega>,
    symbol<symbol_varUpsilon>, cdo_reserved, cdo_reserved, cdo_reserved,
};

// Items 0 to 23 keep the order of the capitals, so a letter has the same number in both tables: 17
// is Sigma there and sigma here. Variants follow from 24 on. Item 4 is varepsilon, and
// symbol_epsilon stands among the variants as item 29. Only item 31 is reserved.
constexpr std::array<cdo_item, 32> lgreek_items = {
    symbol<symbol_alpha>, symbol<symbol_beta>, symbol<symbol_gamma>, symbol<symbol_delta>,
    symbol<symbol_varepsilon>, symbol<symbol_zeta>, symbol<symbol_eta>, symbol<symbol_theta>,
    symbol<symbol_iota>, symbol<symbol_kappa>, symbol<symbol_lambda>, symbol<symbol_mu>,
    symbol<symbol_nu>, symbol<symbol_xi>, symbol<symbol_omicron>, symbol<symbol_pi>,
    symbol<symbol_rho>, symbol<symbol_sigma>, symbol<symbol_tau>, symbol<symbol_upsilon>,
    symbol<symbol_phi>, symbol<symbol_chi>, symbol<symbol_psi>, symbol<symbol_omega>,
    symbol<symbol_varphi>, symbol<symbol_varkappa>, symbol<symbol_varsigma>, symbol<symbol_varpi>,
    symbol<symbol_vartheta>, symbol<symbol_epsilon>, symbol<symbol_varpsi>, cdo_reserved,
};

// Each source row holds four items, so row n, counted from 0, starts at item 4 * n; leadsto opens
// row 16 and is item 64. Many ids differ only in the case of a letter, such as leftarrow (item 0)
// and Leftarrow (item 4), and a mix-up still compiles. The negated arrows at 88 to 93 have ids of
// their own and go in through symbol, without an accent.
constexpr std::array<cdo_item, 96> arrow_items = {
    symbol<symbol_leftarrow>, symbol<symbol_rightarrow>, symbol<symbol_longleftarrow>, symbol<symbol_longrightarrow>,
    symbol<symbol_Leftarrow>, symbol<symbol_Rightarrow>, symbol<symbol_Longleftarrow>, symbol<symbol_Longrightarrow>,
    symbol<symbol_leftrightarrow>, symbol<symbol_Leftrightarrow>, symbol<symbol_longleftrightarrow>, symbol<symbol_Longleftrightarrow>,
    symbol<symbol_leftrightarrows>, symbol<symbol_rightleftarrows>, symbol<symbol_leftleftarrows>, symbol<symbol_rightrightarrows>,
    symbol<symbol_uparrow>, symbol<symbol_downarrow>, symbol<symbol_Uparrow>, symbol<symbol_Downarrow>,
    symbol<symbol_updownarrow>, symbol<symbol_Updownarrow>, symbol<symbol_upuparrows>, symbol<symbol_downdownarrows>,
    symbol<symbol_leftharpoonup>, symbol<symbol_rightharpoonup>, symbol<symbol_leftharpoondown>, symbol<symbol_rightharpoondown>,
    symbol<symbol_rightleftharpoons>, symbol<symbol_leftrightharpoons>, symbol<symbol_leftleftharpoons>, symbol<symbol_rightrightharpoons>,
    symbol<symbol_upharpoonleft>, symbol<symbol_upharpoonright>, symbol<symbol_downharpoonleft>, symbol<symbol_downharpoonright>,
    symbol<symbol_leftrightharpoon>, symbol<symbol_rightleftharpoon>, symbol<symbol_twoheadleftarrow>, symbol<symbol_twoheadrightarrow>,
    symbol<symbol_shortrightlongleftarrows>, symbol<symbol_longrightshortleftarrows>, symbol<symbol_shortrightlongleftharpoons>, symbol<symbol_longrightshortleftharpoons>,
    symbol<symbol_Lleftarrow>, symbol<symbol_Rrightarrow>, symbol<symbol_looparrowleft>, symbol<symbol_looparrowright>,
    symbol<symbol_mapsfrom>, symbol<symbol_mapsto>, symbol<symbol_longmapsfrom>, symbol<symbol_longmapsto>,
    symbol<symbol_leftarrowtail>, symbol<symbol_rightarrowtail>, symbol<symbol_hookleftarrow>, symbol<symbol_hookrightarrow>,
    symbol<symbol_nearrow>, symbol<symbol_searrow>, symbol<symbol_swarrow>, symbol<symbol_nwarrow>,
    symbol<symbol_neswarrow>, symbol<symbol_nwsearrow>, symbol<symbol_Lsh>, symbol<symbol_Rsh>,
    symbol<symbol_leadsto>, symbol<symbol_rightsquigarrow>, symbol<symbol_leftrightsquigarrow>, symbol<symbol_longrightleftarrows>,
    symbol<symbol_leftspoon>, symbol<symbol_multimap>, symbol<symbol_leftfilledspoon>, symbol<symbol_rightfilledspoon>,
    symbol<symbol_curvearrowupright>, symbol<symbol_curvearrowrightdown>, symbol<symbol_curvearrowdownright>, symbol<symbol_curvearrowrightup>,
    symbol<symbol_curvearrowleft>, symbol<symbol_curvearrowright>, symbol<symbol_circlearrowleft>, symbol<symbol_circlearrowright>,
    symbol<symbol_dashleftarrow>, symbol<symbol_dashrightarrow>, symbol<symbol_dashleftrightarrow>, symbol<symbol_leftarrowtriangle>,
    symbol<symbol_rightarrowtriangle>, symbol<symbol_leftrightarrowtriangle>, symbol<symbol_circlearrowleftcenter>, symbol<symbol_circlearrowrightcenter>,
    symbol<symbol_nleftarrow>, symbol<symbol_nrightarrow>, symbol<symbol_nLeftarrow>, symbol<symbol_nRightarrow>,
    symbol<symbol_nleftrightarrow>, symbol<symbol_nLeftrightarrow>, symbol<symbol_shortleftarrow>, symbol<symbol_shortrightarrow>,
};

// The capitalised Subset, Supset, Cap and Cup at 16 to 19 stand exactly 16 places after their
// lower-case namesakes at 0 to 3. Items 24 to 31 are the ids ending in small.
constexpr std::array<cdo_item, 32> cup_items = {
    symbol<symbol_subset>, symbol<symbol_supset>, symbol<symbol_cap>, symbol<symbol_cup>,
    symbol<symbol_sqsubset>, symbol<symbol_sqsupset>, symbol<symbol_sqcap>, symbol<symbol_sqcup>,
    symbol<symbol_subseteq>, symbol<symbol_supseteq>, symbol<symbol_subseteqq>, symbol<symbol_supseteqq>,
    symbol<symbol_in>, symbol<symbol_ni>, symbol<symbol_sqsubseteq>, symbol<symbol_sqsupseteq>,
    symbol<symbol_Subset>, symbol<symbol_Supset>, symbol<symbol_Cap>, symbol<symbol_Cup>,
    symbol<symbol_vee>, symbol<symbol_wedge>, symbol<symbol_veebar>, symbol<symbol_barwedge>,
    symbol<symbol_subsetsmall>, symbol<symbol_supsetsmall>, symbol<symbol_capsmall>, symbol<symbol_cupsmall>,
    symbol<symbol_insmall>, symbol<symbol_nismall>, symbol<symbol_indownsmall>, symbol<symbol_inupsmall>,
};

// Two ways of negating meet here. Items 0 to 31 insert one ready-made symbol each, as item 0 does
// with nsubset. Items 32 to 35 insert a plain subset or supset and then lay an accent over it:
// item 34 inserts symbol_subset and strikes it with accent type 17. The result of the latter is a
// character with an accent, not a symbol with a code of its own.
constexpr std::array<cdo_item, 36> ncup_items = {
    symbol<symbol_nsubset>, symbol<symbol_nsupset>, symbol<symbol_nsubsetsmall>, symbol<symbol_nsupsetsmall>,
    symbol<symbol_nin>, symbol<symbol_nni>, symbol<symbol_ninsmall>, symbol<symbol_nnismall>,
    symbol<symbol_subsetneq>, symbol<symbol_supsetneq>, symbol<symbol_varsubsetneq>, symbol<symbol_varsupsetneq>,
    symbol<symbol_subsetneqq>, symbol<symbol_supsetneqq>, symbol<symbol_varsubsetneqq>, symbol<symbol_varsupsetneqq>,
    symbol<symbol_varsubsetneqqvert>, symbol<symbol_varsupsetneqqvert>, symbol<symbol_varsubsetneqqleft>, symbol<symbol_varsupsetneqqleft>,
    symbol<symbol_nsubseteq>, symbol<symbol_nsupseteq>, symbol<symbol_nsubseteqq>, symbol<symbol_nsupseteqq>,
    symbol<symbol_ninrslash>, symbol<symbol_nnirslash>, symbol<symbol_ninlslash>, symbol<symbol_nnilslash>,
    symbol<symbol_varsubsetneqqright>, symbol<symbol_varsupsetneqqright>, symbol<symbol_ninsmallrslash>, symbol<symbol_ninsmalllslash>,
    struck_symbol<symbol_subset, strike_not>, struck_symbol<symbol_supset, strike_not>, struck_symbol<symbol_subset, strike_backslash>, struck_symbol<symbol_supset, strike_backslash>,  // subset, supset struck with "not", then with a backslash
};

// Up to item 39 the entries come in pairs, an even number and its counterpart one higher: 4 is leq
// and 5 is geq, 36 is preccurlyeq and 37 is succcurlyeq. Keep both halves together when adding.
// The angle brackets at 46 and 47 are single symbols here, so inserting one does not bring in the
// other.
constexpr std::array<cdo_item, 48> leq_items = {
    symbol<symbol_less>, symbol<symbol_greater>, symbol<symbol_prec>, symbol<symbol_succ>,
    symbol<symbol_leq>, symbol<symbol_geq>, symbol<symbol_leqq>, symbol<symbol_geqq>,
    symbol<symbol_leqslant>, symbol<symbol_geqslant>, symbol<symbol_eqslantless>, symbol<symbol_eqslantgtr>,
    symbol<symbol_lessgtr>, symbol<symbol_gtrless>, symbol<symbol_lessdot>, symbol<symbol_gtrdot>,
    symbol<symbol_lesssim>, symbol<symbol_gtrsim>, symbol<symbol_lessapprox>, symbol<symbol_gtrapprox>,
    symbol<symbol_lesseqgtr>, symbol<symbol_gtreqless>, symbol<symbol_lesseqqgtr>, symbol<symbol_gtreqqless>,
    symbol<symbol_ll>, symbol<symbol_gg>, symbol<symbol_lll>, symbol<symbol_ggg>,
    symbol<symbol_preceq>, symbol<symbol_succeq>, symbol<symbol_curlyvee>, symbol<symbol_curlywedge>,
    symbol<symbol_precsim>, symbol<symbol_succsim>, symbol<symbol_precapprox>, symbol<symbol_succapprox>,
    symbol<symbol_preccurlyeq>, symbol<symbol_succcurlyeq>, symbol<symbol_curlyeqprec>, symbol<symbol_curlyeqsucc>,
    symbol<symbol_smile>, symbol<symbol_frown>, symbol<symbol_asymp>, symbol<symbol_between>,
    symbol<symbol_smallsmile>, symbol<symbol_smallfrown>, symbol<symbol_langle>, symbol<symbol_rangle>,
};

// Items 0 to 7 negate the relations that have the same numbers in leq_items, such as nleq and leq,
// both item 4. The match ends there: item 8 is lneq here but leqslant there, and nleqslant is item
// 12. Do not work out one table's number from the other beyond item 7.
constexpr std::array<cdo_item, 28> nleq_items = {
    symbol<symbol_nless>, symbol<symbol_ngtr>, symbol<symbol_nprec>, symbol<symbol_nsucc>,
    symbol<symbol_nleq>, symbol<symbol_ngeq>, symbol<symbol_nleqq>, symbol<symbol_ngeqq>,
    symbol<symbol_lneq>, symbol<symbol_gneq>, symbol<symbol_lneqq>, symbol<symbol_gneqq>,
    symbol<symbol_nleqslant>, symbol<symbol_ngeqslant>, symbol<symbol_npreceq>, symbol<symbol_nsucceq>,
    symbol<symbol_lnsim>, symbol<symbol_gnsim>, symbol<symbol_lnapprox>, symbol<symbol_gnapprox>,
    symbol<symbol_precnsim>, symbol<symbol_succnsim>, symbol<symbol_precnapprox>, symbol<symbol_succnapprox>,
    symbol<symbol_lvertneqq>, symbol<symbol_gvertneqq>, symbol<symbol_precneqq>, symbol<symbol_succneqq>,
};

// Triangles come first, then the nabla and Delta forms from item 20, the times and bowtie forms
// from 24, and angles from 28, with neg and negreverse between them at 30 and 31. symbol_increment
// at item 21 is a separate id from the symbol_Delta used in ugreek_items.
constexpr std::array<cdo_item, 40> triangle_items = {
    symbol<symbol_triangleleft>, symbol<symbol_triangleright>, symbol<symbol_triangleup>, symbol<symbol_triangledown>,
    symbol<symbol_vartriangleleft>, symbol<symbol_vartriangleright>, symbol<symbol_unlhd>, symbol<symbol_unrhd>,
    symbol<symbol_ntriangleleft>, symbol<symbol_ntriangleright>, symbol<symbol_ntrianglelefteq>, symbol<symbol_ntrianglerighteq>,
    symbol<symbol_lhd>, symbol<symbol_rhd>, symbol<symbol_bigtriangleup>, symbol<symbol_bigtriangledown>,
    symbol<symbol_blacktriangleleft>, symbol<symbol_blacktriangleright>, symbol<symbol_blacktriangle>, symbol<symbol_blacktriangledown>,
    symbol<symbol_nabla>, symbol<symbol_increment>, symbol<symbol_vertDelta>, symbol<symbol_reverseDelta>,
    symbol<symbol_ltimes>, symbol<symbol_rtimes>, symbol<symbol_Join>, symbol<symbol_bowtie>,
    symbol<symbol_angle>, symbol<symbol_angleleft>, symbol<symbol_neg>, symbol<symbol_negreverse>,
    symbol<symbol_angleunderbar>, symbol<symbol_angleleftunderbar>, symbol<symbol_angledoubleunderbar>, symbol<symbol_angleleftdoubletunderbar>,
    symbol<symbol_measuredangle>, symbol<symbol_sphericalangle>, symbol<symbol_sphericalwingangle>, symbol<symbol_vertsphericalangle>,
};

// The dot patterns end at item 17. Items 18 to 23 are quotation marks, three single ones and then
// three double ones, each three in the order left down, left up, right down.
constexpr std::array<cdo_item, 24> dddot_items = {
    symbol<symbol_therefore>, symbol<symbol_because>, symbol<symbol_proportion>, symbol<symbol_ldots>,
    symbol<symbol_cdots>, symbol<symbol_hdots>, symbol<symbol_bdots>, symbol<symbol_ddots>,
    symbol<symbol_vdots>, symbol<symbol_hdotdot>, symbol<symbol_righttherefore>, symbol<symbol_lefttherefore>,
    symbol<symbol_diamonddots>, symbol<symbol_fivedots>, symbol<symbol_sixdots>, symbol<symbol_sevendots>,
    symbol<symbol_eightdots>, symbol<symbol_ninedots>, symbol<symbol_singlequoteleftdown>, symbol<symbol_singlequoteleftup>,
    symbol<symbol_singlequoterightdown>, symbol<symbol_dblquoteleftdown>, symbol<symbol_dblquoteleftup>, symbol<symbol_dblquoterightdown>,
};

// symbol_ne is item 24 here and also item 3 of pm_items. Both entries name the same
// symbol<symbol_ne> function, so a special case written for that function would show up in both
// groups.
constexpr std::array<cdo_item, 44> doteqdot_items = {
    symbol<symbol_doteqdot>, symbol<symbol_risingdotseq>, symbol<symbol_fallingdotseq>, symbol<symbol_doteq>,
    symbol<symbol_circeq>, symbol<symbol_eqcirc>, symbol<symbol_triangleq>, symbol<symbol_equiv>,
    symbol<symbol_sim>, symbol<symbol_approx>, symbol<symbol_simeq>, symbol<symbol_cong>,
    symbol<symbol_backsim>, symbol<symbol_backapprox>, symbol<symbol_backsimeq>, symbol<symbol_backsimeqq>,
    symbol<symbol_wr>, symbol<symbol_approxeq>, symbol<symbol_bumpeq>, symbol<symbol_Bumpeq>,
    symbol<symbol_shortmid>, symbol<symbol_shortparallel>, symbol<symbol_mid>, symbol<symbol_parallel>,
    symbol<symbol_ne>, symbol<symbol_vertne>, symbol<symbol_nequiv>, symbol<symbol_vertnequiv>,
    symbol<symbol_neleft>, symbol<symbol_nequivleft>, symbol<symbol_mideq>, symbol<symbol_paralleleq>,
    symbol<symbol_nshortmid>, symbol<symbol_nshortparallel>, symbol<symbol_nmid>, symbol<symbol_nparallel>,
    symbol<symbol_slopeparallel>, symbol<symbol_nslopeparallel>, symbol<symbol_nsim>, symbol<symbol_ncong>,
    symbol<symbol_nbar>, symbol<symbol_nbareq>, symbol<symbol_sslasheq>, symbol<symbol_hateq>,
};

// The negated turnstiles at 28 to 31 do not line up with the plain ones at 24 to 27, because dashv
// at 25 has no negated form here. vdash is 24 and nvdash 28, but vDash is 26 and nvDash 29. The
// ids differ only in which letters are capital, so check them letter by letter.
constexpr std::array<cdo_item, 40> pm_items = {
    symbol<symbol_plus>, symbol<symbol_minus>, symbol<symbol_equal>, symbol<symbol_ne>,
    symbol<symbol_pm>, symbol<symbol_mp>, symbol<symbol_times>, symbol<symbol_div>,
    symbol<symbol_setminus>, symbol<symbol_colon>, symbol<symbol_coloncolon>, symbol<symbol_slashdiv>,
    symbol<symbol_divideontimes>, symbol<symbol_ast>, symbol<symbol_star>, symbol<symbol_diamond>,
    symbol<symbol_circ>, symbol<symbol_bullet>, symbol<symbol_cdot>, symbol<symbol_centerdot>,
    symbol<symbol_bot>, symbol<symbol_top>, symbol<symbol_leftthreetimes>, symbol<symbol_rightthreetimes>,
    symbol<symbol_vdash>, symbol<symbol_dashv>, symbol<symbol_vDash>, symbol<symbol_Vdash>,
    symbol<symbol_nvdash>, symbol<symbol_nvDash>, symbol<symbol_nVdash>, symbol<symbol_nVDash>,
    symbol<symbol_dotplus>, symbol<symbol_uplus>, symbol<symbol_models>, symbol<symbol_intercal>,
    symbol<symbol_plussim>, symbol<symbol_bigast>, symbol<symbol_simgtr>, symbol<symbol_bighat>,
};

// The first three circled operators have boxed partners 8 places on: oplus is 0 and boxplus 8,
// ominus 1 and boxminus 9, otimes 2 and boxtimes 10. From item 3 the rule fails: oslash is 3 while
// boxslash is 18.
constexpr std::array<cdo_item, 24> oplus_items = {
    symbol<symbol_oplus>, symbol<symbol_ominus>, symbol<symbol_otimes>, symbol<symbol_oslash>,
    symbol<symbol_circledcirc>, symbol<symbol_circleddash>, symbol<symbol_circledast>, symbol<symbol_odiv>,
    symbol<symbol_boxplus>, symbol<symbol_boxminus>, symbol<symbol_boxtimes>, symbol<symbol_boxdiv>,
    symbol<symbol_bigcirc>, symbol<symbol_odot>, symbol<symbol_varnothing>, symbol<symbol_bigoplus>,
    symbol<symbol_boxvoid>, symbol<symbol_boxdot>, symbol<symbol_boxslash>, symbol<symbol_bigotimes>,
    symbol<symbol_checkmark>, symbol<symbol_CheckedBox>, symbol<symbol_male>, symbol<symbol_female>,
};

// In spite of the table's name, symbol_therefore is not in it; that symbol is item 0 of
// dddot_items. This one starts with the quantifiers and goes on to letter-like symbols.
constexpr std::array<cdo_item, 20> therefore_items = {
    symbol<symbol_forall>, symbol<symbol_exists>, symbol<symbol_digamma>, symbol<symbol_Finv>,
    symbol<symbol_backepsilon>, symbol<symbol_nexists>, symbol<symbol_Game>, symbol<symbol_mho>,
    symbol<symbol_Im>, symbol<symbol_Re>, symbol<symbol_aleph>, symbol<symbol_wp>,
    symbol<symbol_ell>, symbol<symbol_imath>, symbol<symbol_jmath>, symbol<symbol_Bbbk>,
    symbol<symbol_hbar>, symbol<symbol_hslash>, symbol<symbol_hbarwide>, symbol<symbol_smallint>,
};

// Look-alike names have entries of their own: varpropto is item 3 and propto item 40, emptyset is
// 17 and emptysetsmall 19, and the three euro ids take 12 to 14. varnothing belongs to oplus_items
// instead.
constexpr std::array<cdo_item, 44> etc_items = {
    symbol<symbol_partial>, symbol<symbol_eth>, symbol<symbol_infty>, symbol<symbol_varpropto>,
    symbol<symbol_beth>, symbol<symbol_daleth>, symbol<symbol_gimel>, symbol<symbol_complement>,
    symbol<symbol_aast>, symbol<symbol_aaast>, symbol<symbol_billiards>, symbol<symbol_dollar>,
    symbol<symbol_euro>, symbol<symbol_euro2>, symbol<symbol_euro3>, symbol<symbol_pounds>,
    symbol<symbol_degree>, symbol<symbol_emptyset>, symbol<symbol_perthousand>, symbol<symbol_emptysetsmall>,
    symbol<symbol_clubsuit>, symbol<symbol_spadesuit>, symbol<symbol_heartsuit>, symbol<symbol_diamondsuit>,
    symbol<symbol_bigstar>, symbol<symbol_blacksquare>, symbol<symbol_blacklozenge>, symbol<symbol_Diamond>,
    symbol<symbol_flat>, symbol<symbol_natural>, symbol<symbol_sharp>, symbol<symbol_circledS>,
    symbol<symbol_dag>, symbol<symbol_S>, symbol<symbol_P>, symbol<symbol_surd>,
    symbol<symbol_ddag>, symbol<symbol_ddag2>, symbol<symbol_dddag>, symbol<symbol_ddddag>,
    symbol<symbol_propto>, symbol<symbol_layedS>, symbol<symbol_layedDollar>, symbol<symbol_simline>,
};

// For items 0 to 11 the id ending in L is 16 places further on: pentagon is 4 and pentagonL is 20.
// The male and female blocks break the pattern, with their L forms only 2 places on, at 14 and 15.
constexpr std::array<cdo_item, 28> shap_items = {
    symbol<symbol_circ2>, symbol<symbol_triangle2>, symbol<symbol_square2>, symbol<symbol_Diamond2>,
    symbol<symbol_pentagon>, symbol<symbol_hexagon>, symbol<symbol_parallelgram>, symbol<symbol_trapezoid>,
    symbol<symbol_trapezoidleft>, symbol<symbol_trapezoidright>, symbol<symbol_rect>, symbol<symbol_rectlong>,
    symbol<symbol_maleblock>, symbol<symbol_femaleblock>, symbol<symbol_maleblockL>, symbol<symbol_femaleblockL>,
    symbol<symbol_circ2L>, symbol<symbol_triangle2L>, symbol<symbol_square2L>, symbol<symbol_Diamond2L>,
    symbol<symbol_pentagonL>, symbol<symbol_hexagonL>, symbol<symbol_parallelgramL>, symbol<symbol_trapezoidL>,
    symbol<symbol_trapezoidleftL>, symbol<symbol_trapezoidrightL>, symbol<symbol_rectL>, symbol<symbol_rectlongL>,
};

// These three tables are worked out at compile time and differ only in style. Item 2 here is
// styled_letter<33, 2>, which inserts 'A' + 2, a C, in style 33; the same item in mathcal_items
// inserts the C in style 34.
constexpr std::array<cdo_item, 28> mathbb_items = alphabet<style_blackboard>(std::make_index_sequence<26>());
constexpr std::array<cdo_item, 28> mathcal_items = alphabet<style_calligraphic>(std::make_index_sequence<26>());
constexpr std::array<cdo_item, 28> mathfrak_items = alphabet<style_fraktur>(std::make_index_sequence<26>());

}  // namespace

// A const at namespace scope is private to its source file unless an earlier declaration says
// extern, so other files can reach these spans only if such a declaration is in scope here. Each
// one is set up from the address and size of a constexpr array, so it is ready before any start-up
// code runs.
const std::span<const cdo_item> cdo_ugreek_items = ugreek_items;
const std::span<const cdo_item> cdo_lgreek_items = lgreek_items;
// The length travels with the span, so growing a table means changing the array size and its
// entries, not this line.
const std::span<const cdo_item> cdo_arrow_items = arrow_items;
const std::span<const cdo_item> cdo_cup_items = cup_items;
const std::span<const cdo_item> cdo_ncup_items = ncup_items;
const std::span<const cdo_item> cdo_leq_items = leq_items;
const std::span<const cdo_item> cdo_nleq_items = nleq_items;
const std::span<const cdo_item> cdo_triangle_items = triangle_items;
const std::span<const cdo_item> cdo_dddot_items = dddot_items;
const std::span<const cdo_item> cdo_doteqdot_items = doteqdot_items;
const std::span<const cdo_item> cdo_pm_items = pm_items;
const std::span<const cdo_item> cdo_oplus_items = oplus_items;
const std::span<const cdo_item> cdo_therefore_items = therefore_items;
const std::span<const cdo_item> cdo_etc_items = etc_items;
const std::span<const cdo_item> cdo_shap_items = shap_items;
// The three letter spans are 28 long, not 26: code that walks them also meets the reserved entries
// at 26 and 27.
const std::span<const cdo_item> cdo_mathbb_items = mathbb_items;
const std::span<const cdo_item> cdo_mathcal_items = mathcal_items;
const std::span<const cdo_item> cdo_mathfrak_items = mathfrak_items;
