// The scenario console: reads a scenario, one step a line, and plays it on the simulated desktop
// with the application hosted there, printing a transcript of everything that happens.
//
// A scenario is UTF-8 text (a byte-order mark at its start is skipped), one step a line; a NUL
// byte in a line is an error. A line is a verb and its words; words may be quoted ("two words")
// and quoted words take the escapes \n \r \t \\ \", \u{X} to \u{XXXXXX} (a Unicode scalar value
// in one to six hexadecimal digits) and \xHH (one byte, exactly two hexadecimal digits); any
// other escape is an error. Lines starting with # are comments. Each file of steps
// registers its verbs with a static Steps object, so adding steps needs no central list.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <stdexcept>
#include <string>
#include <vector>

namespace console {

struct Step {
  std::string verb;
  std::vector<std::string> args;
  std::string line;
  int lineNo = 0;
};

// A step that cannot be carried out: the scenario is wrong.
class StepError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// What a step prints besides the desktop's own log lines.
class Output {
 public:
  explicit Output(std::ostream& out) : out_(out) {}
  void Line(const std::string& text);  // printed as "  = text"

 private:
  std::ostream& out_;
};

using Handler = std::function<void(const Step&, Output&)>;

struct Steps {
  // Registers a verb. `usage` is shown by the "help" step.
  Steps(const std::string& verb, const std::string& usage, Handler handler);
};

// Queues one more action of the step being played, as the user makes a step's actions one at a
// time (the keys of a press after the first): each is played, and what it causes handled, before
// the next one and before the scenario's next step. So a modal window that one action opens gets
// the actions after it inside its session, and the actions after one that closes the window come
// after its session has ended. An action that fails stops the scenario at the step's line.
void ThenUser(std::function<void()> action);

// Splits a line into words (see above). Throws StepError on a malformed line.
std::vector<std::string> SplitWords(const std::string& line);

// No step needs a longer line; a longer one stops the scenario.
inline constexpr size_t kLongestScenarioLine = size_t{16} << 20;

// Plays a scenario. Returns 0 when every step ran and every expectation was met, 2 when the
// scenario could not be read to its end (a folder, a read error), else 1.
int Run(std::istream& in, std::ostream& out);

// Helpers for step handlers.
void RequireArgs(const Step& step, size_t min, size_t max);
// Reads a step's numeric argument: a decimal integer from `min` to `max`, or a StepError that
// names the argument (`what`, as the step's usage names it). Every numeric argument goes through
// it, so that what a step computes from its arguments stays in range.
int64_t ParseInteger(const std::string& word, int64_t min, int64_t max, const std::string& what);
// Bounds for the steps' arguments.
inline constexpr int64_t kMaxTextPosition = 1'000'000'000;  // characters or UTF-16 units
inline constexpr int64_t kMaxWindowSide = 1'000'000;        // points
inline constexpr int64_t kMaxIndex = 1'000'000;             // a member of a control set

}  // namespace console
