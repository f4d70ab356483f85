/*
 * Hides the own process on the desktop; answers false when its pid is 0 or unknown.
 */
#include "platform/kit/HideMeMBS.h"

#include "platform/desk/desk.h"

namespace kit {
bool HideMeMBS(framework::Application&) {
  desk::Desk& d = desk::desk();
  if (d.OwnPid() == 0 || !d.Find(d.OwnPid())) return false;
  d.Hide(d.OwnPid());
  return true;
}
}  // namespace kit
