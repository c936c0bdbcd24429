#pragma once
// Fakes of the platform services for the tests: each keeps what it was given and, when it
// has a log, writes one line per call to it, so a test can check the order of events across
// services ("grab 107/256", "fade 850/80", "read", "front", "alert", "write", "error",
// "restore", "ungrab", "sign"). The fades and the caution alert end when the test says so, or
// at once.

#include "platform/Alerts.h"
#include "platform/Clipboard.h"
#include "platform/ClipboardWatch.h"
#include "platform/DisplayGamma.h"
#include "platform/Feedback.h"
#include "platform/GlobalHotkeys.h"
#include "platform/Notifications.h"

#include <QString>
#include <QStringList>
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <new>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace Fakes {

// Writes to a log that may be absent.
struct Logging {
    QStringList* log = nullptr;
    void note(const QString& line) const {
        if (log)
            *log << line;
    }
};

struct Clipboard : Platform::Clipboard, Logging {
    std::string text;
    bool failRead = false; // the read throws, as when the clipboard's owner vanishes
    std::optional<Platform::ClipboardText::Status> failure; // what a read finds instead
    std::function<void()> whileReading;          // runs while a read waits (its nested event loop)
    std::chrono::milliseconds longestTimeout{0}; // of the reads so far
    // The read or the write throws the clipboard's own error, with this text.
    std::string unreachable, unwritable;
    // Another copy replaced the text: during the read, or after it (before the write).
    std::string changedWhileReading, changedBeforeWrite;
    bool exhaustedOnWrite = false;  // the write runs out of memory (std::bad_alloc)
    std::function<void()> replaced; // the listener told when another copy replaces the text
    // Another application copies `newer`; a platform that tells (`told`) says so at once.
    void copiedElsewhere(std::string newer, bool told) {
        text = std::move(newer);
        if (told && replaced)
            replaced();
    }
    void setReplacedListener(std::function<void()> listener) override {
        replaced = std::move(listener);
    }
    Platform::ClipboardText readPlainText(std::chrono::milliseconds timeout) override {
        note("read");
        longestTimeout = std::max(longestTimeout, timeout);
        if (whileReading)
            whileReading();
        if (failRead)
            throw std::runtime_error("clipboard owner vanished");
        if (!unreachable.empty())
            throw Platform::ClipboardError(Platform::ClipboardError::Kind::Read, unreachable);
        if (!changedWhileReading.empty())
            throw Platform::ClipboardError(Platform::ClipboardError::Kind::Changed,
                                           changedWhileReading);
        if (failure)
            return {*failure, {}};
        return {text.empty() ? Platform::ClipboardText::Status::NoText
                             : Platform::ClipboardText::Status::Text,
                text};
    }
    void setPlainText(std::string utf8) override {
        note("write");
        if (exhaustedOnWrite)
            throw std::bad_alloc();
        if (!unwritable.empty())
            throw Platform::ClipboardError(Platform::ClipboardError::Kind::Write, unwritable);
        text = std::move(utf8);
    }
    void replaceReadText(std::string utf8) override {
        if (!changedBeforeWrite.empty()) {
            note("kept newer");
            throw Platform::ClipboardError(Platform::ClipboardError::Kind::Changed,
                                           changedBeforeWrite);
        }
        setPlainText(std::move(utf8));
    }
};

struct Alerts : Platform::Alerts, Logging {
    std::string message, explanation; // of the last caution
    std::string error;                // the last error
    QStringList errors;               // every error, in order
    std::string warning;              // the last warning answered in Preferences
    bool echo = false;                // also print each error on standard error
    std::function<void()> whileOpen;  // runs once a caution is open, before it is dismissed
    std::function<void()> closed;     // of the caution open now
    std::function<void()> convert;    // its Convert Anyway, when it has one
    bool cautionOpen() const { return bool(closed); }
    // The user presses OK.
    void dismiss() {
        convert = {};
        if (std::function<void()> c = std::exchange(closed, {}))
            c();
    }
    // The user presses Convert Anyway.
    void convertAnyway() {
        if (std::function<void()> c = std::exchange(convert, {}))
            c();
        dismiss();
    }
    void bringFrontmost() override { note("front"); }
    void showCaution(const std::string& m, const std::string& e, std::function<void()> onClosed,
                     std::function<void()> onConvert) override {
        note("alert");
        message = m;
        explanation = e;
        closed = std::move(onClosed);
        convert = std::move(onConvert);
        if (whileOpen)
            whileOpen();
    }
    void showSettingsWarning(const std::string& m) override {
        note("warning");
        warning = m;
        if (echo)
            std::fprintf(stderr, "%s\n", m.c_str());
    }
    void showError(const std::string& m) override {
        note("error");
        error = m;
        errors << QString::fromStdString(m);
        if (echo)
            std::fprintf(stderr, "%s\n", m.c_str());
    }
};

struct Display : Platform::DisplayGamma, Logging {
    std::function<void()> whileFading; // runs once each fade has begun, before it ends
    bool holdFades = false;            // a fade ends only when the test calls endFade()
    std::function<void()> fading;      // the `done` of the fade under way
    void fadeGammaTo(int intensity, int ticks, std::function<void()> done) override {
        note(QString("fade %1/%2").arg(intensity).arg(ticks));
        endFade(); // a fade cuts short the one before it
        fading = std::move(done);
        if (whileFading)
            whileFading();
        if (!holdFades)
            endFade();
    }
    void endFade() {
        if (std::function<void()> done = std::exchange(fading, {}))
            done();
    }
    void restore() override {
        note("restore");
        endFade();
    }
    bool fades = true; // false: no fade would show (XWayland, no usable ramp)
    bool canFade() override { return fades; }
};

struct Feedback : Platform::Feedback, Logging {
    std::string sign; // what the last sign said
    void showSign(const std::string& text) override {
        note("sign");
        sign = text;
    }
};

struct Notifications : Platform::Notifications, Logging {
    QStringList shown;  // "summary | body", in order
    bool daemon = true; // false: nothing on the desktop shows notifications
    // Answers before it returns (the desktop's answer comes later, from the event loop).
    void notify(const std::string& summary, const std::string& body,
                ShownHandler onShown) override {
        if (daemon) {
            note("notify");
            shown << QString::fromStdString(summary + " | " + body);
        }
        if (onShown)
            onShown(daemon);
    }
};

struct Grab : Platform::HotkeyGrab, Logging {
    std::string why; // empty: the combination is registered
    std::string error() const override { return why; }
    ~Grab() override { note("ungrab"); }
};

struct Hotkeys : Platform::GlobalHotkeys, Logging {
    std::int64_t keyCode = -1, modifiers = -1; // of the last grab
    std::string refuse;                        // the error every grab reports; empty: none
    std::function<void()> press;               // presses the key of the last grab
    std::unique_ptr<Platform::HotkeyGrab> grab(const Keys::KeyCombination& keys,
                                               std::function<void()> onPress) override {
        keyCode = keys.macKeyCode(), modifiers = keys.macModifierMask(), press = std::move(onPress);
        note(QString("grab %1/%2").arg(keyCode).arg(modifiers));
        auto g = std::make_unique<Grab>();
        g->log = log;
        g->why = refuse;
        return g;
    }
};

// The clipboard's watch: copy() is another application's copy (or, ownWrite, the program's);
// what the copy offers and its password manager's hint are the test's to set.
struct ClipboardWatch : Platform::ClipboardWatch, Logging {
    std::function<void(bool)> onChange;
    std::string refuse; // why watching fails here; empty: it works
    std::vector<std::string> types{"TARGETS", "UTF8_STRING"};
    std::optional<std::string> hint;    // the data under x-kde-passwordManagerHint
    std::function<void()> whileLooking; // runs while the types are asked for (an event loop)
    bool watch(std::function<void(bool)> handler, std::string* why) override {
        note(handler ? "watch" : "unwatch");
        if (handler && !refuse.empty()) {
            *why = refuse;
            return false;
        }
        onChange = std::move(handler);
        return true;
    }
    std::optional<std::vector<std::string>> offeredTypes(std::chrono::milliseconds) override {
        note("types");
        if (whileLooking)
            std::exchange(whileLooking, {})();
        return types;
    }
    std::optional<std::string> readType(const std::string& type,
                                        std::chrono::milliseconds) override {
        note("hint");
        return type == "x-kde-passwordManagerHint" ? hint : std::nullopt;
    }
    void copy(bool ownWrite = false) const {
        if (onChange)
            onChange(ownWrite);
    }
};

} // namespace Fakes
