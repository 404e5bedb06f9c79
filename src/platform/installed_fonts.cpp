/*
 * Answers whether a font family is installed, from a set of names that is either given outright or
 * fetched once by a stored function. contains() tries the `known` test first and calls listed()
 * only when that does not say yes. Copies of a list share one families object, so a fetch through
 * one serves them all, until a copy is assigned anew.
 */
#include "platform/installed_fonts.h"

#include <mutex>

#include "platform/services.h"

namespace platform {

namespace {

// Lists are filled on first need from any thread of a conversion.
std::mutex listing;

}  // namespace

void installed_font_list::assign(const std::vector<std::string>& families) {
  families_ = std::make_shared<struct families>();
  families_->names = std::set<std::string, std::less<>>(families.begin(), families.end());
}

void installed_font_list::assign_on_first_need(std::function<std::vector<std::string>()> list,
                                               std::function<bool(std::string_view)> known) {
  families_ = std::make_shared<struct families>();
  families_->list = std::move(list);
  families_->known = std::move(known);
}

const std::set<std::string, std::less<>>& installed_font_list::listed() const {
  // The lock is held while `list` runs, so `list` must not ask an installed_font_list for its
  // names: the mutex is not recursive. Once filled, the names do not change, so the returned
  // reference can be read after unlocking while the families object lives.
  const std::lock_guard lock(listing);
  if (families_->list) {
    const std::vector<std::string> names = families_->list();
    families_->names = std::set<std::string, std::less<>>(names.begin(), names.end());
    families_->list = nullptr;
  }
  return families_->names;
}

bool installed_font_list::contains(std::string_view family) const {
  if (families_->known && families_->known(family)) return true;
  return listed().contains(family);
}

bool installed_font_list::empty() const { return listed().empty(); }

bool is_font_installed(const char* face) {
  if (face == nullptr) return false;
  return current_services().state.installed_fonts.contains(face);
}

}  // namespace platform
