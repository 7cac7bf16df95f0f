#pragma once
// Reading back and summing up the pictures the window tests take.

#include <cstddef>
#include <string>

#include <glm/vec3.hpp>

#include "platform/render/render_list.h"

namespace vt::desktop_test {

// A PNG file as RGBA; 0 x 0 when it cannot be read.
RgbaImage loadPng(const std::string& path);

glm::ivec3 pixel(const RgbaImage& img, int x, int y);

// Distinct colours, at five bits a channel, over every other pixel of every
// other row: a drawn scene has hundreds, a blank or flat frame a handful.
std::size_t distinctColours(const RgbaImage& img);

}  // namespace vt::desktop_test
