#pragma once

namespace vt {

class Engine;

// The store pages the menus and the rate popup open; each also tells
// analytics about the click. Nothing opens without a link service.
void openRatePage(Engine& engine);
void openMorePage(Engine& engine);

}  // namespace vt
