/*
 * Turns a rename plan into the plain text of the rename window. text() writes a folder line, then
 * the rename section with one entry per name and its changed stretches, then the entries not
 * renamed with their reasons. Each section has a count heading and is left out when empty.
 * commonFolder picks the folder that paths are shown below, and shown() strips that folder from
 * each path before displayName renders the bytes.
 */
#include "ui/rename/NameListing.h"

#include "i18n/LocalizedRename.h"
#include "tools/rename/Reporter.h"

#include <QChar>
#include <QStringList>
#include <algorithm>

namespace NameListing {
namespace {

using RenamePlan::Entry;

// A path as it can be shown on one line (bytes that are not UTF-8 as \xHH), below `folder`.
QString shown(const std::string& path, const std::string& folder) {
    // This is a plain prefix test: with folder "/data/docs/", the path "/data/docs/a/b" shows as
    // "a/b", and a path outside it shows whole.
    const std::string_view below = std::string_view(path).starts_with(folder)
                                       ? std::string_view(path).substr(folder.size())
                                       : std::string_view(path);
    return QString::fromStdString(displayName(below));
}

std::string lastName(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    // With no slash, the whole path is the name.
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// False for characters that draw nothing visible alone: combining marks, controls, format
// characters, unassigned code points, and spaces or separators.
bool showsOnItsOwn(char32_t c) {
    switch (QChar::category(c)) {
    case QChar::Mark_NonSpacing:
    case QChar::Mark_SpacingCombining:
    case QChar::Mark_Enclosing:
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Other_NotAssigned:
    case QChar::Separator_Space:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
        return false;
    default:
        return true;
    }
}

QString characters(const std::u32string& text) {
    if (text.empty())
        return QStringLiteral("\u2205"); // nothing: a stretch that a form removes
    QStringList shownEach;
    for (const char32_t c : text)
        shownEach << (showsOnItsOwn(c)
                          ? QString::fromUcs4(&c, 1)
                          : QStringLiteral("U+") +
                                QString::number(c, 16).toUpper().rightJustified(4, u'0'));
    return shownEach.join(QStringLiteral(" + "));
}

void section(QString& out, const QString& heading, std::size_t count) {
    // An empty section gets no heading, and each later heading follows a blank line.
    if (count == 0)
        return;
    if (!out.isEmpty())
        out += QLatin1Char('\n');
    out += heading.arg(count) + QLatin1Char('\n');
}

} // namespace

std::string commonFolder(const std::vector<std::string>& paths) {
    std::string common;
    bool first = true;
    for (std::string path : paths) {
        // Trailing slashes are dropped, except for "/" itself, so a folder given as "/a/b/" counts
        // as the entry b in "/a/".
        while (path.size() > 1 && path.back() == '/')
            path.pop_back();
        const std::size_t slash = path.rfind('/');
        // A path without '/' has no folder part, which makes the result empty from then on.
        const std::string folder = slash == std::string::npos ? "" : path.substr(0, slash + 1);
        if (first) {
            common = folder;
            first = false;
            continue;
        }
        std::size_t same = 0;
        while (same < common.size() && same < folder.size() && common[same] == folder[same])
            ++same;
        // Whole folder names only: cut back to the last '/' they share.
        const std::size_t cut = common.rfind('/', same == 0 ? 0 : same - 1);
        common = same == 0 || cut == std::string::npos ? "" : common.substr(0, cut + 1);
    }
    return common;
}

QString changeText(const NameConverter::Change& change) {
    return characters(change.from) + QStringLiteral(" \u2192 ") + characters(change.to);
}

QString text(const RenamePlan::Listing& listing, const NameConverter& converter,
             const std::string& folder, bool applied) {
    QString out;
    if (!folder.empty())
        out += LocalizedRename::kInFolder().arg(shown(folder, {})) + QLatin1Char('\n');

    section(out, applied ? LocalizedRename::kHeadingRenamed() : LocalizedRename::kHeadingToRename(),
            listing.count(Entry::Kind::Rename));
    for (const Entry& entry : listing.entries) {
        if (entry.kind != Entry::Kind::Rename)
            continue;
        // Only the last name changes, so the changes compare last names, and the new side shows
        // just the new name.
        const std::string oldName = lastName(entry.path), newName = lastName(entry.newPath);
        QStringList changes;
        for (const NameConverter::Change& change : converter.changes(oldName, newName))
            changes << changeText(change);
        out += QStringLiteral("  %1\n      \u2192 %2    (%3)\n")
                   .arg(shown(entry.path, folder), QString::fromStdString(displayName(newName)),
                        changes.join(QStringLiteral(", ")));
    }

    // The others, each with the renamer's reason.
    const auto problems = [&](const QString& heading, const auto& listed) {
        section(out, heading,
                static_cast<std::size_t>(
                    std::count_if(listing.entries.begin(), listing.entries.end(), listed)));
        for (const Entry& entry : listing.entries)
            if (listed(entry))
                out += QStringLiteral("  %1\n      %2\n")
                           .arg(shown(entry.path, folder), QString::fromStdString(entry.why));
    };
    // kind turns one Kind into a predicate, which problems uses both to count and to list.
    const auto kind = [](Entry::Kind k) { return [k](const Entry& e) { return e.kind == k; }; };
    // After a rename, skipped and failed entries get separate sections.
    if (applied) {
        problems(LocalizedRename::kHeadingSkipped(), kind(Entry::Kind::Skipped));
        problems(LocalizedRename::kHeadingFailed(), kind(Entry::Kind::Failed));
    } else {
        // Skipped or failing, the user cannot have them renamed here: one list.
        problems(LocalizedRename::kHeadingCannotRename(),
                 [](const Entry& e) { return e.kind != Entry::Kind::Rename; });
    }
    return out;
}

} // namespace NameListing
