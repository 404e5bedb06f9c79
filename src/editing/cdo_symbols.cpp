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

namespace {

template <std::uint32_t code>
bool symbol(ceqn_editor& editor, ceqn_do_info& out) {
  return celem_char::insert_at_caret(editor, out, char_symbol, code);
}

// A symbol struck through with an accent across it, as one undo step: the strike goes on the new
// symbol before the command records itself, so undo takes both out together.
template <std::uint32_t code, std::int32_t strike_type>
bool struck_symbol(ceqn_editor& editor, ceqn_do_info& out) {
  if (!symbol<code>(editor, out)) return false;
  ceqn_do_info strike;
  cdo_strike(editor, strike, strike_type);
  return true;
}

// The letter "A" + item in a letter style.
template <std::uint32_t style, std::uint32_t letter>
bool styled_letter(ceqn_editor& editor, ceqn_do_info& out) {
  return celem_char::insert_styled_at_caret(editor, out, 'A' + letter, style);
}

template <std::uint32_t style, std::size_t... letters>
constexpr std::array<cdo_item, 28> alphabet(std::index_sequence<letters...>) {
  return {styled_letter<style, letters>..., cdo_reserved, cdo_reserved};
}

constexpr std::uint32_t style_blackboard = 33;
constexpr std::uint32_t style_calligraphic = 34;
constexpr std::uint32_t style_fraktur = 35;
constexpr std::int32_t strike_not = 0;
constexpr std::int32_t strike_backslash = 17;

constexpr std::array<cdo_item, 28> ugreek_items = {
    symbol<0>, symbol<2>, symbol<14>, symbol<7>,  // Alpha Beta Gamma Delta
    symbol<10>, symbol<53>, symbol<11>, symbol<45>,  // Epsilon Zeta Eta Theta
    symbol<16>, symbol<18>, symbol<19>, symbol<27>,  // Iota Kappa Lambda Mu
    symbol<28>, symbol<52>, symbol<30>, symbol<33>,  // Nu Xi Omicron Pi
    symbol<36>, symbol<41>, symbol<44>, symbol<48>,  // Rho Sigma Tau Upsilon
    symbol<32>, symbol<5>, symbol<34>, symbol<29>,  // Phi Chi Psi Omega
    symbol<673>, cdo_reserved, cdo_reserved, cdo_reserved,  // varUpsilon reserved reserved reserved
};

constexpr std::array<cdo_item, 32> lgreek_items = {
    symbol<57>, symbol<81>, symbol<197>, symbol<163>,  // alpha beta gamma delta
    symbol<501>, symbol<530>, symbol<189>, symbol<460>,  // varepsilon zeta eta theta
    symbol<233>, symbol<239>, symbol<240>, symbol<294>,  // iota kappa lambda mu
    symbol<339>, symbol<528>, symbol<348>, symbol<376>,  // nu xi omicron pi
    symbol<400>, symbol<418>, symbol<458>, symbol<498>,  // rho sigma tau upsilon
    symbol<375>, symbol<133>, symbol<391>, symbol<347>,  // phi chi psi omega
    symbol<503>, symbol<674>, symbol<507>, symbol<504>,  // varphi varkappa varsigma varpi
    symbol<512>, symbol<183>, symbol<675>, cdo_reserved,  // vartheta epsilon varpsi reserved
};

constexpr std::array<cdo_item, 96> arrow_items = {
    symbol<248>, symbol<401>, symbol<275>, symbol<278>,  // leftarrow rightarrow longleftarrow longrightarrow
    symbol<20>, symbol<37>, symbol<23>, symbol<25>,  // Leftarrow Rightarrow Longleftarrow Longrightarrow
    symbol<252>, symbol<21>, symbol<276>, symbol<24>,  // leftrightarrow Leftrightarrow longleftrightarrow Longleftrightarrow
    symbol<253>, symbol<404>, symbol<251>, symbol<406>,  // leftrightarrows rightleftarrows leftleftarrows rightrightarrows
    symbol<493>, symbol<177>, symbol<46>, symbol<9>,  // uparrow downarrow Uparrow Downarrow
    symbol<494>, symbol<47>, symbol<499>, symbol<178>,  // updownarrow Updownarrow upuparrows downdownarrows
    symbol<250>, symbol<403>, symbol<249>, symbol<402>,  // leftharpoonup rightharpoonup leftharpoondown rightharpoondown
    symbol<405>, symbol<254>, symbol<708>, symbol<709>,  // rightleftharpoons leftrightharpoons leftleftharpoons rightrightharpoons
    symbol<495>, symbol<496>, symbol<179>, symbol<180>,  // upharpoonleft upharpoonright downharpoonleft downharpoonright
    symbol<710>, symbol<711>, symbol<476>, symbol<477>,  // leftrightharpoon rightleftharpoon twoheadleftarrow twoheadrightarrow
    symbol<551>, symbol<549>, symbol<552>, symbol<550>,  // shortrightlongleftarrows longrightshortleftarrows shortrightlongleftharpoons longrightshortleftharpoons
    symbol<22>, symbol<38>, symbol<279>, symbol<280>,  // Lleftarrow Rrightarrow looparrowleft looparrowright
    symbol<698>, symbol<286>, symbol<697>, symbol<277>,  // mapsfrom mapsto longmapsfrom longmapsto
    symbol<555>, symbol<556>, symbol<220>, symbol<221>,  // leftarrowtail rightarrowtail hookleftarrow hookrightarrow
    symbol<305>, symbol<413>, symbol<457>, symbol<342>,  // nearrow searrow swarrow nwarrow
    symbol<553>, symbol<554>, symbol<26>, symbol<39>,  // neswarrow nwsearrow Lsh Rsh
    symbol<247>, symbol<407>, symbol<255>, symbol<712>,  // leadsto rightsquigarrow leftrightsquigarrow longrightleftarrows
    symbol<699>, symbol<295>, symbol<700>, symbol<701>,  // leftspoon multimap leftfilledspoon rightfilledspoon
    symbol<548>, symbol<546>, symbol<545>, symbol<547>,  // curvearrowupright curvearrowrightdown curvearrowdownright curvearrowrightup
    symbol<152>, symbol<153>, symbol<136>, symbol<137>,  // curvearrowleft curvearrowright circlearrowleft circlearrowright
    symbol<702>, symbol<703>, symbol<704>, symbol<705>,  // dashleftarrow dashrightarrow dashleftrightarrow leftarrowtriangle
    symbol<706>, symbol<707>, symbol<665>, symbol<666>,  // rightarrowtriangle leftrightarrowtriangle circlearrowleftcenter circlearrowrightcenter
    symbol<313>, symbol<325>, symbol<296>, symbol<298>,  // nleftarrow nrightarrow nLeftarrow nRightarrow
    symbol<314>, symbol<297>, symbol<713>, symbol<715>,  // nleftrightarrow nLeftrightarrow shortleftarrow shortrightarrow
};

constexpr std::array<cdo_item, 32> cup_items = {
    symbol<437>, symbol<451>, symbol<128>, symbol<147>,  // subset supset cap cup
    symbol<431>, symbol<433>, symbol<429>, symbol<430>,  // sqsubset sqsupset sqcap sqcup
    symbol<438>, symbol<452>, symbol<439>, symbol<453>,  // subseteq supseteq subseteqq supseteqq
    symbol<226>, symbol<312>, symbol<432>, symbol<434>,  // in ni sqsubseteq sqsupseteq
    symbol<42>, symbol<43>, symbol<4>, symbol<6>,  // Subset Supset Cap Cup
    symbol<519>, symbol<522>, symbol<520>, symbol<72>,  // vee wedge veebar barwedge
    symbol<657>, symbol<658>, symbol<659>, symbol<660>,  // subsetsmall supsetsmall capsmall cupsmall
    symbol<661>, symbol<662>, symbol<664>, symbol<663>,  // insmall nismall indownsmall inupsmall
};

constexpr std::array<cdo_item, 36> ncup_items = {
    symbol<557>, symbol<558>, symbol<606>, symbol<607>,  // nsubset nsupset nsubsetsmall nsupsetsmall
    symbol<559>, symbol<560>, symbol<608>, symbol<609>,  // nin nni ninsmall nnismall
    symbol<440>, symbol<454>, symbol<508>, symbol<510>,  // subsetneq supsetneq varsubsetneq varsupsetneq
    symbol<441>, symbol<455>, symbol<509>, symbol<511>,  // subsetneqq supsetneqq varsubsetneqq varsupsetneqq
    symbol<615>, symbol<617>, symbol<614>, symbol<616>,  // varsubsetneqqvert varsupsetneqqvert varsubsetneqqleft varsupsetneqqleft
    symbol<329>, symbol<333>, symbol<330>, symbol<334>,  // nsubseteq nsupseteq nsubseteqq nsupseteqq
    symbol<603>, symbol<605>, symbol<602>, symbol<604>,  // ninrslash nnirslash ninlslash nnilslash
    symbol<671>, symbol<672>, symbol<611>, symbol<610>,  // varsubsetneqqright varsupsetneqqright ninsmallrslash ninsmalllslash
    struck_symbol<437, strike_not>, struck_symbol<451, strike_not>, struck_symbol<437, strike_backslash>, struck_symbol<451, strike_backslash>,  // subset, supset struck with "not", then with a backslash
};

constexpr std::array<cdo_item, 48> leq_items = {
    symbol<574>, symbol<575>, symbol<380>, symbol<442>,  // less greater prec succ
    symbol<257>, symbol<198>, symbol<258>, symbol<199>,  // leq geq leqq geqq
    symbol<259>, symbol<200>, symbol<186>, symbol<185>,  // leqslant geqslant eqslantless eqslantgtr
    symbol<264>, symbol<214>, symbol<261>, symbol<211>,  // lessgtr gtrless lessdot gtrdot
    symbol<265>, symbol<215>, symbol<260>, symbol<210>,  // lesssim gtrsim lessapprox gtrapprox
    symbol<262>, symbol<212>, symbol<263>, symbol<213>,  // lesseqgtr gtreqless lesseqqgtr gtreqqless
    symbol<269>, symbol<202>, symbol<270>, symbol<203>,  // ll gg lll ggg
    symbol<383>, symbol<445>, symbol<150>, symbol<151>,  // preceq succeq curlyvee curlywedge
    symbol<387>, symbol<449>, symbol<381>, symbol<443>,  // precsim succsim precapprox succapprox
    symbol<382>, symbol<444>, symbol<148>, symbol<149>,  // preccurlyeq succcurlyeq curlyeqprec curlyeqsucc
    symbol<426>, symbol<196>, symbol<64>, symbol<83>,  // smile frown asymp between
    symbol<425>, symbol<422>, symbol<241>, symbol<392>,  // smallsmile smallfrown langle rangle
};

constexpr std::array<cdo_item, 28> nleq_items = {
    symbol<318>, symbol<311>, symbol<323>, symbol<331>,  // nless ngtr nprec nsucc
    symbol<315>, symbol<308>, symbol<316>, symbol<309>,  // nleq ngeq nleqq ngeqq
    symbol<272>, symbol<206>, symbol<273>, symbol<207>,  // lneq gneq lneqq gneqq
    symbol<317>, symbol<310>, symbol<324>, symbol<332>,  // nleqslant ngeqslant npreceq nsucceq
    symbol<274>, symbol<208>, symbol<271>, symbol<205>,  // lnsim gnsim lnapprox gnapprox
    symbol<386>, symbol<448>, symbol<384>, symbol<446>,  // precnsim succnsim precnapprox succnapprox
    symbol<285>, symbol<216>, symbol<385>, symbol<447>,  // lvertneqq gvertneqq precneqq succneqq
};

constexpr std::array<cdo_item, 40> triangle_items = {
    symbol<469>, symbol<472>, symbol<474>, symbol<468>,  // triangleleft triangleright triangleup triangledown
    symbol<514>, symbol<515>, symbol<491>, symbol<492>,  // vartriangleleft vartriangleright unlhd unrhd
    symbol<335>, symbol<337>, symbol<336>, symbol<338>,  // ntriangleleft ntriangleright ntrianglelefteq ntrianglerighteq
    symbol<268>, symbol<399>, symbol<93>, symbol<92>,  // lhd rhd bigtriangleup bigtriangledown
    symbol<101>, symbol<102>, symbol<99>, symbol<100>,  // blacktriangleleft blacktriangleright blacktriangle blacktriangledown
    symbol<301>, symbol<570>, symbol<571>, symbol<572>,  // nabla increment vertDelta reverseDelta
    symbol<284>, symbol<411>, symbol<17>, symbol<104>,  // ltimes rtimes Join bowtie
    symbol<59>, symbol<576>, symbol<306>, symbol<577>,  // angle angleleft neg negreverse
    symbol<667>, symbol<668>, symbol<669>, symbol<670>,  // angleunderbar angleleftunderbar angledoubleunderbar angleleftdoubletunderbar
    symbol<287>, symbol<428>, symbol<578>, symbol<579>,  // measuredangle sphericalangle sphericalwingangle vertsphericalangle
};

constexpr std::array<cdo_item, 24> dddot_items = {
    symbol<459>, symbol<80>, symbol<562>, symbol<246>,  // therefore because proportion ldots
    symbol<130>, symbol<561>, symbol<79>, symbol<162>,  // cdots hdots bdots ddots
    symbol<517>, symbol<679>, symbol<681>, symbol<680>,  // vdots hdotdot righttherefore lefttherefore
    symbol<682>, symbol<683>, symbol<684>, symbol<685>,  // diamonddots fivedots sixdots sevendots
    symbol<686>, symbol<687>, symbol<621>, symbol<622>,  // eightdots ninedots singlequoteleftdown singlequoteleftup
    symbol<623>, symbol<624>, symbol<625>, symbol<626>,  // singlequoterightdown dblquoteleftdown dblquoteleftup dblquoterightdown
};

constexpr std::array<cdo_item, 44> doteqdot_items = {
    symbol<173>, symbol<409>, symbol<193>, symbol<172>,  // doteqdot risingdotseq fallingdotseq doteq
    symbol<135>, symbol<184>, symbol<471>, symbol<188>,  // circeq eqcirc triangleq equiv
    symbol<419>, symbol<60>, symbol<420>, symbol<144>,  // sim approx simeq cong
    symbol<67>, symbol<65>, symbol<68>, symbol<69>,  // backsim backapprox backsimeq backsimeqq
    symbol<527>, symbol<61>, symbol<127>, symbol<3>,  // wr approxeq bumpeq Bumpeq
    symbol<416>, symbol<417>, symbol<289>, symbol<366>,  // shortmid shortparallel mid parallel
    symbol<304>, symbol<563>, symbol<564>, symbol<565>,  // ne vertne nequiv vertnequiv
    symbol<627>, symbol<628>, symbol<629>, symbol<630>,  // neleft nequivleft mideq paralleleq
    symbol<326>, symbol<327>, symbol<319>, symbol<322>,  // nshortmid nshortparallel nmid nparallel
    symbol<566>, symbol<567>, symbol<328>, symbol<303>,  // slopeparallel nslopeparallel nsim ncong
    symbol<631>, symbol<632>, symbol<633>, symbol<634>,  // nbar nbareq sslasheq hateq
};

constexpr std::array<cdo_item, 40> pm_items = {
    symbol<378>, symbol<291>, symbol<187>, symbol<304>,  // plus minus equal ne
    symbol<379>, symbol<293>, symbol<464>, symbol<169>,  // pm mp times div
    symbol<414>, symbol<677>, symbol<678>, symbol<692>,  // setminus colon coloncolon slashdiv
    symbol<170>, symbol<63>, symbol<436>, symbol<166>,  // divideontimes ast star diamond
    symbol<134>, symbol<126>, symbol<129>, symbol<131>,  // circ bullet cdot centerdot
    symbol<103>, symbol<466>, symbol<256>, symbol<408>,  // bot top leftthreetimes rightthreetimes
    symbol<516>, symbol<157>, symbol<500>, symbol<49>,  // vdash dashv vDash Vdash
    symbol<341>, symbol<340>, symbol<300>, symbol<299>,  // nvdash nvDash nVdash nVDash
    symbol<174>, symbol<497>, symbol<292>, symbol<232>,  // dotplus uplus models intercal
    symbol<638>, symbol<639>, symbol<640>, symbol<641>,  // plussim bigast simgtr bighat
};

constexpr std::array<cdo_item, 24> oplus_items = {
    symbol<350>, symbol<349>, symbol<352>, symbol<351>,  // oplus ominus otimes oslash
    symbol<140>, symbol<141>, symbol<139>, symbol<691>,  // circledcirc circleddash circledast odiv
    symbol<108>, symbol<107>, symbol<109>, symbol<690>,  // boxplus boxminus boxtimes boxdiv
    symbol<85>, symbol<343>, symbol<502>, symbol<88>,  // bigcirc odot varnothing bigoplus
    symbol<688>, symbol<106>, symbol<689>, symbol<89>,  // boxvoid boxdot boxslash bigotimes
    symbol<693>, symbol<694>, symbol<696>, symbol<695>,  // checkmark CheckedBox male female
};

constexpr std::array<cdo_item, 20> therefore_items = {
    symbol<195>, symbol<192>, symbol<168>, symbol<12>,  // forall exists digamma Finv
    symbol<66>, symbol<307>, symbol<13>, symbol<288>,  // backepsilon nexists Game mho
    symbol<15>, symbol<35>, symbol<56>, symbol<526>,  // Im Re aleph wp
    symbol<181>, symbol<225>, symbol<238>, symbol<1>,  // ell imath jmath Bbbk
    symbol<218>, symbol<222>, symbol<568>, symbol<423>,  // hbar hslash hbarwide smallint
};

constexpr std::array<cdo_item, 44> etc_items = {
    symbol<373>, symbol<190>, symbol<227>, symbol<505>,  // partial eth infty varpropto
    symbol<82>, symbol<156>, symbol<204>, symbol<143>,  // beth daleth gimel complement
    symbol<580>, symbol<581>, symbol<582>, symbol<583>,  // aast aaast billiards dollar
    symbol<191>, symbol<540>, symbol<541>, symbol<569>,  // euro euro2 euro3 pounds
    symbol<544>, symbol<182>, symbol<573>, symbol<635>,  // degree emptyset perthousand emptysetsmall
    symbol<142>, symbol<427>, symbol<219>, symbol<167>,  // clubsuit spadesuit heartsuit diamondsuit
    symbol<91>, symbol<98>, symbol<97>, symbol<8>,  // bigstar blacksquare blacklozenge Diamond
    symbol<194>, symbol<302>, symbol<415>, symbol<138>,  // flat natural sharp circledS
    symbol<154>, symbol<40>, symbol<31>, symbol<456>,  // dag S P surd
    symbol<158>, symbol<585>, symbol<586>, symbol<587>,  // ddag ddag2 dddag ddddag
    symbol<390>, symbol<619>, symbol<620>, symbol<584>,  // propto layedS layedDollar simline
};

constexpr std::array<cdo_item, 28> shap_items = {
    symbol<588>, symbol<589>, symbol<590>, symbol<591>,  // circ2 triangle2 square2 Diamond2
    symbol<595>, symbol<596>, symbol<594>, symbol<597>,  // pentagon hexagon parallelgram trapezoid
    symbol<598>, symbol<599>, symbol<592>, symbol<593>,  // trapezoidleft trapezoidright rect rectlong
    symbol<600>, symbol<601>, symbol<655>, symbol<656>,  // maleblock femaleblock maleblockL femaleblockL
    symbol<643>, symbol<644>, symbol<645>, symbol<646>,  // circ2L triangle2L square2L Diamond2L
    symbol<650>, symbol<651>, symbol<649>, symbol<652>,  // pentagonL hexagonL parallelgramL trapezoidL
    symbol<653>, symbol<654>, symbol<647>, symbol<648>,  // trapezoidleftL trapezoidrightL rectL rectlongL
};

constexpr std::array<cdo_item, 28> mathbb_items = alphabet<style_blackboard>(std::make_index_sequence<26>());
constexpr std::array<cdo_item, 28> mathcal_items = alphabet<style_calligraphic>(std::make_index_sequence<26>());
constexpr std::array<cdo_item, 28> mathfrak_items = alphabet<style_fraktur>(std::make_index_sequence<26>());

}  // namespace

const std::span<const cdo_item> cdo_ugreek_items = ugreek_items;
const std::span<const cdo_item> cdo_lgreek_items = lgreek_items;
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
const std::span<const cdo_item> cdo_mathbb_items = mathbb_items;
const std::span<const cdo_item> cdo_mathcal_items = mathcal_items;
const std::span<const cdo_item> cdo_mathfrak_items = mathfrak_items;
