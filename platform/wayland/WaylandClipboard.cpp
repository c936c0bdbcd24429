#include "platform/wayland/WaylandClipboard.h"

#include "platform/ClipboardTypes.h"
#include "platform/wayland/DataControlDevice.h"
#include "platform/wayland/PipeTransfer.h"
#include "platform/wayland/WaylandConnection.h"
#include "text/Utf8.h"

#include <QCoreApplication>
#include <QString>
#include <algorithm>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <unistd.h>

namespace Platform {

namespace {

using Kind = ClipboardError::Kind;

// The error a reader or writer of the clipboard sees, in the user's language.
ClipboardError clipboardError(Kind kind, const std::string& why) {
    const QString message =
        kind == Kind::Read ? QCoreApplication::translate("Platform::WaylandClipboard",
                                                         "The clipboard could not be read: %1")
                           : QCoreApplication::translate("Platform::WaylandClipboard",
                                                         "The clipboard could not be written: %1");
    return ClipboardError(kind, message.arg(QString::fromStdString(why)).toStdString());
}

using namespace std::chrono_literals;

// What it offers: every plain-text type; all but the Latin-1 one get the UTF-8 bytes.
std::vector<std::string> writtenTypes() {
    std::vector<std::string> types;
    for (const ClipboardTypes::TextType& type : ClipboardTypes::kPlainText)
        types.emplace_back(type.name);
    return types;
}

// How long a client that pastes may stall before this program stops serving it.
constexpr auto kServeStall = 30s;

std::string seconds(std::chrono::milliseconds ms) {
    const auto s = std::chrono::duration_cast<std::chrono::seconds>(ms).count();
    return s == 1 ? "1 second" : std::to_string(s) + " seconds";
}

} // namespace

WaylandClipboard::~WaylandClipboard() {
    m_device.reset(); // before the connection it speaks through
    m_connection.reset();
}

std::unique_ptr<WaylandClipboard> WaylandClipboard::connect(std::string* why) {
    // A client that pastes and goes away mid-transfer must not end this program.
    std::signal(SIGPIPE, SIG_IGN);
    std::unique_ptr<WaylandClipboard> clipboard(new WaylandClipboard());
    if (!clipboard->ensureConnected(why))
        return nullptr;
    return clipboard;
}

bool WaylandClipboard::ensureConnected(std::string* why) {
    if (m_connection && m_connection->usable() && m_device && m_device->usable())
        return true;
    // What this program served went with the connection.
    if (m_device && m_device->ownsSelection() && m_replaced)
        m_replaced();
    m_device.reset();
    m_connection.reset();
    m_globals.reset();

    QString error;
    auto connection = Wayland::Connection::open(&error);
    if (!connection) {
        *why = error.toStdString();
        return false;
    }
    auto globals = std::make_unique<Wayland::DataControlGlobals>();
    globals->listen(connection->registry());
    if (connection->sync(QDeadlineTimer(kCompositorTimeout)) != Wayland::Connection::Wait::Done) {
        *why = connection->usable() ? "The Wayland compositor did not answer within " +
                                          seconds(kCompositorTimeout) + "."
                                    : connection->error().toStdString();
        return false;
    }
    if (!globals->hasManager()) {
        *why = "The Wayland compositor offers no clipboard access for programs without a window "
               "(neither ext-data-control-v1 nor wlr-data-control-unstable-v1).";
        return false;
    }
    auto device = Wayland::DataControlDevice::create(*connection, *globals);
    if (!device) {
        *why = "The Wayland compositor announces no seat, so it has no clipboard.";
        return false;
    }
    m_connection = std::move(connection);
    m_globals = std::move(globals);
    m_device = std::move(device);
    listenForSelections();
    m_device->setCancelledListener([this] {
        if (m_replaced)
            m_replaced();
    });
    // The device announces the current selection at once; take it in before anyone asks.
    if (m_connection->sync(QDeadlineTimer(kCompositorTimeout)) != Wayland::Connection::Wait::Done ||
        !m_device->usable()) {
        *why = m_connection->usable() ? "The Wayland compositor did not hand over the clipboard."
                                      : m_connection->error().toStdString();
        return false;
    }
    return true;
}

std::string WaylandClipboard::protocolName() const {
    return m_device ? m_device->protocolName() : std::string();
}

ClipboardText WaylandClipboard::readPlainText(std::chrono::milliseconds timeout) {
    using Wait = Wayland::Connection::Wait;
    const QDeadlineTimer deadline(timeout);
    const auto unreachable = [](const std::string& why) { return clipboardError(Kind::Read, why); };
    m_readSerial.reset();
    std::string why;
    if (!ensureConnected(&why))
        throw unreachable(why);
    // One round trip, so that what the compositor knows by now has reached the device: no
    // answer when it came back, otherwise what the read ends with.
    const auto catchUp = [&]() -> std::optional<ClipboardText> {
        switch (m_connection->sync(deadline)) {
        case Wait::Done:
            return std::nullopt;
        case Wait::TimedOut:
            return ClipboardText{ClipboardText::Status::TimedOut, {}};
        case Wait::Cancelled:
            return ClipboardText{ClipboardText::Status::Cancelled, {}};
        case Wait::Failed:
            break;
        }
        throw unreachable(m_connection->error().toStdString());
    };
    // Whatever another client put on the clipboard just before is announced by now.
    if (std::optional<ClipboardText> ended = catchUp())
        return *ended;
    const std::uint64_t serial = m_device->selectionSerial();
    if (m_device->ownsSelection() && m_text) {
        m_readSerial = serial;
        return {ClipboardText::Status::Text, *m_text};
    }

    // The first plain-text type the owner offers says what its bytes are: under a UTF-8 type,
    // bytes that are not UTF-8 are refused, never read as another encoding.
    const std::vector<std::string> offered = m_device->selectionTypes();
    const auto type = std::find_if(
        ClipboardTypes::kPlainText.begin(), ClipboardTypes::kPlainText.end(),
        [&offered](const ClipboardTypes::TextType& candidate) {
            return std::find(offered.begin(), offered.end(), candidate.name) != offered.end();
        });
    if (type == ClipboardTypes::kPlainText.end())
        return {ClipboardText::Status::NoText, {}};

    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0)
        throw unreachable(std::string(std::strerror(errno)) + ".");
    if (!m_device->receive(std::string(type->name), fds[1])) {
        ::close(fds[0]);
        ::close(fds[1]);
        return {}; // the selection went away meanwhile
    }
    ::close(fds[1]); // the owner holds its own copy now
    // The selection may change while the event loop runs during the transfer: then what
    // comes through the pipe is no longer the clipboard's content.
    const auto selectionChanged = [this, serial] {
        return !m_device->usable() || m_device->selectionSerial() != serial;
    };
    std::string bytes;
    switch (Wayland::readToEnd(fds[0], deadline, maxPlainTextBytes(),
                               {m_connection.get(), selectionChanged}, &bytes, &why)) {
    case Wayland::PipeRead::Done:
        break;
    case Wayland::PipeRead::Abandoned:
        throw selectionGone();
    case Wayland::PipeRead::TimedOut:
        return {ClipboardText::Status::TimedOut, {}};
    case Wayland::PipeRead::Cancelled:
        return {ClipboardText::Status::Cancelled, {}};
    case Wayland::PipeRead::TooLarge:
        return {ClipboardText::Status::TooLarge, {}};
    case Wayland::PipeRead::Failed:
        throw unreachable(why + ".");
    }
    // The pipe also ends when its owner dies or withdraws the offer mid-transfer: the bytes
    // are the whole text only while the offer is still the selection once the compositor has
    // caught up.
    if (std::optional<ClipboardText> ended = catchUp())
        return *ended;
    if (selectionChanged())
        throw selectionGone();
    m_readSerial = serial;
    if (type->encoding == ClipboardTypes::Encoding::Latin1)
        return {ClipboardText::Status::Text, Utf8::fromLatin1(bytes)};
    if (Utf8::firstInvalid(bytes))
        return {ClipboardText::Status::Unreadable, {}};
    return {ClipboardText::Status::Text, std::move(bytes)};
}

