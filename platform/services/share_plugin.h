#pragma once

#include <cstdint>
#include <string>

namespace vt {

// The share sheet: a picture of the screen with a subject and a text. The
// picture is the frame as drawn, so callers wait for the end of the frame.
class SharePlugin {
 public:
  // From this SDK level on, writing the picture needs the storage permission.
  static constexpr int32_t kPermissionSdkLevel = 23;

  virtual ~SharePlugin() = default;
  // `unique` gives the picture a file name of its own; `allowDefault` lets
  // the platform offer its default target. The game passes true for both.
  virtual void shareScreenBytes(const std::string& subject, const std::string& body, bool unique,
                                bool allowDefault) = 0;
  // Shows the platform's request for the storage permission; the application
  // is paused while it is on screen and resumed once the player answers.
  virtual void askPermission() = 0;
  virtual int32_t sdkLevel() const = 0;
  // True when the picture may be written: always below kPermissionSdkLevel,
  // else when the permission has been granted.
  bool checkPermissions() const { return sdkLevel() < kPermissionSdkLevel || permissionGranted(); }

 protected:
  virtual bool permissionGranted() const = 0;
};

}  // namespace vt
