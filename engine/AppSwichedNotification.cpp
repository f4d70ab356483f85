#include "engine/AppSwichedNotification.h"

#include "engine/HotkeyNEW.h"
#include "engine/InDesign.h"
#include "platform/desk/ModuleState.h"

namespace AppSwichedNotification {

std::shared_ptr<kit::NSNotificationCenterMBS> c;
std::shared_ptr<NSWorkSpaceNotifications> n;
bool IsFrontInDesign = false;
const desk::ModuleState state("AppSwichedNotification", c, n, IsFrontInDesign);

void NSWorkSpaceNotifications::Event_GotNotification(const kit::NSNotificationMBS& notification) {
  // Which notification it was, and which application it names, do not matter: the question is
  // always whether the layout application is in front now.
  (void)notification;
  runAppSwiched();
}

void start() {
  c = kit::NSWorkspaceMBS::notificationCenter();
  n = std::make_shared<NSWorkSpaceNotifications>();
  c->addObserver(n, kit::NSWorkspaceMBS::NSWorkspaceDidActivateApplicationNotification());
  c->addObserver(n, kit::NSWorkspaceMBS::NSWorkspaceDidLaunchApplicationNotification());
  c->addObserver(n, kit::NSWorkspaceMBS::NSWorkspaceDidTerminateApplicationNotification());
}

void runAppSwiched() {
  // Edge-triggered: the keys are registered when the layout application comes to the front and
  // released when it leaves, never twice in a row.
  const bool front = InDesign::IsFrontmost();
  if (front && !IsFrontInDesign) {
    IsFrontInDesign = true;
    HotkeyNEW::activate();
  } else if (!front && IsFrontInDesign) {
    IsFrontInDesign = false;
    HotkeyNEW::deactivate();
  }
}

}  // namespace AppSwichedNotification
