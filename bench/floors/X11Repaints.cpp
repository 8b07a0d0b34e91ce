/*
 * Measures what it costs a client to send many small pictures to an X server, speaking to it
 * through xcb alone. The window is set up and the server has caught up before the clock starts;
 * each round then spins, fills the picture and sends it. The spins are subtracted at the end, and
 * the last wait for the server is not timed.
 */
#include "bench/floors/X11Repaints.h"

#include <xcb/xcb.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

// Waits until the server has handled everything sent so far.
void Sync(xcb_connection_t* c) {
    // The server answers a connection's requests in order, so this reply arrives after all earlier
    // ones are handled. The reply is malloc'ed and ours to free.
    std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
}

} // namespace

double FloorX11Repaints(int nRepaints, double dSpacingUs, bool bBatched) {
    using Clock = std::chrono::steady_clock;
    int nScreen = 0;
    xcb_connection_t* c = xcb_connect(nullptr, &nScreen);
    if (xcb_connection_has_error(c) != 0) {
        // xcb_connect returns an object even when it fails, and that must be released too.
        xcb_disconnect(c);
        return -1;
    }
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(c));
    for (int i = 0; i < nScreen && it.rem > 0; ++i)
        xcb_screen_next(&it);
    const xcb_screen_t* pScreen = it.data;
    const xcb_window_t window = xcb_generate_id(c);
    const std::uint32_t background = pScreen->white_pixel;
    xcb_create_window(c, XCB_COPY_FROM_PARENT, window, pScreen->root, 0, 0, 400, 40, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, pScreen->root_visual, XCB_CW_BACK_PIXEL,
                      &background);
    xcb_map_window(c, window);
    const xcb_gcontext_t gc = xcb_generate_id(c);
    xcb_create_gc(c, gc, window, 0, nullptr);
    Sync(c);

    constexpr int kWidth = 7, kHeight = 9;
    std::vector<std::uint32_t> pixels(kWidth * kHeight);
    const auto spacing = std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double, std::micro>(dSpacingUs));
    Clock::duration spun{};
    const auto start = Clock::now();
    for (int i = 0; i < nRepaints; ++i) {
        const auto spinStart = Clock::now();
        while (Clock::now() - spinStart < spacing) {
        }
        // Adds the time really spun, which can overshoot dSpacingUs; subtracting the nominal
        // spacing would charge the overshoot to the sending.
        spun += Clock::now() - spinStart;
        for (std::uint32_t& pixel : pixels)
            pixel = static_cast<std::uint32_t>(i) * 0x010101u;
        // The x position runs from 0 to 49 * 7 = 343 and starts over, so each picture lies inside
        // the 400-pixel window.
        xcb_put_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, window, gc, kWidth, kHeight,
                      static_cast<std::int16_t>((i % 50) * kWidth), 10, 0, pScreen->root_depth,
                      static_cast<std::uint32_t>(pixels.size() * sizeof(std::uint32_t)),
                      reinterpret_cast<const std::uint8_t*>(pixels.data()));
        if (!bBatched)
            xcb_flush(c);
    }
    xcb_flush(c);
    const double dMs =
        std::chrono::duration<double, std::milli>(Clock::now() - start - spun).count();
    Sync(c);
    xcb_disconnect(c);
    return dMs;
}
