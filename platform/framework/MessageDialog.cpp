/*
 * Shows a message dialog through the desktop's modal call. ShowModal puts the icon, the texts and
 * the captions of the shown buttons into a field map, and builds a one-line description next to
 * it. It then matches the answer that comes back to a button by its role or its caption. IconName
 * turns the icon code into a word for the description.
 */
#include "platform/framework/MessageDialog.h"

#include <map>

#include "platform/desk/desk.h"

namespace framework {

namespace {

// Codes outside the four named icons are printed as "icon N"; for example, 7 gives "icon 7".
std::string IconName(int64_t icon) {
  switch (icon) {
    case MessageDialog::kIconNote:
      return "note";
    case MessageDialog::kIconCaution:
      return "caution";
    case MessageDialog::kIconStop:
      return "stop";
    case MessageDialog::kIconQuestion:
      return "question";
    default:
      return "icon " + std::to_string(icon);
  }
}

}  // namespace

// Only the action button starts visible; the other two keep their captions but stay hidden until a
// caller sets Visible.
MessageDialog::MessageDialog() {
  ActionButton.Caption = "OK";
  ActionButton.Visible = true;
  CancelButton.Caption = "Cancel";
  AlternateActionButton.Caption = "Don't Save";
}

MessageDialogButton& MessageDialog::ShowModal() {
  struct Shown {
    const char* role;
    MessageDialogButton* button;
  };
  const Shown buttons[] = {
      {"action", &ActionButton}, {"cancel", &CancelButton}, {"alternate", &AlternateActionButton}};

  std::map<std::string, std::string> fields;
  fields["icon"] = std::to_string(Icon);
  fields["message"] = Message;
  fields["explanation"] = Explanation;
  if (!Title.empty()) fields["title"] = Title;
  std::string describe = IconName(Icon) + ", ";
  describe += Title.empty() ? "no title" : "title \"" + Title + "\"";
  describe += ", \"" + Message + "\" / \"" + Explanation + "\", buttons";
  for (const Shown& b : buttons) {
    // The action button is listed even when its Visible flag is false; a hidden cancel or
    // alternate button gets no field and no place in the description.
    if (b.button != &ActionButton && !b.button->Visible) continue;
    fields[b.role] = b.button->Caption;
    describe += std::string(" ") + b.role + " \"" + b.button->Caption + "\"";
  }

  const std::string answer = desk::desk().ShowModal("message dialog", fields, describe);
  for (const Shown& b : buttons) {
    // Roles without a field are skipped, so an answer naming a hidden button falls through to the
    // error. The order is action, cancel, alternate, so if captions repeat, the first match wins.
    if (!fields.count(b.role)) continue;
    if (answer == b.role || answer == b.button->Caption) return *b.button;
  }
  throw desk::DeskError("the message dialog has no button \"" + answer + "\"");
}

}  // namespace framework
