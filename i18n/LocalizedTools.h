#pragma once
// The command-line tools' messages (tovalin-nfc, tovalin-rename), each looked up by its key
// ("LocalizedTools.kName") with its English default, in the language the locale chooses
// (LANGUAGE, LC_ALL, LC_MESSAGES, LANG) as the program does; as UTF-8 for a terminal. The
// tools' output meant for other programs (the findings of --check, the rename log) is not
// here: it reads the same in every language.

#include <string>

namespace LocalizedTools {

// The tools' shared command line
std::string kUnknownOption(const std::string& option);
std::string kOptionNeeds(const std::string& option, const std::string& what);
std::string kAFormName();
std::string kANumber();
std::string kUnknownForm(const std::string& form, const std::string& forms);
// Between the items of a list ("NFC, NFD, NFKC or NFKD"), and before its last one.
std::string kListSeparator();
std::string kLastListSeparator();
std::string kSvsWithForm();
std::string kTryHelp(const std::string& program);
std::string kCannotWriteOutput(const std::string& reason);
// tovalin-nfc
std::string kMaxFindingsNumber(const std::string& value);
std::string kMaxFindingsWithoutCheck();
std::string kInPlaceWithCheck();
std::string kInPlaceNoFiles();
std::string kInPlaceStandardInput();
std::string kStandardInput();
std::string kNothingWritten();
std::string kOutputIncomplete();
std::string kChangedWhileRead(const std::string& program);
std::string kCannotWriteReport(const std::string& reason);
std::string kNotUtf8At(const std::string& offset);
std::string kEndsInsideCharacter(const std::string& problem);
std::string kIsDirectory();
std::string kNoTemporaryFile(const std::string& folder, const std::string& reason);
std::string kCannotWriteTemporary(const std::string& folder, const std::string& reason);
std::string kNoBoundary(const std::string& limit, const std::string& offset);
std::string kSymlinkRefused();
std::string kNotRegularFile();
std::string kCannotBeWritten(const std::string& reason);
std::string kChangedWhileConverted();
std::string kStepFailed(const std::string& step, const std::string& reason);
std::string kCannotMakeBeside();
std::string kCannotKeepOwner();
std::string kCannotKeepMode();
std::string kCannotWriteConverted();
std::string kCannotPutInPlace();
// tovalin-rename
std::string kNoPath();
std::string kCannotWriteOutputNow();
std::string kNameNotUtf8();
std::string kCannotOpenFolder(const std::string& reason);
std::string kCannotOpenParent(const std::string& reason);
std::string kCannotReadFolder(const std::string& reason);
std::string kCannotReadWholeFolder(const std::string& reason);
std::string kTooDeep(const std::string& depth);
std::string kWouldBecome(const std::string& name, const std::string& changes);
std::string kSharedTarget(const std::string& becomes);
std::string kNotAFileName(const std::string& becomes);
std::string kAlreadyExists(const std::string& becomes);
std::string kExistsAsSameFile(const std::string& becomes);
std::string kReplacedMeanwhile(const std::string& becomes);
std::string kCannotRename(const std::string& reason);
std::string kSummaryApplied(const std::string& renamed, const std::string& examined,
                            const std::string& skipped, const std::string& failed);
std::string kSummaryDryRun(const std::string& renamed, const std::string& examined,
                           const std::string& skipped, const std::string& failed);
std::string kFolderNotWalked();
std::string kProgressApplied(const std::string& examined, const std::string& renamed,
                             const std::string& skipped, const std::string& failed);
std::string kProgressDryRun(const std::string& examined, const std::string& renamed,
                            const std::string& skipped, const std::string& failed);

} // namespace LocalizedTools
