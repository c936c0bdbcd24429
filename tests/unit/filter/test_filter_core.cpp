// The filter's core with small buffers, so that short texts meet every buffer boundary: its
// output against one call of the normalization on the whole text.

#include "tests/unit/text/TextTestUtil.h"
#include "text/CjkVariationSequences.h"
#include "text/ConversionWarnings.h"
#include "text/RegEx_MBS.h"
#include "text/UnicodeNormalization.h"
#include "text/WarningScans.h"
#include "tools/nfc/Filter.h"

#include <algorithm>
#include <cstdio>
#include <random>
#include <sys/mman.h>
#include <unicode/uchar.h>
#include <unistd.h>

namespace {

// What one run of runFilter left behind: its return status, the bytes written to the output file,
// and the texts of the report and error streams.
struct Result {
    int status = -1;
    std::string output;
    std::string report;
    std::string errors;
};

// Seeks back to the start first, because the descriptor's offset was left at the end by whoever
// wrote to it. Then reads 4 KiB at a time until read returns 0 or an error.
std::string readAll(int fd) {
    std::string text;
    ::lseek(fd, 0, SEEK_SET);
    char buffer[4096];
    for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<std::size_t>(n));
    return text;
}

// Runs the filter on files holding the given texts (files in memory, named by their paths
// under /proc).
Result runOn(const std::vector<std::string>& texts, const FilterOptions& options) {
    // Each text goes into an anonymous memory file, and the /proc/self/fd path lets runFilter open
    // it by name. The descriptors must stay open until the run ends, because closing one makes its
    // path vanish.
    std::vector<int> files;
    std::vector<std::string> paths;
    for (const std::string& text : texts) {
        files.push_back(::memfd_create("input", 0));
        // A short write stops the whole test program through qFatal, not just the current case.
        if (::write(files.back(), text.data(), text.size()) != static_cast<ssize_t>(text.size()))
            qFatal("cannot write a test file");
        paths.push_back("/proc/self/fd/" + std::to_string(files.back()));
    }
    Result result;
    // runFilter writes the output through this descriptor, so readAll has to seek back before
    // reading it.
    const int out = ::memfd_create("output", 0);
    char* report = nullptr;
    char* errors = nullptr;
    std::size_t reportSize = 0;
    std::size_t errorsSize = 0;
    // open_memstream gathers the report and the errors in buffers it allocates. Their pointer and
    // size are only final after fclose, which is why the streams are closed before the texts are
    // copied, and freed after.
    std::FILE* reportFile = ::open_memstream(&report, &reportSize);
    std::FILE* errorsFile = ::open_memstream(&errors, &errorsSize);
    result.status = runFilter(options, paths, out, reportFile, errorsFile);
    std::fclose(reportFile);
    std::fclose(errorsFile);
    result.output = readAll(out);
    result.report.assign(report, reportSize);
    result.errors.assign(errors, errorsSize);
    // The buffers from open_memstream belong to the caller, so they are freed once copied.
    std::free(report);
    std::free(errors);
    ::close(out);
    for (int fd : files)
        ::close(fd);
    return result;
}

// One way of normalizing: an empty form stands for protected NFC, and cjkSvs adds --cjk-svs. apply
// copies just these two into the options and leaves the sizes as they are.
struct Mode {
    std::string name;
    std::string form;
    bool cjkSvs;
    void apply(FilterOptions& options) const {
        options.form = form;
        options.cjkSvs = cjkSvs;
    }
};

// Six modes: protected NFC with and without the sequences, then the four standard forms.
const std::vector<Mode> kModes = {
    {"protected NFC", "", false}, {"protected NFC, --cjk-svs", "", true},
    {"NFC", "NFC", false},        {"NFD", "NFD", false},
    {"NFKC", "NFKC", false},      {"NFKD", "NFKD", false}};

// The reference result: the whole text normalized in one call. cjkSvs takes NFC_Safety_SVS
// whatever the form is; otherwise an empty form takes NFC_Safety and any other form goes to Form.
std::string oneCall(const Mode& mode, const std::string& text) {
    if (mode.cjkSvs)
        return UnicodeNormalization::NFC_Safety_SVS(text);
    return mode.form.empty() ? UnicodeNormalization::NFC_Safety(text)
                             : UnicodeNormalization::Form(mode.form, text);
}

