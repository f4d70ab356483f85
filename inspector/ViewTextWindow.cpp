#include "inspector/ViewTextWindow.h"

#include <memory>

#include "engine/App.h"
#include "platform/kit/HideMeMBS.h"

namespace {
constexpr const char* kWindowName = "ViewTextWindow";
}  // namespace

ViewTextWindow::ViewTextWindow() : framework::Window(kWindowName) {}

void ViewTextWindow::CreateControls() {
  AddControl(std::make_unique<framework::TextArea>("EditField1"));
}

framework::TextArea& ViewTextWindow::EditField1() const {
  return static_cast<framework::TextArea&>(*FindControl("EditField1"));
}

void ViewTextWindow::openWithText(const std::string& text) {
  ViewTextWindow& w = viewTextWindow();
  w.SetVisible(false);
  w.EditField1().SetText(text);
  w.EditField1().SetSelStart(0);
  w.pText = text;
  w.Show();
}

void ViewTextWindow::Event_Close() {
  app().IsShowViewTextWindow = false;
  (void)kit::HideMeMBS(app());
}

ViewTextWindow& viewTextWindow() {
  if (auto* open = dynamic_cast<ViewTextWindow*>(framework::FindWindow(kWindowName))) return *open;
  return framework::AddWindow(std::make_shared<ViewTextWindow>());
}
