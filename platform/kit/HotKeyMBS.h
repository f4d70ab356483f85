// System-wide hot keys.
//
// Constructing a HotKeyMBS registers its key combination with the desktop for as long as the
// object lives (or until Close); destroying the object, that is releasing its last reference,
// unregisters it. While registered, a matching key press is taken away from the front
// application and the object's KeyDown event is queued on the main loop.
//
// Matching compares the virtual key code and the Command, Shift, Option and Control bits of the
// mask. Other bits carry no key: a mask of 1 (bit 0 alone) therefore matches the bare key with
// no modifier held, which is how the Help key is caught.
#pragma once

#include <cstdint>
#include <memory>

namespace kit {

class HotKeyMBS {
 public:
  // Carbon modifier bits.
  static constexpr int64_t kCommandKey = 256;
  static constexpr int64_t kShiftKey = 512;
  static constexpr int64_t kOptionKey = 2048;
  static constexpr int64_t kControlKey = 4096;

  // Registers the combination. An exclusive registration fails, leaving the object
  // unregistered, when the same combination is already registered by anyone.
  HotKeyMBS(int64_t keyCode, int64_t modifierMask, bool exclusive);
  virtual ~HotKeyMBS();
  HotKeyMBS(const HotKeyMBS&) = delete;
  HotKeyMBS& operator=(const HotKeyMBS&) = delete;

  // Unregisters the combination now; the object stays, inert.
  virtual void Close();

  // Raised on the main loop each time the combination is pressed while registered.
  virtual void Event_KeyDown() {}

  int64_t KeyCode() const { return keyCode_; }
  int64_t ModifierMask() const { return modifierMask_; }
  bool Exclusive() const { return exclusive_; }
  bool Registered() const { return registration_ != 0; }

 private:
  // Shared with the queued KeyDown events, so that a press queued before the object went away
  // finds it gone instead of a dangling object.
  struct Target {
    HotKeyMBS* self = nullptr;
  };

  int64_t keyCode_;
  int64_t modifierMask_;
  bool exclusive_;
  int64_t registration_ = 0;
  std::shared_ptr<Target> target_;
};

}  // namespace kit