// Two buffer settings: a 16-byte chunk with a minimum run of 8, and a 5-byte chunk with a minimum
// run of 1. With the second, a four-byte character followed by another four-byte mark already
// spans more than one chunk.
std::vector<FilterSizes> smallSizes() {
    FilterSizes a;
    a.chunk = 16;
    a.minimumRun = 8;
    FilterSizes b;
    b.chunk = 5;
    b.minimumRun = 1;
    return {a, b};
}

// ASCII text of n bytes cycling through the 16 letters, so filler(5) is "xyzw ". Its byte count
// equals its character count, and no form changes it, so it only shifts what follows to a chosen
// offset.
std::string filler(std::size_t n) {
    static const std::string letters = "xyzw 0123456789.";
    std::string s;
    for (std::size_t i = 0; i < n; ++i)
        s += letters[i % letters.size()];
    return s;
}

} // namespace

// Runs the filter with tiny buffers and compares what it writes and reports with one call of the
// normalization on the whole text.
class FilterCoreTest : public QObject {
    Q_OBJECT
private slots:
    // The program's two warnings (protected NFC, the sequences read back as their ideographs
    // when it writes them, then the warning patterns) and --check find the same on one text.
    void warningsAgreeWithTheProgram_data() {
        // The columns are the text, whether --cjk-svs is on, and whether a combining-mark warning
        // and a skin-tone warning are expected.
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("sequences");
        QTest::addColumn<bool>("mark");
        QTest::addColumn<bool>("skinTone");
        // e followed by U+0301 composes into one character under NFC, so no mark is left to warn
        // about.
        QTest::newRow("mark that composes")
            << QString::fromUtf8("e\u0301") << false << false << false;
        QTest::newRow("mark left") << QString::fromUtf8("q\u0301") << false << true << false;
        QTest::newRow("mark of Unicode 15")
            << QString::fromUtf8("\u0C95\u0CF3") << false << true << false;
        QTest::newRow("skin tone")
            << QString::fromUcs4(U"\U0001F44D\U0001F3FD") << false << false << true;
        QTest::newRow("keycap") << QString::fromUtf8("#\uFE0F\u20E3") << true << true << false;
        QTest::newRow("sequence, sequences written")
            << QString::fromUtf8("\u8C48\uFE00 \uFA67") << true << false << false;
        // Without --cjk-svs the selector is not read back into an ideograph, so it stays and
        // counts as a mark.
        QTest::newRow("sequence, sequences not written")
            << QString::fromUtf8("\u8C48\uFE00") << false << true << false;
        QTest::newRow("selector of no sequence")
            << QString::fromUtf8("\u8C48\uFE01") << true << true << false;
        QTest::newRow("ideographic variation sequence")
            << QString::fromUcs4(U"\u845B\U000E0100") << true << true << false;
    }
    // Rebuilds the program's path by hand: protected NFC, then reading the sequences back when
    // they are written, then matching the two warning patterns. A --check run over the same input
    // must then name the same warnings in its report.
    void warningsAgreeWithTheProgram() {
        QFETCH(QString, text);
        QFETCH(bool, sequences);
        QFETCH(bool, mark);
        QFETCH(bool, skinTone);
        const std::string input = text.toStdString();
        std::string converted = UnicodeNormalization::NFC_Safety(input);
        if (sequences)
            converted = UnicodeNormalization::ReadCjkVariationSequences(converted);
        ConversionWarnings::registerFastScans();
        QCOMPARE(RegEx_MBS::RegExMBS_Match(converted, ConversionWarnings::kCombiningPattern, false),
                 mark);
        QCOMPARE(
            RegEx_MBS::RegExMBS_Match(converted, ConversionWarnings::kEmojiModifierPattern, false),
            skinTone);

        FilterOptions options;
        options.check = true;
        options.cjkSvs = sequences;
        const Result checked = runOn({input}, options);
        QCOMPARE(checked.report.find("combining mark") != std::string::npos, mark);
        QCOMPARE(checked.report.find("skin-tone modifier") != std::string::npos, skinTone);
    }

