/*
 * Checks links, analytics, the device id and the web probe against real files, processes and
 * loopback sockets. Temporary folders hold the files, small shell scripts play the link opener,
 * and local servers give good, bad or broken replies. Answers that arrive later are posted to the
 * engine's frame loop, so a test has to run frames to see them, and the waiting loops give up
 * after a fixed number of tries. Trouble is expected as a line in the debug log and not as an
 * exception, which is why many tests count or search those lines.
 */
#include <unistd.h>
#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <nlohmann/json.hpp>

#include "loopback_server.h"
#include "platform/desktop/curl_http_probe.h"
#include "platform/desktop/desktop_device_facts.h"
#include "platform/desktop/desktop_services.h"
#include "platform/desktop/xdg_link_opener.h"
#include "platform/engine/debug_log.h"
#include "platform/engine/engine.h"
#include "platform/services/http_probe.h"
#include "platform/services/jsonl_analytics.h"
#include "platform/services/services.h"

namespace vt::test {
namespace {

namespace fs = std::filesystem;

// A folder of its own for each object, removed with all it holds at the end. Do not copy one: each
// copy's destructor would remove the same folder.
class TempFolder {
 public:
  TempFolder() {
    // mkdtemp needs the six X at the end and writes the chosen name over them, so the pattern must
    // be a string that can be changed.
    std::string pattern = (fs::temp_directory_path() / "vt-services-XXXXXX").string();
    path = ::mkdtemp(pattern.data());
  }
  ~TempFolder() { fs::remove_all(path); }
  fs::path path;
};

// A file that is not there reads as empty, which lets a test poll for output that another process
// has yet to write.
std::string readAll(const fs::path& p) {
  std::ifstream in(p);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The .invalid domain is reserved and never resolves, so no real host can be reached by mistake.
constexpr const char* kStore = "https://store.example.invalid";

// Keeps a reference to the engine, so the engine must outlive the opener; the tests declare it
// first for that.
XdgLinkOpener::Post posting(Engine& engine) {
  return [&engine](std::function<void()> work) { engine.postToFrameLoop(std::move(work)); };
}

TEST(DesktopLinks, StoreLinksOpenTheStoresWebPageAndOtherSchemesNothing) {
  struct Case {
    const char* url;
    std::optional<std::string> opened;
  };
  // Market links become store pages, and their query is encoded byte by byte: Đ is C4 90 in UTF-8
  // and gives %C4%90, a space %20, a plus %2B, and # %23. A % that already starts an escape stays,
  // as in Vroomtrail%20Team, while the bare one in "100%" becomes %25. A newline is encoded in a
  // market link but refuses a web link. The link with a leading dash is refused too; a program
  // could read it as an option.
  const Case cases[] = {
      {"https://example.invalid/a?b=c", "https://example.invalid/a?b=c"},
      {"http://example.invalid/", "http://example.invalid/"},
      {"market://details?id=com.vroomtrail.game",
       "https://store.example.invalid/store/apps/details?id=com.vroomtrail.game"},
      {"market://search?q=pub:Vroomtrail%20Team", "https://store.example.invalid/store/search?q=pub:Vroomtrail%20Team"},
      // A store query is percent-encoded where a web address cannot hold it as it stands.
      {"market://search?q=pub:Vroomtrail Team", "https://store.example.invalid/store/search?q=pub:Vroomtrail%20Team"},
      {"market://search?q=pub:Đội 1+1 #2 100%",
       "https://store.example.invalid/store/search?q=pub:%C4%90%E1%BB%99i%201%2B1%20%232%20100%25"},
      {"market://details?id=a\n--help", "https://store.example.invalid/store/apps/details?id=a%0A--help"},
      {"market://collection/x", std::nullopt},
      {"file:///etc/passwd", std::nullopt},
      {"javascript:alert(1)", std::nullopt},
      {"-https://example.invalid/", std::nullopt},
      {"https://example.invalid/\n--help", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(desktopFormOfLink(c.url, kStore), c.opened) << c.url;
}

TEST(DesktopLinks, TheOpenerGetsTheLinkAsOneArgumentThatNoShellEverReads) {
  TempFolder dir;
  const fs::path out = dir.path / "args.txt";
  const fs::path marker = dir.path / "marker";
  const fs::path fake = dir.path / "fake-open";
  // The fake opener writes how many arguments it got and the first one. It appends, as several
  // openers share the file. The stream closes at the end of this statement, so the script is
  // complete before anything runs it.
  std::ofstream(fake) << "#!/bin/sh\nprintf '%s|%s\\n' \"$#\" \"$1\" >> '" << out.string() << "'\n";
  fs::permissions(fake, fs::perms::owner_all);

  Engine engine;
  DebugLog& log = engine.log();
  XdgLinkOpener opener(kStore, log, posting(engine), fake.string());
  // Full of characters a shell would act on: $( ), semicolon, backticks, & and |. It must arrive
  // byte for byte as one argument.
  const std::string sneaky = "https://example.invalid/p?q=$(touch%20" + marker.string() + ");x=`id`&y=a|cat";
  opener.open(sneaky);
  opener.open("market://details?id=com.vroomtrail.game");
  opener.open("market://search?q=pub:Vroomtrail Team");
  opener.open("file:///etc/passwd");

  // The openers run at once, so their lines may land in any order.
  const auto linesOf = [](const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    std::ranges::sort(lines);
    return lines;
  };
  // Four links were opened but three lines are expected, as the file link never reaches the
  // opener. The "1|" is the argument count.
  std::vector<std::string> expected = {"1|" + sneaky,
                                       "1|https://store.example.invalid/store/apps/details?id=com.vroomtrail.game",
                                       "1|https://store.example.invalid/store/search?q=pub:Vroomtrail%20Team"};
  std::ranges::sort(expected);
  // Waits up to 4 s. No frames are needed, because the scripts write the file themselves.
  for (int i = 0; i < 200 && linesOf(readAll(out)).size() < expected.size(); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_EQ(linesOf(readAll(out)), expected);
  EXPECT_FALSE(fs::exists(marker));
  // No frame has run in this test, so the refusal is logged within open() itself.
  EXPECT_TRUE(log.contains("cannot open \"file:///etc/passwd\""));
}

// Frames until the log holds `part`, at most about 10 s.
bool logSays(Engine& engine, std::string_view part) {
  for (int i = 0; i < 1000 && !engine.log().contains(part); ++i) {
    engine.runFrame(1 / 60.0f);
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return engine.log().contains(part);
}

TEST(DesktopLinks, AMissingOpenerIsSaidInTheLog) {
  Engine engine;
  XdgLinkOpener opener(kStore, engine.log(), posting(engine), "/nonexistent/vt-no-such-opener");
  // open() does not wait for the program, so the failure may be logged some frames later.
  opener.open("https://example.invalid/");
  EXPECT_TRUE(logSays(engine, "cannot run /nonexistent/vt-no-such-opener"));
}

// An opener that never ends is not waited for, and is stopped at its limit.
TEST(DesktopLinks, AnOpenerThatHangsIsStoppedAtItsTimeLimit) {
  TempFolder dir;
  const fs::path pidFile = dir.path / "pid";
  const fs::path fake = dir.path / "hang-open";
  // The pid is written to a side file and then moved, so once the file exists it is complete. exec
  // turns the shell into sleep under the same pid, so the process that hangs is the one whose pid
  // was written.
  std::ofstream(fake) << "#!/bin/sh\necho $$ > '" << pidFile.string() << ".tmp'; mv '" << pidFile.string() << ".tmp' '"
                      << pidFile.string() << "'\nexec sleep 30\n";
  fs::permissions(fake, fs::perms::owner_all);
  Engine engine;
  XdgLinkOpener opener(kStore, engine.log(), posting(engine), fake.string(), std::chrono::milliseconds(1500));
  opener.open("https://example.invalid/");
  pid_t pid = 0;
  // Polls every 2 ms because the check that the opener is alive must come before its 1.5 s limit.
  for (int i = 0; i < 2500 && !fs::exists(pidFile); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  std::ifstream(pidFile) >> pid;
  ASSERT_GT(pid, 0);
  // Signal 0 sends nothing; it only asks whether the process exists.
  EXPECT_EQ(::kill(pid, 0), 0);  // open() came back while the opener runs
  EXPECT_TRUE(logSays(engine, "link opener: " + fake.string() + " gave no answer within 1.5 s and was stopped"));
  // A process that has ended but was not waited for would still answer, so this also shows that
  // the opener was reaped.
  EXPECT_NE(::kill(pid, 0), 0);
}

TEST(DesktopAnalytics, EachEventIsOneJsonLineWithTimeThenName) {
  TempFolder dir;
  DebugLog log;
  JsonlAnalytics analytics(dir.path / "analytics.jsonl", log);
  analytics.logEvent("Start section");
  analytics.logEvent("say \"hi\"\n");
  std::ifstream in(dir.path / "analytics.jsonl");
  std::string line;
  // The ordered type keeps the keys as written; the plain one sorts them and would put "name"
  // before "time".
  std::vector<nlohmann::ordered_json> lines;
  while (std::getline(in, line)) lines.push_back(nlohmann::ordered_json::parse(line));
  // The second name holds a newline, which must be escaped in the JSON or it would break the line
  // in two.
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].begin().key(), "time");
  EXPECT_EQ(lines[0]["name"], "Start section");
  EXPECT_EQ(lines[1]["name"], "say \"hi\"\n");
  // UTC with milliseconds, such as 2027-01-01T00:00:00.000Z.
  const std::regex iso(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z)");
  EXPECT_TRUE(std::regex_match(lines[1]["time"].get<std::string>(), iso)) << lines[1]["time"];
  EXPECT_TRUE(log.lines().empty());
}

TEST(DesktopAnalytics, AnUnwritableFileIsSaidOnceAndNeverFelt) {
  TempFolder dir;
  DebugLog log;
  // The parent folder does not exist, so each append fails.
  JsonlAnalytics analytics(dir.path / "no-such-folder" / "analytics.jsonl", log);
  EXPECT_NO_THROW({
    analytics.logEvent("a");
    analytics.logEvent("b");
  });
  // Two events were lost but only the first failure is logged, so a lasting fault does not flood
  // the log.
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_NE(log.lines()[0].find("analytics: cannot append"), std::string::npos);
}

// A full disk (here a file-size limit, which fails writes the same way):
// the line goes in whole or not at all, with the write's own reason, and the
// file stays valid JSON lines, as does one whose last line a crash cut.
TEST(DesktopAnalytics, ALineIsWrittenWholeOrNotAtAll) {
  TempFolder dir;
  const fs::path file = dir.path / "analytics.jsonl";
  DebugLog log;
  JsonlAnalytics analytics(file, log);
  analytics.logEvent("Start section");
  const std::string before = readAll(file);

  ::signal(SIGXFSZ, SIG_IGN);
  // With SIGXFSZ ignored, a write past the limit fails with EFBIG; the signal's default action
  // would end the whole test program.
  rlimit old{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
  // Only the soft limit is lowered. The hard one stays, so the old value can be set again without
  // special rights.
  rlimit tight = old;
  tight.rlim_cur = before.size() + 10;  // room for the start of a line, not all of it
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &tight), 0);
  analytics.logEvent("rate click");
  analytics.logEvent("more click");
  // The limit holds for the whole process, so it is lifted before anything else has to write a
  // file.
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &old), 0);
  // Ten bytes of the new line would have fitted, but none of them may stay behind.
  EXPECT_EQ(readAll(file), before);
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_NE(log.lines()[0].find(std::strerror(EFBIG)), std::string::npos) << log.lines()[0];

  // Plays the crash: a line cut in the middle of a key, with no newline at its end.
  std::ofstream(file, std::ios::app) << R"({"time": "2027-01-01T00:00:00.000Z", "na)";
  analytics.logEvent("Unlock Moto: 3");
  EXPECT_TRUE(log.contains("appending to " + file.string() + " again"));
  std::ifstream in(file);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  // The whole line, the cut one and the new one. The new event has to start on a line of its own,
  // or it would be glued to the cut one and both lost. The cut line is not parsed below.
  ASSERT_EQ(lines.size(), 3u) << readAll(file);
  EXPECT_EQ(nlohmann::json::parse(lines[0])["name"], "Start section");
  EXPECT_EQ(nlohmann::json::parse(lines[2])["name"], "Unlock Moto: 3");
}

TEST(DesktopAnalytics, ALinkOrAPipeInTheFilesPlaceIsNeitherFollowedNorWaitedOn) {
  TempFolder dir;
  const fs::path other = dir.path / "elsewhere.txt";
  std::ofstream(other) << "keep\n";
  fs::create_symlink(other, dir.path / "analytics.jsonl");
  // Opening a pipe for writing normally blocks until someone reads it, so a plain open would hang
  // the test here.
  ASSERT_EQ(::mkfifo((dir.path / "pipe.jsonl").c_str(), 0644), 0);
  for (const char* name : {"analytics.jsonl", "pipe.jsonl"}) {
    DebugLog log;
    JsonlAnalytics analytics(dir.path / name, log);
    analytics.logEvent("rate click");
    EXPECT_EQ(log.lines().size(), 1u) << name;
  }
  // The link's target is unchanged, so the event was not written through it.
  EXPECT_EQ(readAll(other), "keep\n");
}

TEST(DesktopDevice, TheIdIsMadeOnceAndKeptAcrossLaunches) {
  TempFolder dir;
  DebugLog log;
  // Each temporary object plays one launch; only the file in the folder links them.
  const std::string first = DesktopDeviceFacts(dir.path, "", log).deviceId();
  EXPECT_TRUE(std::regex_match(first, std::regex("[0-9a-f]{16}"))) << first;
  EXPECT_EQ(DesktopDeviceFacts(dir.path, "", log).deviceId(), first);
  EXPECT_EQ(readAll(dir.path / "device_id"), first + "\n");
  EXPECT_EQ(DesktopDeviceFacts(dir.path, "vi", log).systemLanguage(), "vi");
  // Making the first id is normal and leaves no line in the log.
  EXPECT_TRUE(log.lines().empty());
}

// Anything but the game's own id file is moved aside, never read through or
// waited on, replaced by a new id that lasts, and said in the log.
TEST(DesktopDevice, AFileNotOfTheGamesFormIsReplacedAndSaid) {
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> plant;
    const char* said;
  };
  // The link's target holds a well-formed id on purpose: if the link were followed, that id would
  // be accepted and nothing logged. The process id in the name keeps test runs at the same time
  // apart.
  const fs::path elsewhere = fs::temp_directory_path() / ("vt-device-target-" + std::to_string(::getpid()));
  std::ofstream(elsewhere) << "0123456789abcdef\n";
  // The form is strict: 16 lower-case hex digits and one newline, and nothing after them. "upper"
  // fails on its letters, and "trailing" on its second line although the first is right.
  const Case cases[] = {
      {"text", [](const fs::path& p) { std::ofstream(p) << "not an id\n"; }, "holds no id of the game's form"},
      {"upper", [](const fs::path& p) { std::ofstream(p) << "0123456789ABCDEF\n"; }, "holds no id"},
      {"trailing", [](const fs::path& p) { std::ofstream(p) << "0123456789abcdef\nmore\n"; }, "holds no id"},
      {"fifo", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }, "is not a regular file"},
      {"link", [&](const fs::path& p) { fs::create_symlink(elsewhere, p); }, "is not a regular file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder dir;
    const fs::path file = dir.path / "device_id";
    c.plant(file);
    DebugLog log;
    const std::string id = DesktopDeviceFacts(dir.path, "", log).deviceId();
    EXPECT_TRUE(std::regex_match(id, std::regex("[0-9a-f]{16}"))) << id;
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find(c.said), std::string::npos) << log.lines()[0];
    EXPECT_NE(log.lines()[0].find("moved aside as device_id.corrupt"), std::string::npos) << log.lines()[0];
    // symlink_status looks at the moved entry itself, so a link counts as a link and is not
    // followed.
    EXPECT_TRUE(fs::exists(fs::symlink_status(dir.path / "device_id.corrupt")));
    // A second launch must find the new id and have nothing to say; a replacement that was not
    // saved would show up here.
    DebugLog again;
    EXPECT_EQ(DesktopDeviceFacts(dir.path, "", again).deviceId(), id);
    EXPECT_TRUE(again.lines().empty());
  }
  // The target still has its old content, so the link was moved and not written through.
  EXPECT_EQ(readAll(elsewhere), "0123456789abcdef\n");
  fs::remove(elsewhere);
}

