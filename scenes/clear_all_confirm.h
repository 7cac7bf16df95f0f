#pragma once

namespace vt {

class Engine;

// A developer's way to delete every stored setting and all progress (the
// main menu's ClearAll, F2 with --debug) asks first: a card over the menu
// with DELETE and CANCEL, the focus on CANCEL, Escape cancelling. Nothing
// happens off the main menu or while the question is already up.
void askClearAll(Engine& engine);

}  // namespace vt
