// Protected NFC against ICU's plain NFC, the two warning scans that follow it, and the plain
// forms NFC and NFKC against ICU's, on generated texts from 1 KiB to 16 MiB. Throughput is
// always counted in bytes of the input text, so the numbers of one input compare directly.

#include "bench/BenchTexts.h"
#include "text/ConversionWarnings.h"
#include "text/ProtectedCharacters.h"
#include "text/RegEx_MBS.h"
#include "text/UnicodeNormalization.h"
#include "text/WarningScans.h"
#include "text/reference/FilteredReference.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <unicode/bytestream.h>
#include <unicode/normalizer2.h>
#include <unicode/uniset.h>
#include <vector>

namespace {

// ICU's shared NFC instance. The reference points to an object ICU keeps for the whole process.
const icu::Normalizer2& icuNfc() {
    UErrorCode status = U_ZERO_ERROR;
    return *icu::Normalizer2::getNFCInstance(status);
}

// The same for NFKC, used by the form_nfkc check and the icu_nfkc benchmark.
const icu::Normalizer2& icuNfkc() {
    UErrorCode status = U_ZERO_ERROR;
    return *icu::Normalizer2::getNFKCInstance(status);
}

// What a program that uses ICU directly would write.
std::string plainIcu(const icu::Normalizer2& normalizer, const std::string& text) {
    std::string out;
    // Reserving the input's size up front keeps most of the string's regrowth out of the timed
    // work.
    out.reserve(text.size());
    icu::StringByteSink<std::string> sink(&out);
    UErrorCode status = U_ZERO_ERROR;
    // Options 0 and no edit record: the sink simply receives the whole output.
    normalizer.normalizeUTF8(0, text, sink, nullptr, status);
    // A failure ends the process rather than letting a benchmark time a partial result.
    if (U_FAILURE(status))
        std::abort();
    return out;
}

// ICU's filtered normalizer: an independent way to the same result, used once per text to
// check the benchmarked code.
std::string filteredReference(const std::string& text) {
    return UnicodeNormalization::reference::filteredProtectedNfc(text);
}

// The input and its protected-NFC result, made together so that the scan benchmarks read exactly
// what nfc_safety produces for that input.
struct Texts {
    std::string input;
    std::string normalized; // NFC_Safety of the input
};

// Builds each kind and size once and keeps it for the whole process. It is called inside the
// benchmark body, so texts are made only for benchmarks that are selected and run.
const Texts& texts(const std::string& kind, std::size_t size) {
    static std::map<std::pair<std::string, std::size_t>, std::unique_ptr<Texts>> cache;
    auto& slot = cache[{kind, size}];
    if (!slot) {
        slot = std::make_unique<Texts>();
        slot->input = BenchTexts::make(kind, size);
        slot->normalized = UnicodeNormalization::NFC_Safety(slot->input);
        // Before any timing, checks protected NFC against the filtered reference, and plain NFC
        // and NFKC against ICU's. Any mismatch exits with status 1, so no numbers are reported for
        // wrong output.
        if (slot->normalized != filteredReference(slot->input) ||
            UnicodeNormalization::Form("NFC", slot->input) != plainIcu(icuNfc(), slot->input) ||
            UnicodeNormalization::Form("NFKC", slot->input) != plainIcu(icuNfkc(), slot->input)) {
            std::fprintf(stderr, "a form of %s/%zu differs from ICU's\n", kind.c_str(), size);
            std::exit(1);
        }
    }
    return *slot;
}

// Both matches are computed before they are combined, so a hit on marks does not let || skip the
// emoji scan.
bool scans(const std::string& normalized) {
    const bool marks =
        RegEx_MBS::RegExMBS_Match(normalized, ConversionWarnings::kCombiningPattern, false);
    const bool emoji =
        RegEx_MBS::RegExMBS_Match(normalized, ConversionWarnings::kEmojiModifierPattern, false);
    return marks || emoji;
}

// Registers one benchmark whose body receives the cached texts. Kind, size and body are captured
// by value because the lambda runs after this call returns.
template <typename Body>
void registerOne(const std::string& name, const std::string& kind, std::size_t size, Body body) {
    benchmark::RegisterBenchmark(
        name.c_str(),
        [kind, size, body](benchmark::State& state) {
            const Texts& t = texts(kind, size);
            for (auto _ : state)
                body(t);
            // Counts the actual input size, which make may leave up to three bytes below the size
            // in the benchmark's name.
            state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                                    static_cast<std::int64_t>(t.input.size()));
            // Reports that exact size next to the nominal one in the name.
            state.counters["input_bytes"] = static_cast<double>(t.input.size());
        })
        ->Unit(benchmark::kMicrosecond)
        // Other work on the machine only ever slows a run down: the fastest repetition is
        // the one least disturbed.
        ->ComputeStatistics("min", [](const std::vector<double>& v) {
            return *std::min_element(v.begin(), v.end());
        });
}

} // namespace

int main(int argc, char** argv) {
    // Called once, before any benchmark or scan is registered or run.
    ConversionWarnings::registerFastScans();
    // 1 KiB, 64 KiB, 1 MiB and 16 MiB; the shifts are done in size_t, not int.
    const std::size_t sizes[] = {std::size_t{1} << 10, std::size_t{64} << 10, std::size_t{1} << 20,
                                 std::size_t{16} << 20};
    for (const auto& kind : BenchTexts::kinds()) {
        // Copied into a std::string because each lambda keeps its own copy of the kind's name.
        const std::string k(kind.name);
        for (std::size_t size : sizes) {
            // For example "/ja_nfd/64KiB", giving names such as nfc_safety/ja_nfd/64KiB that
            // --benchmark_filter can select.
            const std::string suffix = "/" + k + "/" + BenchTexts::sizeName(size);
            registerOne("nfc_safety" + suffix, k, size, [](const Texts& t) {
                benchmark::DoNotOptimize(UnicodeNormalization::NFC_Safety(t.input));
            });
            registerOne("icu_nfc" + suffix, k, size, [](const Texts& t) {
                benchmark::DoNotOptimize(plainIcu(icuNfc(), t.input));
            });
            registerOne("form_nfc" + suffix, k, size, [](const Texts& t) {
                benchmark::DoNotOptimize(UnicodeNormalization::Form("NFC", t.input));
            });
            registerOne("form_nfkc" + suffix, k, size, [](const Texts& t) {
                benchmark::DoNotOptimize(UnicodeNormalization::Form("NFKC", t.input));
            });
            registerOne("icu_nfkc" + suffix, k, size, [](const Texts& t) {
                benchmark::DoNotOptimize(plainIcu(icuNfkc(), t.input));
            });
            registerOne("scan_marks" + suffix, k, size, [](const Texts& t) {
                benchmark::DoNotOptimize(RegEx_MBS::RegExMBS_Match(
                    t.normalized, ConversionWarnings::kCombiningPattern, false));
            });
            registerOne("scan_emoji" + suffix, k, size, [](const Texts& t) {
                benchmark::DoNotOptimize(RegEx_MBS::RegExMBS_Match(
                    t.normalized, ConversionWarnings::kEmojiModifierPattern, false));
            });
            // Times one whole conversion: normalization, then both scans over its output.
            registerOne("nfc_safety_scans" + suffix, k, size, [](const Texts& t) {
                const std::string out = UnicodeNormalization::NFC_Safety(t.input);
                benchmark::DoNotOptimize(scans(out));
            });
        }
    }
    benchmark::Initialize(&argc, argv);
    // Unknown arguments end the run with status 1 instead of being ignored.
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
