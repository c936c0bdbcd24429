/*
 * Reads and writes RandR CRTC gamma ramps over an xcb connection. firstDisplayCrtc needs RandR
 * 1.3. It prefers the CRTC of the primary output and otherwise takes the first CRTC that has a
 * mode. readGammaRamp returns a ramp only when all three channels match the size the server
 * reported. writeGammaRamp sends a checked request and waits for the answer. GammaRamp scales its
 * entries by thousandths, and it treats an all-zero ramp as blank.
 */
#include "platform/x11/RandrGammaRamp.h"

#include "platform/x11/X11Connection.h"

#include <algorithm>

namespace Platform::X11 {

namespace {

bool hasRandr13(xcb_connection_t* connection) {
    const xcb_query_extension_reply_t* randr = xcb_get_extension_data(connection, &xcb_randr_id);
    if (!randr || !randr->present)
        return false;
    // The same version Qt asks for on this connection, so that its idea of it stays true.
    auto version = takeReply(xcb_randr_query_version_reply(
        connection,
        xcb_randr_query_version(connection, XCB_RANDR_MAJOR_VERSION, XCB_RANDR_MINOR_VERSION),
        nullptr));
    // GetScreenResourcesCurrent and GetOutputPrimary, both used below, first appeared in RandR
    // 1.3.
    return version && (version->major_version > 1 ||
                       (version->major_version == 1 && version->minor_version >= 3));
}

} // namespace

bool GammaRamp::isBlank() const {
    // An empty ramp also counts as blank, because all_of is true on empty channels.
    const auto zero = [](std::uint16_t v) { return v == 0; };
    return std::all_of(red.begin(), red.end(), zero) &&
           std::all_of(green.begin(), green.end(), zero) &&
           std::all_of(blue.begin(), blue.end(), zero);
}

GammaRamp GammaRamp::scaled(int permille) const {
    const auto factor = static_cast<std::uint32_t>(std::clamp(permille, 0, 1000));
    const auto scale = [factor](std::vector<std::uint16_t> channel) {
        for (std::uint16_t& v : channel)
            v = static_cast<std::uint16_t>(v * factor / 1000u);
        return channel;
    };
    return {scale(red), scale(green), scale(blue)};
}

xcb_randr_crtc_t firstDisplayCrtc(xcb_connection_t* connection, xcb_window_t root) {
    if (!hasRandr13(connection))
        return XCB_NONE;
    auto resources = takeReply(xcb_randr_get_screen_resources_current_reply(
        connection, xcb_randr_get_screen_resources_current(connection, root), nullptr));
    if (!resources)
        return XCB_NONE;
    // The configuration timestamp goes with each info request, so the replies describe the same
    // configuration as these resources.
    const xcb_timestamp_t timestamp = resources->config_timestamp;

    auto primary = takeReply(xcb_randr_get_output_primary_reply(
        connection, xcb_randr_get_output_primary(connection, root), nullptr));
    // The fallback scan below runs when there is no primary output, or when the primary output is
    // off (its CRTC is none).
    if (primary && primary->output != XCB_NONE) {
        auto output = takeReply(xcb_randr_get_output_info_reply(
            connection, xcb_randr_get_output_info(connection, primary->output, timestamp),
            nullptr));
        if (output && output->crtc != XCB_NONE)
            return output->crtc;
    }

    const xcb_randr_crtc_t* crtcs = xcb_randr_get_screen_resources_current_crtcs(resources.get());
    const int count = xcb_randr_get_screen_resources_current_crtcs_length(resources.get());
    for (int i = 0; i < count; ++i) {
        auto info = takeReply(xcb_randr_get_crtc_info_reply(
            connection, xcb_randr_get_crtc_info(connection, crtcs[i], timestamp), nullptr));
        // A CRTC with mode none is disabled and shows nothing.
        if (info && info->mode != XCB_NONE)
            return crtcs[i];
    }
    return XCB_NONE;
}

std::optional<GammaRamp> readGammaRamp(xcb_connection_t* connection, xcb_randr_crtc_t crtc) {
    if (crtc == XCB_NONE)
        return std::nullopt;
    auto reply = takeReply(xcb_randr_get_crtc_gamma_reply(
        connection, xcb_randr_get_crtc_gamma(connection, crtc), nullptr));
    if (!reply || reply->size == 0)
        return std::nullopt;
    const std::size_t size = reply->size;
    const auto channel = [size](const std::uint16_t* values, int length) {
        // A channel whose length differs from the reported size becomes empty, and the check below
        // then rejects the whole ramp.
        if (length < 0 || static_cast<std::size_t>(length) != size)
            return std::vector<std::uint16_t>();
        return std::vector<std::uint16_t>(values, values + size);
    };
    GammaRamp ramp{
        channel(xcb_randr_get_crtc_gamma_red(reply.get()),
                xcb_randr_get_crtc_gamma_red_length(reply.get())),
        channel(xcb_randr_get_crtc_gamma_green(reply.get()),
                xcb_randr_get_crtc_gamma_green_length(reply.get())),
        channel(xcb_randr_get_crtc_gamma_blue(reply.get()),
                xcb_randr_get_crtc_gamma_blue_length(reply.get())),
    };
    if (ramp.red.empty() || ramp.green.empty() || ramp.blue.empty())
        return std::nullopt;
    return ramp;
}

bool writeGammaRamp(xcb_connection_t* connection, xcb_randr_crtc_t crtc, const GammaRamp& ramp) {
    // The request carries the size in 16 bits and sends that many entries from each channel. Green
    // and blue must therefore match red's length.
    if (crtc == XCB_NONE || ramp.size() == 0 || ramp.size() > 0xffff ||
        ramp.green.size() != ramp.size() || ramp.blue.size() != ramp.size())
        return false;
    const auto cookie =
        xcb_randr_set_crtc_gamma_checked(connection, crtc, static_cast<std::uint16_t>(ramp.size()),
                                         ramp.red.data(), ramp.green.data(), ramp.blue.data());
    // xcb_request_check returns the error reply, or null when the server accepted the request.
    return !takeReply(xcb_request_check(connection, cookie));
}

} // namespace Platform::X11