ClipboardError WaylandClipboard::selectionGone() const {
    if (m_connection && !m_connection->usable())
        return clipboardError(Kind::Read, m_connection->error().toStdString());
    if (m_device && m_device->usable() && !m_device->selectionTypes().empty())
        return ClipboardError(
            Kind::Changed,
            QCoreApplication::translate("Platform::WaylandClipboard",
                                        "Another application put something new on the "
                                        "clipboard while its text was converted; that was left "
                                        "as it is.")
                .toStdString());
    return clipboardError(Kind::Read, "the application that offered the text went away, or "
                                      "withdrew it, before it had handed all of it over.");
}

void WaylandClipboard::replaceReadText(std::string utf8) {
    // The compositor has no compare-and-set: the check and the write are as close together
    // as one round trip allows.
    if (m_readSerial && m_connection && m_connection->usable()) {
        switch (m_connection->sync(QDeadlineTimer(kCompositorTimeout))) {
        case Wayland::Connection::Wait::Done:
            break;
        case Wayland::Connection::Wait::Cancelled:
            return; // quitting: nothing is written
        case Wayland::Connection::Wait::TimedOut:
            throw clipboardError(Kind::Write, "the Wayland compositor did not answer within " +
                                                  seconds(kCompositorTimeout) + ".");
        case Wayland::Connection::Wait::Failed:
            break; // selectionGone() says so
        }
    }
    if (!m_readSerial || !m_device || !m_device->usable() ||
        m_device->selectionSerial() != *m_readSerial)
        throw selectionGone();
    setPlainText(std::move(utf8));
}

