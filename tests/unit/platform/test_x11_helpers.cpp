// The display-free parts of the X11 services: how selection bytes are read as text, and the
// file that keeps a dimmed display's ramp.

#include "platform/x11/SavedGammaRamp.h"
#include "platform/x11/X11SelectionReader.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <optional>

using Platform::X11::GammaRamp;
using Platform::X11::SavedGammaRamp;
using Platform::X11::TextType;

namespace {

// Each channel gets 256 entries with its own slope, so the channels differ. Blue reaches 255 * 257
// = 65535, the largest 16-bit value; red tops out at 51000 and green at 58650, so no cast wraps.
GammaRamp sampleRamp() {
    GammaRamp ramp;
    for (std::uint32_t i = 0; i < 256; ++i) {
        ramp.red.push_back(static_cast<std::uint16_t>(i * 200));
        ramp.green.push_back(static_cast<std::uint16_t>(i * 230));
        ramp.blue.push_back(static_cast<std::uint16_t>(i * 257));
    }
    return ramp;
}

} // namespace

class X11HelpersTest : public QObject {
    Q_OBJECT

private slots:
    // A readable value of false means decodeSelectionText gives no text. UTF-8 is checked
    // strictly: a stray Latin-1 byte 0xE9, a sequence cut after its lead byte and an encoded
    // surrogate are each refused. An embedded NUL is kept. Latin-1 0xE9 comes out as the two UTF-8
    // bytes C3 A9. Compound text passes plain ASCII, but text starting with an escape sequence is
    // refused.
    void selectionText_data() {
        QTest::addColumn<TextType>("type");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("readable");
        QTest::addColumn<QByteArray>("utf8");
        QTest::newRow("UTF-8") << TextType::Utf8 << QByteArray("e\xCC\x81") << true
                               << QByteArray("e\xCC\x81");
        QTest::newRow("UTF-8 with a Latin-1 byte")
            << TextType::Utf8 << QByteArray("caf\xE9 e\xCC\x81") << false << QByteArray();
        QTest::newRow("UTF-8 cut short")
            << TextType::Utf8 << QByteArray("e\xCC") << false << QByteArray();
        QTest::newRow("UTF-8 surrogate")
            << TextType::Utf8 << QByteArray("\xED\xA0\x80") << false << QByteArray();
        // The explicit length 3 keeps the NUL and the "b" after it; the plain char* constructor
        // would stop at the NUL.
        QTest::newRow("UTF-8 with NUL")
            << TextType::Utf8 << QByteArray("a\0b", 3) << true << QByteArray("a\0b", 3);
        QTest::newRow("Latin-1") << TextType::Latin1 << QByteArray("caf\xE9") << true
                                 << QByteArray("caf\xC3\xA9");
        QTest::newRow("compound text, ASCII")
            << TextType::CompoundText << QByteArray("plain") << true << QByteArray("plain");
        QTest::newRow("compound text, switching sets")
            << TextType::CompoundText << QByteArray("\x1B-A\xE9") << false << QByteArray();
        QTest::newRow("unknown type")
            << TextType::Other << QByteArray("text") << false << QByteArray();
    }
    void selectionText() {
        QFETCH(TextType, type);
        QFETCH(QByteArray, bytes);
        QFETCH(bool, readable);
        QFETCH(QByteArray, utf8);
        const std::optional<std::string> text =
            Platform::X11::decodeSelectionText(type, bytes.toStdString());
        QCOMPARE(text.has_value(), readable);
        if (text)
            QCOMPARE(QByteArray::fromStdString(*text), utf8);
    }

