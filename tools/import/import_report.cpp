// The import's messages and report.
#include "tools/import/import_report.h"

#include <algorithm>
#include <string_view>

#include "platform/message.h"
#include "tools/import/bank_text.h"
#include "values/amount.h"

void Tell(const std::string& text) { platform::ToolMessage(text, "brassleaf-import"); }

std::string Counted(std::size_t n, const char* thing) { return std::to_string(n) + " " + thing + (n == 1 ? "" : "s"); }

std::string IsoDate(const std::string& d) { return d.substr(0, 4) + "-" + d.substr(4, 2) + "-" + d.substr(6, 2); }

std::string Money(double v) { return BalanceDisplay(v); }

// Every line that could not be read, named with the file; nothing is written after any. The
// lines of one kind of problem (a reason's words before what it quotes of the file) are told
// once, with their count and the first of them, so a file of thousands of bad lines is not
// thousands of messages; what the reasons quote of the file is shown as a message can.
bool Refuse(const std::string& input, const std::vector<Problem>& problems) {
    constexpr std::size_t kNamed = 3;  // lines named before "and ... more"
    struct Run {
        std::string_view kind;
        const Problem* first;
        std::vector<int> lines;  // the first kNamed + 1
        std::size_t count;
        bool same;  // every reason the first's
    };
    std::vector<Run> runs;  // a run for each kind, of which there are a few
    for (const Problem& p : problems) {
        const std::string_view kind = std::string_view(p.reason).substr(0, p.reason.find(": "));
        auto run = std::find_if(runs.begin(), runs.end(), [&](const Run& r) { return r.kind == kind; });
        if (run == runs.end()) run = runs.insert(runs.end(), {kind, &p, {}, 0, true});
        if (run->lines.size() <= kNamed) run->lines.push_back(p.line);
        ++run->count;
        run->same = run->same && p.reason == run->first->reason;
    }
    for (const Run& run : runs) {
        const std::string& first = run.first->reason;
        if (run.count == 1) {
            Tell(input + ", line " + std::to_string(run.first->line) + ": " + Visible(first));
            continue;
        }
        const std::size_t named = run.count == kNamed + 1 ? run.count : std::min(run.count, kNamed);
        std::string text = input + ", lines ";
        for (std::size_t i = 0; i < named; ++i)
            text += (i == 0 ? "" : i + 1 == run.count ? " and " : ", ") + std::to_string(run.lines[i]);
        if (run.count > named) {
            std::string more = std::to_string(run.count - named);
            for (std::size_t at = more.size(); at > 3; at -= 3) more.insert(at - 3, 1, ',');
            text += " and " + more + " more";
        }
        // Reasons that differ in what they quote: the first line's shown after the kind.
        const std::string_view quoted = std::string_view(first).substr(std::min(first.size(), run.kind.size() + 2));
        text += ": " + (run.same || quoted.empty()
                            ? Visible(first)
                            : Visible(run.kind) + "; line " + std::to_string(run.first->line) + ": " + Visible(quoted));
        Tell(text);
    }
    return !problems.empty();
}
