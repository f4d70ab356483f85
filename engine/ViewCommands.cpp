#include <string>

#include "engine/InDesign.h"

// Fit and zoom in the front layout application. Each command hands a fixed JavaScript body to the
// command template, which runs it only when a document is open.

namespace InDesign {

namespace {

// The template of every view command; the body arrives as the value of "myScript".
const char* const kCommandScript =
    "property myScript : \"ZZZ\"\n"
    "tell application \"XXX\"\n"
    "\tif (exists document 1) then\n"
    "\t\tdo script myScript language javascript\n"
    "\tend if\n"
    "end tell";

const char* const kFitPage = "app.menuActions.itemByID(118788).invoke();";
const char* const kFitSpread = "app.menuActions.itemByID(118787).invoke();";

// Deselect, then zoom in. A failed deselect does not stop the zoom.
const char* const kZoomInSelectNothing =
    "try {\n"
    "\n"
    "\t\n"
    "\t//選択解除\n"
    "\ttry {\n"
    "\t\tapp.menuActions.itemByID(278).invoke();\n"
    "\t} catch (e) {}\n"
    "\n"
    "\t//ズームイン\n"
    "\tapp.menuActions.itemByID(118785).invoke();\n"
    "\t\n"
    "} catch (e) {}";

// Deselect, then zoom out.
const char* const kZoomOutSelectNothing =
    "try {\n"
    "\n"
    "\t\n"
    "\t//選択解除\n"
    "\ttry {\n"
    "\t\tapp.menuActions.itemByID(278).invoke();\n"
    "\t} catch (e) {}\n"
    "\n"
    "\t//ズームアウト\n"
    "\tapp.menuActions.itemByID(118786).invoke();\n"
    "\t\n"
    "} catch (e) {}";

const char* const kZoomIn =
    "try {\n"
    "\n"
    "\n"
    "\t//ズームイン\n"
    "\tapp.menuActions.itemByID(118785).invoke();\n"
    "\t\n"
    "} catch (e) {}";

const char* const kZoomOut =
    "try {\n"
    "\n"
    "\t\n"
    "\t//ズームアウト\n"
    "\tapp.menuActions.itemByID(118786).invoke();\n"
    "\t\n"
    "} catch (e) {}";

void RunCommand(const std::string& body) {
  RunPropertyScript(kCommandScript, "myScript", body, ExecuteForm::Plain);
}

}  // namespace

void ZoomFitPage() {
  RunCommand(kFitPage);
}
void ZoomFitSpread() {
  RunCommand(kFitSpread);
}
void ZoomIn_SelectNothing() {
  RunCommand(kZoomInSelectNothing);
}
void ZoomOut_SelectNothing() {
  RunCommand(kZoomOutSelectNothing);
}
void ZoomIn() {
  RunCommand(kZoomIn);
}
void ZoomOut() {
  RunCommand(kZoomOut);
}

void GlidShowHide(const std::string& javaScript) {
  if (javaScript.empty()) return;
  RunCommand(javaScript);
}

}  // namespace InDesign