    // Characters that normalize together, at every position around the buffer boundaries,
    // in every mode.
    void boundaries_data() {
        // Each row is the UTF-8 bytes of the given code points, built by utf8.
        QTest::addColumn<std::string>("sequence");
        QTest::newRow("a + U+0344 (a protected character that NFC decomposes)")
            << utf8({'a', 0x0344});
        QTest::newRow("a + U+0340") << utf8({'a', 0x0340});
        QTest::newRow("a U+0301 U+0F73 (reordered by NFD)") << utf8({'a', 0x0301, 0x0F73});
        QTest::newRow("e U+0344 U+0323") << utf8({'e', 0x0344, 0x0323});
        QTest::newRow("A U+030A and U+212B U+0301") << utf8({'A', 0x030A, 0x212B, 0x0301});
        QTest::newRow("q U+0301 U+0323 (reordered)") << utf8({'q', 0x0301, 0x0323});
        QTest::newRow("a U+0308 U+0301") << utf8({'a', 0x0308, 0x0301});
        QTest::newRow("kana + voiced mark") << utf8({0x304B, 0x3099, 0x30CF, 0x309A});
        QTest::newRow("conjoining jamo L V T") << utf8({0x1100, 0x1161, 0x11A8});
        QTest::newRow("Hangul LV + T") << utf8({0xAC00, 0x11A8});
        QTest::newRow("two-part Oriya vowel") << utf8({0x0B15, 0x0B47, 0x0B3E});
        QTest::newRow("U+1E9B U+0323 (compatibility)") << utf8({0x1E9B, 0x0323});
        QTest::newRow("ligature and Devanagari qa") << utf8({0xFB01, 0x0958, 0x093C});
        QTest::newRow("Greek ano teleia, ohm, CJK compatibility")
            << utf8({0x0387, 0x2126, 0x0301, 0xF900, 0x2F800});
        QTest::newRow("U+1D15E (four bytes, protected) + U+1D165")
            << utf8({0x1D15E, 0x1D165, 0x1D16E});
        QTest::newRow("U+0F73 twice") << utf8({0x0F40, 0x0F73, 0x0F73, 0x0F71});
        QTest::newRow("skin tone after an emoji") << utf8({0x1F44D, 0x1F3FD});
    }
    // For each buffer setting and mode, moves the sequence pair from offset 0 up to 3*chunk+4 (0
    // to 52 for a 16-byte chunk, 0 to 19 for a 5-byte one). Every run must succeed and match
    // oneCall. On a mismatch, the case is named through qWarning before COMPARE_TEXT shows the
    // difference.
    void boundaries() {
        QFETCH(std::string, sequence);
        for (const FilterSizes& sizes : smallSizes()) {
            for (const Mode& mode : kModes) {
                FilterOptions options;
                mode.apply(options);
                options.sizes = sizes;
                for (std::size_t at = 0; at <= 3 * sizes.chunk + 4; ++at) {
                    // With the sequence written twice, some offsets cut between the two copies as
                    // well as inside them, and filler(5) keeps the pair from ending the text.
                    const std::string text = filler(at) + sequence + sequence + filler(5);
                    const Result r = runOn({text}, options);
                    const QByteArray where = QByteArray::fromStdString(
                        mode.name + ", chunk " + std::to_string(sizes.chunk) + ", at " +
                        std::to_string(at));
                    QVERIFY2(r.status == 0, where + ": " + r.errors.c_str());
                    // oneCall runs a second time only when the outputs differ, so the common case
                    // pays for a single call.
                    if (r.output != oneCall(mode, text)) {
                        qWarning("%s", where.constData());
                        COMPARE_TEXT(r.output, oneCall(mode, text));
                    }
                }
            }
        }
    }

