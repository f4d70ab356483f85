// Times the paste's text cleaning against ICU's plain NFC on the same text, and prints each
// time as a ratio to plain NFC on that text and size.
//
//   vantrel_bench [--benchmark_filter=REGEX] [--benchmark_repetitions=N]
//                 [--benchmark_report_aggregates_only=true]
//
// Texts: generated Japanese prose with five or a thousand distinct protected code points strewn
// in ("five", "thousand"), and three worst cases: only protected code points ("protected"), a
// protected code point every second character ("every2nd"), and the prose with CR LF line ends
// ("crlf"). The protected code points are drawn from the whole protected class; among them are
// combining marks, at which the check for uncompositable characters stops. One more text,
// "unmarked", is the prose with five protected code points that are no marks and nothing else
// uncompositable, so that the check reads it to its end. Each text is timed at 64 KiB, 1 MiB,
// 16 MiB and 64 MiB.
//
// Cases: "NFC_Safety" (the protected normalisation alone, in the text's own buffer as the paste
// runs it), "PasteCleaning" (the paste's whole cleaning: UTF-8, LF line ends, protected NFC, CR
// line ends, trim) and "PasteCleaningAndCheck" (then the search for an uncompositable
// character). "PlainNFC" is the yardstick.
#include <benchmark/benchmark.h>
#include <unicode/bytestream.h>
#include <unicode/normalizer2.h>
#include <unicode/uniset.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "engine/Paste.h"
#include "engine/UnicodeNormalization.h"
#include "platform/framework/EncodedString.h"
#include "platform/text/Utf8.h"

