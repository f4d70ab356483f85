/*
 * Registers hot keys with the desktop and routes presses through a shared Target, so a callback
 * that outlives its object does nothing; Close and the destructor unregister.
 */
#include "platform/kit/HotKeyMBS.h"

#include <string>

#include "platform/desk/desk.h"

namespace kit {

namespace {

// Only these four bits count when masks are compared; any other bit is ignored.
constexpr int64_t kModifierBits =
    HotKeyMBS::kCommandKey | HotKeyMBS::kShiftKey | HotKeyMBS::kOptionKey | HotKeyMBS::kControlKey;

bool Taken(int64_t keyCode, int64_t modifierMask) {
  for (const desk::HotKeyRegistration& h : desk::desk().HotKeys()) {
    if (h.keyCode == keyCode && (h.modifierMask & kModifierBits) == (modifierMask & kModifierBits))
      return true;
  }
  return false;
}

}  // namespace

HotKeyMBS::HotKeyMBS(int64_t keyCode, int64_t modifierMask, bool exclusive)
    : keyCode_(keyCode),
      modifierMask_(modifierMask),
      exclusive_(exclusive),
      target_(std::make_shared<Target>()) {
  target_->self = this;
  // A taken exclusive combination leaves registration_ at 0, so Registered() is false and Close
  // does nothing.
  if (exclusive && Taken(keyCode, modifierMask)) {
    desk::desk().Log("hotkey", "key " + std::to_string(keyCode) + " mask " +
                                   std::to_string(modifierMask) + " is taken; not registered");
    return;
  }
  // The callback holds a weak reference, so it neither keeps Target alive nor reaches a destroyed
  // object.
  std::weak_ptr<Target> target = target_;
  registration_ = desk::desk().RegisterHotKey(keyCode, modifierMask, [target] {
    const std::shared_ptr<Target> t = target.lock();
    if (!t || !t->self || !t->self->Registered()) return;  // released before the press was handled
    t->self->Event_KeyDown();
  });
}

HotKeyMBS::~HotKeyMBS() {
  Close();
  target_->self = nullptr;
}

void HotKeyMBS::Close() {
  if (registration_ == 0) return;
  const int64_t id = registration_;
  registration_ = 0;
  desk::desk().UnregisterHotKey(id);
}

}  // namespace kit
