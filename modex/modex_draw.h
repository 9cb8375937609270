#pragma once
// The mode-X drawing and page routines, on the geometry in `modex_state`. Coordinates are
// inside the virtual screen; nothing is clipped.

#include <array>
#include <cstdint>

namespace show {

// Map masks of the planes from x mod 4 to the end of its byte, and from the start of the
// byte up to x mod 4.
extern const std::array<uint8_t, 4> LEFT_EDGE_MASKS;
extern const std::array<uint8_t, 4> RIGHT_EDGE_MASKS;
// Entry n is n with its four bits reversed: glyph bits (leftmost pixel highest) become a
// map mask (leftmost pixel in the lowest plane).
extern const std::array<uint8_t, 16> NIBBLE_REVERSE;

void modex_clear_page(uint16_t colour);
void modex_plot(uint16_t x, uint16_t y, uint16_t colour);
uint16_t modex_get_pixel(uint16_t x, uint16_t y);
void modex_fill_rect(uint16_t x1, uint16_t y1, uint16_t x2, uint16_t y2, uint16_t colour);
void modex_line(uint16_t x1, uint16_t y1, uint16_t x2, uint16_t y2, uint16_t colour);
void modex_or_line(uint16_t x1, uint16_t y1, uint16_t x2, uint16_t y2, uint16_t colour);
void modex_set_dac_entry(uint16_t index, uint16_t red, uint16_t green, uint16_t blue);

void modex_select_active_page(uint16_t page);
uint16_t modex_active_page();
void modex_show_page(uint16_t page);
void modex_show_window(uint16_t page, uint16_t x, uint16_t y);
void modex_wait_retrace();

void modex_draw_char(uint16_t code, uint16_t x, uint16_t y, uint16_t foreground,
                     uint16_t background);
void modex_draw_char_masked(uint16_t code, uint16_t x, uint16_t y, uint16_t colour);
void modex_draw_text(const uint8_t* text, uint16_t count, uint16_t x, uint16_t y,
                     uint16_t foreground, uint16_t background);
void modex_draw_text_masked(const uint8_t* text, uint16_t count, uint16_t x, uint16_t y,
                            uint16_t colour);
void modex_select_font(const uint8_t* font, uint16_t half);

void modex_put_bitmap(const uint8_t* bitmap, uint16_t x, uint16_t y, uint16_t width,
                      uint16_t height);
void modex_put_bitmap_masked(const uint8_t* bitmap, uint16_t x, uint16_t y, uint16_t width,
                             uint16_t height);

void modex_copy_page(uint16_t source_page, uint16_t destination_page);
// Returns 0, copying nothing, when a page is out of range or x1 and x differ in x mod 4.
uint16_t modex_copy_rect(uint16_t source_page, uint16_t x1, uint16_t y1, uint16_t x2, uint16_t y2,
                         uint16_t destination_page, uint16_t x, uint16_t y);

}  // namespace show
