#include <unistd.h>
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <nlohmann/json.hpp>

#include "loopback_server.h"
#include "platform/desktop/curl_http_probe.h"
#include "platform/desktop/desktop_device_facts.h"
#include "platform/desktop/xdg_link_opener.h"
#include "platform/engine/debug_log.h"
#include "platform/engine/engine.h"
#include "platform/services/jsonl_analytics.h"

namespace vt::test {
namespace {

namespace fs = std::filesystem;

class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (fs::temp_directory_path() / "vt-services-XXXXXX").string();
    path = ::mkdtemp(pattern.data());
  }
  ~TempFolder() { fs::remove_all(path); }
  fs::path path;
};

std::string readAll(const fs::path& p) {
  std::ifstream in(p);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

constexpr const char* kStore = "https://store.example.invalid";

TEST(DesktopLinks, StoreLinksOpenTheStoresWebPageAndOtherSchemesNothing) {
  struct Case {
    const char* url;
    std::optional<std::string> opened;
  };
  const Case cases[] = {
      {"https://example.invalid/a?b=c", "https://example.invalid/a?b=c"},
      {"http://example.invalid/", "http://example.invalid/"},
      {"market://details?id=com.vroomtrail.game",
       "https://store.example.invalid/store/apps/details?id=com.vroomtrail.game"},
      {"market://search?q=pub:Vroomtrail%20Team", "https://store.example.invalid/store/search?q=pub:Vroomtrail%20Team"},
      {"market://search?q=pub:Vroomtrail Team", std::nullopt},  // a blank: not a link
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
  std::ofstream(fake) << "#!/bin/sh\nprintf '%s|%s\\n' \"$#\" \"$1\" >> '" << out.string() << "'\n";
  fs::permissions(fake, fs::perms::owner_all);

  DebugLog log;
  XdgLinkOpener opener(kStore, log, fake.string());
  const std::string sneaky = "https://example.invalid/p?q=$(touch%20" + marker.string() + ");x=`id`&y=a|cat";
  opener.open(sneaky);
  opener.open("market://details?id=com.vroomtrail.game");
  opener.open("file:///etc/passwd");

  // The two openers run at once, so their lines may land in either order.
  const auto linesOf = [](const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    std::ranges::sort(lines);
    return lines;
  };
  std::vector<std::string> expected = {"1|" + sneaky,
                                       "1|https://store.example.invalid/store/apps/details?id=com.vroomtrail.game"};
  std::ranges::sort(expected);
  for (int i = 0; i < 200 && linesOf(readAll(out)).size() < expected.size(); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_EQ(linesOf(readAll(out)), expected);
  EXPECT_FALSE(fs::exists(marker));
  EXPECT_TRUE(log.contains("cannot open \"file:///etc/passwd\""));
}

TEST(DesktopLinks, AMissingOpenerIsSaidInTheLog) {
  DebugLog log;
  XdgLinkOpener opener(kStore, log, "/nonexistent/vt-no-such-opener");
  opener.open("https://example.invalid/");
  EXPECT_TRUE(log.contains("cannot run /nonexistent/vt-no-such-opener"));
}

TEST(DesktopAnalytics, EachEventIsOneJsonLineWithTimeThenName) {
  TempFolder dir;
  DebugLog log;
  JsonlAnalytics analytics(dir.path / "analytics.jsonl", log);
  analytics.logEvent("Start section");
  analytics.logEvent("say \"hi\"\n");
  std::ifstream in(dir.path / "analytics.jsonl");
  std::string line;
  std::vector<nlohmann::ordered_json> lines;
  while (std::getline(in, line)) lines.push_back(nlohmann::ordered_json::parse(line));
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].begin().key(), "time");
  EXPECT_EQ(lines[0]["name"], "Start section");
  EXPECT_EQ(lines[1]["name"], "say \"hi\"\n");
  const std::regex iso(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z)");
  EXPECT_TRUE(std::regex_match(lines[1]["time"].get<std::string>(), iso)) << lines[1]["time"];
  EXPECT_TRUE(log.lines().empty());
}

TEST(DesktopAnalytics, AnUnwritableFileIsSaidOnceAndNeverFelt) {
  TempFolder dir;
  DebugLog log;
  JsonlAnalytics analytics(dir.path / "no-such-folder" / "analytics.jsonl", log);
  EXPECT_NO_THROW({
    analytics.logEvent("a");
    analytics.logEvent("b");
  });
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_NE(log.lines()[0].find("analytics: cannot append"), std::string::npos);
}

TEST(DesktopAnalytics, ALinkOrAPipeInTheFilesPlaceIsNeitherFollowedNorWaitedOn) {
  TempFolder dir;
  const fs::path other = dir.path / "elsewhere.txt";
  std::ofstream(other) << "keep\n";
  fs::create_symlink(other, dir.path / "analytics.jsonl");
  ASSERT_EQ(::mkfifo((dir.path / "pipe.jsonl").c_str(), 0644), 0);
  for (const char* name : {"analytics.jsonl", "pipe.jsonl"}) {
    DebugLog log;
    JsonlAnalytics analytics(dir.path / name, log);
    analytics.logEvent("rate click");
    EXPECT_EQ(log.lines().size(), 1u) << name;
  }
  EXPECT_EQ(readAll(other), "keep\n");
}

TEST(DesktopDevice, TheIdIsMadeOnceAndKeptAcrossLaunches) {
  TempFolder dir;
  const std::string first = DesktopDeviceFacts(dir.path, "").deviceId();
  EXPECT_TRUE(std::regex_match(first, std::regex("[0-9a-f]{16}"))) << first;
  EXPECT_EQ(DesktopDeviceFacts(dir.path, "").deviceId(), first);
  std::ofstream(dir.path / "device_id") << "not an id\n";
  const std::string replaced = DesktopDeviceFacts(dir.path, "").deviceId();
  EXPECT_TRUE(std::regex_match(replaced, std::regex("[0-9a-f]{16}"))) << replaced;
  EXPECT_EQ(DesktopDeviceFacts(dir.path, "").deviceId(), replaced);
  EXPECT_EQ(DesktopDeviceFacts(dir.path, "vi").systemLanguage(), "vi");
}

// Runs frames until the probe has answered, at most about 10 s of real time.
std::optional<bool> probeOnce(const std::string& url, float timeout) {
  Engine engine;
  CurlHttpProbe probe([&engine](std::function<void()> w) { engine.postToFrameLoop(std::move(w)); });
  std::optional<bool> answer;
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
  return answer;
}

TEST(DesktopHttpProbe, AnswersFromALoopbackServer) {
  {
    LoopbackServer server(LoopbackServer::Mode::Ok);
    EXPECT_EQ(probeOnce("http://127.0.0.1:" + std::to_string(server.port()) + "/", 5.0f), true);
    EXPECT_EQ(server.requests(), 1);
  }
  {
    LoopbackServer server(LoopbackServer::Mode::NotFound);
    EXPECT_EQ(probeOnce("http://127.0.0.1:" + std::to_string(server.port()) + "/", 5.0f), false);
  }
  EXPECT_EQ(probeOnce("http://127.0.0.1:" + std::to_string(closedLoopbackPort()) + "/", 5.0f), false);
  {
    LoopbackServer server(LoopbackServer::Mode::Silent);
    EXPECT_EQ(probeOnce("http://127.0.0.1:" + std::to_string(server.port()) + "/", 0.3f), false);
  }
  // Only plain web requests.
  EXPECT_EQ(probeOnce("file:///etc/hostname", 1.0f), false);
}

}  // namespace
}  // namespace vt::test
