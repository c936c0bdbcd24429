/*
 * Parses a tool's arguments against a table of options. The constructor adds --form and --cjk-svs,
 * and tools add their own options through addOption. parse walks argv and hands each dash argument
 * to parseOption, which matches it against each name and passes its value to that option's Take
 * callback. Results land in form_, cjkSvs_ and operands_. --help and --version write to standard
 * output and end parsing with a status, while errors go to standard error with status 2.
 */
#include "tools/common/ToolCommandLine.h"

#include "ProductInfo.h"
#include "i18n/LocalizedTools.h"
#include "text/IcuNormalizer.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

// "NFC, NFD, NFKC or NFKD".
std::string formNames() {
    using UnicodeNormalization::kNormalForms;
    // Joins the names with the localized separators, using the last-item separator only before the
    // final name.
    std::string names;
    for (std::size_t i = 0; i < kNormalForms.size(); ++i) {
        if (i > 0)
            names += i + 1 == kNormalForms.size() ? LocalizedTools::kLastListSeparator()
                                                  : LocalizedTools::kListSeparator();
        names += kNormalForms[i].name;
    }
    return names;
}

std::optional<std::string> takeForm(const std::string& value, std::string& form) {
    // The value is upper-cased before lookup, so "nfd" is stored as "NFD". An unknown name leaves
    // `form` unchanged and returns the message built from the spelling as given.
    std::string name = value;
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    if (!UnicodeNormalization::normalFormNamed(name))
        return LocalizedTools::kUnknownForm(value, formNames());
    form = name;
    return std::nullopt;
}

} // namespace

ToolCommandLine::ToolCommandLine(std::string program, std::string usage)
    : program_(std::move(program)), usage_(std::move(usage)) {
    // The callbacks capture `this`, so the object has to stay where it was constructed while parse
    // runs.
    addOption({"--form"}, LocalizedTools::kAFormName(),
              [this](const std::string& value) { return takeForm(value, form_); });
    // An empty value name makes parseOption treat it as a flag that takes no value.
    addOption({"--cjk-svs"}, {}, [this](const std::string&) {
        cjkSvs_ = true;
        return std::nullopt;
    });
}

void ToolCommandLine::addOption(std::vector<std::string> names, std::string valueName, Take take) {
    options_.push_back({std::move(names), std::move(valueName), std::move(take)});
}

int ToolCommandLine::usageError(const std::string& message) const {
    std::fprintf(stderr, "%s: %s\n%s\n", program_.c_str(), message.c_str(),
                 LocalizedTools::kTryHelp(program_).c_str());
    return 2;
}

int ToolCommandLine::written(const std::string& text) const {
    // Output counts as written only when fputs, the flush and the stream's error flag all succeed,
    // so a closed or full standard output yields status 2.
    if (std::fputs(text.c_str(), stdout) >= 0 && std::fflush(stdout) == 0 && !std::ferror(stdout))
        return 0;
    std::fprintf(stderr, "%s: %s\n", program_.c_str(),
                 LocalizedTools::kCannotWriteOutput(std::strerror(errno)).c_str());
    return 2;
}

std::optional<int> ToolCommandLine::parse(int argc, const char* const* argv) {
    bool options = true;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // After "--", every argument is an operand. "-", the empty string and anything not
        // starting with a dash are operands anywhere.
        if (!options || arg == "-" || arg.empty() || arg[0] != '-') {
            operands_.push_back(arg);
        } else if (arg == "--") {
            options = false;
        } else if (arg == "-h" || arg == "--help") {
            // --help and --version return at once, so later arguments, even invalid ones, are
            // never checked.
            return written(usage_);
        } else if (arg == "--version") {
            return written(program_ + ' ' + ProductInfo::kVersion + '\n');
        } else if (const std::optional<int> status = parseOption(arg, argc, argv, i)) {
            return status;
        }
    }
    // This runs after the loop, so the order of --form and --cjk-svs does not matter.
    if (cjkSvs_ && !form_.empty())
        return usageError(LocalizedTools::kSvsWithForm());
    return std::nullopt;
}

std::optional<int> ToolCommandLine::parseOption(const std::string& arg, int argc,
                                                const char* const* argv, int& i) {
    // Options are tried in the order they were added, the shared ones first, and the first
    // matching name wins.
    for (const Option& option : options_) {
        for (const std::string& name : option.names) {
            std::string value;
            if (option.valueName.empty()) {
                if (arg != name)
                    continue;
            } else if (arg.rfind(name + "=", 0) == 0) {
                value = arg.substr(name.size() + 1);
            } else if (arg == name) {
                // The next argument is consumed by advancing the caller's index; if it is missing,
                // that is a usage error.
                if (++i >= argc)
                    return usageError(LocalizedTools::kOptionNeeds(name, option.valueName));
                value = argv[i];
            } else {
                continue;
            }
            if (const std::optional<std::string> refused = option.take(value))
                return usageError(*refused);
            return std::nullopt;
        }
    }
    // No name of any option matched the argument.
    return usageError(LocalizedTools::kUnknownOption(arg));
}