namespace {

// Every code point of the protected class, in order.
std::vector<char32_t> ProtectedClass() {
  UErrorCode status = U_ZERO_ERROR;
  const icu::UnicodeSet set(icu::UnicodeString::fromUTF8(UnicodeNormalization::kProtectedPattern),
                            status);
  std::vector<char32_t> all;
  for (int32_t r = 0; r < set.getRangeCount(); ++r)
    for (UChar32 cp = set.getRangeStart(r); cp <= set.getRangeEnd(r); ++cp) all.push_back(cp);
  return all;
}

// `count` distinct protected code points spread over the whole class.
std::vector<char32_t> ProtectedSample(size_t count) {
  static const std::vector<char32_t> all = ProtectedClass();
  std::vector<char32_t> sample;
  for (size_t i = 0; i < count; ++i) sample.push_back(all[i * all.size() / count]);
  return sample;
}

constexpr size_t kLargest = size_t{64} << 20;
const size_t kSizes[] = {size_t{64} << 10, size_t{1} << 20, size_t{16} << 20, kLargest};

void AppendJapanese(std::string& text, std::mt19937& random) {
  const uint32_t roll = random() % 1000;
  if (roll < 380) {
    text::AppendUTF8(text, 0x3041 + random() % 0x56);  // hiragana
  } else if (roll < 500) {
    text::AppendUTF8(text, 0x30A1 + random() % 0x5A);  // katakana
  } else if (roll < 800) {
    text::AppendUTF8(text, 0x4E00 + random() % 0x5000);  // kanji
  } else if (roll < 850) {
    text += "\xE3\x80\x81";  // 、
  } else if (roll < 880) {
    text += "\xE3\x80\x82";  // 。
  } else if (roll < 930) {
    static const char* const kWords[] = {"InDesign ", "PDF", "2024", "OpenType ", "Unicode"};
    text += kWords[random() % 5];
  } else if (roll < 950) {
    static const char* const kDecomposed[] = {"e\xCC\x81", "u\xCC\x88", "\xE3\x81\x8B\xE3\x82\x99",
                                              "\xE3\x83\x8F\xE3\x82\x9A", "n\xCC\x83"};
    text += kDecomposed[random() % 5];
  } else if (roll < 960) {
    text += '\n';
  } else {
    text::AppendUTF8(text, 0x3041 + random() % 0x56);
  }
}

// Japanese prose: kana and kanji in sentences with their punctuation, ASCII words, decomposed
// accents and voiced kana, line ends; about every 100th piece is one of `protectedSample`, taken
// in turn.
std::string JapaneseText(const std::vector<char32_t>& protectedSample, const char* lineEnd,
                         size_t size) {
  std::mt19937 random(20240601);
  std::string text;
  text.reserve(size + 64);
  size_t next = 0;
  while (text.size() < size) {
    if (random() % 100 == 0) {
      text::AppendUTF8(text, protectedSample[next++ % protectedSample.size()]);
    } else if (random() % 100 == 0) {
      text += lineEnd;
    } else {
      AppendJapanese(text, random);
    }
  }
  return text;
}

// Only protected code points, from the whole class in a random order, with a line end now and
// then.
std::string ProtectedOnlyText(size_t size) {
  const std::vector<char32_t> all = ProtectedSample(ProtectedClass().size());
  std::mt19937 random(7);
  std::string text;
  text.reserve(size + 64);
  while (text.size() < size) {
    text::AppendUTF8(text, all[random() % all.size()]);
    if (random() % 200 == 0) text += '\n';
  }
  return text;
}

// A protected code point every second character, between pieces of the prose.
std::string EverySecondText(size_t size) {
  const std::vector<char32_t> all = ProtectedSample(ProtectedClass().size());
  std::mt19937 random(11);
  std::string text;
  text.reserve(size + 64);
  while (text.size() < size) {
    text::AppendUTF8(text, all[random() % all.size()]);
    text::AppendUTF8(text, 0x3041 + random() % 0x56);
  }
  return text;
}

// The text of a kind at a size, made on first use: a run that filters benchmarks out makes only
// the texts it needs. Each text is the start of the same stream, cut before a character at
// about the size.
const std::string& TextOf(const std::string& kind, size_t size) {
  static std::map<std::pair<std::string, size_t>, std::string> made;
  auto [it, fresh] = made.try_emplace({kind, size});
  if (fresh) {
    std::string text = kind == "five"        ? JapaneseText(ProtectedSample(5), "\n", size)
                       : kind == "thousand"  ? JapaneseText(ProtectedSample(1000), "\n", size)
                       : kind == "protected" ? ProtectedOnlyText(size)
                       : kind == "every2nd"  ? EverySecondText(size)
                       : kind == "crlf"
                           ? JapaneseText(ProtectedSample(5), "\r\n", size)
                           : JapaneseText({0x2126, 0x0958, 0x1F71, 0xF91D, 0x2F800}, "\n", size);
    while (text.size() > size && (static_cast<unsigned char>(text[size]) & 0xC0) == 0x80) --size;
    text.resize(std::min(size, text.size()));
    it->second = std::move(text);
  }
  return it->second;
}

// ICU's plain NFC appended to `out`.
void PlainNFC(const std::string& text, std::string& out) {
  UErrorCode status = U_ZERO_ERROR;
  const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(status);
  icu::StringByteSink<std::string> sink(&out);
  nfc->normalizeUTF8(0, icu::StringPiece(text.data(), static_cast<int32_t>(text.size())), sink,
                     nullptr, status);
}

// The protected NFC as the paste runs it, in the text's own buffer.
std::string ProtectedNFC(framework::EncodedString clipboardText) {
  return UnicodeNormalization::NFC_SafetyOfWellFormed(std::move(clipboardText).ToUTF8());
}

std::string PasteCleaning(framework::EncodedString clipboardText) {
  return Paste::CleanText(std::move(clipboardText), true);
}

std::string PasteCleaningAndCheck(framework::EncodedString clipboardText) {
  std::string text = Paste::CleanText(std::move(clipboardText), true);
  if (Paste::HasBadCharacter(text)) text.clear();
  return text;
}

const char* const kCases[] = {"NFC_Safety", "PasteCleaning", "PasteCleaningAndCheck"};
const char* const kTexts[] = {"five", "thousand", "protected", "every2nd", "crlf", "unmarked"};

std::string SizeName(size_t size) {
  return size >= (size_t{1} << 20) ? std::to_string(size >> 20) + "MiB"
                                   : std::to_string(size >> 10) + "KiB";
}

// Keeps each benchmark's time, the median when repetitions are reported as aggregates, so that
// the ratios can be printed after the table however it is reported.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      const std::string name = run.run_name.function_name;
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
        medians[name] = run.GetAdjustedRealTime();
      } else if (run.run_type == Run::RT_Iteration) {
        singles[name] = run.GetAdjustedRealTime();
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }
  double Time(const std::string& name) const {
    if (auto it = medians.find(name); it != medians.end()) return it->second;
    if (auto it = singles.find(name); it != singles.end()) return it->second;
    return 0;
  }
  std::map<std::string, double> medians, singles;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;

  for (size_t size : kSizes) {
    for (const char* t : kTexts) {
      const std::string kind = t;
      const std::string suffix = std::string("/") + t + "/" + SizeName(size);
      // Plain NFC writes into a buffer kept from run to run: neither side of a ratio pays for
      // the fresh pages of a new text, which would swamp the larger sizes.
      benchmark::RegisterBenchmark(
          ("PlainNFC" + suffix).c_str(),
          [kind, size](benchmark::State& state) {
            const std::string* text = &TextOf(kind, size);
            std::string out;
            out.reserve(text->size() + text->size() / 8);
            for (auto _ : state) {
              out.clear();
              PlainNFC(*text, out);
              benchmark::DoNotOptimize(out.data());
            }
            state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text->size()));
          })
          ->Unit(benchmark::kMillisecond)
          ->UseRealTime();
      // The clipboard hands the paste a fresh copy of its text: it is made, and the result
      // freed, outside the timing.
      using Cleaning = std::string (*)(framework::EncodedString);
      const std::pair<const char*, Cleaning> cleanings[] = {
          {"NFC_Safety", ProtectedNFC},
          {"PasteCleaning", PasteCleaning},
          {"PasteCleaningAndCheck", PasteCleaningAndCheck}};
      for (auto [name, clean] : cleanings) {
        benchmark::RegisterBenchmark(
            (std::string(name) + suffix).c_str(),
            [kind, size, clean = clean](benchmark::State& state) {
              const std::string* text = &TextOf(kind, size);
              std::string result;
              for (auto _ : state) {
                state.PauseTiming();
                result = std::string();
                framework::EncodedString clipboardText(*text, framework::Encodings::UTF8);
                state.ResumeTiming();
                result = clean(std::move(clipboardText));
                benchmark::DoNotOptimize(result.data());
              }
              state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text->size()));
            })
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
      }
    }
  }

  // The check derives its table from the pattern at its first use in the process; that happens
  // here, not inside the first timing.
  benchmark::DoNotOptimize(Paste::HasBadCharacter("a"));

  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();

  std::printf("\nTime as a ratio to plain NFC on the same text and size:\n");
  std::printf("  %-22s %-10s", "case", "text");
  for (size_t size : kSizes) std::printf(" %8s", SizeName(size).c_str());
  std::printf("\n");
  for (const char* c : kCases) {
    for (const char* t : kTexts) {
      std::string row;
      bool any = false;
      for (size_t size : kSizes) {
        const std::string suffix = std::string("/") + t + "/" + SizeName(size);
        const double plain = reporter.Time("PlainNFC" + suffix);
        const double time = reporter.Time(c + suffix);
        char cell[16];
        if (plain > 0 && time > 0) {
          std::snprintf(cell, sizeof cell, " %7.2fx", time / plain);
          any = true;
        } else {
          std::snprintf(cell, sizeof cell, " %8s", "-");
        }
        row += cell;
      }
      if (any) std::printf("  %-22s %-10s%s\n", c, t, row.c_str());
    }
  }
  return 0;
}
