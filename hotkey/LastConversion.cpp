/*
 * Remembers the text a conversion read, together with a fingerprint of the text it wrote, so that
 * undo() can put the read text back. undo() does this only while the clipboard still matches that
 * fingerprint. The clipboard's replaced listener calls replaced(), which drops the text.
 * m_replaced lets a later undo answer ClipboardChanged rather than NothingToUndo. remember()
 * clears that flag for each new conversion.
 */
#include "hotkey/LastConversion.h"

#include "hotkey/Conversion.h"
#include "hotkey/Hotkey.h"
#include "i18n/LocalizedCommandLine.h"
#include "platform/Clipboard.h"

#include <QCryptographicHash>
#include <QString>
#include <exception>
#include <utility>

namespace Hotkey {
namespace {

// Every answer sets clipboardRead, so OutcomeReporter::showBriefly may show a sign or a
// notification for an undo.
Result answer(Outcome outcome, const QString& message) {
    Result result;
    result.outcome = outcome;
    result.message = message.toStdString();
    result.clipboardRead = true;
    return result;
}

} // namespace

// The fingerprint holds the length and a 32-byte Blake2b digest; equality needs both to match.
LastConversion::Fingerprint LastConversion::Fingerprint::of(std::string_view text) {
    return {text.size(),
            QCryptographicHash::hash(QByteArrayView(text.data(), qsizetype(text.size())),
                                     QCryptographicHash::Blake2b_256)};
}

LastConversion::LastConversion(Platform::Clipboard& clipboard) : m_clipboard(clipboard) {
    // Cleared again in the destructor, so the clipboard never calls a destroyed object.
    m_clipboard.setReplacedListener([this] { replaced(); });
}

LastConversion::~LastConversion() {
    m_clipboard.setReplacedListener({});
}

void LastConversion::remember(std::string before, Fingerprint written) {
    m_before = std::move(before);
    m_written = std::move(written);
    m_replaced = false;
}

// m_replaced is left alone; each caller sets it as it needs.
void LastConversion::forget() {
    m_before.reset();
    m_written = {};
}

void LastConversion::replaced() {
    // After a successful undo, a later replacement is ignored, so the next undo answers
    // NothingToUndo.
    if (!m_before)
        return; // nothing of a conversion's was there
    forget();
    m_replaced = true;
}

Result LastConversion::undo() {
    // Drops the text and sets m_replaced, so every later undo also answers ClipboardChanged until
    // the next remember().
    const auto changedSince = [this] {
        forget();
        m_replaced = true;
        return answer(Outcome::ClipboardChanged, LocalizedCommandLine::kChangedSinceConversion());
    };
    if (!m_before)
        return m_replaced ? changedSince()
                          : answer(Outcome::NothingToUndo, LocalizedCommandLine::kNothingToUndo());
    try {
        // Whatever the platform said, the clipboard must hold exactly what was written.
        Platform::ClipboardText now = m_clipboard.readPlainText(kClipboardReadTimeout);
        // On a quit the remembered text is kept and nothing is written.
        if (now.status == Platform::ClipboardText::Status::Cancelled)
            return answer(Outcome::Quitting, LocalizedCommandLine::kQuittingBeforeUndo());
        // The conversion's text may have gone while the clipboard was read.
        if (!m_before || now.status != Platform::ClipboardText::Status::Text ||
            !(Fingerprint::of(now.utf8) == m_written))
            return changedSince();
        // The read copy is released before the write.
        now = {};
        m_clipboard.replaceReadText(*m_before);
    } catch (const Platform::ClipboardError& e) {
        // A Changed error counts as another copy; any other clipboard error keeps the remembered
        // text and maps through outcomeOf.
        if (e.kind() == Platform::ClipboardError::Kind::Changed)
            return changedSince();
        return answer(outcomeOf(e), e.what());
    } catch (const std::exception& e) {
        return answer(Outcome::Failed,
                      LocalizedCommandLine::kUndoFailed(QString::fromUtf8(e.what())));
    }
    // Forgotten after success, so an undo cannot itself be undone.
    forget();
    return answer(Outcome::Undone, {});
}

} // namespace Hotkey
