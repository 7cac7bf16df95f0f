/*
 * Opens an SDL window with an OpenGL ES 3.0 context and turns SDL's events and device state into
 * the game's own input types. The constructor brings up the subsystems, then the window and
 * context, then a gamepad and an accelerometer if there are any; the destructor closes the devices
 * first and the subsystems last. pollEvents drains SDL's queue and on the way keeps the finger
 * slots and the open gamepad current, so it has to run regularly, also for the stick and sensor
 * readings to stay fresh. Pointer positions leave here as fractions of the window, not as pixels.
 */
#include "platform/sdl/sdl_window.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace vt {
namespace {

// Scancodes name a key's place on the keyboard, not its letter, so W, A, S and D keep their shape
// on other layouts: on a French keyboard Key::A is the key marked Q. A key without a case becomes
// Unknown, and pollEvents still passes it on.
Key keyFromScancode(SDL_Scancode code) {
  switch (code) {
    case SDL_SCANCODE_LEFT: return Key::Left;
    case SDL_SCANCODE_RIGHT: return Key::Right;
    case SDL_SCANCODE_UP: return Key::Up;
    case SDL_SCANCODE_DOWN: return Key::Down;
    case SDL_SCANCODE_A: return Key::A;
    case SDL_SCANCODE_D: return Key::D;
    case SDL_SCANCODE_W: return Key::W;
    case SDL_SCANCODE_S: return Key::S;
    case SDL_SCANCODE_P: return Key::P;
    case SDL_SCANCODE_M: return Key::M;
    case SDL_SCANCODE_R: return Key::R;
    case SDL_SCANCODE_C: return Key::C;
    case SDL_SCANCODE_T: return Key::T;
    case SDL_SCANCODE_MINUS:
    case SDL_SCANCODE_KP_MINUS: return Key::Minus;
    // On a US keyboard plus shares this key with equals, so it counts as Plus without Shift.
    case SDL_SCANCODE_EQUALS:
    case SDL_SCANCODE_KP_PLUS: return Key::Plus;
    case SDL_SCANCODE_LEFTBRACKET: return Key::LeftBracket;
    case SDL_SCANCODE_RIGHTBRACKET: return Key::RightBracket;
    case SDL_SCANCODE_SPACE: return Key::Space;
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER: return Key::Enter;
    case SDL_SCANCODE_ESCAPE:
    case SDL_SCANCODE_AC_BACK: return Key::Escape;  // the phone's back button arrives as AC_BACK
    case SDL_SCANCODE_BACKSPACE: return Key::Backspace;
    case SDL_SCANCODE_TAB: return Key::Tab;
    case SDL_SCANCODE_F1: return Key::F1;
    case SDL_SCANCODE_F2: return Key::F2;
    case SDL_SCANCODE_F3: return Key::F3;
    case SDL_SCANCODE_F12: return Key::F12;
    default: return Key::Unknown;
  }
}

GamepadAxis axisFromSdl(Uint8 axis) {
  switch (axis) {
    case SDL_CONTROLLER_AXIS_LEFTX: return GamepadAxis::LeftX;
    case SDL_CONTROLLER_AXIS_LEFTY: return GamepadAxis::LeftY;
    case SDL_CONTROLLER_AXIS_RIGHTX: return GamepadAxis::RightX;
    case SDL_CONTROLLER_AXIS_RIGHTY: return GamepadAxis::RightY;
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT: return GamepadAxis::TriggerLeft;
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: return GamepadAxis::TriggerRight;
    default: return GamepadAxis::Unknown;
  }
}

// Buttons without a case, such as the stick clicks, become Unknown and are still reported by
// pollEvents.
GamepadButton buttonFromSdl(Uint8 button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A: return GamepadButton::A;
    case SDL_CONTROLLER_BUTTON_B: return GamepadButton::B;
    case SDL_CONTROLLER_BUTTON_X: return GamepadButton::X;
    case SDL_CONTROLLER_BUTTON_Y: return GamepadButton::Y;
    case SDL_CONTROLLER_BUTTON_BACK: return GamepadButton::Back;
    case SDL_CONTROLLER_BUTTON_START: return GamepadButton::Start;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return GamepadButton::LeftShoulder;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return GamepadButton::RightShoulder;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return GamepadButton::DpadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return GamepadButton::DpadDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return GamepadButton::DpadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return GamepadButton::DpadRight;
    default: return GamepadButton::Unknown;
  }
}

// The negative side of a Sint16 reaches one step further than the positive: -32768 / 32767 is just
// below -1, so it is cut to -1, while 32767 gives exactly 1.
float normaliseAxis(Sint16 value) { return std::max(-1.0f, static_cast<float>(value) / 32767.0f); }

