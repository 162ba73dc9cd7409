// The command line of the tools: "--option value" and "--option=value" alike.
#pragma once

#include <string>
#include <vector>

// What --version prints: the program's name and the version it was built as.
inline std::string VersionLine(const char* program) { return std::string(program) + " " + BRASSLEAF_VERSION + "\n"; }

class CommandLine {
  public:
    explicit CommandLine(const std::vector<std::string>& args) : args_(args) {}

    // Moves to the next argument; false at the end.
    bool Next() {
        if (++i_ >= args_.size()) return false;
        arg_ = args_[i_];
        inline_value_.clear();
        has_inline_ = false;
        if (const std::size_t eq = arg_.find('='); arg_.rfind("--", 0) == 0 && eq != std::string::npos) {
            inline_value_ = arg_.substr(eq + 1);
            arg_.resize(eq);
            has_inline_ = true;
        }
        return true;
    }
    // The argument, an option's name without its "=value".
    const std::string& Arg() const { return arg_; }
    const std::string& Raw() const { return args_[i_]; }
    // Whether the argument is the option `name` without a value: a flag given "=value" is no
    // flag of the tool's, and goes on to Operand to be refused.
    bool Flag(const char* name) const { return arg_ == name && !has_inline_; }
    // The option's value: after its '=', or the next argument. Without one, false, and `error`
    // says that the option needs `what`.
    bool Value(std::string* value, std::string* error, const char* what = "a value") {
        if (has_inline_) {
            *value = inline_value_;
            return true;
        }
        if (i_ + 1 >= args_.size()) return *error = Needs(what), false;
        *value = args_[++i_];
        return true;
    }

    // Whether the option was given "=value".
    bool HasInlineValue() const { return has_inline_; }
    // Whether an argument follows that is no option (for an option whose value may be left out).
    bool NextIsOperand() const {
        return i_ + 1 < args_.size() && (args_[i_ + 1].empty() || args_[i_ + 1][0] != '-' || args_[i_ + 1] == "-");
    }

    // That the option needs `what`, for a value it cannot take either.
    std::string Needs(const char* what) const { return arg_ + " needs " + what; }

    // An argument no option of the tool took: an unknown option is an error, the first operand
    // goes to `operand`, a second one is an error (`only_one` says so).
    bool Operand(std::string* operand, const char* only_one, std::string* error) const {
        if (!arg_.empty() && arg_[0] == '-' && arg_ != "-") return *error = "unknown option \"" + Raw() + "\"", false;
        if (!operand->empty()) return *error = only_one, false;
        *operand = arg_;
        return true;
    }

  private:
    const std::vector<std::string>& args_;
    std::size_t i_ = static_cast<std::size_t>(-1);
    std::string arg_;
    std::string inline_value_;
    bool has_inline_ = false;
};
