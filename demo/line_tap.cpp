#include "demo/line_tap.h"

LineTap::LineTap(std::ostream& target, std::function<void(const std::string&)> callback)
    : stream(target), original(target.rdbuf(this)), onLine(std::move(callback)) {}

LineTap::~LineTap() {
    if (!pending.empty())
        onLine(pending);
    stream.rdbuf(original);
}

int LineTap::overflow(int c) {
    if (c == traits_type::eof())
        return traits_type::not_eof(c);
    original->sputc(static_cast<char>(c));
    if (c == '\n') {
        onLine(pending);
        pending.clear();
    } else {
        pending.push_back(static_cast<char>(c));
    }
    return c;
}

int LineTap::sync() {
    return original->pubsync();
}