// The constructor throws if these fail to start. They are kept apart from the optional ones so
// that each set is quit exactly as often as it was started.
constexpr Uint32 kRequired = SDL_INIT_VIDEO | SDL_INIT_EVENTS;

}  // namespace

struct SdlWindow::Impl {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  SDL_GameController* gamepad = nullptr;
  SDL_Sensor* accel = nullptr;
  Uint32 optional = 0;  // the optional subsystems that came up
  bool vsync = false;
  // SDL's finger ids are large and arbitrary; the game wants small ones, so a
  // finger gets the index of its slot here for as long as it is down.
  std::vector<SDL_FingerID> fingers;

  // Finds the slot of a finger, or with create set gives it the first free one; -1 marks a free
  // slot and, as a result, an unknown finger. Slots are reused but never removed, since that would
  // shift the index of fingers still down. With fingers 900 and 901 in slots 0 and 1, lifting 900
  // frees slot 0; a new finger 950 takes it and 901 stays at 1.
  int fingerSlot(SDL_FingerID id, bool create) {
    auto it = std::find(fingers.begin(), fingers.end(), id);
    if (it != fingers.end()) return static_cast<int>(it - fingers.begin());
    if (!create) return -1;
    it = std::find(fingers.begin(), fingers.end(), SDL_FingerID{-1});
    if (it != fingers.end()) {
      *it = id;
      return static_cast<int>(it - fingers.begin());
    }
    fingers.push_back(id);
    return static_cast<int>(fingers.size() - 1);
  }

  // Does nothing while a gamepad is open, so it can be called on each device event. Joysticks that
  // SDL has no controller mapping for are passed over, and one that fails to open leaves gamepad
  // null and the search goes on.
  void openFirstGamepad() {
    if (gamepad) return;
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
      if (SDL_IsGameController(i) && (gamepad = SDL_GameControllerOpen(i))) return;
    }
  }

  // SDL gives mouse positions in window units, which on a high-DPI screen differ from pixels, so
  // the divisor is the window size and not the drawable size. The lower bound of 1 avoids a
  // division by zero.
  glm::vec2 normalisedMouse(int x, int y) const {
    int w = 1, h = 1;
    SDL_GetWindowSize(window, &w, &h);
    return {static_cast<float>(x) / static_cast<float>(std::max(w, 1)),
            static_cast<float>(y) / static_cast<float>(std::max(h, 1))};
  }
};

SdlWindow::SdlWindow(const WindowConfig& config) : impl_(std::make_unique<Impl>()) {
  // Has to be set before the game controller subsystem starts, which brings up the joysticks;
  // otherwise SDL may list a phone's accelerometer as a joystick.
  SDL_SetHint(SDL_HINT_ACCELEROMETER_AS_JOYSTICK, "0");
  if (SDL_InitSubSystem(kRequired) != 0) {
    throw std::runtime_error(std::string("SDL video init failed: ") + SDL_GetError());
  }
  // A machine without gamepad or sensor support still gets its window.
  for (Uint32 sub : {Uint32{SDL_INIT_GAMECONTROLLER}, Uint32{SDL_INIT_SENSOR}}) {
    if (SDL_InitSubSystem(sub) == 0) impl_->optional |= sub;
  }

  // SDL reads these attributes when it creates the window and the context, so they must be set
  // before either.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);

  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (config.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  // Tries the wanted multisampling first and then none. The window is made anew for the second
  // try, because its pixel format is fixed when it is created. If the configured count is already
  // 0, the first failure ends the loop.
  for (int samples : {config.msaaSamples, 0}) {
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples);
    impl_->window = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, config.width,
                                     config.height, flags);
    if (impl_->window) impl_->context = SDL_GL_CreateContext(impl_->window);
    if (impl_->context) break;
    if (impl_->window) SDL_DestroyWindow(impl_->window);
    impl_->window = nullptr;
    if (samples == 0) break;
  }
  if (!impl_->context) {
    // Copied before the subsystems shut down, as later SDL calls may overwrite the message. The
    // destructor does not run when a constructor throws, so the subsystems are released here; the
    // loop has already destroyed the window.
    std::string why = SDL_GetError();
    SDL_QuitSubSystem(impl_->optional);
    SDL_QuitSubSystem(kRequired);
    throw std::runtime_error("no OpenGL ES 3.0 window: " + why);
  }
  SDL_GL_MakeCurrent(impl_->window, impl_->context);
  // Records what the driver accepted rather than what was asked for; describeContext reports this
  // value.
  impl_->vsync = config.vsync && SDL_GL_SetSwapInterval(1) == 0;
  if (!config.vsync) SDL_GL_SetSwapInterval(0);

  if (impl_->optional & SDL_INIT_GAMECONTROLLER) impl_->openFirstGamepad();
  // Takes the first accelerometer that opens. If there is none, accel stays null and
  // accelerometer() returns nothing.
  for (int i = 0; (impl_->optional & SDL_INIT_SENSOR) && i < SDL_NumSensors(); ++i) {
    if (SDL_SensorGetDeviceType(i) == SDL_SENSOR_ACCEL && (impl_->accel = SDL_SensorOpen(i))) break;
  }
}