// Runs frames until the probe has answered, at most about 10 s of real time.
std::optional<bool> probeOnce(const std::string& url, float timeout) {
  Engine engine;
  CurlHttpProbe probe([&engine](std::function<void()> w) { engine.postToFrameLoop(std::move(w)); });
  std::optional<bool> answer;
  // Still true while probe() runs, so an answer given from within the call fails the test; answers
  // must come later, through the frame loop.
  bool insideCall = true;
  probe.probe(url, timeout, [&](bool ok) {
    EXPECT_FALSE(insideCall);
    answer = ok;
  });
  insideCall = false;
  for (int i = 0; i < 1000 && !answer; ++i) {
    engine.runFrame(1 / 60.0f);
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  // Empty if no answer came in time. An empty result equals neither true nor false, so a test that
  // expects false needs a real answer.
  return answer;
}

// A window with no check address asks nothing and counts as online (its
// share writes a local picture); an address set keeps the real probe.
TEST(DesktopHttpProbe, WithoutAnAddressAWindowCountsAsOnline) {
  struct Case {
    std::string url;
    bool online;
  };
  for (const Case& c :
       {Case{"", true}, Case{"http://127.0.0.1:" + std::to_string(closedLoopbackPort()) + "/", false}}) {
    SCOPED_TRACE(c.url);
    Engine engine;
    installDesktopServices(engine, {kStore, "", c.url, {}});
    std::optional<bool> answer;
    // Asked through the service hub, so the test uses the probe that the installation put there.
    ServiceHub::of(engine).http->probe(c.url, 5.0f, [&](bool ok) { answer = ok; });
    for (int i = 0; i < 1000 && !answer; ++i) {
      engine.runFrame(1 / 60.0f);
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(answer, c.online);
  }
}

TEST(DesktopHttpProbe, AnswersFromALoopbackServer) {
  {
    LoopbackServer server(LoopbackServer::Mode::Ok);
    EXPECT_EQ(probeOnce("http://127.0.0.1:" + std::to_string(server.port()) + "/", 5.0f), true);
    // One request for one probe.
    EXPECT_EQ(server.requests(), 1);
  }
  {
    LoopbackServer server(LoopbackServer::Mode::NotFound);
    // A reply with an error status is whole, but does not count as online.
    EXPECT_EQ(probeOnce("http://127.0.0.1:" + std::to_string(server.port()) + "/", 5.0f), false);
  }
  EXPECT_EQ(probeOnce("http://127.0.0.1:" + std::to_string(closedLoopbackPort()) + "/", 5.0f), false);
  {
    LoopbackServer server(LoopbackServer::Mode::Silent);
    // The server never answers, so the 0.3 s limit has to end the probe; it counts as offline.
    EXPECT_EQ(probeOnce("http://127.0.0.1:" + std::to_string(server.port()) + "/", 0.3f), false);
  }
  // Only a whole reply is one: cut in its header or its body, it is none.
  for (const auto mode : {LoopbackServer::Mode::CutHeader, LoopbackServer::Mode::CutBody}) {
    LoopbackServer server(mode);
    EXPECT_EQ(probeOnce("http://127.0.0.1:" + std::to_string(server.port()) + "/", 5.0f), false);
    // The server was reached, and the cut reply did not lead to a second try.
    EXPECT_EQ(server.requests(), 1);
  }
  // Only plain web requests.
  EXPECT_EQ(probeOnce("file:///etc/hostname", 1.0f), false);
}

}  // namespace
}  // namespace vt::test
