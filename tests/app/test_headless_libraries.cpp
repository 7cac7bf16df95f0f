#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "run_binary.h"

namespace {

// A headless run loads none of the window's libraries: they come with the
// window module, which only a window start opens. The dynamic loader's own
// log lists every library it initialises, those opened later included.
TEST(HeadlessLibraries, AHeadlessRunLoadsNoWindowLibrary) {
  const auto data = std::filesystem::temp_directory_path() / "vt-headless-libraries";
  std::filesystem::create_directories(data);
  const auto run = vt::test::runVroomtrail("--headless --frames 2 --data-dir " + data.string(), "LD_DEBUG=libs");
  ASSERT_EQ(run.status, 0) << run.output;
  ASSERT_NE(run.output.find("calling init"), std::string::npos) << "no loader log to read";
  for (const char* library :
       {"libSDL2", "libGLES", "libEGL", "libGL.", "libcurl", "libfontconfig", "libfreetype", "vroomtrail-window"}) {
    const auto at = run.output.find(library);
    EXPECT_EQ(at, std::string::npos) << library << " loaded in a headless run:\n"
                                     << run.output.substr(at == std::string::npos ? 0 : at - 60, 160);
  }
  std::filesystem::remove_all(data);
}

}  // namespace