    void savedRampRoundTrip() {
        QTemporaryDir dir;
        // The file is kept per display name and per number passed to kept, keep, forget and path;
        // 63 stands for one CRTC.
        const SavedGammaRamp saved(dir.path().toStdString() + "/tovalin-dove", ":7");
        QVERIFY(!saved.kept(63));
        QVERIFY(saved.keep(63, sampleRamp()));
        // Masking with 0077 leaves the group and other permission bits, which must all be clear so
        // that only the owner can read or write the kept ramp.
        QCOMPARE(QFile::permissions(QString::fromStdString(saved.path(63))) & 0077, 0);
        // The comparison covers every entry of all three channels, so the round trip through the
        // file must be exact.
        QCOMPARE(saved.kept(63), std::optional(sampleRamp()));
        // Another display or CRTC has nothing kept.
        QVERIFY(!saved.kept(64));
        // Same directory but display ":8": the kept file belongs to ":7" alone.
        QVERIFY(!SavedGammaRamp(dir.path().toStdString() + "/tovalin-dove", ":8").kept(63));
        saved.forget(63);
        QVERIFY(!saved.kept(63));
        // forget deletes the file itself rather than marking it unused.
        QVERIFY(!QFile::exists(QString::fromStdString(saved.path(63))));
        // Without a directory nothing is kept.
        QVERIFY(!SavedGammaRamp("", ":7").keep(63, sampleRamp()));
    }

    // Each row replaces the final blue line with one of four forms: nothing, a value above the
    // 16-bit maximum of 65535, a non-numeric token, or a single entry where 256 are due.
    void damagedFilesAreNotTrusted_data() {
        QTest::addColumn<QByteArray>("damage"); // what replaces the file's last line
        QTest::newRow("cut short") << QByteArray();
        QTest::newRow("value too large") << QByteArray("blue 70000");
        QTest::newRow("not a number") << QByteArray("blue 1 2 x");
        QTest::newRow("one entry short") << QByteArray("blue 1");
    }
    void damagedFilesAreNotTrusted() {
        QFETCH(QByteArray, damage);
        QTemporaryDir dir;
        const SavedGammaRamp saved(dir.path().toStdString(), ":7");
        QVERIFY(saved.keep(63, sampleRamp()));
        QFile file(QString::fromStdString(saved.path(63)));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QByteArray text = file.readAll();
        file.close();
        // Cutting at the last "blue" keeps the red and green lines intact, so only the blue line
        // is damaged; this relies on blue being written last.
        text.truncate(text.lastIndexOf("blue"));
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text + damage + '\n');
        file.close();
        // Any damaged line makes kept give nothing, never a partial ramp.
        QVERIFY(!saved.kept(63));
    }

    // permille is the brightness in thousandths, so 850 is 85 %. Any uniform scale from 0 to 1000
    // counts as scaled down, including 1000, which leaves the ramp unchanged. A nudge of 40 to a
    // single entry stands for a ramp set by something else since.
    void scaledDown_data() {
        QTest::addColumn<int>("permille");
        QTest::addColumn<int>("nudge"); // added to one entry
        QTest::addColumn<bool>("expected");
        QTest::newRow("dimmed to 85 %") << 850 << 0 << true;
        QTest::newRow("dimmed to 91.3 %") << 913 << 0 << true;
        QTest::newRow("unchanged") << 1000 << 0 << true;
        QTest::newRow("black") << 0 << 0 << true;
        QTest::newRow("another ramp set since") << 850 << 40 << false;
    }
    void scaledDown() {
        QFETCH(int, permille);
        QFETCH(int, nudge);
        QFETCH(bool, expected);
        const GammaRamp saved = sampleRamp();
        GammaRamp present = saved.scaled(permille);
        // Green entry 100 is 23000 in sampleRamp and 19550 at 85 %. Adding 40 makes it 19590, off
        // the proportion the other entries keep.
        present.green[100] = static_cast<std::uint16_t>(present.green[100] + nudge);
        QCOMPARE(Platform::X11::isScaledDown(present, saved), expected);
        // The present ramp comes first. Here the present ramp is brighter than the saved one, so
        // it is not a dimming of it.
        QVERIFY(!Platform::X11::isScaledDown(saved, saved.scaled(850))); // brighter: not ours
    }
};

QTEST_GUILESS_MAIN(X11HelpersTest)
#include "test_x11_helpers.moc"
