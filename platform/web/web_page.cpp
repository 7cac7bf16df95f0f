/*
 * Connects the C++ side to the browser page in both directions. Outgoing calls go through small
 * JavaScript functions that read a browser value or call window.vroomtrailPage. Browser events and
 * the page's test calls come back through callables kept in file-level variables. Text returned by
 * the JavaScript functions arrives in a malloc'd buffer that the C++ side frees.
 */
#include "platform/web/web_page.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <cmath>
#include <cstdlib>
#include <utility>

namespace vt {

namespace {

// Emscripten takes plain function pointers, whose lambdas can capture nothing, so the callables
// live here.
std::function<void()> pageFrame;
std::function<void(bool)> visibilityChanged;
std::function<void(glm::vec3, int)> motionReading;
TestInterface testApi;

// The static string keeps the text alive after the return. The next call replaces it, whichever
// test function makes it, so the page must copy the text first. While f is empty the answer is
// none.
const char* answer(const std::function<std::string()>& f, const char* none) {
  static std::string last;
  last = f ? f() : std::string(none);
  return last.c_str();
}

constexpr const char* kCanvas = "#canvas";

// Copies the text, then frees the buffer the JavaScript side got from _malloc; null gives an empty
// string.
std::string takeString(char* text) {
  std::string s = text ? text : "";
  std::free(text);
  return s;
}

}  // namespace

// clang-format off
EM_JS(char*, vt_page_language, (), {
  var list = (navigator.languages && navigator.languages.length) ? navigator.languages : [navigator.language || "en"];
  var s = String(list[0] || "en");
  var n = lengthBytesUTF8(s) + 1, p = _malloc(n);
  stringToUTF8(s, p, n);
  return p;
});

EM_JS(int, vt_screen_angle, (), {
  if (screen.orientation && typeof screen.orientation.angle === "number") return screen.orientation.angle;
  return typeof window.orientation === "number" ? window.orientation : 0;
});

EM_JS(char*, vt_unmasked_renderer, (), {
  var s = "";
  try {
    // Without a current context this throws, and the catch leaves s empty.
    var ext = GLctx.getExtension("WEBGL_debug_renderer_info");
    if (ext) s = String(GLctx.getParameter(ext.UNMASKED_RENDERER_WEBGL) || "");
  } catch (e) {}
  var n = lengthBytesUTF8(s) + 1, p = _malloc(n);
  stringToUTF8(s, p, n);
  return p;
});

EM_JS(void, vt_show_notice, (const char* text, double seconds), {
  if (window.vroomtrailPage) window.vroomtrailPage.notice(UTF8ToString(text), seconds);
});

EM_JS(void, vt_mark_first_frame, (), {
  if (window.vroomtrailPage) window.vroomtrailPage.firstFrame();
});

// With noopener, window.open usually returns null; clearing opener covers a browser that returns
// the window anyway.
EM_JS(void, vt_open_in_new_tab, (const char* url), {
  var w = window.open(UTF8ToString(url), "_blank", "noopener");
  if (w) w.opener = null;
});

EM_JS(void, vt_show_no_webgl, (), {
  if (window.vroomtrailPage) window.vroomtrailPage.noWebGL();
});

EM_JS(void, vt_install_test_interface, (), {
  if (window.vroomtrailPage) window.vroomtrailPage.installTestInterface();
});

EM_JS(void, vt_settle_script_line, (int id, const char* error), {
  if (window.vroomtrailPage) window.vroomtrailPage.settleScript(id, UTF8ToString(error));
});
// clang-format on

extern "C" {

// Called by the page's test interface.
EMSCRIPTEN_KEEPALIVE const char* vt_web_dump() { return answer(testApi.dump, "{}"); }
EMSCRIPTEN_KEEPALIVE const char* vt_web_loop_times() { return answer(testApi.loopTimes, "[]"); }
EMSCRIPTEN_KEEPALIVE const char* vt_web_buttons() { return answer(testApi.buttons, "[]"); }

// Has its own static string, so the other test answers do not overwrite the error.
EMSCRIPTEN_KEEPALIVE const char* vt_web_script(int id, const char* line) {
  static std::string error;
  error = testApi.script ? testApi.script(id, line ? line : "") : std::string("the game is not running yet");
  return error.c_str();
}

}  // extern "C"

void runPageLoop(std::function<void()> frame) {
  // The loop calls pageFrame without testing it, so frame must not be empty.
  pageFrame = std::move(frame);
  // 0: the browser's own rate (requestAnimationFrame); no simulated infinite
  // loop, so main returns and the page keeps the program.
  emscripten_set_main_loop([] { pageFrame(); }, 0, false);
}

double pageSeconds() { return emscripten_get_now() / 1000.0; }

glm::ivec2 fitCanvasToPage() {
  double cssWidth = 0.0, cssHeight = 0.0;
  emscripten_get_element_css_size(kCanvas, &cssWidth, &cssHeight);
  const double ratio = emscripten_get_device_pixel_ratio();
  // A width of 390 at a ratio of 2.625 is 1023.75 and rounds to 1024. The floor of 1 keeps a
  // canvas with no size on the page from getting 0 pixels.
  const glm::ivec2 wanted(std::max(1, static_cast<int>(std::lround(cssWidth * ratio))),
                          std::max(1, static_cast<int>(std::lround(cssHeight * ratio))));
  glm::ivec2 now{0};
  emscripten_get_canvas_element_size(kCanvas, &now.x, &now.y);
  // Setting a canvas's size clears it even when the size is unchanged, so it is set only on a
  // difference.
  if (now != wanted) emscripten_set_canvas_element_size(kCanvas, wanted.x, wanted.y);
  return wanted;
}

int screenAngle() { return vt_screen_angle(); }

std::string pageLanguage() { return takeString(vt_page_language()); }

std::string unmaskedRendererName() { return takeString(vt_unmasked_renderer()); }

void showPageNotice(const std::string& text, double seconds) { vt_show_notice(text.c_str(), seconds); }

void markFirstFrame() { vt_mark_first_frame(); }

void onPageVisibility(std::function<void(bool hidden)> changed) {
  visibilityChanged = std::move(changed);
  emscripten_set_visibilitychange_callback(nullptr, false,
                                           [](int, const EmscriptenVisibilityChangeEvent* e, void*) -> EM_BOOL {
                                             if (visibilityChanged) visibilityChanged(e->hidden);
                                             return false;
                                           });
}

void onDeviceMotion(std::function<void(glm::vec3 includingGravity, int screenAngle)> reading) {
  motionReading = std::move(reading);
  emscripten_set_devicemotion_callback(nullptr, false, [](int, const EmscriptenDeviceMotionEvent* e, void*) -> EM_BOOL {
    // supportedFields is never filled in by this emscripten; a missing value
    // arrives as 0 and a browser with no sensor sends one event of nulls, so
    // a reading of all zeros is no reading (a real one always feels gravity).
    const glm::vec3 g(e->accelerationIncludingGravityX, e->accelerationIncludingGravityY,
                      e->accelerationIncludingGravityZ);
    // A NaN or infinity in one axis makes the sum non-finite, so one test covers all three. The
    // angle is read here so that it belongs to this reading.
    if (motionReading && std::isfinite(g.x + g.y + g.z) && g != glm::vec3(0.0f)) motionReading(g, vt_screen_angle());
    return false;
  });
}

void openInNewTab(const std::string& url) { vt_open_in_new_tab(url.c_str()); }

void showNoWebGL() { vt_show_no_webgl(); }

void setTestInterface(TestInterface api) {
  // Stored first, so a call the page makes as soon as it installs the interface finds the
  // functions.
  testApi = std::move(api);
  vt_install_test_interface();
}

void settleScriptLine(int id, const std::string& error) { vt_settle_script_line(id, error.c_str()); }

}  // namespace vt
