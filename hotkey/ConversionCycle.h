#pragma once
// One press of the hot key, from the fade down to the answer: the conversion cycle, a state
// machine stepped from the event loop (the fades report when they are done; the write waits
// one turn of the loop). It never runs an event loop of its own.
//
//   Idle -> FadingDown -> Reading -> Writing -> FadingUp -> Idle
//                                 \----------> FadingUp -> AlertShown -> Idle
//
// Where the display cannot show a fade, FadingDown and FadingUp are left out. Reading skips
// Writing when there is nothing to write (no text, a warning matched, a failed read); an error
// that breaks off Reading or Writing puts the display back at once and ends the cycle. The
// caution alert opens once the display is back and leaves the cycle in AlertShown until it is
// dismissed; meanwhile the program goes on serving everything else.

#include "hotkey/AnswerLine.h"
#include "hotkey/Conversion.h"
#include "hotkey/ConversionOutcome.h"

#include <QObject>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

struct LiveSettings;
namespace Platform {
class Alerts;
class Clipboard;
class DisplayGamma;
} // namespace Platform

namespace Hotkey {

class LastConversion;
class OutcomeReporter;

class ConversionCycle : public QObject {
public:
    enum class State { Idle, FadingDown, Reading, Writing, FadingUp, AlertShown };

    // `display` may be null: no display to fade; `lastConversion` too: nothing is undone.
    struct Services {
        LiveSettings* settings = nullptr;
        Platform::Clipboard* clipboard = nullptr;
        Platform::Alerts* alerts = nullptr;
        Platform::DisplayGamma* display = nullptr;
        LastConversion* lastConversion = nullptr;
    };
    // Every outcome goes to `reporter`, with whoever waits for it. The program has one cycle,
    // which the hot key's entry points (Hotkey::press, Hotkey::run...) reach while it exists.
    ConversionCycle(const Services& services, const OutcomeReporter& reporter);
    ~ConversionCycle() override;
    ConversionCycle(const ConversionCycle&) = delete;
    ConversionCycle& operator=(const ConversionCycle&) = delete;
    static ConversionCycle* current();

    // A press of the hot key with this ID, or a request to convert: `onResult` gets the
    // outcome once the cycle has ended, or as soon as its caution alert is up. When a cycle is
    // under way, the press is remembered, at most one (the handlers of all presses folded into
    // it wait for it), and runs as soon as that cycle ends; an alert that ends the cycle
    // answers the remembered press too. Presses while the alert is open are answered by it at
    // once.
    void press(std::int64_t id, ResultHandler onResult = {});
    // A new copy on the clipboard to compose as it is (Compose Every Copy): the same read,
    // conversion and write as a press, without fades; written only when the conversion
    // changes the text, and a warning that matches leaves the copy alone without the alert.
    // Starts only while no cycle is under way (a press under way wins); returns whether it
    // did. Presses during it are remembered as during any cycle.
    bool composeCopy();
    // The program is quitting: the cycle under way ends without writing the clipboard, the
    // display is put back, whoever waits hears Quitting, and no press starts another cycle.
    void stop();
    // Undoes the last conversion that changed the text (see LastConversion::undo): at once
    // while no cycle is under way or the caution alert is open, else once the cycle ends,
    // before a press remembered meanwhile. Tells the user and `onResult` as a press does.
    void undo(ResultHandler onResult = {});
    // Whether an undo would find a conversion to undo now.
    bool canUndo() const;
    State state() const { return m_state; }
    // Called at each change of state.
    void setStateListener(std::function<void(State)> listener);

    // The conversion alone, at once and without fades (Hotkey::run): converts the clipboard
    // for the hot key with this ID, or opens the caution alert; other IDs do nothing. Lets
    // every error through and tells nobody. For use while no cycle is under way.
    Outcome run(std::int64_t id);
    // The fades around a conversion; `done` runs once the display has reached its level.
    void FadeGammaDown(std::function<void()> done);
    void FadeGammaUP(std::function<void()> done);
    // Opens the caution alert for what the warnings found and stays in AlertShown until the
    // user dismisses it; returns at once.
    void ShowAlert(bool combining, bool emoji);
    void BringFrontmostMe();
    // The same alert for a conversion that readAndConvert left for it: it names the characters
    // found, and its Convert Anyway writes the converted text after all.
    void showCaution(const ConvertedText& converted);

private:
    void enter(State state);
    // Whether a step scheduled by cycle number `cycle` for `state` still belongs to it (a quit
    // may have ended that cycle meanwhile).
    bool stillIn(std::uint64_t cycle, State state) const;
    void begin(std::int64_t id, bool ofCopy = false);
    void readStep();
    void writeStep();
    void fadeUpStep();
    void afterFadeUp();
    void writeAnyway(const std::string& text, const std::string& original);
    // Writes the converted text, remembered for an undo when it differs from the text read.
    void writeAndRemember(ConvertedText& converted);
    void undoNow(const ResultHandler& onResult);
    void runWaitingUndos();
    // Starts the press remembered during a cycle or an undo, once neither is under way.
    void beginRemembered();
    void breakOff(Outcome outcome, const LineIn& line);
    void finish(const Result& result);
    std::vector<ResultHandler> takeWaiting();

    Services m_services;
    const OutcomeReporter& m_reporter;
    std::function<void(State)> m_stateListener;

    State m_state = State::Idle;
    bool m_stopped = false;
    std::uint64_t m_cycle = 0; // counts cycles, so that a step of an ended one does nothing
    std::int64_t m_id = 0;
    bool m_fades = false;
    bool m_ofCopy = false; // the cycle under way composes a copy (composeCopy)
    ConvertedText m_converted;
    Result m_result;
    std::vector<ResultHandler> m_waiting; // for the cycle under way
    // The press remembered during a cycle, and who waits for it.
    std::optional<std::int64_t> m_rememberedID;
    std::vector<ResultHandler> m_rememberedWaiting;
    // Undos asked for during a cycle, for when it ends.
    std::vector<ResultHandler> m_waitingUndos;
    bool m_undoing = false; // an undo is reading or writing the clipboard
};

} // namespace Hotkey
