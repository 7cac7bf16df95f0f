// The unlock files against the real serializer: Mono's BinaryFormatter, run
// through tests/core/mono/UnlockTableTool.cs. Mono is a declared test
// dependency (scripts/deps), so its absence fails these tests.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/unlock_file.h"

// POSIX leaves this declaration to the program; the child gets our environment through it.
extern char** environ;

namespace vt {
namespace {

namespace fs = std::filesystem;

struct ProcessResult {
  int status = -1;  // exit status, or -1 when the program could not be started
  std::string out;
  std::string err;
};

// Reads in binary so no byte is changed. A file that cannot be opened gives an empty string, not
// an error.
std::string slurp(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Runs argv (looked up in PATH) with `input` on stdin; no shell involved.
ProcessResult runProcess(const std::vector<std::string>& argv, const fs::path& scratch, const std::string& input = "") {
  // Plain files instead of pipes: the child can never block on a full pipe, and its output can be
  // read after it has ended. The names are fixed, so each run in a folder overwrites the last and
  // two runs must not overlap there.
  const fs::path in = scratch / "stdin", out = scratch / "stdout", err = scratch / "stderr";
  std::ofstream(in, std::ios::binary) << input;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, in.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  std::vector<char*> args;
  // The pointers borrow from argv, which outlives the spawn. The list must end in a null pointer,
  // added below.
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_t pid = 0;
  ProcessResult result;
  const int spawned = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // posix_spawnp returns its error instead of setting errno. The result still has status -1 here,
  // which callers read as a missing program.
  if (spawned != 0) return result;
  int status = 0;
  waitpid(pid, &status, 0);
  // A child killed by a signal gets 128 plus its number, as in a shell: signal 9 gives 137. That
  // keeps it apart from -1.
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  result.out = slurp(out);
  result.err = slurp(err);
  return result;
}

std::vector<std::byte> bytesOf(const fs::path& path) {
  const std::string s = slurp(path);
  const auto* p = reinterpret_cast<const std::byte*>(s.data());
  return std::vector<std::byte>(p, p + s.size());
}

// Byte vectors print as pages of hex; the first difference is what helps.
::testing::AssertionResult sameBytes(const std::vector<std::byte>& ours, const std::vector<std::byte>& mono) {
  // Given both ends, mismatch stops at the end of the shorter side. Both iterators must be at
  // their ends for equality, so a correct but cut-off prefix still fails.
  const auto [a, b] = std::mismatch(ours.begin(), ours.end(), mono.begin(), mono.end());
  if (a == ours.end() && b == mono.end()) return ::testing::AssertionSuccess();
  const auto show = [](auto it, auto end) {
    return it == end ? std::string("the end") : "0x" + std::to_string(std::to_integer<int>(*it));
  };
  return ::testing::AssertionFailure() << "ours (" << ours.size() << " bytes) and Mono's (" << mono.size()
                                       << " bytes) differ first at byte " << (a - ours.begin()) << ": "
                                       << show(a, ours.end()) << " against " << show(b, mono.end());
}

// Table operations in the tool's stdin form: "key=value" adds or updates.
// The same lines drive our table, so both sides build the map the same way.
std::string gameShape(const std::string& prefix, int count, std::initializer_list<int> unlocked) {
  // Adds every key as 0 and only then sets the unlocked ones. A count of 25 with {0, 3} gives 27
  // operations on 25 keys, and the version counter depends on that.
  std::string lines;
  for (int i = 0; i < count; ++i) lines += prefix + std::to_string(i) + "=0\n";
  for (int i : unlocked) lines += prefix + std::to_string(i) + "=1\n";
  return lines;
}

std::string manyKeys(int count) {
  std::string lines;
  // Values run -3, 4, 11 and so on, all different, so a value stored under the wrong key is
  // noticed.
  for (int i = 0; i < count; ++i) lines += "k" + std::to_string(i) + "=" + std::to_string(i * 7 - 3) + "\n";
  return lines;
}

void apply(UnlockTable& table, const std::string& lines) {
  std::istringstream in(lines);
  for (std::string line; std::getline(in, line);) {
    // Splits at the last '=', so "=7" has an empty key. Only key=value lines may come here: for a
    // removal such as "-b" std::stoi throws, which is why those lines go to the tool alone.
    const auto eq = line.rfind('=');
    table.addOrUpdate(line.substr(0, eq), std::stoi(line.substr(eq + 1)));
  }
}

std::string listing(const UnlockTable& table) {
  std::string lines;
  for (const auto& [key, value] : table) lines += key + "=" + std::to_string(value) + "\n";
  return lines;
}

// Compiles the C# tool once for the suite and keeps it, with the data files, in one shared folder.
// A setup failure is stored in setupError_, and SetUp then fails each test with that text before
// its body runs.
class MonoInterop : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    std::string pattern = (fs::temp_directory_path() / "vt-mono-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) {
      setupError_ = "cannot make a temporary folder";
      return;
    }
    folder_ = pattern;
    const fs::path source = fs::path(VT_TEST_DATA_DIR).parent_path() / "mono" / "UnlockTableTool.cs";
    const ProcessResult compiled =
        runProcess({"mcs", "-nologo", "-out:" + (folder_ / "tool.exe").string(), source.string()}, folder_);
    // Status -1 means mcs never started, while any other non-zero status means it ran and failed.
    // mono is tried only after a successful compile.
    if (compiled.status == -1) {
      setupError_ = "mcs is missing: these tests need Mono (packages mono-mcs and mono-runtime; run scripts/deps)";
    } else if (compiled.status != 0) {
      setupError_ = "mcs could not compile " + source.string() + ":\n" + compiled.out + compiled.err;
    } else if (runProcess({"mono", "--version"}, folder_).status != 0) {
      setupError_ = "mono is missing: these tests need Mono (package mono-runtime; run scripts/deps)";
    }
  }
  static void TearDownTestSuite() {
    // folder_ stays empty when mkdtemp failed, and then there is nothing to remove.
    if (!folder_.empty()) fs::remove_all(folder_);
  }
  void SetUp() override { ASSERT_TRUE(setupError_.empty()) << setupError_; }

