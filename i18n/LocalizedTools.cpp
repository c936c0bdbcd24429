/*
 * Builds the command-line tools' messages as UTF-8 std::string values. Each function looks up its
 * key under the "LocalizedTools" context with its English default, then fills the %n slots from
 * std::string arguments converted through q(). Finally it converts the result back with
 * toStdString. All lookups share one language, which is fixed at the first message of the process.
 * Numbers such as offsets, limits and counts arrive already written as text, so the callers decide
 * how to format them.
 */
#include "i18n/LocalizedTools.h"

#include "i18n/Localization.h"

#include <QCoreApplication>
#include <QString>

namespace LocalizedTools {
namespace {

// The language is looked up once, at the first message: a run without one loads nothing.
QString text(const char* name, const char* english) {
    // A function-local static is initialised once, even with several threads. A locale change
    // after the first message therefore has no effect on later ones. An empty language becomes
    // "en".
    static const QString language = [] {
        const QString found = Localization::userLanguage();
        return found.isEmpty() ? QStringLiteral("en") : found;
    }();
    // Passes the cached language explicitly, so every message of one run comes from the same
    // language.
    return Localization::lookup("LocalizedTools", name, english, language);
}

// QString::fromStdString reads the bytes as UTF-8, so a path or system error text that is not
// valid UTF-8 has its bad sequences replaced when it is put into a message.
QString q(const std::string& value) {
    return QString::fromStdString(value);
}

} // namespace

// The tools' shared command line
std::string kUnknownOption(const std::string& option) {
    // The option is echoed inside quotes. For example, "--fomr" gives "unknown option '--fomr'".
    return text(QT_TRANSLATE_NOOP("LocalizedTools", "kUnknownOption"), "unknown option '%1'")
        .arg(q(option))
        .toStdString();
}

std::string kOptionNeeds(const std::string& option, const std::string& what) {
    // The multi-argument arg() fills %1 and %2 in one pass, so an option or value that itself
    // contains "%2" is not substituted again. For example, ("--form", kAFormName()) gives "--form
    // needs a form name".
    return text(QT_TRANSLATE_NOOP("LocalizedTools", "kOptionNeeds"), "%1 needs %2")
        .arg(q(option), q(what))
        .toStdString();
}

std::string kAFormName() {
    return text(QT_TRANSLATE_NOOP("LocalizedTools", "kAFormName"), "a form name").toStdString();
}

std::string kANumber() {
    return text(QT_TRANSLATE_NOOP("LocalizedTools", "kANumber"), "a number").toStdString();
}

// For example, ("NFX", "NFC, NFD, NFKC or NFKD") gives "unknown form 'NFX': use NFC, NFD, NFKC or
// NFKD".
std::string kUnknownForm(const std::string& form, const std::string& forms) {
    return text(QT_TRANSLATE_NOOP("LocalizedTools", "kUnknownForm"), "unknown form '%1': use %2")
        .arg(q(form), q(forms))
        .toStdString();
}

// The surrounding spaces are part of the default text, so a translation controls the spacing of
// the list as well as the words.
std::string kListSeparator() {
    return text(QT_TRANSLATE_NOOP("LocalizedTools", "kListSeparator"), ", ").toStdString();
}

std::string kLastListSeparator() {
    return text(QT_TRANSLATE_NOOP("LocalizedTools", "kLastListSeparator"), " or ").toStdString();
}

std::string kSvsWithForm() {
    return text(QT_TRANSLATE_NOOP("LocalizedTools", "kSvsWithForm"),
                "--cjk-svs works with protected NFC only, not with --form")
        .toStdString();
}

// For example, "tovalin-nfc" gives "Try 'tovalin-nfc --help'.".
std::string kTryHelp(const std::string& program) {
    return text(QT_TRANSLATE_NOOP("LocalizedTools", "kTryHelp"), "Try '%1 --help'.")
        .arg(q(program))
        .toStdString();
}

std::string kCannotWriteOutput(const std::string& reason) {
    return text(QT_TRANSLATE_NOOP("LocalizedTools", "kCannotWriteOutput"),
                "cannot write the output: %1")
        .arg(q(reason))
        .toStdString();
}

// tovalin-nfc
std::string kMaxFindingsNumber(const std::string& value) {
    // Quotes the raw argument exactly as given, so an empty or signed value is shown as typed.
    return text(QT_TRANSLATE_NOOP("LocalizedTools", "kMaxFindingsNumber"),
                "--max-findings needs a number, not '%1'")
        .arg(q(value))
        .toStdString();
}

std::string kMaxFindingsWithoutCheck() {
    return text(QT_TRANSLATE_NOOP("LocalizedTools", "kMaxFindingsWithoutCheck"),
                "--max-findings works with --check only")
        .toStdString();
}

std::string kInPlaceWithCheck() {
    return text(QT_TRANSLATE_NOOP("LocalizedTools", "kInPlaceWithCheck"),
                "--in-place and --check cannot go together")
        .toStdString();
}

// Reported when --in-place is given with no file operands.
std::string kInPlaceNoFiles() {
    return text(QT_TRANSLATE_NOOP("LocalizedTools", "kInPlaceNoFiles"),
                "--in-place needs the FILEs to convert")
        .toStdString();
}

std::string kInPlaceStandardInput() {
    return text(QT_TRANSLATE_NOOP("LocalizedTools", "kInPlaceStandardInput"),
                "--in-place converts files, not standard input (-)")
        .toStdString();
}

std::string kStandardInput() {
    return text(QT_TRANSLATE_NOOP("LocalizedTools", "kStandardInput"), "standard input")
        .toStdString();
}

// Begins with "; " and is a fragment for appending to another message. For example,
// kCannotWriteOutput("No space left on device") followed by this gives "cannot write the output:
// No space left on device; nothing was written".
std::string kNothingWritten() {
    return text(QT_TRANSLATE_NOOP("LocalizedTools", "kNothingWritten"), "; nothing was written")
        .toStdString();
}

// Also a "; " fragment for appending, used where part of the output already went out.
std::string kOutputIncomplete() {
    return text(QT_TRANSLATE_NOOP("LocalizedTools", "kOutputIncomplete"),
                "; the output is incomplete")
        .toStdString();
}

// %1 is the program's name, so the same text serves whichever tool reads the file.
std::string kChangedWhileRead(const std::string& program) {
    return text(QT_TRANSLATE_NOOP("LocalizedTools", "kChangedWhileRead"),
                "the file changed while %1 was reading it")
        .arg(q(program))
        .toStdString();
}

std::string kCannotWriteReport(const std::string& reason) {
    return text(QT_TRANSLATE_NOOP("LocalizedTools", "kCannotWriteReport"),
                "cannot write the report: %1")
        .arg(q(reason))
        .toStdString();
}

// The offset comes in as text. For example, "10" gives "not valid UTF-8 at byte offset 10".
std::string kNotUtf8At(const std::string& offset) {
    return text(QT_TRANSLATE_NOOP("LocalizedTools", "kNotUtf8At"),
                "not valid UTF-8 at byte offset %1")
        .arg(q(offset))
        .toStdString();
}

// Wraps a whole message. For example, kNotUtf8At("10") gives "not valid UTF-8 at byte offset 10
// (the text ends inside a character)".
std::string kEndsInsideCharacter(const std::string& problem) {
    return text(QT_TRANSLATE_NOOP("LocalizedTools", "kEndsInsideCharacter"),
                "%1 (the text ends inside a character)")
        .arg(q(problem))
        .toStdString();
}

std::string kIsDirectory() {
    return text(QT_TRANSLATE_NOOP("LocalizedTools", "kIsDirectory"), "is a directory")
        .toStdString();
}

// The folder comes first and the reason second, both filled in one pass so that neither can
// disturb the other's placeholders.
std::string kNoTemporaryFile(const std::string& folder, const std::string& reason) {
    return text(QT_TRANSLATE_NOOP("LocalizedTools", "kNoTemporaryFile"),
                "cannot create a temporary file in %1: %2")
        .arg(q(folder), q(reason))
        .toStdString();
}

std::string kCannotWriteTemporary(const std::string& folder, const std::string& reason) {
    return text(QT_TRANSLATE_NOOP("LocalizedTools", "kCannotWriteTemporary"),
                "cannot write the temporary file in %1: %2")
        .arg(q(folder), q(reason))
        .toStdString();
}

// The limit comes before the offset, both as text.
std::string kNoBoundary(const std::string& limit, const std::string& offset) {
    return text(QT_TRANSLATE_NOOP("LocalizedTools", "kNoBoundary"),
                "more than %1 bytes without a normalization boundary from byte offset %2 (a run "
                "of combining marks this long is refused)")
        .arg(q(limit), q(offset))
        .toStdString();
}

// This and the next few per-file texts end in "left as it is": the file is reported and passed
// over, not changed.
std::string kSymlinkRefused() {
    return text(QT_TRANSLATE_NOOP("LocalizedTools", "kSymlinkRefused"),
                "a symbolic link; left as it is (name the file it points to)")
        .toStdString();
}

std::string kNotRegularFile() {
    return text(QT_TRANSLATE_NOOP("LocalizedTools", "kNotRegularFile"),
                "not a regular file; left as it is")
        .toStdString();
}

std::string kCannotBeWritten(const std::string& reason) {
    return text(QT_TRANSLATE_NOOP("LocalizedTools", "kCannotBeWritten"),
                "cannot be written (%1); left as it is")
        .arg(q(reason))
        .toStdString();
}

std::string kChangedWhileConverted() {
    return text(QT_TRANSLATE_NOOP("LocalizedTools", "kChangedWhileConverted"),
                "changed while it was converted; left as it is")
        .toStdString();
}

// A step text, a colon and the reason, followed by a fixed clause. For example,
// (kCannotKeepMode(), "Operation not permitted") gives "cannot keep its mode: Operation not
// permitted; the file is left as it was".
std::string kStepFailed(const std::string& step, const std::string& reason) {
    return text(QT_TRANSLATE_NOOP("LocalizedTools", "kStepFailed"),
                "%1: %2; the file is left as it was")
        .arg(q(step), q(reason))
        .toStdString();
}

std::string kCannotMakeBeside() {
    return text(QT_TRANSLATE_NOOP("LocalizedTools", "kCannotMakeBeside"),
                "cannot make a file beside it")
        .toStdString();
}

std::string kCannotKeepOwner() {
    return text(QT_TRANSLATE_NOOP("LocalizedTools", "kCannotKeepOwner"), "cannot keep its owner")
        .toStdString();
}

std::string kCannotKeepMode() {
    return text(QT_TRANSLATE_NOOP("LocalizedTools", "kCannotKeepMode"), "cannot keep its mode")
        .toStdString();
}

std::string kCannotWriteConverted() {
    return text(QT_TRANSLATE_NOOP("LocalizedTools", "kCannotWriteConverted"),
                "cannot write the converted text")
        .toStdString();
}

std::string kCannotPutInPlace() {
    return text(QT_TRANSLATE_NOOP("LocalizedTools", "kCannotPutInPlace"),
                "cannot put the converted text in its place")
        .toStdString();
}

// tovalin-rename
std::string kNoPath() {
    return text(QT_TRANSLATE_NOOP("LocalizedTools", "kNoPath"), "no PATH given").toStdString();
}

// Unlike kCannotWriteOutput it has no slot for a reason.
std::string kCannotWriteOutputNow() {
    return text(QT_TRANSLATE_NOOP("LocalizedTools", "kCannotWriteOutputNow"),
                "cannot write the output")
        .toStdString();
}

// The tovalin-rename counterpart for a name rather than file contents, with no offset.
std::string kNameNotUtf8() {
    return text(QT_TRANSLATE_NOOP("LocalizedTools", "kNameNotUtf8"),
                "not valid UTF-8; left as it is")
        .toStdString();
}

std::string kCannotOpenFolder(const std::string& reason) {
    return text(QT_TRANSLATE_NOOP("LocalizedTools", "kCannotOpenFolder"),
                "cannot open the folder: %1")
        .arg(q(reason))
        .toStdString();
}

std::string kCannotOpenParent(const std::string& reason) {
    return text(QT_TRANSLATE_NOOP("LocalizedTools", "kCannotOpenParent"),
                "cannot open the folder it is in: %1")
        .arg(q(reason))
        .toStdString();
}

std::string kCannotReadFolder(const std::string& reason) {
    return text(QT_TRANSLATE_NOOP("LocalizedTools", "kCannotReadFolder"),
                "cannot read the folder: %1")
        .arg(q(reason))
        .toStdString();
}

std::string kCannotReadWholeFolder(const std::string& reason) {
    return text(QT_TRANSLATE_NOOP("LocalizedTools", "kCannotReadWholeFolder"),
                "cannot read the whole folder: %1")
        .arg(q(reason))
        .toStdString();
}

// The depth limit arrives as text and is shown as given.
std::string kTooDeep(const std::string& depth) {
    return text(QT_TRANSLATE_NOOP("LocalizedTools", "kTooDeep"),
                "more than %1 folders deep: what is inside is left as it is")
        .arg(q(depth))
        .toStdString();
}

// Quotes the new name, then puts the code points that change in brackets.
std::string kWouldBecome(const std::string& name, const std::string& changes) {
    return text(QT_TRANSLATE_NOOP("LocalizedTools", "kWouldBecome"), "would become '%1' (%2)")
        .arg(q(name), q(changes))
        .toStdString();
}

// The text opens with %1 and goes on with a clause, so the argument must be a phrase that the
// clause can follow, such as a "would become '...'" text. The same pattern holds for the next four
// functions.
std::string kSharedTarget(const std::string& becomes) {
    return text(QT_TRANSLATE_NOOP("LocalizedTools", "kSharedTarget"),
                "%1, as would another name in this folder; each is left as it is")
        .arg(q(becomes))
        .toStdString();
}

std::string kNotAFileName(const std::string& becomes) {
    return text(QT_TRANSLATE_NOOP("LocalizedTools", "kNotAFileName"),
                "%1, which is not a file name; left as it is")
        .arg(q(becomes))
        .toStdString();
}

std::string kAlreadyExists(const std::string& becomes) {
    return text(QT_TRANSLATE_NOOP("LocalizedTools", "kAlreadyExists"),
                "%1, which already exists; left as it is")
        .arg(q(becomes))
        .toStdString();
}

// Covers the case where the target name is the entry itself, as the default text explains.
std::string kExistsAsSameFile(const std::string& becomes) {
    return text(QT_TRANSLATE_NOOP("LocalizedTools", "kExistsAsSameFile"),
                "%1, which already exists as the same file (a second name, or a file system that "
                "does not tell the two names apart); left as it is")
        .arg(q(becomes))
        .toStdString();
}

std::string kReplacedMeanwhile(const std::string& becomes) {
    return text(QT_TRANSLATE_NOOP("LocalizedTools", "kReplacedMeanwhile"),
                "%1, but another program replaced it meanwhile; the newer file is left as it is")
        .arg(q(becomes))
        .toStdString();
}

std::string kCannotRename(const std::string& reason) {
    return text(QT_TRANSLATE_NOOP("LocalizedTools", "kCannotRename"), "cannot rename: %1")
        .arg(q(reason))
        .toStdString();
}

// The slots run renamed, examined, skipped, failed. For example, ("3", "10", "1", "0") gives "3 of
// 10 names renamed, 1 skipped, 0 failed.".
std::string kSummaryApplied(const std::string& renamed, const std::string& examined,
                            const std::string& skipped, const std::string& failed) {
    return text(QT_TRANSLATE_NOOP("LocalizedTools", "kSummaryApplied"),
                "%1 of %2 names renamed, %3 skipped, %4 failed.")
        .arg(q(renamed), q(examined), q(skipped), q(failed))
        .toStdString();
}

// Same slot order as kSummaryApplied, worded for a run that changed nothing.
std::string kSummaryDryRun(const std::string& renamed, const std::string& examined,
                           const std::string& skipped, const std::string& failed) {
    return text(QT_TRANSLATE_NOOP("LocalizedTools", "kSummaryDryRun"),
                "Dry run: %1 of %2 names would be renamed, %3 skipped, %4 would fail; nothing "
                "was changed (--apply renames).")
        .arg(q(renamed), q(examined), q(skipped), q(failed))
        .toStdString();
}

std::string kFolderNotWalked() {
    return text(QT_TRANSLATE_NOOP("LocalizedTools", "kFolderNotWalked"),
                "the names inside the folders given were not looked at; -r (--recursive) renames "
                "them too")
        .toStdString();
}

// The progress texts put the examined count first, unlike the summaries. Each parameter order
// follows the %n order of its own text, so passing arguments in the summary order would mislabel
// the counts.
std::string kProgressApplied(const std::string& examined, const std::string& renamed,
                             const std::string& skipped, const std::string& failed) {
    return text(QT_TRANSLATE_NOOP("LocalizedTools", "kProgressApplied"),
                "%1 entries, %2 renamed, %3 skipped, %4 failed")
        .arg(q(examined), q(renamed), q(skipped), q(failed))
        .toStdString();
}

std::string kProgressDryRun(const std::string& examined, const std::string& renamed,
                            const std::string& skipped, const std::string& failed) {
    return text(QT_TRANSLATE_NOOP("LocalizedTools", "kProgressDryRun"),
                "%1 entries, %2 to rename, %3 skipped, %4 failed")
        .arg(q(examined), q(renamed), q(skipped), q(failed))
        .toStdString();
}

} // namespace LocalizedTools
