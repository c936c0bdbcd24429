#pragma once
// The command line of the tools over the text core: the options they share (--form NAME in
// any letter case, --cjk-svs, -h/--help, --version, "--" before operands that begin with "-"),
// each tool's own options, the operands, and the answers to a wrong command line.

#include <functional>
#include <optional>
#include <string>
#include <vector>

class ToolCommandLine {
public:
    // `program` names the tool in its messages and --version; `usage` is its --help text.
    ToolCommandLine(std::string program, std::string usage);

    // An option of the tool's own, under one or more names ("-r", "--recursive"). One with a
    // value (`valueName`, such as "a number", not empty) takes it as "--name VALUE" or
    // "--name=VALUE". `take` gets the value (empty for a flag) and answers with a message
    // for the user when it refuses it, else with nothing.
    using Take = std::function<std::optional<std::string>(const std::string& value)>;
    void addOption(std::vector<std::string> names, std::string valueName, Take take);

    // Reads the arguments after argv[0]. Nothing when the tool is to run; otherwise its exit
    // status: 0 once --help or --version has been written, 2 after a usage error or when that
    // output cannot be written (both said on standard error).
    std::optional<int> parse(int argc, const char* const* argv);

    // The plain form's name ("NFC", "NFD", "NFKC" or "NFKD"); empty for protected NFC.
    const std::string& form() const { return form_; }
    bool cjkSvs() const { return cjkSvs_; }
    const std::vector<std::string>& operands() const { return operands_; }

    // Says `message` and how to get help on standard error; returns the exit status 2.
    int usageError(const std::string& message) const;

private:
    struct Option {
        std::vector<std::string> names;
        std::string valueName;
        Take take;
    };
    std::optional<int> parseOption(const std::string& arg, int argc, const char* const* argv,
                                   int& i);
    int written(const std::string& text) const;

    std::string program_;
    std::string usage_;
    std::vector<Option> options_;
    std::string form_;
    bool cjkSvs_ = false;
    std::vector<std::string> operands_;
};
