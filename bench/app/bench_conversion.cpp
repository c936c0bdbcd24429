// One hot-key conversion without the fades: the real Qt clipboard (another application's
// UTF-8 text read, the result written back), protected NFC and both warning scans, against
// protected NFC alone on the same text. Run with QT_QPA_PLATFORM=offscreen (in-process clipboard)
// or on an X server.

#include "bench/BenchTexts.h"
#include "hotkey/ConversionCycle.h"
#include "hotkey/Hotkey.h"
#include "hotkey/OutcomeReporter.h"
#include "platform/qt/QtAlerts.h"
#include "platform/qt/QtClipboard.h"
#include "text/UnicodeNormalization.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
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

// The mixed sample above, or one of the generated benchmark texts.
std::string textOf(const std::string& kind, std::size_t bytes) {
    return kind == "sample" ? sampleText(bytes) : BenchTexts::make(kind, bytes);
}

LiveSettings settings{true, true, "F14", {"command"}};
Platform::QtClipboard clipboard;
Platform::QtAlerts alerts;

// Another application's clipboard content as X11 hands it over: UTF-8 bytes.
void BM_HotkeyRun(benchmark::State& state, const std::string& kind) {
    const QByteArray text =
        QByteArray::fromStdString(textOf(kind, static_cast<std::size_t>(state.range(0))));
    for (auto _ : state) {
        state.PauseTiming();
        auto* foreign = new QMimeData;
        foreign->setData("text/plain;charset=utf-8", text);
        QGuiApplication::clipboard()->setMimeData(foreign);
        state.ResumeTiming();
        const Hotkey::Outcome outcome = Hotkey::run(Hotkey::kConversionHotkeyID);
        if (outcome != Hotkey::Outcome::Converted) {
            // A run that read or wrote nothing would measure nothing.
            state.SkipWithError("the clipboard was not converted");
            return;
        }
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

void BM_NfcSafetyAlone(benchmark::State& state, const std::string& kind) {
    const std::string text = textOf(kind, static_cast<std::size_t>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(UnicodeNormalization::NFC_Safety(text));
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // Hotkey::run converts through the program's cycle; no display, so no fades.
    const Hotkey::OutcomeReporter reporter({&settings, &alerts, nullptr, nullptr});
    const Hotkey::ConversionCycle cycle({&settings, &clipboard, &alerts, nullptr}, reporter);
    for (const std::string kind : {"sample", "ascii", "ja_nfc", "ja_nfd", "ko_nfd"}) {
        for (const auto& [name, function] : {std::pair{"HotkeyRun/", &BM_HotkeyRun},
                                             std::pair{"NfcSafetyAlone/", &BM_NfcSafetyAlone}})
            benchmark::RegisterBenchmark((name + kind).c_str(), function, kind)
                ->Arg(1 << 10)
                ->Arg(1 << 20)
                ->Arg(16 << 20)
                ->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
