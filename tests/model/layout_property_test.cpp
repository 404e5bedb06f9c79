/*
 * Generates an equation as document text from a seed, imports it, and then alternates random edits
 * with layout passes. equation_generator supplies both the text and the choices editor_double
 * makes, so one seed fixes the whole run as long as the order of draws stays the same. Each edit
 * invalidates a node, update_layout works from that, and geometry copies the result into a flat
 * list before relayout overwrites the same tree. differences then compares the two lists entry by
 * entry and words the failure message.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "core/mybufferinputstream.h"
#include "core/myrect.h"
#include "model/editstate/caction_blockdelete.h"
#include "model/tree/ceq.h"
#include "model/tree/ceq_check.h"
#include "model/tree/ceq_free.h"
#include "model/elements/celem_char.h"
#include "model/tree/ceq_link.h"
#include "model/tree/ceqn.h"
#include "model/owntext/ceqn_import_mgr.h"
#include "model/tree/cinfo.h"
#include "platform/platform_doubles.h"

// Random equations edited through the tree operations: after every edit the incremental pass must
// leave exactly the geometry a full pass gives.
namespace {

// Row items a generated equation is made of; "{}" marks where a nested row goes.
constexpr const char* leaf_items[] = {
    "\\C(a)",      "\\C(x)",       "\\C(f)",          "\\C(W)",         "\\C(1)",
    "\\S(187)",    "\\S(97)",      "\\SP(0)",         "\\SP(5)",        "\\SP(29)",
    "\\SP(39)",    "&",            "#",               "\\HF",           "\\MS",
    "\\MSA",       "\\MSD",        "\\MSH(3)",        "\\A(1,5){\\C(f)}", "\\A(2,3){\\C(v)}",
    "\\A(1,1){\\C(x)}", "\\L(450,1)", "\\I(1,2)",     "\\VS(463)",
};
// Each entry needs at least one "\\B{}", because item cuts the text at the first one without
// checking that it was found. Further empty rows in an entry stay empty, which gives the layout
// empty slots to handle.
constexpr const char* nested_items[] = {
    "\\T(58){\\B{}}",
    "\\T(59){\\B{}}",
    "\\VP{\\B{}}",
    "\\HP{\\B{}}",
    "\\T(15){\\B{}\\B{}}",
    "\\T(17){\\B{}}",
    "\\T(19){\\B{}}",
    "\\T(6){\\B{}\\B{}\\V(23)}",
    "\\T(11,0){\\B{}\\V(0)}",
    "\\T(0,2){\\B{}\\V(3)\\V(4)}",
    "\\T(47,1,1,0,1){\\R(1,0){\\B{}}}",
    "\\T(32,1){\\B{}\\B{}\\B{}\\V(1,1)}",
    "\\T(24){\\B{}\\B{}\\B{}}",
    "\\T(40,1){\\B{}\\B{}\\V(50)}",
    "\\T(3){\\B{}\\B{}\\V(15)}",
    "\\T(14){\\B{}\\B{}\\V(32)}",
};

class equation_generator {
 public:
  explicit equation_generator(std::uint32_t seed) : random_(seed) {}

  // pick(7) gives 0 to 6 items, so empty rows occur too.
  std::string row(int depth) {
    std::string out = "\\B{";
    const int items = pick(7);
    for (int i = 0; i < items; ++i) out += item(depth);
    return out + "}";
  }

  // Two to five lines under any alignment code.
  std::string multiline(int depth) {
    std::string out = "\\M(" + std::to_string(pick(7)) + ",0){";
    const int lines = 2 + pick(4);
    for (int i = 0; i < lines; ++i) out += row(depth + 1);
    return out + "}";
  }

  // The count must be at least 1, since a distribution from 0 to -1 is not allowed; callers test
  // for empty lists first. The standard leaves the distribution's algorithm to the library, so a
  // seed can give other equations under another standard library.
  int pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(random_); }
  std::mt19937& random() { return random_; }

 private:
  // About one item in five above depth 3 holds nested rows, and a quarter of those are multi-line
  // boxes. Every nested row is made at a greater depth, so the recursion ends: at depth 3 or more
  // only leaf items are drawn.
  std::string item(int depth) {
    if (depth < 3 && pick(5) == 0) {
      if (pick(4) == 0) return "\\T(58){" + multiline(depth + 1) + "}";
      const std::string templ = nested_items[pick(std::size(nested_items))];
      const std::size_t hole = templ.find("\\B{}");
      // The 4 is the length of the marker "\\B{}", which the generated row replaces whole, since
      // it brings its own "\\B{" and "}". With the row "\\B{\\C(a)}", "\\T(15){\\B{}\\B{}}"
      // becomes "\\T(15){\\B{\\C(a)}\\B{}}".
      return templ.substr(0, hole) + row(depth + 1) + templ.substr(hole + 4);
    }
    return leaf_items[pick(std::size(leaf_items))];
  }

  std::mt19937 random_;
};

std::string document(const std::string& content) {
  return "\\INFORMATION\r{\r\\CREATOR(Test)\r\\VERSION(5, 7, 0)\r}\r\\SETTING\r{\r\\BKCLR(0)\r}\r"
         "\\CONTENT\r{\r" + content + "\r}\r";
}

ceq_ptr import_content(const std::string& content) {
  const std::string text = document(content);
  mybufferinputstream stream(text.data(), static_cast<std::uint32_t>(text.size()));
  ceqn_import_mgr reader;
  ceq_ptr root = reader.import_document(&stream, 0);
  // This is EXPECT and not ASSERT because the fatal forms of gtest work only in functions
  // returning void; the test itself stops on a null root.
  EXPECT_EQ(ceq_check(root.get()), "");
  return root;
}

// Geometry of one node, with its place in a depth-first walk for the failure message.
struct laid_out_node {
  std::string path;
  std::int32_t kind = 0;
  myrect box;
  myrect extent;
  std::int32_t baseline = 0;
};

// The path is left out of the comparison, since entries are paired by their position in the lists
// and the path only serves the message.
bool same_geometry(const laid_out_node& a, const laid_out_node& b) {
  return a.kind == b.kind && a.box == b.box && a.extent == b.extent && a.baseline == b.baseline;
}

std::string describe(const laid_out_node& n) {
  std::ostringstream out;
  out << n.path << " kind " << n.kind << " box (" << n.box.left << "," << n.box.top << ","
      << n.box.right << "," << n.box.bottom << ") extent (" << n.extent.left << "," << n.extent.top
      << "," << n.extent.right << "," << n.extent.bottom << ") baseline " << n.baseline;
  return out.str();
}

// Siblings are walked in the loop and children by recursion. The accents of a char and the content
// of a phantom hang outside the child chain, so they need steps of their own or their geometry
// would go uncompared. In a path, "/0/2@1" is the second accent on the third child of the root,
// and "/0/1p/0" the first node inside a phantom.
void collect(const ceq* node, const std::string& path, std::vector<laid_out_node>& out) {
  int index = 0;
  for (; node != nullptr; node = node->next, ++index) {
    const std::string here = path + "/" + std::to_string(index);
    out.push_back({here, node->kind, node->box, node->extent, node->baseline});
    if (const auto* const chr = node->kind == kind_char ? ceq_info_as<cinfo_char>(node) : nullptr) {
      int accent_index = 0;
      for (const ceq* a = chr->first_attached; a != nullptr; a = a->next_accent(), ++accent_index) {
        out.push_back({here + "@" + std::to_string(accent_index), a->kind, a->box, a->extent,
                       a->baseline});
      }
    }
    if (const auto* const phantom = ceq_info_as<cinfo_phantom>(node)) {
      collect(phantom->content.get(), here + "p", out);
    }
    collect(node->child, here, out);
  }
}

std::vector<laid_out_node> geometry(const ceq* root) {
  std::vector<laid_out_node> out;
  collect(root, "", out);
  return out;
}

// Every node whose geometry differs, described for both passes; empty when they agree.
std::string differences(const std::vector<laid_out_node>& incremental,
                             const std::vector<laid_out_node>& full) {
  // This has to come before the loop, which indexes both lists up to the size of the full one.
  if (incremental.size() != full.size()) {
    return "node counts differ: " + std::to_string(incremental.size()) + " vs " +
           std::to_string(full.size());
  }
  std::string all;
  for (std::size_t i = 0; i < full.size(); ++i) {
    if (!same_geometry(incremental[i], full[i])) {
      all += "incremental " + describe(incremental[i]) + "\n       full " + describe(full[i]) + "\n";
    }
  }
  return all;
}

void boxes_in(ceq* node, std::vector<ceq*>& out) {
  for (; node != nullptr; node = node->next) {
    if (node->kind == kind_box) out.push_back(node);
    // Phantom content is searched too, so that edits also happen inside it.
    if (const auto* const phantom = ceq_info_as<cinfo_phantom>(node)) boxes_in(phantom->content.get(), out);
    boxes_in(node->child, out);
  }
}

std::vector<ceq*> row_items(const ceq* box) {
  std::vector<ceq*> out;
  for (ceq* c = box->child; c != nullptr; c = c->next) out.push_back(c);
  return out;
}

// Applies one random edit the way an editing command does and answers its description.
class editor_double {
 public:
  editor_double(ceqn& eqn, equation_generator& random) : eqn_(eqn), random_(random) {}

  std::string edit() {
    // The boxes are gathered anew for each edit, because an earlier one may have deleted some of
    // them along with their parents. Only children of a box are ever removed, so the root stays
    // and the list is not empty.
    std::vector<ceq*> boxes;
    boxes_in(eqn_.root(), boxes);
    ceq* const box = boxes[random_.pick(static_cast<int>(boxes.size()))];
    const std::vector<ceq*> items = row_items(box);
    const int action = random_.pick(3);
    if (action == 1 && !items.empty()) return remove(box, items[random_.pick(static_cast<int>(items.size()))]);
    if (action == 2 && !items.empty()) return restyle(items[random_.pick(static_cast<int>(items.size()))]);
    // Action 0 leads here, and so do the other two when the row is empty. With two items, at is 0
    // to 2: 0 inserts in front of the first and 2 after the last.
    const int at = random_.pick(static_cast<int>(items.size()) + 1);
    return insert(box, at == 0 ? nullptr : items[at - 1]);
  }

 private:
  std::string insert(ceq* box, ceq* after) {
    static constexpr char letters[] = "abxyW1+=";
    // The 8 matches the number of letters and keeps the terminating zero from being drawn.
    const char code = letters[random_.pick(8)];
    ceq_ptr owned = celem_char::create(char_text, static_cast<unsigned char>(code));
    // The raw pointer is taken before ownership moves into the row; it is needed afterwards to
    // invalidate the new node and describe its place.
    ceq* const chr = owned.get();
    chr->level = box->level;
    link_children_after(box, after, std::move(owned));
    eqn_.invalidate(chr);
    return std::string("insert '") + code + "' " + where(box, chr);
  }

  std::string remove(ceq* box, ceq* node) {
    const std::string text = "delete kind " + std::to_string(node->kind) + " " + where(box, node);
    // The neighbour and the description are both read before ceq_delete, as the node is gone
    // afterwards. The next sibling is preferred, then the previous one, and the box itself is
    // invalidated when its last item goes.
    ceq* const neighbour = node->next != nullptr ? node->next : node->prev;
    ceq_delete(node);
    eqn_.invalidate(neighbour != nullptr ? neighbour : box);
    return text;
  }

  std::string restyle(ceq* node) {
    const std::uint32_t style = 1 + static_cast<std::uint32_t>(random_.pick(7));
    node->style = style;
    node->set_flags(flag_explicit_style, true);
    eqn_.invalidate(node);
    return "restyle kind " + std::to_string(node->kind) + " to style " + std::to_string(style);
  }

  static std::string where(const ceq* box, const ceq* node) {
    int index = 0;
    for (const ceq* c = box->child; c != nullptr && c != node; c = c->next) ++index;
    return "at " + std::to_string(index) + " of box id " + std::to_string(box->id());
  }

  ceqn& eqn_;
  equation_generator& random_;
};

struct property_case {
  const char* name;
  std::uint32_t view_rate;
};

class LayoutProperty : public ::testing::TestWithParam<property_case> {};

TEST_P(LayoutProperty, IncrementalPassMatchesFullPassAfterEveryEdit) {
  // Declared before the loop, so the doubles outlive every equation made in it.
  installed_doubles doubles;
  constexpr std::uint32_t seeds = 200;
  constexpr int edits_per_seed = 25;
  for (std::uint32_t seed = 1; seed <= seeds; ++seed) {
    equation_generator random(seed);
    // Every other equation is a multi-line box, whose lines the edits reach one at a time.
    const std::string content = seed % 2 == 0 ? random.multiline(0) : random.row(0);
    ceqn eqn;
    eqn.view_rate = GetParam().view_rate;
    ceq_ptr owned_root = import_content(content);
    ceq* const root = owned_root.get();
    ASSERT_NE(root, nullptr) << content;
    eqn.set_root(std::move(owned_root));
    eqn.relayout(root);

    const std::vector<laid_out_node> first_pass = geometry(root);
    // A second full pass must change nothing. If its result depended on what the previous pass
    // left in the nodes, the comparisons below would put the blame on the incremental pass.
    eqn.relayout(root);
    const std::string repeated = differences(first_pass, geometry(root));
    ASSERT_TRUE(repeated.empty()) << "seed " << seed << ", equation " << content << ", full pass run twice\n"
                                  << repeated;
    editor_double editor(eqn, random);
    std::string log;
    for (int step = 0; step < edits_per_seed; ++step) {
      // The log keeps all edits of this seed, since a failure may depend on earlier ones as well
      // as the last.
      log += "  " + editor.edit() + "\n";
      eqn.update_layout(root);
      const std::vector<laid_out_node> incremental = geometry(root);
      // This also leaves the tree in the full pass's state, so each edit starts from there and a
      // difference belongs to the latest step.
      eqn.relayout(root);
      const std::string difference = differences(incremental, geometry(root));
      ASSERT_TRUE(difference.empty()) << "seed " << seed << ", equation " << content
                                      << "\nedits:\n" << log << difference;
    }
  }
}

// The names become part of the test names, where gtest accepts only letters, digits and
// underscores, and they must differ from each other.
INSTANTIATE_TEST_SUITE_P(ViewRates, LayoutProperty,
                         ::testing::Values(property_case{"actual_size", 100},
                                           property_case{"zoomed", 400}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
