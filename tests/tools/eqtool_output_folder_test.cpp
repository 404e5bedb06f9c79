#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "eqtool_test_support.h"

namespace {

namespace fs = std::filesystem;

const fs::path batch_inputs = fs::path(VELMORANT_TEST_DATA) / "app" / "batch" / "inputs";
const fs::path word_fixtures = fs::path(VELMORANT_TEST_DATA) / "word";

std::set<std::string> names_in(const fs::path& folder) {
  std::set<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename());
  return names;
}

// A child process that runs `body` and ends with its result; the parent waits for it unless asked
// to start several first.
pid_t start_child(const std::function<int()>& body) {
  std::cout.flush();
  std::cerr.flush();
  const pid_t child = ::fork();
  if (child == 0) ::_exit(body());
  return child;
}

int exit_code_of(pid_t child) {
  int status = 0;
  if (::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

class EqtoolOutputFolder : public eqtool_fixture {
 protected:
  void SetUp() override {
    eqtool_fixture::SetUp();
    out_folder = folder / "out";
    outside = folder / "outside";
    fs::create_directories(out_folder);
    fs::create_directories(outside);
    std::ofstream(outside / "victim.txt") << "outside";
  }

  // The command in a child process whose writes fail once a file passes `size_limit` bytes (0:
  // no limit), with standard output sent to `stdout_file` when given; its exit code, what it printed
  // in `child_out` (without `stdout_file`) and its messages in `child_err`.
  int run_child(const std::vector<std::string>& args, rlim_t size_limit = 0, const char* stdout_file = nullptr) {
    const fs::path messages = folder / "child.err";
    const fs::path printed = folder / "child.out";
    const pid_t child = start_child([&] {
      if (stdout_file != nullptr) {
        const int descriptor = ::open(stdout_file, O_WRONLY);
        if (descriptor < 0 || ::dup2(descriptor, STDOUT_FILENO) < 0) return 99;
      }
      rlimit limit{};
      ::getrlimit(RLIMIT_FSIZE, &limit);
      const rlim_t usual = limit.rlim_cur;
      if (size_limit > 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        limit.rlim_cur = size_limit;
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return 98;
      }
      std::ostringstream output;
      std::ostringstream errors;
      const int code = stdout_file != nullptr ? run_eqtool(args, std::cout, errors, VELMORANT_FONT_DIR)
                                              : run_eqtool(args, output, errors, VELMORANT_FONT_DIR);
      limit.rlim_cur = usual;
      ::setrlimit(RLIMIT_FSIZE, &limit);
      std::ofstream(messages) << errors.str();
      std::ofstream(printed) << output.str();
      return code;
    });
    const int code = exit_code_of(child);
    child_err = read_bytes(messages);
    child_out = read_bytes(printed);
    return code;
  }

  fs::path out_folder;
  fs::path outside;
  std::string child_out;
  std::string child_err;
};

// Four runs at once over the same inputs into one folder: each finishes without a refused output,
// and every output any run made is still there, whole; no temporary file is left.
TEST_F(EqtoolOutputFolder, FourBatchRunsSideBySideKeepEveryOutput) {
  const std::vector<std::string> stems = {"euler", "own", "ratio", "root", "spoken", "sum"};
  std::vector<std::string> args = {"batch", "--target", "mathml", "--out", out_folder.string(), "--fixed-date"};
  for (const char* name : {"euler.amath", "own.qjf", "ratio.txt", "root.mml", "spoken.mathtxt", "sum.tex"}) {
    args.push_back((batch_inputs / name).string());
  }
  ASSERT_EQ(run(args), 0) << err.str();
  std::vector<std::string> expected;
  for (const std::string& stem : stems) expected.push_back(read_bytes(out_folder / (stem + ".html")));
  fs::remove_all(out_folder);
  fs::create_directories(out_folder);

  constexpr int runs = 4;
  std::vector<pid_t> children;
  for (int i = 0; i < runs; ++i) {
    children.push_back(start_child([&args, i, this] {
      std::ostringstream printed;
      std::ostringstream errors;
      const int code = run_eqtool(args, printed, errors, VELMORANT_FONT_DIR);
      std::ofstream(folder / ("run" + std::to_string(i) + ".log")) << printed.str() << errors.str();
      return code;
    }));
  }
  for (int i = 0; i < runs; ++i) {
    EXPECT_EQ(exit_code_of(children[static_cast<std::size_t>(i)]), 0)
        << read_bytes(folder / ("run" + std::to_string(i) + ".log"));
    EXPECT_EQ(read_bytes(folder / ("run" + std::to_string(i) + ".log")).find("Error"), std::string::npos);
  }
  std::map<std::string, int> versions;
  for (const std::string& name : names_in(out_folder)) {
    const auto stem = std::find_if(stems.begin(), stems.end(), [&](const std::string& s) {
      return name == s + ".html" || name.starts_with(s + "_Old");
    });
    ASSERT_NE(stem, stems.end()) << "unexpected " << name;
    EXPECT_TRUE(read_bytes(out_folder / name) == expected[static_cast<std::size_t>(stem - stems.begin())]) << name;
    ++versions[*stem];
  }
  for (const std::string& stem : stems) EXPECT_GE(versions[stem], runs) << stem;
}

// An output folder holding links (inside, outside, dangling, to /dev/full), a pipe and a link in
// place of the picture folder: batch and word-import write nothing outside it, read nothing
// through the links, never hang, and say in the log and the exit code what failed.
TEST_F(EqtoolOutputFolder, LinksAndPipesInTheOutputFolder) {
  std::ofstream(out_folder / "real.txt") << "inside";
  fs::create_symlink(outside / "victim.txt", out_folder / "euler.txt");
  fs::create_symlink(outside / "created.txt", out_folder / "own.txt");
  fs::create_symlink("real.txt", out_folder / "sum.txt");
  fs::create_symlink("/dev/full", out_folder / "root.txt");
  ASSERT_EQ(::mkfifo((out_folder / "ratio.txt").c_str(), 0600), 0);
  // The Word import's equation files and picture folder.
  fs::create_symlink(outside / "victim.txt", out_folder / "python_docx_math_1.tmp");
  fs::create_symlink("/dev/full", out_folder / "python_docx_math_2.tmp");
  fs::create_directory_symlink(outside, out_folder / "python_docx_math.docx.image");
  const std::set<std::string> before = names_in(out_folder);

  std::vector<std::string> args = {"batch", "--target", "asciimath", "--out", out_folder.string()};
  for (const char* name : {"euler.amath", "own.qjf", "sum.tex", "root.mml", "ratio.txt"}) {
    args.push_back((batch_inputs / name).string());
  }
  EXPECT_EQ(run(args), 1);
  for (const char* name : {"euler.txt", "own.txt", "sum.txt", "root.txt"}) {
    EXPECT_NE(out.str().find((out_folder / name).string() + ": not a regular file (a symbolic link), left as it is"),
              std::string::npos)
        << name << out.str();
  }
  EXPECT_NE(out.str().find((out_folder / "ratio.txt").string() + ": not a regular file (a pipe), left as it is"),
            std::string::npos);
  EXPECT_NE(out.str().find("\n0 of 5 files converted\n"), std::string::npos);

  EXPECT_EQ(run({"word-import", (word_fixtures / "python_docx_math.docx").string(), out_folder.string()}), 1);
  EXPECT_NE(out.str().find((out_folder / "python_docx_math_1.tmp").string() +
                           ": not a regular file (a symbolic link), left as it is"),
            std::string::npos)
      << out.str();

  std::set<std::string> after = names_in(out_folder);
  after.erase("python_docx_math.docx.log");
  EXPECT_EQ(after, before);
  EXPECT_EQ(names_in(outside), std::set<std::string>{"victim.txt"});
  EXPECT_EQ(read_bytes(outside / "victim.txt"), "outside");
  EXPECT_EQ(read_bytes(out_folder / "real.txt"), "inside");

  // With the equation files free, the pictures still never go through the linked folder.
  fs::remove(out_folder / "python_docx_math_1.tmp");
  fs::remove(out_folder / "python_docx_math_2.tmp");
  EXPECT_EQ(run({"word-import", (word_fixtures / "python_docx_math.docx").string(), out_folder.string()}), 1);
  EXPECT_NE(out.str().find("cannot open the folder " + (out_folder / "python_docx_math.docx.image").string() +
                           ": a symbolic link, not followed"),
            std::string::npos)
      << out.str();
  EXPECT_EQ(names_in(outside), std::set<std::string>{"victim.txt"});
}

// Writes that fail are failures: a full log, a full standard output, equation files that cannot be
// written whole.
TEST_F(EqtoolOutputFolder, FailedWritesFailTheCommand) {
  const std::string input = (batch_inputs / "euler.amath").string();
  EXPECT_EQ(run({"batch", "--target", "asciimath", "--out", out_folder.string(), "--log", "/dev/full", input}), 1);
  // The reasons are the system's messages, in the locale the tests run under.
  const std::string full = std::strerror(ENOSPC);
  EXPECT_NE(err.str().find("cannot write the log /dev/full: " + full), std::string::npos)
      << err.str();

  EXPECT_EQ(run_child({"batch", "--target", "asciimath", "--out", (folder / "second").string(), input}, 0, "/dev/full"),
            1);
  EXPECT_EQ(child_err, "eqtool: cannot write the output: " + full + "\n");
  EXPECT_EQ(run_child({"convert", "--to", "mathml", (batch_inputs / "own.qjf").string()}, 0, "/dev/full"), 1);

  for (const char* source : {"libreoffice_math.doc", "libreoffice_math.docx"}) {
    SCOPED_TRACE(source);
    const fs::path target = folder / source;
    EXPECT_EQ(run_child({"word-import", (word_fixtures / source).string(), target.string()}, 40), 1);
    EXPECT_NE(child_err.find("File write error (code 5)"), std::string::npos) << child_err;
    EXPECT_NE(child_out.find(std::string(": ") + std::strerror(EFBIG) + "\n"), std::string::npos) << child_out;
  }
}

TEST_F(EqtoolOutputFolder, AReadOnlyOutputFolderGivesTheReason) {
  fs::permissions(out_folder, fs::perms::owner_read | fs::perms::owner_exec);
  // The superuser writes anyway while it holds the capability that overrides the permissions;
  // ctest runs this case once more without it.
  if (::faccessat(AT_FDCWD, out_folder.c_str(), W_OK, AT_EACCESS) == 0) {
    fs::permissions(out_folder, fs::perms::owner_all);
    GTEST_SKIP() << "permissions do not bind this process";
  }
  EXPECT_EQ(run({"batch", "--target", "mathml", "--out", out_folder.string(), (batch_inputs / "own.qjf").string()}), 1);
  fs::permissions(out_folder, fs::perms::owner_all);
  const std::string reason = std::strerror(EACCES);
  EXPECT_NE(out.str().find("  Error:File write error: " + (out_folder / "own.html").string() + ": " + reason + "\n"),
            std::string::npos)
      << out.str();
}

}  // namespace
