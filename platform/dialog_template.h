// An in-memory dialog template read back into its fields: the header, then one item per control.
// Words and double words are little-endian; texts are zero-terminated 16-bit strings whose
// characters are Windows-1252 bytes widened (the high byte is dropped); each item starts on the
// next 4-byte boundary from the template's start. The header has no font fields, whatever its
// style says. Pure: callable from any thread, it never blocks and keeps no state.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// Positions and sizes are in dialog units.
struct DialogTemplateItem {
    uint32_t style;
    uint32_t ex_style;
    uint16_t x, y, cx, cy;
    int16_t id;
    std::string cls;
    std::string text;
    uint16_t creation_data;  // its size in bytes; none follows, whatever it says
};

struct DialogTemplate {
    uint32_t style;
    uint32_t ex_style;
    int16_t x, y;
    uint16_t cx, cy;
    std::string menu;
    std::string cls;
    std::string caption;
    std::vector<DialogTemplateItem> items;  // as many as the header counts
    std::size_t length;                     // bytes from the start to the end of the last item
};

// Reads no byte at or past `size`. Nothing when the template ends early: a field, a string's
// terminator or one of the counted items lies at or past `size`, or `data` is null.
std::optional<DialogTemplate> ReadDialogTemplate(const void* data, std::size_t size);

}  // namespace platform
