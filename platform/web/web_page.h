#pragma once
// The page the game runs in: its frame loop, its canvas, and what the
// browser tells the game (motion, visibility, language). One game a page.

#include <functional>
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace vt {

// Runs `frame` at each of the browser's animation frames (no ASYNCIFY: the
// loop returns to the browser between frames). Never returns to the caller's
// caller: the page keeps the program alive.
void runPageLoop(std::function<void()> frame);

// Seconds on the page's steady clock.
double pageSeconds();

// Sizes the canvas's pixels to its size on the page times the device pixel
// ratio (a resize, a turn of the phone, a zoom), and returns that size.
glm::ivec2 fitCanvasToPage();

// `screen.orientation.angle` (the older `window.orientation` where that is all
// there is), 0 where neither is.
int screenAngle();

// The first of `navigator.languages` ("ja", "pt-BR"), else
// `navigator.language`, else "en".
std::string pageLanguage();

// The GPU the WebGL context draws with, where the browser tells it (WebGL
// names every renderer "WebKit WebGL" otherwise); empty when it does not.
std::string unmaskedRendererName();

// Shows a line of text in the page's notice bar, above the canvas, for
// `seconds` (0: until the page closes).
void showPageNotice(const std::string& text, double seconds);

// Tells the page the game is up: the main menu's first frame was drawn.
void markFirstFrame();

// The page was hidden (another tab, the phone's home screen) or shown again.
void onPageVisibility(std::function<void(bool hidden)> changed);

// Each devicemotion reading's `accelerationIncludingGravity` in m/s^2, with
// the screen's angle when it came; readings without it are left out.
void onDeviceMotion(std::function<void(glm::vec3 includingGravity, int screenAngle)> reading);

// window.open in a new tab, never with access back to this page.
void openInNewTab(const std::string& url);

// The page says WebGL 2 is missing instead of showing an empty canvas.
void showNoWebGL();

// What window.vroomtrail answers with; each gives JSON text.
struct TestInterface {
  // dump(): the dump of the game now, as --dump writes it.
  std::function<std::string()> dump;
  // script(line): the line is taken (empty answer; it applies before the
  // next frame and is settled with settleScriptLine), or refused (the error).
  std::function<std::string(int id, const std::string& line)> script;
  // loopTimes(): the loop's work per animation frame since the last call, in ms.
  std::function<std::string()> loopTimes;
  // buttons(): the buttons a finger can reach now, with their rectangles
  // across the canvas (0..1, top-left origin).
  std::function<std::string()> buttons;
};
void setTestInterface(TestInterface api);
void settleScriptLine(int id, const std::string& error);

}  // namespace vt
