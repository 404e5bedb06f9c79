/*
 * Checks how a shared library is looked up in a list of folders and one entry point taken from it.
 * The C library already loaded in the test serves as a real module, so no library has to be built
 * for the purpose. The loader tries the folders in order and returns either an address with an
 * empty failure text, or a null address with a text that tells what happened at the places tried.
 */
#include "platform/shared_module.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/temporary_folder.h"

namespace {

// The shared library that holds the C library's puts, as a real module to load.
std::filesystem::path c_library() {
  Dl_info info{};
  // dladdr returns 0 when it can't place the address. The empty path is the failure sign that the
  // tests assert on before using the result.
  if (dladdr(reinterpret_cast<void*>(&std::puts), &info) == 0 || info.dli_fname == nullptr) return {};
  // Resolves links, so the file name taken from it is that of a real file in the folder also taken
  // from it.
  return std::filesystem::canonical(info.dli_fname);
}

// The link names the running executable, so the result does not depend on the current directory.
std::filesystem::path program_folder() { return std::filesystem::canonical("/proc/self/exe").parent_path(); }

TEST(SharedModule, LoadsFromTheFirstFolderThatHoldsTheModule) {
  const std::filesystem::path library = c_library();
  ASSERT_FALSE(library.empty());
  const temporary_folder empty;
  // A relative folder is taken from the running program's folder.
  const std::vector<std::filesystem::path> folders = {
      empty.path(), std::filesystem::relative(library.parent_path(), program_folder())};
  const platform::module_entry found = platform::load_module_entry(library.filename().string(), folders, "puts");
  // The library is already in the process, so loading it again gives the same copy and the address
  // must equal that of puts itself.
  EXPECT_EQ(found.address, reinterpret_cast<void*>(&std::puts));
  EXPECT_EQ(found.failure, "");
}

TEST(SharedModule, FailureNamesEveryPlaceTriedAndWhatWentWrong) {
  const std::filesystem::path library = c_library();
  ASSERT_FALSE(library.empty());
  const temporary_folder scratch;
  const std::filesystem::path notLibrary = scratch.path() / "not_a_library";
  std::filesystem::create_directory(notLibrary);
  // A file with the right name but the wrong content gets past the check for existence and fails
  // only on loading.
  std::ofstream(notLibrary / library.filename()) << "not a shared object";
  // The three folders fail in three ways: no file, a file that can't be loaded, and a real library
  // without the entry. The search must go on after each for all three to be in the text.
  const std::vector<std::filesystem::path> folders = {scratch.path() / "missing", notLibrary, library.parent_path()};

  const platform::module_entry found =
      platform::load_module_entry(library.filename().string(), folders, "velmorant_no_such_entry");
  EXPECT_EQ(found.address, nullptr);
  const std::string& failure = found.failure;
  EXPECT_NE(failure.find((scratch.path() / "missing" / library.filename()).string() + ": not found"), std::string::npos)
      << failure;
  EXPECT_NE(failure.find((notLibrary / library.filename()).string()), std::string::npos) << failure;
  EXPECT_NE(failure.find(library.string() + ": no velmorant_no_such_entry"), std::string::npos) << failure;
}

TEST(SharedModule, NoFolderIsAClearFailure) {
  // With no folders there is no place to name, yet the failure text must still not be empty.
  const platform::module_entry found = platform::load_module_entry("libvelmorant_none.so", {}, "entry");
  EXPECT_EQ(found.address, nullptr);
  EXPECT_FALSE(found.failure.empty());
}

}  // namespace
