#include "model/owntext/ceqn_import_mgr.h"

#include "model/elements/celem.h"

#include <algorithm>
#include <array>
#include <memory>
#include <optional>
#include <exception>
#include <string>
#include <string_view>
#include <utility>

#include "model/elements/auto_style.h"
#include "model/tree/ceq.h"
#include "model/tree/ceq_free.h"
#include "model/owntext/qjf_errors.h"
#include "platform/message_box.h"
#include "platform/services.h"

namespace {

// Runs one command reader, passing a bad number on as bad syntax.
template <typename Read>
void read_command_arguments(Read read) {
  try {
    read();
  } catch (unsigned long code) {
    throw code == qjf_error_number ? qjf_error_syntax : code;
  }
}

// Counts one level of content nesting while it lives.
class nesting_level {
 public:
  explicit nesting_level(int& depth) : depth_(depth) {
    if (++depth_ > qjf_max_nesting_depth) {
      --depth_;
      throw qjf_error_syntax;
    }
  }
  ~nesting_level() { --depth_; }
  nesting_level(const nesting_level&) = delete;
  nesting_level& operator=(const nesting_level&) = delete;

 private:
  int& depth_;
};

constexpr std::string_view older_version_head = "This equation is created by an older version of Velmorant \n";
constexpr std::string_view older_version_tail =
    "Equation may not look the same as the original.\n\nWould you like Velmorant to check older "
    "formats continuously?";
constexpr std::string_view newer_version_head = "This equation is created by a newer version of Velmorant! \n";
constexpr std::string_view newer_version_tail =
    "Equation may not be displayed correctly.\n\nWould you like Velmorant to check newer formats "
    "continuously?";

// "%s   %s\n\n%s\n " of head, creator and tail, the creator cut so that the text fits the
// message buffer.
std::string version_message(std::string_view head, std::string_view creator, std::string_view tail) {
  const std::size_t frame = head.size() + 3 + 2 + tail.size() + 2;
  const std::size_t room = platform::message_buffer_size - 1 > frame ? platform::message_buffer_size - 1 - frame : 0;
  std::string text(head);
  text += "   ";
  text += creator.substr(0, std::min(room, creator.size()));
  text += "\n\n";
  text += tail;
  text += "\n ";
  return text;
}

// The information section last read whole on the thread, known again by its bytes, and what it
// gave. A conversion's document starts with one of a few such sections, whose reading costs more
// than the settings section after it, known again the same way.
struct remembered_information {
  std::string bytes;  // from "\INFORMATION" through the closing brace
  // What "\CREATOR" and "\VERSION" gave, where the section holds them.
  std::optional<mystring> creator;
  std::optional<std::array<std::int32_t, 3>> version;
};
constexpr std::size_t max_remembered_information_size = 1024;
thread_local remembered_information last_information;

}  // namespace

ceqn_import_mgr::ceqn_import_mgr() : commands_(&qjf_content_command_index()) { reset_settings(); }

ceqn_import_mgr::ceqn_import_mgr(std::span<const qjf_content_command> commands)
    : own_commands_(std::make_unique<const qjf_command_index>(commands)), commands_(own_commands_.get()) {
  reset_settings();
}

std::int64_t ceqn_import_mgr::version_number() const {
  return std::int64_t{version_major_} * 100 + std::int64_t{version_minor_} * 10 + version_patch_;
}

ceq_ptr ceqn_import_mgr::import_document(myinputstream* stream, std::uint32_t level) {
  if (stream == nullptr) return nullptr;
  set_stream(stream);
  depth_ = 0;
  ceq_ptr root;
  try {
    read_information();
    ask_version_question();
    read_settings();
    root = read_content(level);
    if (root != nullptr) {
      apply_auto_styles(root.get());
      restyle_function_names_below(root.get());
    }
  } catch (unsigned long) {
    root.reset();
  } catch (const std::exception&) {
    root.reset();
  }
  set_stream(nullptr);
  return root;
}