void WaylandClipboard::setPlainText(std::string utf8) {
    const auto unwritable = [](const std::string& why) { return clipboardError(Kind::Write, why); };
    std::string why;
    if (!ensureConnected(&why))
        throw unwritable(why);
    m_text = std::make_shared<const std::string>(std::move(utf8));
    m_latin1.reset();
    m_device->setSelection(writtenTypes(),
                           [this](const std::string& type, int fd) { serve(type, fd); });
    switch (m_connection->sync(QDeadlineTimer(kCompositorTimeout))) {
    case Wayland::Connection::Wait::Done:
    case Wayland::Connection::Wait::Cancelled: // quitting: the text goes with the program
        break;
    case Wayland::Connection::Wait::TimedOut:
        throw unwritable("the Wayland compositor did not answer within " +
                         seconds(kCompositorTimeout) + ".");
    case Wayland::Connection::Wait::Failed:
        throw unwritable(m_connection->error().toStdString());
    }
    if (!m_device->ownsSelection())
        throw unwritable("the Wayland compositor did not make the text the clipboard's content.");
}

void WaylandClipboard::listenForSelections() {
    if (!m_device)
        return;
    if (!m_onChange) {
        m_device->setSelectionListener({});
        return;
    }
    m_device->setSelectionListener([this] {
        if (m_onChange)
            m_onChange(m_device->ownsSelection());
    });
}

bool WaylandClipboard::watch(std::function<void(bool ownWrite)> onChange, std::string* why) {
    m_onChange = std::move(onChange);
    std::string unreachable;
    if (!ensureConnected(&unreachable)) {
        if (why)
            *why = unreachable;
        return !m_onChange;
    }
    listenForSelections();
    return true;
}

std::optional<std::vector<std::string>>
WaylandClipboard::offeredTypes(std::chrono::milliseconds timeout) {
    std::string why;
    if (!ensureConnected(&why) ||
        m_connection->sync(QDeadlineTimer(timeout)) != Wayland::Connection::Wait::Done)
        return std::nullopt;
    if (m_device->ownsSelection() || m_device->selectionTypes().empty())
        return std::nullopt;
    return m_device->selectionTypes();
}

std::optional<std::string> WaylandClipboard::readType(const std::string& type,
                                                      std::chrono::milliseconds timeout) {
    // Bookkeeping data is a word or two; more is not what was asked for.
    constexpr std::size_t kLimit = 4096;
    const QDeadlineTimer deadline(timeout);
    std::string why;
    if (!ensureConnected(&why))
        return std::nullopt;
    const std::vector<std::string>& offered = m_device->selectionTypes();
    if (std::find(offered.begin(), offered.end(), type) == offered.end())
        return std::nullopt;
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0)
        return std::nullopt;
    if (!m_device->receive(type, fds[1])) {
        ::close(fds[0]);
        ::close(fds[1]);
        return std::nullopt;
    }
    ::close(fds[1]);
    const std::uint64_t serial = m_device->selectionSerial();
    const auto changed = [this, serial] {
        return !m_device->usable() || m_device->selectionSerial() != serial;
    };
    std::string bytes;
    if (Wayland::readToEnd(fds[0], deadline, kLimit, {m_connection.get(), changed}, &bytes, &why) !=
        Wayland::PipeRead::Done)
        return std::nullopt;
    return bytes;
}

void WaylandClipboard::setReplacedListener(std::function<void()> listener) {
    m_replaced = std::move(listener);
}

void WaylandClipboard::serve(const std::string& mimeType, int fd) {
    if (!m_text) {
        ::close(fd);
        return;
    }
    std::shared_ptr<const std::string> bytes = m_text;
    if (mimeType == ClipboardTypes::kLatin1String) {
        if (!m_latin1) {
            // Latin-1 cannot hold everything: what it lacks becomes "?".
            const QByteArray latin1 =
                QString::fromUtf8(m_text->data(), static_cast<qsizetype>(m_text->size()))
                    .toLatin1();
            m_latin1 = std::make_shared<const std::string>(latin1.constData(),
                                                           static_cast<std::size_t>(latin1.size()));
        }
        bytes = m_latin1;
    }
    Wayland::PipeWriter::start(fd, std::move(bytes), kServeStall, this);
}

} // namespace Platform