  static ProcessResult tool(std::vector<std::string> args, const std::string& input = "") {
    args.insert(args.begin(), {"mono", (folder_ / "tool.exe").string()});
    return runProcess(args, folder_, input);
  }
  static fs::path file(const std::string& name) { return folder_ / name; }

  static inline fs::path folder_;
  static inline std::string setupError_;
};

struct Shape {
  const char* name;
  std::string lines;
};

std::vector<Shape> shapes() {
  // Between them the shapes cover an empty map, updates that add no entry, growth, both Int32
  // limits, an empty key and a key of 200 bytes, whose length prefix takes two bytes. In the
  // rewrites, a=1 is given twice, so a write that changes nothing is compared too.
  return {
      {"fresh vehicles", gameShape("car", 25, {0})},
      {"vehicles after unlocking 3", gameShape("car", 25, {0, 3})},
      {"fresh backgrounds", gameShape("bg", 10, {0})},
      {"empty", ""},
      {"one entry", "only=1\n"},
      // Each count is one past a bucket size, so the map has just grown.
      {"4 entries", manyKeys(4)},
      {"18 entries", manyKeys(18)},
      {"90 entries", manyKeys(90)},
      {"rewrites of one key", "a=1\na=1\na=0\nb=2\na=5\n"},
      {"wide keys and values",
       std::string(200, 'w') + "=2147483647\nn=-2147483648\n\xC3\xA9t\xC3\xA9=1\n\xE2\x9C\x93=0\n=7\n"},
  };
}

TEST_F(MonoInterop, OurBytesAreMonosBytesAndEachSideReadsTheOther) {
  for (const Shape& shape : shapes()) {
    SCOPED_TRACE(shape.name);
    UnlockTable table;
    apply(table, shape.lines);

    const ProcessResult written = tool({"write", file("mono.gd").string()}, shape.lines);
    // mono.gd is reused by each shape, so going on after a failed run could compare the previous
    // shape's bytes.
    ASSERT_EQ(written.status, 0) << written.err;
    const auto monoBytes = bytesOf(file("mono.gd"));
    EXPECT_TRUE(sameBytes(encodeUnlockTable(table), monoBytes));

    const auto ours = decodeUnlockTable(monoBytes);
    ASSERT_TRUE(ours) << ours.error;
    EXPECT_EQ(listing(*ours.table), listing(table));

    std::string error;
    ASSERT_TRUE(saveUnlockFile(file("ours.gd"), table, &error)) << error;
    const ProcessResult readBack = tool({"read", file("ours.gd").string()});
    ASSERT_EQ(readBack.status, 0) << readBack.err;
    EXPECT_EQ(readBack.out, listing(table));
  }
}

TEST_F(MonoInterop, ReadsWhatMonoWritesWithOtherComparersAndRemovals) {
  // Removing frees a slot the next add reuses, so the stored order is no
  // longer the order of adding; the file's order is what counts.
  const std::string removals = "a=1\nb=2\nc=3\nd=4\n-b\ne=5\n-a\nf=6\n";
  // In the removals, e takes the slot of b and f that of a, so the file lists f, e, c, d. The
  // comparer names go to the tool as its third argument.
  const struct {
    const char* comparer;
    std::string lines;
  } cases[] = {{"ordinal", manyKeys(5)}, {"ignorecase", manyKeys(5)}, {"custom", manyKeys(5)}, {"default", removals}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.comparer);
    ASSERT_EQ(tool({"write", file("mono.gd").string(), c.comparer}, c.lines).status, 0);
    // The expected listing comes from Mono reading its own file, so the slot order is not spelled
    // out here.
    const ProcessResult expected = tool({"read", file("mono.gd").string()});
    ASSERT_EQ(expected.status, 0) << expected.err;
    const auto ours = loadUnlockFile(file("mono.gd"));
    ASSERT_TRUE(ours) << ours.error;
    EXPECT_EQ(listing(*ours.table), expected.out);
  }
}

