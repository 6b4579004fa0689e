#include "app/guidance_setting.h"
#include "app/settings_file.h"

std::string keepGuidanceSetting(const std::string& path, Settings settings, bool on) {
    settings.view.guidance = on;
    std::string error = saveSettingsFile(path, settings);
    return error.empty() ? "" : "Guidance not kept: " + error;
}
