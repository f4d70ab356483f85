#include "platform/desk/WindowPicture.h"

#include <unicode/brkiter.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/utf16.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <vector>

#include "platform/desk/ViewOrder.h"

namespace desk {

namespace {

// The title bar's text: 13-point bold sans-serif.
constexpr double kTitleFontSize = 13;

// The text as an XML 1.0 document may hold it: bytes that are not UTF-8, and the characters XML
// forbids (control characters other than tab, line feed and carriage return; U+FFFE, U+FFFF),
// become U+FFFD, so that whatever a control holds its picture stays a valid document.
icu::UnicodeString XmlCharacters(const std::string& text) {
  icu::UnicodeString s = icu::UnicodeString::fromUTF8(text);  // ill-formed bytes: U+FFFD
  for (int32_t i = 0; i < s.length(); i = s.moveIndex32(i, 1)) {
    const UChar32 c = s.char32At(i);
    const bool allowed = c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c < 0xD800) ||
                         (c >= 0xE000 && c <= 0xFFFD) || c >= 0x10000;
    if (!allowed) s.replace(i, U16_LENGTH(c), UChar32{0xFFFD});
  }
  return s;
}

// How wide the picture's bold sans-serif draws a character, in ems, never less than it does, so
// that a title taken as fitting fits: East Asian wide and fullwidth characters one em, marks and
// format characters none, printable ASCII the advance of the bold sans-serif that fontconfig
// picks on Debian (DejaVu Sans Bold, among the widest: W is 1.1 em, i a third), and any other
// 1.17 em, as wide as the widest letter of Latin-1, Latin Extended-A and Greek (U+FFFD and the
// ellipsis are narrower).
double Ems(UChar32 c) {
  static constexpr int16_t kAsciiThousandths[95] = {
      349,  457, 521, 838, 696, 1002, 873, 307,  458, 458, 523, 838, 380, 416,  380, 366,
      696,  696, 696, 696, 696, 696,  696, 696,  696, 696, 400, 400, 838, 838,  838, 581,
      1000, 774, 763, 734, 831, 684,  684, 821,  837, 373, 373, 775, 638, 996,  837, 851,
      733,  851, 771, 721, 683, 813,  774, 1104, 771, 725, 726, 458, 366, 458,  838, 500,
      500,  675, 716, 593, 716, 679,  436, 716,  712, 343, 343, 666, 343, 1042, 712, 688,
      716,  716, 494, 596, 479, 712,  652, 924,  646, 652, 583, 712, 366, 712,  838};
  if (c >= 0x20 && c < 0x7F) return kAsciiThousandths[c - 0x20] / 1000.0;
  const int8_t type = u_charType(c);
  if (type == U_NON_SPACING_MARK || type == U_ENCLOSING_MARK || type == U_FORMAT_CHAR) return 0;
  const int width = u_getIntPropertyValue(c, UCHAR_EAST_ASIAN_WIDTH);
  return width == U_EA_WIDE || width == U_EA_FULLWIDTH ? 1 : 1.17;
}

std::string Escape(const std::string& raw) {
  std::string text, out;
  XmlCharacters(raw).toUTF8String(text);
  for (const char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

std::vector<std::string> Lines(const std::string& caption) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (true) {
    const size_t cr = caption.find('\r', start);
    lines.push_back(
        caption.substr(start, cr == std::string::npos ? std::string::npos : cr - start));
    if (cr == std::string::npos) return lines;
    start = cr + 1;
  }
}

std::string Colour(int64_t rgb) {
  char buffer[8];
  std::snprintf(buffer, sizeof buffer, "#%06llx", static_cast<unsigned long long>(rgb & 0xFFFFFF));
  return buffer;
}

// The text size in points: the control's own, else the default of its font.
double FontSize(const ControlLook& c) {
  if (c.fontSize > 0) return c.fontSize;
  return c.font == "SmallSystem" ? 11 : 13;
}

// Caption lines from `top` down, each at the given x with the anchor of the alignment.
void Text(std::ostream& out, const ControlLook& c, double x, double top, const std::string& anchor,
          const std::string& colour) {
  const double size = FontSize(c);
  const double lineHeight = size * 1.25;
  std::vector<std::string> lines = Lines(c.caption);
  for (size_t i = 0; i < lines.size(); ++i) {
    out << "<text x=\"" << x << "\" y=\"" << top + size + lineHeight * static_cast<double>(i)
        << "\" font-family=\"sans-serif\" font-size=\"" << size << "\" text-anchor=\"" << anchor
        << "\" fill=\"" << colour << "\"" << (c.bold ? " font-weight=\"bold\"" : "")
        << (c.italic ? " font-style=\"italic\"" : "")
        << (c.underline ? " text-decoration=\"underline\"" : "") << " xml:space=\"preserve\">"
        << Escape(lines[i]) << "</text>\n";
  }
}

// The title as the title bar shows it in `room` points, and its width: whole when it fits, else
// cut after a composed character and ended with an ellipsis, as macOS shortens a window's title
// at its tail.
struct FittedTitle {
  std::string text;
  double width = 0;
};
FittedTitle FitTitle(const std::string& title, double room) {
  const icu::UnicodeString s = XmlCharacters(title);
  const auto width = [&s](int32_t from, int32_t to) {
    double ems = 0;
    for (int32_t i = from; i < to; i = s.moveIndex32(i, 1)) ems += Ems(s.char32At(i));
    return kTitleFontSize * ems;
  };
  FittedTitle fitted;
  if (const double whole = width(0, s.length()); whole <= room) {
    s.toUTF8String(fitted.text);
    fitted.width = whole;
    return fitted;
  }
  const double ellipsis = kTitleFontSize * Ems(0x2026);
  int32_t cut = 0;
  double used = 0;
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::BreakIterator> characters(
      icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
  if (U_SUCCESS(status) && characters) {
    characters->setText(s);
    for (int32_t end = characters->next(); end != icu::BreakIterator::DONE;
         end = characters->next()) {
      const double next = used + width(cut, end);
      if (next + ellipsis > room) break;
      used = next;
      cut = end;
    }
  }
  s.tempSubString(0, cut).toUTF8String(fitted.text);
  fitted.width = used;
  if (ellipsis <= room) {
    fitted.text += "\u2026";
    fitted.width += ellipsis;
  }
  return fitted;
}

void DrawControl(std::ostream& out, const ControlLook& c, int64_t dy) {
  const int64_t x = c.frame.left, y = c.frame.top + dy, w = c.frame.width, h = c.frame.height;
  std::string id = c.name;
  for (char& ch : id)
    if (ch == '(') ch = '-';
  if (!id.empty() && id.back() == ')') id.pop_back();
  out << "<g id=\"" << Escape(id) << "\" data-kind=\"" << c.kind << "\" data-frame=\"" << x << " "
      << y << " " << w << " " << h << "\"" << (c.enabled ? "" : " opacity=\"0.4\"") << ">\n";
  if (c.kind == "CheckBox") {
    const double box = c.small ? 12 : 14;
    const double size = FontSize(c);
    const double boxTop = y + (size * 1.25 - box) / 2 + 1;
    out << "<rect x=\"" << x + 2 << "\" y=\"" << boxTop << "\" width=\"" << box << "\" height=\""
        << box << "\" rx=\"3\" fill=\"" << (c.ticked ? "#2a6ee8" : "#ffffff")
        << "\" stroke=\"#8a8a8a\"/>\n";
    if (c.ticked)
      out << "<path d=\"M" << x + 5 << " " << boxTop + box / 2 << " l" << box / 4 << " " << box / 4
          << " l" << box / 2 - 1 << " -" << box / 2 << "\" fill=\"none\" "
          << "stroke=\"#ffffff\" stroke-width=\"2\"/>\n";
    Text(out, c, x + box + 6, y, "start", "#000000");
  } else if (c.kind == "PushButton") {
    out << "<rect x=\"" << x << "\" y=\"" << y << "\" width=\"" << w << "\" height=\"" << h
        << "\" rx=\"5\" fill=\"" << (c.isDefault ? "#2a6ee8" : "#ffffff")
        << "\" stroke=\"#8a8a8a\"/>\n";
    Text(out, c, x + w / 2.0, y + (h - FontSize(c) * 1.25) / 2, "middle",
         c.isDefault ? "#ffffff" : "#000000");
  } else if (c.kind == "Label") {
    const std::string anchor = c.alignment == 2 ? "middle" : c.alignment == 3 ? "end" : "start";
    const double tx = c.alignment == 2 ? x + w / 2.0 : c.alignment == 3 ? x + w : x;
    Text(out, c, tx, y, anchor, Colour(c.textColor));
  } else if (c.kind == "GroupBox") {
    // A frame only, nearly transparent; it lies beneath its siblings (ViewOrder.h).
    out << "<rect x=\"" << x << "\" y=\"" << y << "\" width=\"" << w << "\" height=\"" << h
        << "\" rx=\"5\" fill=\"#000000\" fill-opacity=\"0.04\" stroke=\"#c8c8c8\"/>\n";
    if (!c.caption.empty()) Text(out, c, x + 8, y - FontSize(c), "start", "#000000");
  } else if (c.kind == "PopupMenu") {
    out << "<rect x=\"" << x << "\" y=\"" << y << "\" width=\"" << w << "\" height=\"" << h
        << "\" rx=\"5\" fill=\"#ffffff\" stroke=\"#8a8a8a\"/>\n";
    Text(out, c, x + 8, y + (h - FontSize(c) * 1.25) / 2, "start", "#000000");
    out << "<path d=\"M" << x + w - 14 << " " << y + h / 2.0 - 2 << " l4 4 l4 -4\" fill=\"none\" "
        << "stroke=\"#000000\"/>\n";
  } else if (c.kind == "Rectangle") {
    out << "<rect x=\"" << x << "\" y=\"" << y << "\" width=\"" << w << "\" height=\"" << h
        << "\" fill=\"" << (c.fillColor < 0 ? "none" : Colour(c.fillColor)) << "\"/>\n";
    // The border inside the frame: the top and left sides in one colour, the bottom and right
    // sides in the other.
    const double bw = c.borderWidth, in = bw / 2;
    const double left = x + in, top = y + in, right = x + w - in, bottom = y + h - in;
    auto side = [&](const char* name, int64_t colour, double x0, double y0, double cx, double cy,
                    double x1, double y1) {
      if (bw <= 0 || colour < 0) return;
      out << "<path class=\"border-" << name << "\" d=\"M" << x0 << " " << y0 << " L" << cx << " "
          << cy << " L" << x1 << " " << y1 << "\" fill=\"none\" stroke=\"" << Colour(colour)
          << "\" stroke-width=\"" << bw << "\"/>\n";
    };
    side("top-left", c.topLeftColor, left, bottom, left, top, right, top);
    side("bottom-right", c.bottomRightColor, right, top, right, bottom, left, bottom);
  } else {
    out << "<rect x=\"" << x << "\" y=\"" << y << "\" width=\"" << w << "\" height=\"" << h
        << "\" fill=\"#ffffff\" stroke=\"#8a8a8a\"/>\n";
    Text(out, c, x + 3, y + 2, "start", "#000000");
  }
  // A control whose record turns the focus ring off shows its focus by other means (a caret).
  if (c.focused && c.focusRing)
    out << "<rect class=\"focus-ring\" x=\"" << x - 2 << "\" y=\"" << y - 2 << "\" width=\""
        << w + 4 << "\" height=\"" << h + 4
        << "\" rx=\"4\" fill=\"none\" stroke=\"#7aa7e8\" stroke-width=\"2\"/>\n";
  out << "</g>\n";
}

}  // namespace

std::string DrawWindow(const WindowLook& window) {
  const bool titleBar = window.kind != "plain box" && window.kind != "shadowed box";
  const int64_t dy = titleBar ? kPictureTitleBarHeight : 0;
  const int64_t width = window.frame.width, height = window.frame.height + dy;
  std::ostringstream out;
  out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << width << "\" height=\"" << height
      << "\" viewBox=\"0 0 " << width << " " << height << "\">\n"
      << "<title>" << Escape(window.title) << "</title>\n"
      << "<rect width=\"" << width << "\" height=\"" << height << "\" fill=\"#ececec\"/>\n";
  if (titleBar) {
    out << "<g id=\"title-bar\">\n<rect width=\"" << width << "\" height=\"" << dy
        << "\" fill=\"#dcdcdc\"/>\n";
    const char* colours[] = {"#ff5f57", "#febc2e", "#28c840"};
    const bool present[] = {window.closeButton, window.minimizeButton, window.zoomButton};
    // The title is centred over the bar; where it would reach the buttons it moves right, and
    // it is shortened only when it does not fit between them (8 points clear) and 8 points from
    // the right edge. macOS keeps a title clear of the buttons this way; the exact margins here
    // are the picture's own.
    int64_t clear = 8;
    for (int i = 0; i < 3; ++i)
      if (present[i]) {
        out << "<circle cx=\"" << 13 + 20 * i << "\" cy=\"11\" r=\"6\" fill=\"" << colours[i]
            << "\"/>\n";
        clear = 13 + 20 * i + 6 + 8;
      }
    // The title is drawn from its left end: a font that draws it wider than measured moves only
    // its right end, never its start over the buttons.
    const FittedTitle title = FitTitle(window.title, static_cast<double>(width - clear - 8));
    const double x = std::max((width - title.width) / 2, static_cast<double>(clear));
    out << "<text x=\"" << x << "\" y=\"15\" font-family=\"sans-serif\" font-size=\""
        << kTitleFontSize << "\" font-weight=\"bold\" text-anchor=\"start\" xml:space=\"preserve\">"
        << Escape(title.text) << "</text>\n</g>\n";
  }
  for (const size_t i : BackToFront(window.controls))
    if (window.controls[i].visible) DrawControl(out, window.controls[i], dy);
  out << "</svg>\n";
  return out.str();
}

void WriteWindowPicture(const WindowLook& window, const std::string& path) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file << DrawWindow(window);
  file.close();  // the last bytes reach the file, or fail to, here
  if (!file) throw DeskError("cannot write the picture " + path);
  desk().Log("window", "picture of " + window.name + " written");
}

}  // namespace desk
