#include "screens/popup.h"

#include "core/constant.h"
#include "platform/render/sprite_atlas.h"
#include "platform/storage/preference_store.h"
#include "platform/ui/animator.h"
#include "platform/ui/back_handler.h"
#include "platform/ui/focus_holder.h"
#include "platform/ui/ui.h"
#include "screens/store_links.h"

namespace vt {

void Popup::Awake() {
  // "Back" closes the newest popup first: it is the newest handler shown.
  Ref<Popup> self(this);
  gameObject().addComponent<BackHandler>().onBack = [self] {
    if (self) self->Close();
  };
  // The keys stay on the popup's own buttons while it shows (its template
  // may have given it its holder, naming the button Enter presses).
  if (!gameObject().getComponent<FocusHolder>()) gameObject().addComponent<FocusHolder>();
}

void Popup::OnDestroy() {
  if (picture_ != 0) SpriteAtlas::of(engine()).remove(picture_);
  picture_ = 0;
}

void Popup::Open() { AddBackground(); }

void Popup::AddBackground() {
  SpriteAtlas& atlas = SpriteAtlas::of(engine());
  if (picture_ != 0) atlas.remove(picture_);  // opened twice: one layer's picture at a time
  picture_ = atlas.add(solidPicture(backgroundColor));

  GameObject& layer = engine().createObject("PopupBackground");
  m_background = &layer;
  Image& image = layer.addComponent<Image>();
  image.sprite = picture_;
  image.colour = glm::vec4(1.0f);  // full opacity at once: the picture carries the colour

  GameObject* canvas = engine().find("Canvas");
  if (!canvas) return;
  layer.addComponent<RectTransform>().stretch();     // the canvas's size at any window shape
  layer.transform().setLocalScale(glm::vec3(1.0f));  // whatever the popup's scale
  layer.transform().setParent(&canvas->transform(), false);
  // Directly behind the popup, above everything that was there before.
  if (transform().parent() == &canvas->transform()) layer.transform().setSiblingIndex(transform().siblingIndex());
}

void Popup::Close() {
  if (GameObject* layer = m_background.get()) engine().destroy(*layer);
  if (Animator* animator = gameObject().getComponent<Animator>(); animator && animator->isInState("Open")) {
    animator->play("Close");
  }
  engine().destroy(gameObject());
}

void Popup::Rate() {
  openRatePage(engine());
  Close();
}

void Popup::DontShowAgain() {
  Close();
  PreferenceStore::of(engine()).setInt(Constant::key_DontShowAgain, 1);
}

}  // namespace vt
