// A clipboard owner for the tests on wlroots compositors (wlr-data-control): puts the bytes of
// FILE on the clipboard under the plain-text types, as wl-copy does (only under TYPE when
// given), each +TYPE=DATA beside them with DATA as its bytes (rich text, a password
// manager's hint), and serves a paste as MODE says:
//
//   serve     all of them
//   stall     the first half, then prints "stalled" and sends the rest once a line comes on
//             standard input
//   die       the first half, then the owner is killed (SIGKILL) mid-transfer
//   withdraw  the first half, then it withdraws its offer (the clipboard is left empty) and
//             closes the pipe
//   endless   bytes without end, until the reader goes away
//
// Prints "owner" once its offer is the clipboard's content, "send TYPE" for each paste asked
// for when it offers +TYPE=DATA, and "cancelled" when another client's copy replaces it. Ends when
// standard input ends.

#include "wlr-data-control-unstable-v1-client.h"

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <poll.h>
#include <string>
#include <string_view>
#include <unistd.h>
#include <utility>
#include <vector>
#include <wayland-client.h>

namespace {

enum class Mode { Serve, Stall, Die, Withdraw, Endless };

struct Owner {
    Mode mode = Mode::Serve;
    std::string bytes;
    std::vector<std::pair<std::string, std::string>> extras; // more types, with their bytes
    wl_display* display = nullptr;
    wl_seat* seat = nullptr;
    zwlr_data_control_manager_v1* manager = nullptr;
    zwlr_data_control_device_v1* device = nullptr;
    zwlr_data_control_source_v1* source = nullptr;
    int stalled = -1; // the pipe of a stalled paste, waiting for a line on standard input
};

bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

void say(const char* line) {
    std::printf("%s\n", line);
    std::fflush(stdout);
}

void say(const std::string& line) {
    say(line.c_str());
}

void onSend(void* data, zwlr_data_control_source_v1* /*source*/, const char* type,
            std::int32_t fd) {
    auto* owner = static_cast<Owner*>(data);
    if (!owner->extras.empty())
        say(std::string("send ") + type);
    for (const auto& [extra, bytes] : owner->extras)
        if (extra == type) {
            writeAll(fd, bytes);
            ::close(fd);
            return;
        }
    const std::string_view all(owner->bytes);
    const std::string_view half = all.substr(0, all.size() / 2);
    switch (owner->mode) {
    case Mode::Serve:
        writeAll(fd, all);
        break;
    case Mode::Stall:
        writeAll(fd, half);
        owner->stalled = fd;
        say("stalled");
        return;
    case Mode::Die:
        writeAll(fd, half);
        ::kill(::getpid(), SIGKILL);
        break;
    case Mode::Withdraw:
        writeAll(fd, half);
        zwlr_data_control_source_v1_destroy(owner->source);
        owner->source = nullptr;
        wl_display_roundtrip(owner->display);
        break;
    case Mode::Endless: {
        const std::string block(std::size_t{64} * 1024, 'a');
        while (writeAll(fd, block)) {
        }
        break;
    }
    }
    ::close(fd);
}

void onCancelled(void* data, zwlr_data_control_source_v1* source) {
    auto* owner = static_cast<Owner*>(data);
    if (source == owner->source)
        owner->source = nullptr;
    zwlr_data_control_source_v1_destroy(source);
    say("cancelled");
}

const zwlr_data_control_source_v1_listener kSourceListener = {onSend, onCancelled};

void onGlobal(void* data, wl_registry* registry, std::uint32_t name, const char* interface,
              std::uint32_t version) {
    auto* owner = static_cast<Owner*>(data);
    const std::string_view which(interface);
    if (which == wl_seat_interface.name && !owner->seat)
        owner->seat =
            static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
    else if (which == zwlr_data_control_manager_v1_interface.name)
        owner->manager = static_cast<zwlr_data_control_manager_v1*>(wl_registry_bind(
            registry, name, &zwlr_data_control_manager_v1_interface, version < 2 ? version : 2));
}

void onGlobalRemove(void* /*data*/, wl_registry* /*registry*/, std::uint32_t /*name*/) {}

const wl_registry_listener kRegistryListener = {onGlobal, onGlobalRemove};

int fail(const char* why) {
    std::fprintf(stderr, "wayland_clipboard_owner: %s\n", why);
    return 1;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3)
        return fail("usage: wayland_clipboard_owner serve|stall|die|withdraw|endless FILE "
                    "[TYPE | +TYPE=DATA...]");
    Owner owner;
    const std::string_view mode(argv[1]);
    if (mode == "serve")
        owner.mode = Mode::Serve;
    else if (mode == "stall")
        owner.mode = Mode::Stall;
    else if (mode == "die")
        owner.mode = Mode::Die;
    else if (mode == "withdraw")
        owner.mode = Mode::Withdraw;
    else if (mode == "endless")
        owner.mode = Mode::Endless;
    else
        return fail("unknown mode");
    std::ifstream file(argv[2], std::ios::binary);
    if (!file)
        return fail("cannot read the file");
    owner.bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    std::signal(SIGPIPE, SIG_IGN); // a reader that goes away gives EPIPE

    owner.display = wl_display_connect(nullptr);
    if (!owner.display)
        return fail("no Wayland compositor");
    wl_registry* registry = wl_display_get_registry(owner.display);
    wl_registry_add_listener(registry, &kRegistryListener, &owner);
    wl_display_roundtrip(owner.display);
    if (!owner.seat || !owner.manager)
        return fail("the compositor offers no seat or no wlr-data-control");
    owner.device = zwlr_data_control_manager_v1_get_data_device(owner.manager, owner.seat);
    owner.source = zwlr_data_control_manager_v1_create_data_source(owner.manager);
    zwlr_data_control_source_v1_add_listener(owner.source, &kSourceListener, &owner);
    const char* onlyType = nullptr;
    for (int i = 3; i < argc; ++i) {
        const std::string_view arg(argv[i]);
        const std::size_t equals = arg.find('=');
        if (arg.front() == '+' && equals != std::string_view::npos)
            owner.extras.emplace_back(arg.substr(1, equals - 1), arg.substr(equals + 1));
        else
            onlyType = argv[i];
    }
    if (onlyType)
        zwlr_data_control_source_v1_offer(owner.source, onlyType);
    else
        for (const char* type :
             {"text/plain;charset=utf-8", "UTF8_STRING", "TEXT", "STRING", "text/plain"})
            zwlr_data_control_source_v1_offer(owner.source, type);
    for (const auto& [type, bytes] : owner.extras)
        zwlr_data_control_source_v1_offer(owner.source, type.c_str());
    zwlr_data_control_device_v1_set_selection(owner.device, owner.source);
    wl_display_roundtrip(owner.display);
    say("owner");

    std::string line;
    for (;;) {
        wl_display_flush(owner.display);
        pollfd fds[2] = {{wl_display_get_fd(owner.display), POLLIN, 0}, {0, POLLIN, 0}};
        if (::poll(fds, 2, -1) < 0) {
            if (errno == EINTR)
                continue;
            return fail("poll failed");
        }
        if (fds[0].revents != 0 && wl_display_dispatch(owner.display) < 0)
            return fail("the compositor went away");
        if (fds[1].revents == 0)
            continue;
        char c = 0;
        if (::read(0, &c, 1) <= 0)
            return 0;
        if (c != '\n' || owner.stalled < 0)
            continue;
        const std::string_view all(owner.bytes);
        writeAll(owner.stalled, all.substr(all.size() / 2));
        ::close(owner.stalled);
        owner.stalled = -1;
        say("sent");
    }
}
