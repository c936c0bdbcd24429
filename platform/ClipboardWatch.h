#pragma once
// Watching the clipboard: each time another content becomes the clipboard's, the watcher hears
// of it, with whether this program put it there, and may then look at what the new content is
// offered as before anything reads its text.

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Platform {

class ClipboardWatch {
public:
    virtual ~ClipboardWatch() = default;

    // Calls `onChange` from the event loop each time the clipboard gets a new content, from now
    // on; `ownWrite` tells that this program made it the clipboard's. An empty handler stops
    // watching. Returns false, with `why` set as a sentence for the user, when this session
    // gives no way to watch.
    virtual bool watch(std::function<void(bool ownWrite)> onChange, std::string* why) = 0;

    // The names the current content is offered under (X11 targets or MIME types); nothing
    // when the clipboard is empty or its owner does not say within `timeout`.
    virtual std::optional<std::vector<std::string>>
    offeredTypes(std::chrono::milliseconds timeout) = 0;
    // The current content's bytes under `type`, for short bookkeeping data such as a password
    // manager's hint; nothing when it is not offered or not handed over within `timeout`.
    virtual std::optional<std::string> readType(const std::string& type,
                                                std::chrono::milliseconds timeout) = 0;
};

} // namespace Platform
