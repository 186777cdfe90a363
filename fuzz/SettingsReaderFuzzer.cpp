// Any bytes as a settings file: settings within their bounds, keys that belong to one action
// each, messages of plain text only, and a file written back that reads back the same; never a
// crash.
#include "app/Settings.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    (void)notSettingsText(text);
    std::vector<SettingsProblem> problems;
    const Settings settings = parseSettings(text, problems);
    for (const SettingsProblem& problem : problems) {
        if (problem.line < 1 || problem.reason.empty())
            __builtin_trap();
        for (const char c : problem.reason)
            if (c < ' ' || c > '~')
                __builtin_trap();
    }
    if (settings.musicVolume < 0 || settings.musicVolume > 100 || settings.effectsVolume < 0 ||
        settings.effectsVolume > 100 || settings.windowed.size.x < 1 || settings.windowed.size.y < 1)
        __builtin_trap();
    for (const ActionInfo& info : actionTable()) {
        const ActionBindings& slots = settings.bindings.of(info.action);
        for (std::size_t i = 0; i < slots.size(); ++i) {
            if (slots[i].empty())
                continue;
            if (reservedBinding(slots[i]) || settings.bindings.actionOf(slots[i]) != info.action)
                __builtin_trap();
            for (std::size_t k = i + 1; k < slots.size(); ++k)
                if (slots[k] == slots[i])
                    __builtin_trap();
        }
    }
    const std::string written = formatSettings(settings);
    std::vector<SettingsProblem> again;
    if (notSettingsText(written) || !(parseSettings(written, again) == settings))
        __builtin_trap();
    return 0;
}