    // Stretches without a place to cut, just within and just over the limit, at every
    // position around the buffer boundaries: accepted and normalized as one, or refused
    // with nothing written.
    void stretchLimit_data() {
        // Marks whose UTF-8 forms are two, three and four bytes long, so the stretch grows in
        // steps of different sizes.
        QTest::addColumn<std::string>("mark");
        QTest::newRow("two bytes: U+0301") << utf8({0x0301});
        QTest::newRow("three bytes: U+302A") << utf8({0x302A});
        QTest::newRow("four bytes: U+1D165") << utf8({0x1D165});
    }
    // With a segment limit of 20, the stretch "a" plus marks grows while it stays within 28 bytes.
    // Two-byte marks give 19 bytes (accepted) and then 21 (refused); three-byte marks give 19 and
    // then 22; four-byte marks give 17 and then 21.
    void stretchLimit() {
        QFETCH(std::string, mark);
        FilterOptions options;
        options.sizes.chunk = 16;
        options.sizes.minimumRun = 8;
        options.sizes.segmentLimit = 20;
        for (const Mode& mode : kModes) {
            mode.apply(options);
            for (std::size_t at = 0; at <= 3 * options.sizes.chunk; ++at) {
                for (std::size_t marks = 1; 1 + marks * mark.size() <= 28; ++marks) {
                    std::string stretch = "a";
                    for (std::size_t i = 0; i < marks; ++i)
                        stretch += mark;
                    const std::string text = filler(at) + stretch + "b" + filler(3);
                    const Result r = runOn({text}, options);
                    const QByteArray where =
                        QByteArray::fromStdString(mode.name + ", at " + std::to_string(at) + ", " +
                                                  std::to_string(stretch.size()) + " bytes");
                    // The filler is ASCII, so the stretch starts at byte offset at, which is the
                    // offset the error message must name.
                    if (stretch.size() <= options.sizes.segmentLimit) {
                        QVERIFY2(r.status == 0, where + ": " + r.errors.c_str());
                        QVERIFY2(r.output == oneCall(mode, text), where);
                    } else {
                        // Over the limit, the run must end with status 2 and leave the output
                        // empty, including the filler that comes before the stretch.
                        QVERIFY2(r.status == 2 && r.output.empty(), where);
                        QVERIFY2(r.errors.find("more than 20 bytes without a normalization "
                                               "boundary from byte offset " +
                                               std::to_string(at)) != std::string::npos,
                                 where + ": " + r.errors.c_str());
                    }
                }
            }
        }
    }

    // Random texts of characters that interact, random small buffers: the output equals one
    // call, and --check lists as many findings as that output holds.
    void randomTexts() {
        // Code points that interact under normalization: marks that compose or reorder,
        // compatibility characters, conjoining jamo, kana with voiced marks, emoji with skin-tone
        // modifiers, plus newline and space.
        const std::vector<char32_t> alphabet = {
            'a',    'e',    'q',    '\n',    ' ',     0x0301,  0x0323,  0x0344, 0x0340,
            0x0F73, 0x0F71, 0x0F40, 0x212B,  0x2126,  0xF900,  0x1100,  0x1161, 0x11A8,
            0xAC00, 0x304B, 0x3099, 0x1D15E, 0x1D165, 0x1F44D, 0x1F3FD, 0x00E9, 0xFB01,
            0x1E9B, 0x0B47, 0x0B3E, 0x0958,  0x093C,  0x0489,  0x00C5,  0x0387, 0x2F800};
        // A fixed seed makes every run draw the same 400 texts, so a failure can be repeated.
        std::mt19937 random(20240611);
        for (int round = 0; round < 400; ++round) {
            std::u32string chars;
            // Lengths run from 0 to 59 characters, so an empty text can come up too.
            const std::size_t length = random() % 60;
            for (std::size_t i = 0; i < length; ++i)
                chars += alphabet[random() % alphabet.size()];
            const std::string text =
                QString::fromUcs4(chars.data(), static_cast<qsizetype>(chars.size())).toStdString();
            FilterOptions options;
            // The chunk and the minimum run are drawn on their own, each from 1 to 20, so either
            // may be larger than the other.
            options.sizes.chunk = 1 + random() % 20;
            options.sizes.minimumRun = 1 + random() % 20;
            const Mode& mode = kModes[random() % kModes.size()];
            mode.apply(options);
            const QByteArray where = QByteArray::fromStdString(
                mode.name + ", chunk " + std::to_string(options.sizes.chunk) + ", run " +
                std::to_string(options.sizes.minimumRun) + ": ");
            const Result r = runOn({text}, options);
            QVERIFY2(r.status == 0, where + r.errors.c_str());
            if (r.output != oneCall(mode, text)) {
                qWarning("%s", where.constData());
                COMPARE_TEXT(r.output, oneCall(mode, text));
            }
            // The variation selectors that --cjk-svs writes are no findings.
            const std::string normalized = oneCall({"", mode.form, false}, text);
            // Counts every character of general category M, plus U+1F3FB to U+1F3FF, in the
            // normalized text; each test adds 0 or 1.
            std::size_t findings = 0;
            for (char32_t c : QString::fromStdString(normalized).toUcs4())
                findings += (U_GET_GC_MASK(static_cast<UChar32>(c)) & U_GC_M_MASK) != 0 ||
                            (c >= 0x1F3FB && c <= 0x1F3FF);
            // maxFindings 0 is set because the report is expected to list every finding counted
            // above.
            options.check = true;
            options.maxFindings = 0;
            const Result checked = runOn({text}, options);
            const bool changes = normalized != text;
            // --check must answer 1 when any finding remains or normalization changes the text,
            // and 0 otherwise.
            QVERIFY2(checked.status == (findings > 0 || changes ? 1 : 0),
                     where + checked.errors.c_str());
            // One line for each mark that remains; stretches that change when the text does.
            const QString report = QString::fromStdString(checked.report);
            QVERIFY2(static_cast<std::size_t>(report.count(QStringLiteral(" remains\n"))) ==
                         findings,
                     where + checked.report.c_str());
            // The ": not in " line must appear exactly when normalization changes the text.
            QVERIFY2(report.contains(QStringLiteral(": not in ")) == changes,
                     where + checked.report.c_str());
        }
    }

