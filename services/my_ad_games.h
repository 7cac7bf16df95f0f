#pragma once

#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/field_list.h"
#include "platform/render/sprite_atlas.h"

namespace vt {

class Button;
class Image;
class Text;

// A panel that promotes one of the maker's other games, picked at random at
// every Show: its picture, its name, a download button that opens its store
// page, and a close button. The three lists are parallel, one entry a game.
class MyAdGames final : public Component {
  VT_COMPONENT(MyAdGames)
 public:
  void Start() override;

  void Show();
  void Close();
  void ClickDownload();
  // The game on show.
  int32_t shown() const { return i; }
  size_t gameCount() const { return linksGame.size(); }

  std::vector<std::string> linksGame;
  std::vector<std::string> nameGames;
  std::vector<SpriteId> spriteScrenHots;
  Ref<Button> btDownload;
  Ref<Button> btClose;
  Ref<Text> textNameGame;
  Ref<Image> imageGame;
  ObjectRef myAd;
  static constexpr Field kFields[] = {VT_FIELD(gameCount), VT_FIELD(shown),        VT_FIELD(btDownload),
                                      VT_FIELD(btClose),   VT_FIELD(textNameGame), VT_FIELD(imageGame),
                                      VT_FIELD(myAd)};

 private:
  int32_t i = 0;
};

}  // namespace vt