SdlWindow::~SdlWindow() {
  if (impl_->accel) SDL_SensorClose(impl_->accel);
  if (impl_->gamepad) SDL_GameControllerClose(impl_->gamepad);
  // The context goes before the window it was made for.
  SDL_GL_DeleteContext(impl_->context);
  SDL_DestroyWindow(impl_->window);
  SDL_QuitSubSystem(impl_->optional);
  SDL_QuitSubSystem(kRequired);
  // SDL keeps some process-wide state (its D-Bus connection) until SDL_Quit;
  // release it once nothing of SDL is in use any more.
  if (SDL_WasInit(0) == 0) SDL_Quit();
}

// In the switch, break leads to the push_back at the bottom, while continue goes back to the loop
// and drops the event. A case that handles something internally therefore has to end in continue,
// or an event without a proper type would reach the game.
std::vector<InputEvent> SdlWindow::pollEvents() {
  std::vector<InputEvent> out;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    InputEvent ev;
    switch (e.type) {
      case SDL_QUIT: ev.type = InputEventType::Quit; break;
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        if (e.key.keysym.scancode == SDL_SCANCODE_F11) {
          // Holding the key sends repeated key-downs, which would flip the mode back and forth.
          // Neither the press nor the release reaches the game.
          if (e.type == SDL_KEYDOWN && !e.key.repeat) setFullscreen(!fullscreen());
          continue;
        }
        ev.type = e.type == SDL_KEYDOWN ? InputEventType::KeyDown : InputEventType::KeyUp;
        ev.key = keyFromScancode(e.key.keysym.scancode);
        ev.repeat = e.key.repeat != 0;
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        // Touches come as finger events; the mouse events SDL makes up from
        // them would count every tap twice.
        if (e.button.which == SDL_TOUCH_MOUSEID) continue;
        ev.type = e.type == SDL_MOUSEBUTTONDOWN ? InputEventType::MouseDown : InputEventType::MouseUp;
        ev.mouseButton = e.button.button;
        ev.position = impl_->normalisedMouse(e.button.x, e.button.y);
        break;
      case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) continue;
        ev.type = InputEventType::MouseMove;
        ev.position = impl_->normalisedMouse(e.motion.x, e.motion.y);
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: {
        // Only a finger going down may claim a slot. A move or a lift of an unknown finger gets -1
        // and is dropped.
        const int slot = impl_->fingerSlot(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
        if (slot < 0) continue;  // a finger that went down before the window had focus
        ev.type = e.type == SDL_FINGERDOWN ? InputEventType::FingerDown
                  : e.type == SDL_FINGERUP ? InputEventType::FingerUp
                                           : InputEventType::FingerMove;
        ev.fingerId = slot;
        ev.position = {std::clamp(e.tfinger.x, 0.0f, 1.0f), std::clamp(e.tfinger.y, 0.0f, 1.0f)};
        // Freed only after the event has taken the slot number, so the lift carries the same id as
        // the finger's earlier events.
        if (e.type == SDL_FINGERUP) impl_->fingers[static_cast<size_t>(slot)] = -1;
        break;
      }
      // SDL also sends this for gamepads plugged in at start-up; the one the constructor opened is
      // kept.
      case SDL_CONTROLLERDEVICEADDED: impl_->openFirstGamepad(); continue;
      case SDL_CONTROLLERDEVICEREMOVED:
        // On removal, which holds the instance id, not a device index, so it is compared with the
        // open gamepad's own. Losing another gamepad changes nothing; losing this one moves on to
        // the next that is connected.
        if (impl_->gamepad &&
            SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(impl_->gamepad)) == e.cdevice.which) {
          SDL_GameControllerClose(impl_->gamepad);
          impl_->gamepad = nullptr;
          impl_->openFirstGamepad();
        }
        continue;
      case SDL_CONTROLLERAXISMOTION:
        ev.type = InputEventType::GamepadAxisMove;
        ev.axis = axisFromSdl(e.caxis.axis);
        // Passed on without a dead zone, unlike gamepadLeftStickX, so small values around the rest
        // position do come through.
        ev.axisValue = normaliseAxis(e.caxis.value);
        break;
      case SDL_CONTROLLERBUTTONDOWN:
      case SDL_CONTROLLERBUTTONUP:
        ev.type =
            e.type == SDL_CONTROLLERBUTTONDOWN ? InputEventType::GamepadButtonDown : InputEventType::GamepadButtonUp;
        ev.button = buttonFromSdl(e.cbutton.button);
        break;
      case SDL_WINDOWEVENT:
        switch (e.window.event) {
          case SDL_WINDOWEVENT_FOCUS_LOST: ev.type = InputEventType::FocusLost; break;
          case SDL_WINDOWEVENT_FOCUS_GAINED: ev.type = InputEventType::FocusGained; break;
          case SDL_WINDOWEVENT_MINIMIZED: ev.type = InputEventType::Minimised; break;
          case SDL_WINDOWEVENT_RESTORED: ev.type = InputEventType::Restored; break;
          // SDL sends this for every change of size, including those made by the program itself,
          // such as the switch to fullscreen. The event carries pixels, which is what the drawing
          // surface is measured in.
          case SDL_WINDOWEVENT_SIZE_CHANGED:
            ev.type = InputEventType::Resized;
            ev.drawableSize = drawableSize();
            break;
          default: continue;
        }
        break;
      default: continue;
    }
    out.push_back(ev);
  }
  return out;
}

