#include "app/console/Scenario.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <functional>
#include <istream>
#include <map>
#include <ostream>
#include <string_view>

#include "platform/desk/Windows.h"
#include "platform/desk/desk.h"
#include "platform/text/Utf8.h"

namespace console {

namespace {

struct Registered {
  std::string usage;
  Handler handler;
};

std::map<std::string, Registered>& Registry() {
  static std::map<std::string, Registered> registry;
  return registry;
}

// A temporary Preferences folder for the scenario, so that playing one never touches the
// user's own settings.
class ScratchFolder {
 public:
  ScratchFolder() {
    std::string tmpl =
        (std::filesystem::temp_directory_path() / "vantrel-scenario-XXXXXX").string();
    if (char* made = mkdtemp(tmpl.data())) path_ = made;
  }
  ~ScratchFolder() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

enum class LineRead { kLine, kEnd, kTooLong };

// Reads the next line of the scenario: UTF-8 text whose lines may end in CR LF and whose first
// line may start with a byte-order mark, which are not part of the step. A line is read in
// chunks so that one longer than kLongestScenarioLine is refused before it is all in memory.
LineRead ReadLine(std::istream& in, std::string& text, int& lineNo) {
  text.clear();
  char chunk[1 << 14];
  bool any = false;
  for (bool more = true; more;) {
    in.getline(chunk, sizeof chunk);
    const auto got = static_cast<size_t>(in.gcount());
    any = any || got > 0;
    if (in.bad()) return LineRead::kEnd;
    // getline stores at most size - 1 bytes and fails when the line goes on past them; otherwise,
    // short of the end of input, it took the line end and counted it without storing it.
    more = in.fail() && !in.eof() && got == sizeof chunk - 1;
    if (!more && !any) return LineRead::kEnd;
    text.append(chunk, more || in.eof() ? got : got - 1);
    if (text.size() > kLongestScenarioLine) return ++lineNo, LineRead::kTooLong;
    if (more) in.clear();
  }
  ++lineNo;
  if (lineNo == 1 && text.starts_with("\xEF\xBB\xBF")) text.erase(0, 3);
  if (!text.empty() && text.back() == '\r') text.pop_back();
  return LineRead::kLine;
}

// A line as the transcript shows it: a NUL byte as \0, so that nothing after it is lost.
std::string Shown(std::string line) {
  for (size_t at = line.find('\0'); at != std::string::npos; at = line.find('\0', at + 2))
    line.replace(at, 1, "\\0");
  return line;
}

bool IsHexDigit(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// An escape as written, for an error: from its backslash to `end`, stopping at the end of the
// line or of the quoted word and after at most 16 bytes.
std::string EscapeShown(const std::string& line, size_t from, size_t end) {
  end = std::min({end, line.size(), from + 16});
  const std::string_view shown = std::string_view(line).substr(from, end - from);
  return std::string(shown.substr(0, shown.find('"', 2)));
}

// The rest of the actions of the step being played (ThenUser), in order.
std::deque<std::function<void()>>& PendingActions() {
  static std::deque<std::function<void()>> pending;
  return pending;
}

}  // namespace

void ThenUser(std::function<void()> action) {
  PendingActions().push_back(std::move(action));
}

void Output::Line(const std::string& text) {
  out_ << "  = " << text << "\n";
}

Steps::Steps(const std::string& verb, const std::string& usage, Handler handler) {
  Registry()[verb] = Registered{usage, std::move(handler)};
}

std::vector<std::string> SplitWords(const std::string& line) {
  // A NUL byte would end the messages that quote the line short; \x00 writes one on purpose.
  if (const size_t nul = line.find('\0'); nul != std::string::npos)
    throw StepError("a NUL byte (\\0) at byte " + std::to_string(nul + 1) + " of the line");
  std::vector<std::string> words;
  size_t i = 0;
  while (i < line.size()) {
    if (line[i] == ' ' || line[i] == '\t') {
      ++i;
      continue;
    }
    std::string word;
    if (line[i] != '"') {
      while (i < line.size() && line[i] != ' ' && line[i] != '\t') word += line[i++];
      words.push_back(word);
      continue;
    }
    ++i;  // opening quote
    bool closed = false;
    while (i < line.size()) {
      const char c = line[i++];
      if (c == '"') {
        closed = true;
        break;
      }
      if (c != '\\') {
        word += c;
        continue;
      }
      if (i >= line.size()) throw StepError("a backslash ends the line");
      const char e = line[i++];
      switch (e) {
        case 'n':
          word += '\n';
          break;
        case 'r':
          word += '\r';
          break;
        case 't':
          word += '\t';
          break;
        case '\\':
          word += '\\';
          break;
        case '"':
          word += '"';
          break;
        case 'u': {
          // \u{X} to \u{XXXXXX}: a Unicode scalar value. Surrogates and bytes that are not UTF-8
          // are written with \x.
          size_t end = i + 1;  // past the digits
          while (end < line.size() && end - i <= 7 && IsHexDigit(line[end])) ++end;
          const size_t digits = end - i - 1;
          const bool closed = end < line.size() && line[end] == '}';
          // Shown up to its closing brace, when it is wrong: made only then, since a search for
          // the brace made at every escape would cost a line of escapes the square of its length.
          const auto escape = [&] {
            const size_t close = line.find('}', i);
            return EscapeShown(line, i - 2, close == std::string::npos ? line.size() : close + 1);
          };
          if (i >= line.size() || line[i] != '{' || !closed || digits < 1 || digits > 6)
            throw StepError("bad escape " + escape() +
                            ": \\u takes one to six hexadecimal digits in braces, as \\u{3042}");
          const unsigned long cp = std::stoul(line.substr(i + 1, digits), nullptr, 16);
          if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            throw StepError("bad escape " + escape() + ": not a Unicode scalar value");
          text::AppendUTF8(word, static_cast<char32_t>(cp));
          i = end + 1;
          break;
        }
        case 'x': {
          // \xHH: one raw byte, for texts that are not valid in their encoding.
          if (i + 2 > line.size() || !IsHexDigit(line[i]) || !IsHexDigit(line[i + 1]))
            throw StepError("bad escape " + EscapeShown(line, i - 2, i + 2) +
                            ": \\x takes two hexadecimal digits");
          word += static_cast<char>(std::stoul(line.substr(i, 2), nullptr, 16));
          i += 2;
          break;
        }
        default:
          throw StepError("unknown escape " +
                          EscapeShown(line, i - 2, text::AdvanceCharacters(line, i - 1, 1)));
      }
    }
    if (!closed) throw StepError("a quoted word is not closed");
    words.push_back(word);
  }
  return words;
}

void RequireArgs(const Step& step, size_t min, size_t max) {
  if (step.args.size() < min || step.args.size() > max) {
    throw StepError("usage: " + Registry()[step.verb].usage);
  }
}

int64_t ParseInteger(const std::string& word, int64_t min, int64_t max, const std::string& what) {
  const auto range = [&] {
    return what + " must be between " + std::to_string(min) + " and " + std::to_string(max) + ": " +
           word;
  };
  // Digits only, after an optional minus: strtoll would also take spaces and a plus sign.
  const size_t digits = !word.empty() && word[0] == '-' ? 1 : 0;
  if (word.size() == digits || word.find_first_not_of("0123456789", digits) != std::string::npos)
    throw StepError(what + " must be an integer: " + word);
  errno = 0;
  const long long v = std::strtoll(word.c_str(), nullptr, 10);
  if (errno == ERANGE || v < min || v > max) throw StepError(range());
  return v;
}

int Run(std::istream& in, std::ostream& out) {
  desk::Desk& d = desk::desk();
  d.Reset();
  ScratchFolder scratch;
  d.preferencesFolder = scratch.Path();
  d.SetLogSink([&out](const std::string& line) { out << "  " << line << "\n"; });
  Output output(out);

  // Plays the next step; false at the end of the scenario or after a step failed. A step that
  // opens a modal window plays the steps after it inside the window's modal session, through the
  // desktop's modal user, as a user acts in the window. When the application is killed or quits
  // inside the session, the session ends with it and unwinds the step that opened it: the steps
  // after that play here, in the loop that ran before the session began. survivingTheSession
  // runs part of a step and answers false when a modal session inside it so ended.
  auto survivingTheSession = [](const std::function<void()>& part) {
    try {
      part();
      return true;
    } catch (const desk::ModalSessionEnded&) {
      return false;
    }
  };
  int status = 0;
  bool stopped = false;
  int lineNo = 0;
  // Plays one action of the step on the line, then what it queued on the desktop.
  auto play = [&](int stepLine, const std::function<void()>& action) {
    try {
      survivingTheSession(action);
      // What was queued when a session unwound still runs, and so does what that queues.
      while (!survivingTheSession([&] { d.RunUntilIdle(); })) {
      }
    } catch (const desk::ModalSessionAbandoned& e) {
      // The scenario ended (or failed) inside the session: the window stays open, and the
      // session and the step that opened it end here.
      if (!stopped)
        output.Line("the scenario ends with the modal window " + e.Window() + " still open");
      stopped = true;
    } catch (const std::exception& e) {
      out << "! line " << stepLine << ": " << e.what() << "\n";
      status = 1;
      stopped = true;
    }
    if (stopped) PendingActions().clear();
    return !stopped;
  };
  PendingActions().clear();
  std::function<bool()> playNext = [&]() -> bool {
    // The rest of the last step's actions come first; no line has been read since that step.
    if (!stopped && !PendingActions().empty()) {
      const std::function<void()> action = std::move(PendingActions().front());
      PendingActions().pop_front();
      return play(lineNo, action);
    }
    std::string text;
    for (LineRead read; !stopped && (read = ReadLine(in, text, lineNo)) != LineRead::kEnd;) {
      if (read == LineRead::kTooLong) {
        out << "! line " << lineNo << ": the line is longer than "
            << kLongestScenarioLine / (1 << 20) << " MiB\n";
        status = 1;
        stopped = true;
        return false;
      }
      const size_t first = text.find_first_not_of(" \t");
      if (first == std::string::npos || text[first] == '#') continue;
      out << "> " << Shown(text.substr(first)) << "\n";
      const int stepLine = lineNo;
      return play(stepLine, [&] {
        std::vector<std::string> words = SplitWords(text);
        Step step{words.front(), {words.begin() + 1, words.end()}, text, stepLine};
        auto it = Registry().find(step.verb);
        if (it == Registry().end()) throw StepError("unknown step: " + step.verb);
        it->second.handler(step, output);
      });
    }
    return false;
  };
  desk::windows().SetModalUser(playNext);
  while (playNext()) {
  }
  // A scenario that cannot be read to its end did not play: it fails as one that cannot be opened.
  const bool unread = in.bad();
  if (unread) out << "! line " << lineNo + 1 << ": cannot read the scenario\n";
  for (const std::string& line : d.Unmet()) {
    out << "! expected but never happened: " << line << "\n";
    status = 1;
  }
  if (d.UnusedAnswers() > 0) {
    out << "! " << d.UnusedAnswers() << " dialog answer(s) were never used\n";
    status = 1;
  }
  PendingActions().clear();
  d.SetLogSink(nullptr);
  d.Reset();
  return unread ? 2 : status;
}

namespace {

const Steps help("help", "help", [](const Step&, Output& out) {
  for (const auto& [verb, entry] : Registry()) out.Line(entry.usage);
});

const Steps expect("expect", "expect \"channel: text\"  (must be logged by a later step)",
                   [](const Step& step, Output&) {
                     RequireArgs(step, 1, 1);
                     desk::desk().Expect(step.args[0]);
                   });

}  // namespace

}  // namespace console
