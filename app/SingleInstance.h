#pragma once
// One running copy per user, found through a name on the session bus. The running copy
// answers Convert, Undo, ShowPreferences and Quit; a second start forwards its request there.

#include "ProductInfo.h"

#include <QDBusMessage>
#include <QObject>
#include <QString>
#include <functional>

inline constexpr const char* kDBusService = ProductInfo::kDBusName;
inline constexpr const char* kDBusPath = ProductInfo::kDBusPath;
inline constexpr const char* kDBusInterface = ProductInfo::kDBusInterface;

class SingleInstance : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", TOVALIN_DBUS_INTERFACE)
public:
    // Answers a Convert (or Undo) call: the exit status of `tovalin-dove --convert` (--undo)
    // and its one line.
    using ConvertReply = std::function<void(uint status, const QString& message)>;
    struct Handlers {
        // `language`: the caller's ("ja"; "en" for English) for the reply's line, empty for
        // the user's.
        std::function<void(const QString& language, ConvertReply)> convert;
        std::function<void(ConvertReply)> undo;
        std::function<void()> showPreferences;
        std::function<void()> quit;
    };

    enum class Claim { Claimed, AlreadyRunning, NoSessionBus };
    // Takes the name on the session bus and serves the interface.
    Claim claim(Handlers handlers);

    // What a call does when no copy is running.
    enum class WhenNotRunning {
        Fail,
        // Start one, then call it: the session bus starts it where it can (the installed
        // service file for its name), else this program is run with --background.
        Start,
    };
    // Calls a method of the running copy, waiting kCallTimeoutMs at most for its answer (a
    // copy being started: kStartTimeoutMs); false with `error` set when that fails.
    static bool callRunning(const QString& method, QString* error,
                            WhenNotRunning whenNotRunning = WhenNotRunning::Fail);
    static constexpr int kCallTimeoutMs = 3000;
    // How long a started copy may take to appear on the bus: a loaded machine, a slow disk or
    // a sanitizer build can take seconds.
    static constexpr int kStartTimeoutMs = 60000;
    // Asks the running copy, started first when none runs, to convert and waits until it has:
    // the exit status and message it answered, or 1 with `message` saying why there was none.
    // The message comes in `language` ("ja"; "en" for English), the caller's; a copy too old
    // to know it answers in its own.
    static uint convertInRunning(const QString& language, QString* message);
    // Asks the running copy to undo its last conversion: the exit status and message it
    // answered, or 1 with `message` saying why there was none (also when no copy runs: it
    // remembers nothing then).
    static uint undoInRunning(QString* message);

public slots:
    // Called as a method, answers once the conversion has ended (or its caution alert is up):
    // a status (0 when the clipboard holds the result) and a line for the user. The
    // conversion runs from the event loop.
    Q_SCRIPTABLE uint Convert(const QDBusMessage& message, QString& explanation);
    // Called as a method, answers once the last conversion has been undone, or why not: a
    // status (0 when the clipboard holds the text as it was before it) and a line for the user.
    Q_SCRIPTABLE uint Undo(const QDBusMessage& message, QString& explanation);
    // Convert, its line in `language` ("ja"; "en" for English; a language without a
    // catalogue gets English) rather than in the user's: the caller's language.
    Q_SCRIPTABLE uint ConvertInLanguage(const QString& language, const QDBusMessage& message,
                                        QString& explanation);
    // Each returns at once, called as methods (with or without a reply expected) or sent as
    // signals to the name, and answers with the program's name (kProgramName), by which a
    // caller knows it reached this program and not something else holding the name.
    // ShowPreferences runs from the event loop, so a caller never waits on a fade or an alert;
    // Quit stops a conversion under way at once.
    Q_SCRIPTABLE QString ShowPreferences();
    Q_SCRIPTABLE QString Quit();

private slots:
    // Convert sent as a signal to the name: converts, answering nobody.
    void convertUnanswered();
    void undoUnanswered();

private:
    // Runs the conversion from the event loop and answers `message` once it has ended.
    void convertAndReply(const QString& language, const QDBusMessage& message);

    Handlers handlers_;
};
