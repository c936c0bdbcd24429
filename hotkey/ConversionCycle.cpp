#include "hotkey/ConversionCycle.h"

#include "hotkey/CautionText.h"
#include "hotkey/Hotkey.h"
#include "hotkey/LastConversion.h"
#include "hotkey/OutcomeReporter.h"
#include "i18n/Localized.h"
#include "i18n/LocalizedCommandLine.h"
#include "i18n/LocalizedNotice.h"
#include "platform/Alerts.h"
#include "platform/Clipboard.h"
#include "platform/DisplayGamma.h"

#include <QPointer>
#include <QString>
#include <exception>
#include <utility>

namespace Hotkey {
namespace {

ConversionCycle* theCycle = nullptr;

constexpr int kDimmedIntensity = 850;
constexpr int kNormalIntensity = 1000;
constexpr int kFadeTicks = 80;

// What the user reads when a conversion ends on an error that is not the clipboard's.
LineIn failedLine(const std::exception& e) {
    return [reason = QString::fromUtf8(e.what())](const QString& language) {
        return LocalizedCommandLine::kConversionFailed(reason, language);
    };
}

Result answer(Outcome outcome, LineIn line) {
    Result result;
    result.outcome = outcome;
    setLine(result, std::move(line));
    return result;
}

} // namespace

ConversionCycle::ConversionCycle(const Services& services, const OutcomeReporter& reporter)
    : m_services(services), m_reporter(reporter) {
    theCycle = this;
}

ConversionCycle::~ConversionCycle() {
    if (theCycle == this)
        theCycle = nullptr;
}

ConversionCycle* ConversionCycle::current() {
    return theCycle;
}

void ConversionCycle::setStateListener(std::function<void(State)> listener) {
    m_stateListener = std::move(listener);
}

void ConversionCycle::enter(State state) {
    if (m_state == state)
        return;
    m_state = state;
    if (m_stateListener)
        m_stateListener(state);
}

bool ConversionCycle::stillIn(std::uint64_t cycle, State state) const {
    return !m_stopped && m_cycle == cycle && m_state == state;
}

void ConversionCycle::press(std::int64_t id, ResultHandler onResult) {
    if (m_stopped) {
        m_reporter.report(answer(Outcome::Quitting, LocalizedCommandLine::kQuitting),
                          {std::move(onResult)});
        return;
    }
    switch (m_state) {
    case State::AlertShown:
        // The alert is the answer to presses made while it is open.
        m_reporter.report(answer(Outcome::AlertShown, LocalizedCommandLine::kAlertOpen),
                          {std::move(onResult)});
        return;
    case State::Idle:
        if (!m_undoing) {
            m_waiting.push_back(std::move(onResult));
            begin(id);
            return;
        }
        // An undo is reading the clipboard: the press runs once it has written.
        [[fallthrough]];
    case State::FadingDown:
    case State::Reading:
    case State::Writing:
    case State::FadingUp:
        m_rememberedID = id;
        m_rememberedWaiting.push_back(std::move(onResult));
        return;
    }
}

bool ConversionCycle::composeCopy() {
    if (m_stopped || m_state != State::Idle)
        return false;
    begin(kConversionHotkeyID, true);
    return true;
}

void ConversionCycle::begin(std::int64_t id, bool ofCopy) {
    ++m_cycle;
    m_id = id;
    m_ofCopy = ofCopy;
    m_converted = {};
    m_result = {};
    // Where the display cannot show a fade (XWayland, no usable ramp), the conversion runs
    // at once; a copy is composed without one.
    m_fades = !ofCopy && m_services.display && m_services.display->canFade();
    if (!m_fades) {
        readStep();
        return;
    }
    enter(State::FadingDown);
    FadeGammaDown([self = QPointer(this), cycle = m_cycle] {
        if (self && self->stillIn(cycle, State::FadingDown))
            self->readStep();
    });
}

void ConversionCycle::readStep() {
    enter(State::Reading);
    const std::uint64_t cycle = m_cycle;
    try {
        if (m_id == kConversionHotkeyID)
            m_converted = readAndConvert(*m_services.settings, *m_services.clipboard);
    } catch (const Platform::ClipboardError& e) {
        // It says itself what went wrong.
        if (stillIn(cycle, State::Reading))
            breakOff(outcomeOf(e), sameInEveryLanguage(e.what()));
        return;
    } catch (const std::exception& e) {
        if (stillIn(cycle, State::Reading))
            breakOff(Outcome::Failed, failedLine(e));
        return;
    }
    // A quit that came while the read waited for the clipboard's owner has ended the cycle.
    if (!stillIn(cycle, State::Reading))
        return;
    m_result.outcome = m_converted.outcome;
    m_result.message = m_converted.message;
    m_result.messageIn = m_converted.messageIn;
    m_result.counts = m_converted.counts;
    m_result.clipboardRead = m_id == kConversionHotkeyID;
    m_result.faded = m_fades;
    m_result.ofCopy = m_ofCopy;
    if (m_ofCopy && m_converted.outcome == Outcome::AlertShown)
        m_result.message =
            LocalizedNotice::kCopyLeftForWarnings(m_converted.combining, m_converted.emoji)
                .toStdString();
    // A copy already in NFC stays with its owner: nothing to write, and no write to hear of.
    if (m_converted.outcome != Outcome::Converted || (m_ofCopy && !m_converted.counts.changed)) {
        fadeUpStep();
        return;
    }
    // One turn of the event loop before the write: a quit that arrived while the text was
    // read and converted is seen before anything is written.
    enter(State::Writing);
    QMetaObject::invokeMethod(
        this,
        [this, cycle] {
            if (stillIn(cycle, State::Writing))
                writeStep();
        },
        Qt::QueuedConnection);
}

void ConversionCycle::writeStep() {
    try {
        writeAndRemember(m_converted);
    } catch (const Platform::ClipboardError& e) {
        breakOff(outcomeOf(e), sameInEveryLanguage(e.what()));
        return;
    } catch (const std::exception& e) {
        breakOff(Outcome::Failed, failedLine(e));
        return;
    }
    fadeUpStep();
}

void ConversionCycle::fadeUpStep() {
    if (!m_fades) {
        afterFadeUp();
        return;
    }
    enter(State::FadingUp);
    FadeGammaUP([self = QPointer(this), cycle = m_cycle] {
        if (self && self->stillIn(cycle, State::FadingUp))
            self->afterFadeUp();
    });
}

void ConversionCycle::afterFadeUp() {
    // A copy that a warning holds back is left as it is; the reporter says so without an alert.
    if (m_result.outcome != Outcome::AlertShown || m_ofCopy) {
        finish(m_result);
        return;
    }
    // The display is back: the alert waits for the user without keeping it dimmed. It
    // answers whoever waited for this cycle, and the press remembered meanwhile.
    BringFrontmostMe();
    showCaution(m_converted);
    m_converted = {};
    m_reporter.report(m_result, takeWaiting());
}

void ConversionCycle::breakOff(Outcome outcome, const LineIn& line) {
    // Whatever broke, the display is not left dimmed.
    if (m_services.display)
        m_services.display->restore();
    Result result = answer(outcome, line);
    result.faded = m_fades;
    result.ofCopy = m_ofCopy;
    finish(result);
}

void ConversionCycle::finish(const Result& result) {
    // A read cut short by the program quitting answers the remembered press too.
    const std::vector<ResultHandler> waiting =
        result.outcome == Outcome::Quitting ? takeWaiting() : std::exchange(m_waiting, {});
    enter(State::Idle);
    m_reporter.report(result, waiting);
    runWaitingUndos();
    beginRemembered();
}

void ConversionCycle::beginRemembered() {
    // A handler may have started a cycle of its own; the remembered press then waits for it.
    if (m_rememberedID && !m_stopped && !m_undoing && m_state == State::Idle) {
        const std::int64_t id = *m_rememberedID;
        m_rememberedID.reset();
        m_waiting = std::exchange(m_rememberedWaiting, {});
        begin(id);
    }
}

std::vector<ResultHandler> ConversionCycle::takeWaiting() {
    std::vector<ResultHandler> waiting = std::exchange(m_waiting, {});
    for (ResultHandler& handler : m_rememberedWaiting)
        waiting.push_back(std::move(handler));
    m_rememberedWaiting.clear();
    m_rememberedID.reset();
    return waiting;
}

void ConversionCycle::stop() {
    m_stopped = true;
    ++m_cycle; // what the ended cycle still had scheduled does nothing
    const std::vector<ResultHandler> waiting = takeWaiting();
    enter(State::Idle);
    if (m_services.display)
        m_services.display->restore();
    if (!waiting.empty())
        m_reporter.report(answer(Outcome::Quitting, LocalizedCommandLine::kQuitting), waiting);
    const std::vector<ResultHandler> undos = std::exchange(m_waitingUndos, {});
    if (!undos.empty())
        m_reporter.report(answer(Outcome::Quitting, LocalizedCommandLine::kQuittingBeforeUndo),
                          undos);
}

void ConversionCycle::undo(ResultHandler onResult) {
    if (m_stopped) {
        m_reporter.report(answer(Outcome::Quitting, LocalizedCommandLine::kQuittingBeforeUndo),
                          {std::move(onResult)});
        return;
    }
    if (m_state == State::Idle || m_state == State::AlertShown) {
        undoNow(onResult);
        beginRemembered();
        return;
    }
    // The cycle under way may write yet: the undo is for what it leaves.
    m_waitingUndos.push_back(std::move(onResult));
}

bool ConversionCycle::canUndo() const {
    return m_services.lastConversion && m_services.lastConversion->canUndo();
}

void ConversionCycle::undoNow(const ResultHandler& onResult) {
    Result result;
    if (m_services.lastConversion) {
        // The undo's read may run the event loop: a press meanwhile waits for its write.
        const bool nested = std::exchange(m_undoing, true);
        result = m_services.lastConversion->undo();
        m_undoing = nested;
    } else {
        result = answer(Outcome::NothingToUndo, LocalizedCommandLine::kNothingToUndo);
        result.clipboardRead = true;
    }
    m_reporter.report(result, {onResult});
}

void ConversionCycle::runWaitingUndos() {
    for (const ResultHandler& onResult : std::exchange(m_waitingUndos, {}))
        undoNow(onResult);
}

void ConversionCycle::writeAndRemember(ConvertedText& converted) {
    // A conversion that changed nothing leaves the one before it to undo: the clipboard still
    // holds what that one wrote.
    const bool changed = converted.original != converted.text;
    LastConversion::Fingerprint written;
    if (changed && m_services.lastConversion)
        written = LastConversion::Fingerprint::of(converted.text);
    writeConverted(*m_services.clipboard, converted);
    if (changed && m_services.lastConversion)
        m_services.lastConversion->remember(std::move(converted.original), std::move(written));
    converted.original = {};
}

Outcome ConversionCycle::run(std::int64_t id) {
    if (id != kConversionHotkeyID)
        return Outcome::NothingToConvert;
    ConvertedText converted = readAndConvert(*m_services.settings, *m_services.clipboard);
    if (converted.outcome == Outcome::Converted) {
        writeAndRemember(converted);
    } else if (converted.outcome == Outcome::AlertShown) {
        BringFrontmostMe();
        showCaution(converted);
    }
    return converted.outcome;
}

void ConversionCycle::FadeGammaDown(std::function<void()> done) {
    if (m_services.display)
        m_services.display->fadeGammaTo(kDimmedIntensity, kFadeTicks, std::move(done));
    else if (done)
        done();
}

void ConversionCycle::FadeGammaUP(std::function<void()> done) {
    if (m_services.display)
        m_services.display->fadeGammaTo(kNormalIntensity, kFadeTicks, std::move(done));
    else if (done)
        done();
}

void ConversionCycle::ShowAlert(bool combining, bool emoji) {
    ConvertedText found;
    found.combining = combining;
    found.emoji = emoji;
    showCaution(found);
}

void ConversionCycle::showCaution(const ConvertedText& converted) {
    enter(State::AlertShown);
    std::function<void()> convertAnyway;
    if (!converted.text.empty())
        convertAnyway = [self = QPointer(this), cycle = m_cycle, text = converted.text,
                         original = converted.original] {
            if (self && self->stillIn(cycle, State::AlertShown))
                self->writeAnyway(text, original);
        };
    m_services.alerts->showCaution(
        Localized::kFound_in_clipboard_text().toStdString(),
        cautionExplanation(converted).toStdString(),
        [self = QPointer(this), cycle = m_cycle] {
            if (self && self->stillIn(cycle, State::AlertShown))
                self->enter(State::Idle);
        },
        std::move(convertAnyway));
}

void ConversionCycle::writeAnyway(const std::string& text, const std::string& original) {
    // The user chose to write what the warnings held back; a clipboard that does not take it
    // is said like any other failed write.
    ConvertedText converted;
    converted.text = text;
    converted.original = original;
    try {
        writeAndRemember(converted);
    } catch (const Platform::ClipboardError& e) {
        m_services.alerts->showError(e.what());
    } catch (const std::exception& e) {
        m_services.alerts->showError(failedLine(e)({}).toStdString());
    }
}

void ConversionCycle::BringFrontmostMe() {
    m_services.alerts->bringFrontmost();
}

// The hot key module's entry points, onto the program's one cycle.

void press(std::int64_t id, ResultHandler onResult) {
    if (ConversionCycle* cycle = ConversionCycle::current())
        cycle->press(id, std::move(onResult));
    else if (onResult) // the program is ending
        onResult(answer(Outcome::Quitting, LocalizedCommandLine::kQuitting));
}

Outcome run(std::int64_t id) {
    ConversionCycle* cycle = ConversionCycle::current();
    return cycle ? cycle->run(id) : Outcome::NothingToConvert;
}

void FadeGammaDown() {
    if (ConversionCycle* cycle = ConversionCycle::current())
        cycle->FadeGammaDown({});
}

void FadeGammaUP() {
    if (ConversionCycle* cycle = ConversionCycle::current())
        cycle->FadeGammaUP({});
}

void ShowAlert(bool combining, bool emoji) {
    if (ConversionCycle* cycle = ConversionCycle::current())
        cycle->ShowAlert(combining, emoji);
}

void BringFrontmostMe() {
    if (ConversionCycle* cycle = ConversionCycle::current())
        cycle->BringFrontmostMe();
}

} // namespace Hotkey