void ceqn_import_mgr::read_information() {
  myinputstream& in = require_stream();
  while (in.available() > 0 && in.peek() != '\\') in.get();
  const std::string_view block = in.window();
  if (!last_information.bytes.empty() && block.starts_with(last_information.bytes)) {
    if (last_information.creator) {
      creator_ = *last_information.creator;
      creator_is_mac_ = creator_.view().find("Mac") != std::string_view::npos;
    }
    if (last_information.version) {
      version_major_ = (*last_information.version)[0];
      version_minor_ = (*last_information.version)[1];
      version_patch_ = (*last_information.version)[2];
    }
    in.skip(static_cast<std::uint32_t>(last_information.bytes.size()));
    return;
  }
  // A text without its parenthesis shows a message as it is read: such a section is read each time.
  bool texts_well_formed = true;
  std::optional<mystring> creator;
  std::optional<std::array<std::int32_t, 3>> version;
  const auto starts_text = [&] {
    skip_white_space();
    if (in.peek() != '(') texts_well_formed = false;
  };
  std::string word;
  read_command(word);
  if (word != "\\INFORMATION") throw qjf_error_syntax;
  skip_white_space();
  if (in.peek() != '{') throw qjf_error_syntax;
  in.get();
  do {
    read_command(word);
    read_command_arguments([&] {
      const std::string_view command = word;
      if (command == "\\CREATOR") {
        starts_text();
        read_text('(', ')', creator_);
        creator = creator_;
        creator_is_mac_ = creator_.view().find("Mac") != std::string_view::npos;
      } else if (command == "\\VERSION" || command == "\\DATE") {
        qjf_list items;
        if (read_list('(', ')', items) < 3) throw qjf_error_syntax;
        const std::int32_t major = read_integer(items[0]);
        const std::int32_t minor = read_integer(items[1]);
        const std::int32_t patch = read_integer(items[2]);
        if (command == "\\VERSION") {
          version_major_ = major;
          version_minor_ = minor;
          version_patch_ = patch;
          version = {major, minor, patch};
        }
      } else if (command == "\\EXPLAIN") {
        starts_text();
        mystring explanation;
        read_text('(', ')', explanation);
      } else {
        skip_arguments();
      }
    });
    skip_white_space();
  } while (in.peek() != '}');
  in.get();
  // Only a section the window held whole is known by its bytes.
  const std::string_view rest = in.window();
  const std::size_t length = block.size() - rest.size();
  if (!texts_well_formed || rest.data() + rest.size() != block.data() + block.size() ||
      length > max_remembered_information_size) {
    return;
  }
  last_information.bytes.assign(block.substr(0, length));
  last_information.creator = std::move(creator);
  last_information.version = version;
}

void ceqn_import_mgr::ask_version_question() const {
  const platform::services& services = platform::current_services();
  platform::app_settings& settings = services.state.settings;
  if (settings.alert_diff_format == 0 || version_major_ == 0 || pasting_) return;
  const std::int64_t version = version_number();
  const bool older = version < current_version;
  if (version == current_version) return;
  if (older ? !settings.ask_older_version : !settings.ask_newer_version) return;
  const std::string text = older ? version_message(older_version_head, creator_.view(), older_version_tail)
                                 : version_message(newer_version_head, creator_.view(), newer_version_tail);
  const platform::message_answer answer = services.prompter.show(
      text, platform::message_buttons::yes_no, platform::message_icon::information);
  if (answer != platform::message_answer::no) return;
  (older ? settings.ask_older_version : settings.ask_newer_version) = false;
}

ceq_ptr ceqn_import_mgr::read_content(std::uint32_t level) {
  std::string word;
  read_command(word);
  if (word != "\\CONTENT") throw qjf_error_syntax;
  myinputstream& in = require_stream();
  skip_white_space();
  in.get();
  ceq_ptr root(read_content_element(level));
  // The content is one node; a command that reads a run of chars keeps only its first, since
  // the caller owns the root alone and would never free its siblings.
  while (root != nullptr && root->next != nullptr) ceq_delete(root->next);
  // A line space is kept by the box it stands in; alone it is no equation and writes as none.
  if (root != nullptr && root->kind == kind_linespace) throw qjf_error_syntax;
  skip_white_space();
  in.get();
  return root;
}

ceq_ptr ceqn_import_mgr::read_content_element(std::uint32_t level) {
  accented_ = std::exchange(accented_next_, false);
  skip_white_space();
  myinputstream& in = require_stream();
  const nesting_level nesting(depth_);
  const std::uint8_t byte = in.peek();
  if (byte == '#' || byte == '&' || byte == '|') {
    const char single = static_cast<char>(byte);
    const qjf_content_command* command = commands_->find(std::string_view(&single, 1));
    ceq_ptr node(command != nullptr ? command->behaviour->read_element(*this, level) : nullptr);
    in.get();
    return node;
  }
  if (byte != '\\') {
    in.get();
    return nullptr;
  }
  const std::string_view word = next_command();
  const qjf_content_command* command = commands_->find(word);
  take_command(word);
  if (command == nullptr) {
    skip_arguments();
    return nullptr;
  }
  return command->behaviour->read_element(*this, level);
}
