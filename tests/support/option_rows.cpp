#include "tests/support/option_rows.h"
#include "platform/settings_table.h"

#include <gtest/gtest.h>

int rowOf(const std::string& key) {
    int row = 0;
    for (const SettingRow& setting : settingRows()) {
        if (setting.accessibility)
            continue;
        if (setting.key == key)
            return row;
        ++row;
    }
    ADD_FAILURE() << "no row " << key << " on the options page";
    return 0;
}

int optionRows() {
    int rows = 0;
    for (const SettingRow& setting : settingRows())
        rows += !setting.accessibility;
    return rows;
}