TEST_F(MonoInterop, ChangingALoadedTableWritesWhatMonoWrites) {
  // The stored counters carry on: the modification count, and the bucket
  // count a map rebuilt from the file has before it grows further.
  std::string error;
  // Nine changes and 20 buckets, set directly because adding entries would not lead to such a
  // size.
  UnlockTable oddSize = UnlockTable::restored({{"a", 1}, {"b", 0}}, 9, 20);
  ASSERT_TRUE(saveUnlockFile(file("odd.gd"), oddSize, &error)) << error;
  // Leaves 9 of 12 keys, with three freed slots. Adding manyKeys(40) later updates those 9 and
  // inserts 31, first into the freed slots and then by growing.
  ASSERT_EQ(tool({"write", file("removed.gd").string()}, manyKeys(12) + "-k3\n-k4\n-k5\n").status, 0);

  const struct {
    const char* name;
    fs::path start;
    std::string lines;
  } cases[] = {
      {"game file, one more unlock", fs::path(), "car7=1\n"},
      {"stored size that is not a prime", file("odd.gd"), ""},
      {"stored size that is not a prime, grown", file("odd.gd"), manyKeys(30)},
      {"file with removals, grown", file("removed.gd"), manyKeys(40)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // An empty path stands for the game file, which Mono writes just below with 27 operations;
    // car7=1 is then the 28th.
    fs::path start = c.start;
    if (start.empty()) {
      start = file("game.gd");
      ASSERT_EQ(tool({"write", start.string()}, gameShape("car", 25, {0, 3})).status, 0);
    }
    // Mono loads start, applies the lines and saves to mono.gd. Our side below begins from the
    // same file with the same lines, so any difference lies in how a loaded table carries on.
    const ProcessResult rewritten = tool({"rewrite", start.string(), file("mono.gd").string()}, c.lines);
    ASSERT_EQ(rewritten.status, 0) << rewritten.err;

    auto loaded = loadUnlockFile(start);
    ASSERT_TRUE(loaded) << loaded.error;
    apply(*loaded.table, c.lines);
    EXPECT_TRUE(sameBytes(encodeUnlockTable(*loaded.table), bytesOf(file("mono.gd"))));
  }
}

}  // namespace
}  // namespace vt
