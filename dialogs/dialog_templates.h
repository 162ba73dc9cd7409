// The thirteen dialogs, described by a constant table and built into the platform's in-memory
// template for each showing.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/ui.h"
#include "program/typed_messages.h"

inline constexpr int DLG_PRINT_RANGE = 0;
inline constexpr int DLG_OPEN_ACCOUNT = 1;
inline constexpr int DLG_DELETE_VERIFY = 2;
inline constexpr int DLG_DELETE_ACCOUNT = 3;
inline constexpr int DLG_ACCOUNT_NAME = 4;
inline constexpr int DLG_ENDING_BALANCE = 5;
inline constexpr int DLG_STATEMENT_DATE = 6;
inline constexpr int DLG_INTRO = 7;
inline constexpr int DLG_PRINTING = 8;
inline constexpr int DLG_ABOUT = 9;
inline constexpr int DLG_CURRENT_BALANCE = 10;
inline constexpr int DLG_START_PROMPT = 11;
inline constexpr int DLG_FIND = 12;
inline constexpr int DIALOG_COUNT = 13;

inline constexpr std::size_t TEMPLATE_BLOCK_SIZE = 4096;

struct DialogItem {
    uint16_t x, y, cx, cy;
    uint16_t id;
    uint32_t style;   // WS_CHILD is added by the builder
    const char* cls;  // nullptr ends a list
    const char* text;
};

struct DialogHeader {
    uint32_t style;
    int16_t x, y;
    uint16_t cx, cy;
    const char* menu;
    const char* cls;
    const char* caption;
    uint16_t point_size;
    const char* face;
};

extern const std::array<DialogHeader, DIALOG_COUNT> dialogHeaders;
// The control lists, attached to the headers when the main window is made.
const DialogItem* DialogItems(int k);
void BindDialogTables();

using TemplateBlock = std::unique_ptr<std::array<unsigned char, TEMPLATE_BLOCK_SIZE>>;

// nullptr when memory is short (or k is not a template).
TemplateBlock BuildDialogTemplate(int k);
// Both answer the offset where the next control may start; past the block they stop writing.
std::size_t WriteDialogHeader(unsigned char* block, const DialogHeader& header, int base_x, int base_y);
std::size_t WriteDialogItem(unsigned char* block, std::size_t at, const DialogItem& item, int base_x, int base_y);

intptr_t ShowDialog(platform::HWND owner, int k, platform::DLGPROC proc, platform::LPARAM init);
// The dialog of `param` with `value` as what its procedure reads through the same `param`.
template <typename T>
intptr_t ShowDialog(platform::HWND owner, const DialogParam<T>& param, platform::DLGPROC proc,
                    std::type_identity_t<T>& value) {
    return ShowDialog(owner, param.dialog, proc, param.Pack(value));
}
