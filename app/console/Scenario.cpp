#include "app/console/Scenario.h"

#include <cerrno>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <functional>
#include <istream>
#include <map>
#include <ostream>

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
          const size_t close = line.find('}', i);
          if (i >= line.size() || line[i] != '{' || close == std::string::npos)
            throw StepError("\\u takes the form \\u{XXXX}");
          const std::string hex = line.substr(i + 1, close - i - 1);
          char* end = nullptr;
          const unsigned long cp = std::strtoul(hex.c_str(), &end, 16);
          if (hex.empty() || *end != '\0' || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            throw StepError("not a code point: " + hex);
          text::AppendUTF8(word, static_cast<char32_t>(cp));
          i = close + 1;
          break;
        }
        case 'x': {
          // \xHH: one raw byte, for texts that are not valid in their encoding.
          if (i + 2 > line.size()) throw StepError("\\x takes two hexadecimal digits");
          const std::string hex = line.substr(i, 2);
          char* end = nullptr;
          const unsigned long byte = std::strtoul(hex.c_str(), &end, 16);
          if (*end != '\0') throw StepError("\\x takes two hexadecimal digits");
          word += static_cast<char>(byte);
          i += 2;
          break;
        }
        default:
          throw StepError(std::string("unknown escape \\") + e);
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
    while (!stopped && std::getline(in, text)) {
      ++lineNo;
      if (!text.empty() && text.back() == '\r') text.pop_back();
      const size_t first = text.find_first_not_of(" \t");
      if (first == std::string::npos || text[first] == '#') continue;
      out << "> " << text.substr(first) << "\n";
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
  return status;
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
