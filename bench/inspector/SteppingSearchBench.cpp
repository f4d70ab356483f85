// Times one press of the inspection window's Next button on Japanese text with a few
// uncompositable characters, and prints each press's time as a ratio to one PCRE2 search of the
// whole text with the same pattern.
//
//   vantrel_search_bench [--benchmark_filter=...]
//
// Presses: from the start (the first character is near the start), from the middle (the next one
// lies a little after it), and after the last one (the search wraps to the first). Each is run on
// 1 MiB and 4 MiB of text, so that the cost can be seen to grow with the text; "Repeated" presses
// on without putting the caret back, so that it can be seen not to grow with the presses.
#define PCRE2_CODE_UNIT_WIDTH 8
#include <benchmark/benchmark.h>
#include <pcre2.h>

#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "app/console/Host.h"
#include "engine/Paste.h"
#include "inspector/ViewTextWindow.h"
#include "platform/appkit/Utf16.h"
#include "platform/desk/desk.h"
#include "platform/text/Utf8.h"

namespace {

constexpr size_t kMiB = 1 << 20;

// Japanese prose with CR line ends; uncompositable characters near the start, a little after the
// middle and at three fifths.
std::string JapaneseText(size_t size) {
  std::mt19937 random(20240601);
  std::string text;
  text.reserve(size + 16);
  size_t sinceLineEnd = 0;
  const size_t marks[] = {size / 1000, size / 2 + size / 100, size * 3 / 5};
  size_t nextMark = 0;
  while (text.size() < size) {
    if (nextMark < std::size(marks) && text.size() >= marks[nextMark]) {
      const char32_t bad[] = {0x1F1EF, 0x3099, 0xE000};
      text::AppendUTF8(text, bad[nextMark++]);
    }
    const uint32_t roll = random() % 100;
    if (roll < 40)
      text::AppendUTF8(text, 0x3041 + random() % 0x56);  // hiragana
    else if (roll < 55)
      text::AppendUTF8(text, 0x30A1 + random() % 0x5A);  // katakana
    else if (roll < 90)
      text::AppendUTF8(text, 0x4E00 + random() % 0x5000);  // kanji
    else if (roll < 95)
      text += "\xE3\x80\x81";  // 、
    else
      text += "\xE3\x80\x82";  // 。
    if (++sinceLineEnd > 60 && roll >= 95) {
      text += '\r';
      sinceLineEnd = 0;
    }
  }
  return text;
}

// One search of the whole text: every match of the pattern, with the flags the search uses.
size_t WholeTextSearch(const pcre2_code* code, pcre2_match_data* match, const std::string& text) {
  size_t found = 0;
  PCRE2_SIZE start = 0;
  const auto* subject = reinterpret_cast<PCRE2_SPTR>(text.data());
  while (pcre2_jit_match(code, subject, text.size(), start, 0, match, nullptr) > 0) {
    ++found;
    start = pcre2_get_ovector_pointer(match)[1];
  }
  return found;
}

struct Press {
  const char* name;
  double caretAt;  // where the caret is put before the press, as a share of the text
};
const Press kPresses[] = {{"AtStart", 0.0}, {"FromMiddle", 0.5}, {"Wrapping", 0.8}};
const size_t kSizes[] = {1 * kMiB, 4 * kMiB};

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs)
      if (run.run_type == Run::RT_Iteration) times[run.benchmark_name()] = run.GetAdjustedCPUTime();
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> times;
};

std::string SizeName(size_t size) {
  return std::to_string(size / kMiB) + "MiB";
}

}  // namespace

int main(int argc, char** argv) {
  desk::desk().Reset();
  console::LaunchApplication();

  int error = 0;
  PCRE2_SIZE offset = 0;
  pcre2_code* code = pcre2_compile(
      reinterpret_cast<PCRE2_SPTR>(Paste::kUncompositablePattern), PCRE2_ZERO_TERMINATED,
      PCRE2_UTF | PCRE2_UCP | PCRE2_CASELESS | PCRE2_MULTILINE, &error, &offset, nullptr);
  if (!code || pcre2_jit_compile(code, PCRE2_JIT_COMPLETE) != 0) {
    std::fprintf(stderr, "the pattern does not compile\n");
    return 1;
  }
  pcre2_match_data* match = pcre2_match_data_create_from_pattern(code, nullptr);

  std::map<size_t, std::string> texts;
  for (size_t size : kSizes) texts[size] = JapaneseText(size);

  for (size_t size : kSizes) {
    const std::string* text = &texts[size];
    benchmark::RegisterBenchmark(("PCRE2WholeText/" + SizeName(size)).c_str(),
                                 [text, code, match](benchmark::State& state) {
                                   for (auto _ : state)
                                     benchmark::DoNotOptimize(WholeTextSearch(code, match, *text));
                                 })
        ->Unit(benchmark::kMillisecond);
    for (const Press& p : kPresses) {
      benchmark::RegisterBenchmark((std::string("Next") + p.name + "/" + SizeName(size)).c_str(),
                                   [text, p](benchmark::State& state) {
                                     ViewTextWindow::openWithText(*text);
                                     ViewTextWindow& w = viewTextWindow();
                                     auto view = w.EditField1().TextView();
                                     const auto caret = static_cast<uint64_t>(
                                         static_cast<double>(view->textLength()) * p.caretAt);
                                     for (auto _ : state) {
                                       state.PauseTiming();
                                       view->setSelectedRange(appkit::NSRange{caret, 0});
                                       state.ResumeTiming();
                                       w.PushButton3().Press();
                                     }
                                   })
          ->Unit(benchmark::kMillisecond);
    }
  }
  benchmark::RegisterBenchmark("NextRepeated/4MiB", [&texts](benchmark::State& state) {
    ViewTextWindow::openWithText(texts[4 * kMiB]);
    ViewTextWindow& w = viewTextWindow();
    for (auto _ : state) w.PushButton3().Press();
  })->Unit(benchmark::kMillisecond);

  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();

  std::printf("\nOne press as a ratio to one PCRE2 search of the whole text:\n");
  for (size_t size : kSizes) {
    auto plain = reporter.times.find("PCRE2WholeText/" + SizeName(size));
    if (plain == reporter.times.end() || plain->second <= 0) continue;
    for (const Press& p : kPresses) {
      auto it = reporter.times.find(std::string("Next") + p.name + "/" + SizeName(size));
      if (it == reporter.times.end()) continue;
      std::printf("  %-12s %-5s %5.2fx\n", p.name, SizeName(size).c_str(),
                  it->second / plain->second);
    }
  }
  pcre2_match_data_free(match);
  pcre2_code_free(code);
  desk::desk().Reset();  // the application's windows go before the desktop's statics do
  return 0;
}
