// One hot-key conversion without the fades: the real Qt clipboard (read as UTF-16, handed
// over as UTF-8, written back), protected NFC and both warning scans, against protected
// NFC alone on the same text. Run with QT_QPA_PLATFORM=offscreen (in-process clipboard) or
// on an X server.

#include "Hotkey.h"
#include "UnicodeNormalization.h"
#include "platform/qt/QtAlerts.h"
#include "platform/qt/QtClipboard.h"

#include <QApplication>
#include <QClipboard>
#include <benchmark/benchmark.h>

namespace {

// Japanese prose with decomposed kana and a few marks that NFC composes, so both scans run
// over the whole text and find nothing.
std::string sampleText(std::size_t bytes) {
    const std::string unit =
        QString::fromUcs4(
            U"\u3053\u308C\u306F\u304B\u3099\u304D\u3099 e\u0301t\u00E9 \u6F22\u5B57\u306E\u6587"
            U"\u7AE0\u3067\u3059\u3002 Text with ASCII, \u212B and \uF900. \U0001F44D\n")
            .toStdString();
    std::string text;
    while (text.size() < bytes)
        text += unit;
    return text;
}

LiveSettings settings{true, true, "F14", {"command"}};
Platform::QtClipboard clipboard;
Platform::QtAlerts alerts;

void BM_HotkeyRun(benchmark::State& state) {
    const QString text =
        QString::fromStdString(sampleText(static_cast<std::size_t>(state.range(0))));
    Hotkey::setServices({&settings, &clipboard, &alerts, nullptr, nullptr});
    for (auto _ : state) {
        state.PauseTiming();
        QGuiApplication::clipboard()->setText(text);
        state.ResumeTiming();
        Hotkey::run(Hotkey::kConversionHotkeyID);
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

void BM_NfcSafetyAlone(benchmark::State& state) {
    const std::string text = sampleText(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(UnicodeNormalization::NFC_Safety(text));
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

BENCHMARK(BM_HotkeyRun)->Arg(1 << 10)->Arg(1 << 20)->Arg(16 << 20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NfcSafetyAlone)
    ->Arg(1 << 10)
    ->Arg(1 << 20)
    ->Arg(16 << 20)
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