void SdlWindow::swap() { SDL_GL_SwapWindow(impl_->window); }

glm::ivec2 SdlWindow::windowSize() const {
  glm::ivec2 size{0};
  SDL_GetWindowSize(impl_->window, &size.x, &size.y);
  return size;
}

// In pixels, which can be more than windowSize gives, as the window is created with high-DPI
// support.
glm::ivec2 SdlWindow::drawableSize() const {
  glm::ivec2 size{0};
  SDL_GL_GetDrawableSize(impl_->window, &size.x, &size.y);
  return size;
}

bool SdlWindow::fullscreen() const { return (SDL_GetWindowFlags(impl_->window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0; }

// The desktop kind of fullscreen covers the screen at its current resolution instead of changing
// the video mode.
void SdlWindow::setFullscreen(bool on) {
  SDL_SetWindowFullscreen(impl_->window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

// Gives -1 to 1, and 0 without a gamepad. With the dead zone of 0.12, a reading of 0.56 becomes
// (0.56 - 0.12) / 0.88 = 0.5, and -0.56 becomes -0.5, since copysign puts the direction back.
float SdlWindow::gamepadLeftStickX() const {
  if (!impl_->gamepad) return 0.0f;
  const float x = normaliseAxis(SDL_GameControllerGetAxis(impl_->gamepad, SDL_CONTROLLER_AXIS_LEFTX));
  // Sticks rest a little off centre; rescale past the dead zone so the range
  // still reaches 1 and starts from 0 without a jump.
  constexpr float kDeadZone = 0.12f;
  if (std::abs(x) < kDeadZone) return 0.0f;
  return std::copysign((std::abs(x) - kDeadZone) / (1.0f - kDeadZone), x);
}

// SDL measures in metres per second squared; the division turns that into multiples of g, so a
// device lying flat and face up at rest gives about (0, 0, -1). Without a sensor, or when reading
// it fails, the result is empty rather than zero, which would look like free fall.
std::optional<glm::vec3> SdlWindow::accelerometer() const {
  if (!impl_->accel) return std::nullopt;
  float v[3] = {0, 0, 0};
  if (SDL_SensorGetData(impl_->accel, v, 3) != 0) return std::nullopt;
  // SDL reports the reaction to gravity (flat and face up reads +g on z); the
  // game reads the pull of gravity itself.
  return glm::vec3(-v[0], -v[1], -v[2]) / SDL_STANDARD_GRAVITY;
}

// Asks the current context for its values, so the line shows what was really obtained: msaa reads
// 0 if the constructor had to fall back.
std::string SdlWindow::describeContext() const {
  int samples = 0, major = 0, minor = 0;
  SDL_GL_GetAttribute(SDL_GL_MULTISAMPLESAMPLES, &samples);
  SDL_GL_GetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, &major);
  SDL_GL_GetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, &minor);
  const glm::ivec2 px = drawableSize();
  return std::string("video ") + SDL_GetCurrentVideoDriver() + ", OpenGL ES " + std::to_string(major) + "." +
         std::to_string(minor) + ", " + std::to_string(px.x) + "x" + std::to_string(px.y) + " px, msaa " +
         std::to_string(samples) + ", vsync " + (impl_->vsync ? "on" : "off");
}

}  // namespace vt