    // --check's line and column of a finding, at every position around the buffer boundaries.
    void checkPositions() {
        // A pattern of one-, three- and four-byte characters and newlines, cycled to build the
        // prefix, so the offset in bytes and the column in characters drift apart.
        const std::vector<char32_t> pattern = {'a', 0x65E5, '\n', ' ', 0x304B, 0x20000, '\n', 'b'};
        FilterOptions options;
        options.check = true;
        options.sizes.chunk = 16;
        options.sizes.minimumRun = 8;
        for (const Mode& mode : kModes) {
            mode.apply(options);
            std::string prefix;
            std::size_t line = 1;
            std::size_t column = 1;
            // Grows the prefix one character at a time until it reaches 52 bytes (3*16+4). line
            // and column track where the next character will stand.
            for (std::size_t k = 0; prefix.size() < 3 * options.sizes.chunk + 4; ++k) {
                // Ends with q, U+0301, space, z and a newline, so the mark stands one column after
                // the q.
                const std::string text = prefix + utf8({'q', 0x0301, ' ', 'z', '\n'});
                const Result r = runOn({text}, options);
                const std::string expected = ":" + std::to_string(line) + ":" +
                                             std::to_string(column + 1) +
                                             ": combining mark U+0301 COMBINING ACUTE ACCENT "
                                             "remains\n";
                const QByteArray where = QByteArray::fromStdString(
                    mode.name + ", at " + std::to_string(prefix.size()) + ": " + r.report);
                QVERIFY2(r.status == 1, where + r.errors.c_str());
                // The report must end with that line, have something before it, and hold only one
                // newline, the last character, so it is a single line.
                QVERIFY2(r.report.size() > expected.size() &&
                             r.report.compare(r.report.size() - expected.size(), expected.size(),
                                              expected) == 0 &&
                             r.report.find('\n') == r.report.size() - 1,
                         where);
                const char32_t c = pattern[k % pattern.size()];
                prefix += utf8({c});
                if (c == '\n') {
                    ++line;
                    column = 1;
                } else {
                    ++column;
                }
            }
        }
    }
};

// Builds a QCoreApplication and no GUI, which is enough for these tests.
QTEST_GUILESS_MAIN(FilterCoreTest)
#include "test_filter_core.moc"
