// The clipboard, message dialog, display gamma and window stand-ins on the simulated desktop.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/framework/Clipboard.h"
#include "platform/framework/MessageDialog.h"
#include "platform/framework/TextArea.h"
#include "platform/framework/Window.h"
#include "platform/kit/DisplayMBS.h"
#include "tests/unit/support/World.h"

namespace {

using testing_support::World;

class ClipboardStandIn : public World {};

// Text counts as available only for a Text clipboard, even one of zero bytes; Text() returns the
// stored bytes and encoding label unconverted; after Close nothing is available and the text is
// empty.
TEST_F(ClipboardStandIn, AnswersTextOnlyForTextAndOnlyUntilClosed) {
  {
    framework::Clipboard c;
    EXPECT_FALSE(c.TextAvailable());  // empty
  }
  // The desk clipboard is set before each framework::Clipboard is constructed.
  Desk().clipboard = desk::Clipboard{desk::Clipboard::Kind::Picture, "", ""};
  EXPECT_FALSE(framework::Clipboard().TextAvailable());

  Desk().clipboard = desk::Clipboard{desk::Clipboard::Kind::Text, "", "UTF-8"};
  EXPECT_TRUE(framework::Clipboard().TextAvailable());  // text of zero bytes is still text

  // The length 2 keeps the trailing NUL, which a plain literal would cut off.
  Desk().clipboard =
      desk::Clipboard{desk::Clipboard::Kind::Text, std::string("a\0", 2), "UTF-16LE"};
  framework::Clipboard c;
  ASSERT_TRUE(c.TextAvailable());
  EXPECT_EQ(c.Text().Encoding(), "UTF-16LE");
  EXPECT_EQ(c.Text().Bytes(), std::string("a\0", 2));  // as stored
  c.Close();
  EXPECT_FALSE(c.TextAvailable());
  EXPECT_EQ(c.Text().LenB(), 0);
}

class MessageDialogStandIn : public World {
 protected:
  // A dialog with all three buttons shown.
  void Fill(framework::MessageDialog& d) {
    d.Icon = framework::MessageDialog::kIconCaution;
    d.ActionButton.Caption = "Check";
    d.CancelButton.Visible = true;
    d.CancelButton.Caption = "Stop";
    d.AlternateActionButton.Visible = true;
    d.AlternateActionButton.Caption = "Go on";
    d.Message = "message";
    d.Explanation = "explanation";
  }
};

// An answer may name a button's role or its caption. The chosen button is compared by address, so
// returning a copy would fail.
TEST_F(MessageDialogStandIn, ReturnsTheButtonChosenByRoleOrCaption) {
  struct Case {
    const char* answer;
    int which;  // 0 action, 1 cancel, 2 alternate
  };
  const Case cases[] = {{"action", 0}, {"Check", 0},     {"cancel", 1},
                        {"Stop", 1},   {"alternate", 2}, {"Go on", 2}};
  for (const Case& c : cases) {
    framework::MessageDialog d;
    Fill(d);
    // The answer must be queued before ShowModal.
    Desk().AnswerNextDialog(c.answer);
    const framework::MessageDialogButton* chosen = &d.ShowModal();
    const framework::MessageDialogButton* expected[] = {&d.ActionButton, &d.CancelButton,
                                                        &d.AlternateActionButton};
    EXPECT_EQ(chosen, expected[c.which]) << c.answer;
  }
}

TEST_F(MessageDialogStandIn, RecordsWhatTheUserSaw) {
  framework::MessageDialog d;
  Fill(d);
  Desk().AnswerNextDialog("Stop");
  d.ShowModal();
  ASSERT_EQ(Desk().Dialogs().size(), 1u);
  const auto& f = Desk().Dialogs()[0].fields;
  // kIconCaution is recorded as "1", and a title that was never set leaves no "title" field at
  // all.
  EXPECT_EQ(f.at("icon"), "1");
  EXPECT_EQ(f.at("action"), "Check");
  EXPECT_EQ(f.at("cancel"), "Stop");
  EXPECT_EQ(f.at("alternate"), "Go on");
  EXPECT_EQ(f.at("message"), "message");
  EXPECT_EQ(f.at("explanation"), "explanation");
  EXPECT_EQ(f.count("title"), 0u);
}

TEST_F(MessageDialogStandIn, HiddenButtonsAndMissingAnswersAreTheTestsFault) {
  framework::MessageDialog plain;  // only the action button is shown
  Desk().AnswerNextDialog("cancel");
  // Answering with a hidden button throws DeskError, but the dialog is still recorded, without the
  // hidden button's field.
  EXPECT_THROW(plain.ShowModal(), desk::DeskError);
  EXPECT_EQ(Desk().Dialogs()[0].fields.count("cancel"), 0u);

  framework::MessageDialog unanswered;
  // A dialog shown with no queued answer also throws.
  EXPECT_THROW(unanswered.ShowModal(), desk::DeskError);
}

class DisplayStandIn : public World {};

TEST_F(DisplayStandIn, RecordsFadesInOrderAndTheLevelFollows) {
  // Display 0 exists and display 1 does not.
  auto display = kit::ResolutionPluginGlobalsMBS::GetDisplayMBS(0);
  ASSERT_TRUE(display);
  EXPECT_FALSE(kit::ResolutionPluginGlobalsMBS::GetDisplayMBS(1));
  // Each fade sets gammaIntensity to its target at once and appends a record of its intensity,
  // colour values and ticks, in call order.
  display->FadeGammaTo(850, 0, 0, 0, 80);
  EXPECT_EQ(Desk().gammaIntensity, 850);
  display->FadeGammaTo(1000, 10, 20, 30, 40);
  EXPECT_EQ(Desk().gammaIntensity, 1000);
  ASSERT_EQ(Desk().gammaFades.size(), 2u);
  EXPECT_EQ(Desk().gammaFades[0].intensity, 850);
  EXPECT_EQ(Desk().gammaFades[0].ticks, 80);
  EXPECT_EQ(Desk().gammaFades[1].red, 10);
  EXPECT_EQ(Desk().gammaFades[1].green, 20);
  EXPECT_EQ(Desk().gammaFades[1].blue, 30);
  EXPECT_EQ(Desk().gammaFades[1].ticks, 40);
}

// A window with one text area that counts its Close events.
class Probe : public framework::Window {
 public:
  Probe() : framework::Window("Probe") {}
  // Area() finds this control by name and casts it to TextArea, so the name and type here must
  // match.
  void CreateControls() override { AddControl(std::make_unique<framework::TextArea>("Area")); }
  void Event_Close() override { ++closes; }
  framework::TextArea& Area() { return static_cast<framework::TextArea&>(*FindControl("Area")); }
  int closes = 0;
};

class WindowStandIn : public World {};

TEST_F(WindowStandIn, ClosedWindowIsGoneAfterTheCurrentEvent) {
  // AddWindow hands back the window typed as Probe, so its counter and area stay reachable.
  Probe& w = framework::AddWindow(std::make_shared<Probe>());
  EXPECT_TRUE(w.Visible());
  EXPECT_EQ(framework::FindWindow("Probe"), &w);
  w.Hide();
  EXPECT_EQ(framework::FindWindow("Probe"), &w);  // hidden, still open

  // Close raises Event_Close only once and removes the window from FindWindow at once, while Hide
  // leaves it findable; the object itself is released only when the desk runs idle.
  w.Close();
  EXPECT_EQ(w.closes, 1);
  w.Close();  // closing twice raises the event once
  EXPECT_EQ(w.closes, 1);
  EXPECT_EQ(framework::FindWindow("Probe"), nullptr);
  Desk().RunUntilIdle();  // released here

  Probe& again = framework::AddWindow(std::make_shared<Probe>());
  EXPECT_EQ(framework::FindWindow("Probe"), &again);
}

TEST_F(WindowStandIn, WindowsBelongToTheProcessThatMadeThem) {
  framework::AddWindow(std::make_shared<Probe>());
  // FindWindow looks only at windows of the current process id, so switching it hides the window
  // made before.
  Desk().SetOwnPid(4242);  // another process of the application
  EXPECT_EQ(framework::FindWindow("Probe"), nullptr);
}

TEST_F(WindowStandIn, TextAreaKeepsItsSelectionInsideTheText) {
  Probe& w = framework::AddWindow(std::make_shared<Probe>());
  framework::TextArea& a = w.Area();
  a.SetText("a\xC3\xA9\xF0\x9F\x87\xAF");  // three characters
  EXPECT_EQ(a.SelStart(), 3);              // caret after the text
  EXPECT_EQ(a.SelLength(), 0);
  a.SetSelStart(1);
  a.SetSelLength(5);
  // The selection is kept inside the three characters: a length of 5 from start 1 is cut to 3 - 1
  // = 2.
  EXPECT_EQ(a.SelLength(), 2);
  // A negative start moves to 0, and emptying the text puts the caret at 0.
  a.SetSelStart(-4);
  EXPECT_EQ(a.SelStart(), 0);
  a.SetText("");
  EXPECT_EQ(a.SelStart(), 0);
}

}  // namespace
