// Times the protected normalisation against ICU's plain NFC on the same 4 MiB of generated
// Japanese text, and prints each case's time as a ratio to plain NFC on that text.
//
//   vantrel_bench [--benchmark_filter=...]
//
// Every cleaning function in kCases is timed on every text; the paste flow's whole cleaning is
// one more entry there.
#include <benchmark/benchmark.h>
#include <unicode/bytestream.h>
#include <unicode/normalizer2.h>

#include <cstdio>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "engine/Paste.h"
#include "engine/UnicodeNormalization.h"
#include "platform/framework/EncodedString.h"
#include "platform/framework/TextFunctions.h"
#include "platform/text/Utf8.h"

namespace {

// The protected code points to strew in: `count` distinct ones spread over the whole class.
std::vector<char32_t> ProtectedSample(size_t count) {
  std::vector<char32_t> all;
  const std::pair<char32_t, char32_t> ranges[] = {
      {0x0958, 0x095F}, {0x1F71, 0x1F7D},   {0x2126, 0x2126},  {0x212A, 0x212B},
      {0xF900, 0xFAFF}, {0x1D15E, 0x1D164}, {0x2F800, 0x2FA1F}};
  for (auto [first, last] : ranges)
    for (char32_t cp = first; cp <= last; ++cp) all.push_back(cp);
  std::vector<char32_t> sample;
  for (size_t i = 0; i < count; ++i) sample.push_back(all[i * all.size() / count]);
  return sample;
}

// About 4 MiB of Japanese prose: kana and kanji in sentences with their punctuation, ASCII words,
// decomposed accents and voiced kana, line ends; every 100th character or so is one of
// `protectedSample`, taken in turn.
std::string JapaneseText(const std::vector<char32_t>& protectedSample) {
  constexpr size_t kSize = 4 << 20;
  std::mt19937 random(20240601);
  auto pick = [&](uint32_t n) { return static_cast<uint32_t>(random() % n); };
  std::string text;
  text.reserve(kSize + 64);
  size_t nextProtected = 0;
  while (text.size() < kSize) {
    const uint32_t roll = pick(1000);
    if (roll < 380) {
      text::AppendUTF8(text, 0x3041 + pick(0x56));  // hiragana
    } else if (roll < 500) {
      text::AppendUTF8(text, 0x30A1 + pick(0x5A));  // katakana
    } else if (roll < 800) {
      text::AppendUTF8(text, 0x4E00 + pick(0x5000));  // kanji
    } else if (roll < 850) {
      text += "\xE3\x80\x81";  // 、
    } else if (roll < 880) {
      text += "\xE3\x80\x82";  // 。
    } else if (roll < 930) {
      static const char* const kWords[] = {"InDesign ", "PDF", "2024", "OpenType ", "Unicode"};
      text += kWords[pick(5)];
    } else if (roll < 950) {
      static const char* const kDecomposed[] = {"e\xCC\x81", "u\xCC\x88",
                                                "\xE3\x81\x8B\xE3\x82\x99",
                                                "\xE3\x83\x8F\xE3\x82\x9A", "n\xCC\x83"};
      text += kDecomposed[pick(5)];
    } else if (roll < 960) {
      text += '\n';
    } else if (roll < 970 && !protectedSample.empty()) {
      text::AppendUTF8(text, protectedSample[nextProtected++ % protectedSample.size()]);
    } else {
      text::AppendUTF8(text, 0x3041 + pick(0x56));
    }
  }
  return text;
}

std::string PlainNFC(const std::string& text) {
  UErrorCode status = U_ZERO_ERROR;
  const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(status);
  std::string result;
  result.reserve(text.size());
  icu::StringByteSink<std::string> sink(&result);
  nfc->normalizeUTF8(0, icu::StringPiece(text.data(), static_cast<int32_t>(text.size())), sink,
                     nullptr, status);
  return result;
}

// The paste's cleaning of clipboard text held as UTF-8, the steps of Paste::RunPaste with trim:
// conversion to UTF-8, LF line ends, protected NFC, CR line ends, trim.
std::string PasteCleaning(const std::string& clipboardBytes) {
  std::string text = framework::EncodedString(clipboardBytes, framework::Encodings::UTF8).ToUTF8();
  text = framework::ReplaceLineEndings(text, framework::EndOfLine::UNIX);
  text = UnicodeNormalization::NFC_Safety(text);
  text = framework::ReplaceLineEndings(text, framework::EndOfLine::Macintosh);
  return framework::Trim(text);
}

// The cleaning and then the search for an uncompositable character that decides on the warning.
std::string PasteCleaningAndCheck(const std::string& clipboardBytes) {
  std::string text = PasteCleaning(clipboardBytes);
  if (Paste::HasBadCharacter(text)) text.clear();
  return text;
}

struct Case {
  const char* name;
  std::function<std::string(const std::string&)> clean;
};
const std::vector<Case> kCases = {
    {"NFC_Safety", UnicodeNormalization::NFC_Safety},
    {"PasteCleaning", PasteCleaning},
    {"PasteCleaningAndCheck", PasteCleaningAndCheck},
};

struct Text {
  const char* name;
  size_t distinctProtected;
};
const Text kTexts[] = {{"five", 5}, {"thousand", 1000}};

// Keeps each run's time so that the ratios can be printed after the table.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs)
      if (run.run_type == Run::RT_Iteration) times[run.benchmark_name()] = run.GetAdjustedCPUTime();
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> times;
};

}  // namespace

int main(int argc, char** argv) {
  std::map<std::string, std::string> texts;
  for (const Text& t : kTexts) texts[t.name] = JapaneseText(ProtectedSample(t.distinctProtected));

  for (const Text& t : kTexts) {
    const std::string* text = &texts[t.name];
    benchmark::RegisterBenchmark((std::string("PlainNFC/") + t.name).c_str(),
                                 [text](benchmark::State& state) {
                                   for (auto _ : state) benchmark::DoNotOptimize(PlainNFC(*text));
                                   state.SetBytesProcessed(state.iterations() * text->size());
                                 })
        ->Unit(benchmark::kMillisecond);
    for (const Case& c : kCases) {
      benchmark::RegisterBenchmark((std::string(c.name) + "/" + t.name).c_str(),
                                   [text, &c](benchmark::State& state) {
                                     for (auto _ : state) benchmark::DoNotOptimize(c.clean(*text));
                                     state.SetBytesProcessed(state.iterations() * text->size());
                                   })
          ->Unit(benchmark::kMillisecond);
    }
  }

  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();

  std::printf("\nTime as a ratio to plain NFC on the same text:\n");
  for (const Text& t : kTexts) {
    auto plain = reporter.times.find(std::string("PlainNFC/") + t.name);
    if (plain == reporter.times.end() || plain->second <= 0) continue;
    for (const Case& c : kCases) {
      auto it = reporter.times.find(std::string(c.name) + "/" + t.name);
      if (it == reporter.times.end()) continue;
      std::printf("  %-24s %-9s %5.2fx\n", c.name, t.name, it->second / plain->second);
    }
  }
  return 0;
}
