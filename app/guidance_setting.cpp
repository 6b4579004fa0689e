#include "app/guidance_setting.h"
#include "platform/replaced_file.h"
#include "app/settings_file.h"
#include "app/user_files.h"
#include "platform/whole_file.h"

#include <sstream>
#include <toml++/toml.h>

namespace {

// The file's table as it stands, or why it cannot be changed.
std::string readTable(const std::string& path, toml::table& table) {
    WholeFile file = readWholeFile(path, maxSettingsFileBytes);
    if (file.outcome == ReadOutcome::missing)
        return "";
    if (file.outcome == ReadOutcome::tooLarge)
        return path + " is too large to rewrite";
    if (file.outcome != ReadOutcome::read)
        return path + " cannot be read (" + file.error + ")";
    try {
        table = toml::parse(file.text, path);
    } catch (const toml::parse_error& error) {
        return path + " does not parse (" + std::string(error.description()) + ")";
    }
    return "";
}

} // namespace

std::string keepGuidanceSetting(const std::string& path, bool on) {
    toml::table table;
    std::string error = readTable(path, table);
    if (!error.empty())
        return "Guidance not kept: " + error;
    toml::node* view = table.get("view");
    if (view && !view->is_table())
        return "Guidance not kept: " + path + ": view is not a table";
    if (!view)
        view = &table.insert_or_assign("view", toml::table{}).first->second;
    view->as_table()->insert_or_assign("guidance", on);
    std::ostringstream text;
    text << table << "\n";
    error = createDirectoriesFor(path);
    if (error.empty())
        writeFileWhole(path, text.str(), error);
    return error.empty() ? "" : "Guidance not kept: " + error;
}
