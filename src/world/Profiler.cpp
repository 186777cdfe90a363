#include "world/Profiler.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <vector>

namespace {

struct ProfilerState {
    Profiler::Totals totals;
    // The entry of each name by the address of its text, so a scope that ends finds its total
    // without hashing its name; the text is still compared, as an address may be reused.
    std::unordered_map<const char*, Profiler::Totals::value_type*> byAddress;
    int depth = 0;
    float grandTotal = 0.0f;
    bool reportAtExit = true;

    // The report is written when the process ends, after the game function has returned.
    ~ProfilerState()
    {
        if (reportAtExit)
            write();
    }

    void write() const
    {
        std::ofstream file("profiler.txt", std::ios::out | std::ios::trunc);
        file << Profiler::formatReport(totals, grandTotal);
    }
};

ProfilerState& state()
{
    static ProfilerState instance;
    return instance;
}

}  // namespace

ProfileScope::ProfileScope(std::string_view name) : name_(name)
{
    ++state().depth;  // the state is made before the first scope, so destroyed after the last one ends
    start_ = std::chrono::steady_clock::now();
}

ProfileScope::~ProfileScope()
{
    const float elapsed = std::chrono::duration<float>(std::chrono::steady_clock::now() - start_).count();
    ProfilerState& profiler = state();
    Profiler::Totals::value_type*& entry = profiler.byAddress[name_.data()];
    if (!entry || entry->first != name_) {
        auto found = profiler.totals.find(name_);
        if (found == profiler.totals.end())
            found = profiler.totals.emplace(std::string(name_), 0.0f).first;
        entry = &*found;
    }
    entry->second += elapsed;
    if (profiler.depth > 0)
        --profiler.depth;
    if (profiler.depth == 0)
        profiler.grandTotal += elapsed;
}

namespace Profiler {

const Totals& totals()
{
    return state().totals;
}

float grandTotal()
{
    return state().grandTotal;
}

std::string formatReport(const Totals& totals, float grandTotal)
{
    struct Row {
        std::string name;
        float seconds;
        float percent;
    };
    std::vector<Row> rows;
    rows.reserve(totals.size());
    for (const auto& [name, seconds] : totals)
        rows.push_back({name, seconds, seconds * 100.0f / grandTotal});

    std::string report;
    auto writeBlock = [&] {
        char line[128];
        for (const Row& row : rows) {
            std::snprintf(line, sizeof line, "%10.4f%7.2f\n", row.seconds, row.percent);
            std::string name = row.name;
            if (name.size() < 60)
                name.insert(0, 60 - name.size(), ' ');
            report += name;
            report += line;
        }
        report += '\n';
    };

    std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a.name < b.name; });
    writeBlock();
    std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a.seconds > b.seconds; });
    writeBlock();
    std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a.percent > b.percent; });
    writeBlock();
    return report;
}

void writeReport()
{
    state().write();
}

void reportAtExit(bool wanted)
{
    state().reportAtExit = wanted;
}

void reset()
{
    state().byAddress.clear();
    state().totals.clear();
    state().depth = 0;
    state().grandTotal = 0.0f;
}

}  // namespace Profiler
