// The always-on profiler: named scopes add their elapsed time to process-wide totals,
// reported into "profiler.txt" when the process ends normally.
#pragma once

#include <chrono>
#include <string>
#include <string_view>
#include <unordered_map>

class ProfileScope {
public:
    // The name must outlive the scope; every scope in the game is named by a literal.
    explicit ProfileScope(std::string_view name);
    ~ProfileScope();

    ProfileScope(const ProfileScope&) = delete;
    ProfileScope& operator=(const ProfileScope&) = delete;

private:
    std::chrono::steady_clock::time_point start_;
    std::string_view name_;
};

namespace Profiler {

struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const noexcept { return std::hash<std::string_view>{}(name); }
};
using Totals = std::unordered_map<std::string, float, NameHash, std::equal_to<>>;

// Seconds per scope name, and the seconds of the outermost scopes.
const Totals& totals();
float grandTotal();

// The report's three blocks (by name, by time, by share), each ending with an empty line.
std::string formatReport(const Totals& totals, float grandTotal);

// Writes formatReport of the current totals into "profiler.txt"; runs by itself at a normal exit.
void writeReport();

// Whether the report is written at exit: not for a replay played back or verified, which must
// leave the player's files as they were.
void reportAtExit(bool wanted);

// Forgets every total, for tests.
void reset();

}  // namespace Profiler
