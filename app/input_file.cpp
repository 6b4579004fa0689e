#include "app/input_file.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

bool readInputFile(const std::string& path, std::size_t maxBytes, std::string& text, std::string& error) {
    std::error_code code;
    if (std::filesystem::is_directory(path, code)) {
        error = path + ": is a directory";
        return false;
    }
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = path + ": cannot open it (" + std::strerror(errno) + ")";
        return false;
    }
    text.clear();
    char chunk[65536];
    while (file.read(chunk, sizeof chunk) || file.gcount() > 0) {
        text.append(chunk, std::size_t(file.gcount()));
        if (text.size() > maxBytes) {
            error = path + ": larger than " + std::to_string(maxBytes) + " bytes";
            return false;
        }
    }
    if (file.bad()) {
        error = path + ": cannot read it";
        return false;
    }
    return true;
}

std::string withoutByteOrderMark(const std::string& text) {
    return text.rfind("\xEF\xBB\xBF", 0) == 0 ? text.substr(3) : text;
}
