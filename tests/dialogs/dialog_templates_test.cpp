// The dialog templates, read back by the platform's reader.
#include "dialogs/dialog_templates.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/dialog_template.h"

namespace {

using namespace platform;

// The expected bytes are put together from literal numbers, without the reader, so a mistake that
// the builder and the reader share would still show. As in each test here that reads the tables,
// BindDialogTables comes first.
TEST(DialogTemplates, StartPromptIsBuiltByteForByte) {
    BindDialogTables();
    TemplateBlock block = BuildDialogTemplate(DLG_START_PROMPT);
    ASSERT_TRUE(block);
    std::basic_string<unsigned char> expected;
    // Words go low byte first and dwords low word first, so 112 becomes the bytes 0x70 0x00.
    auto word = [&](uint16_t v) {
        expected += static_cast<unsigned char>(v & 0xFF);
        expected += static_cast<unsigned char>(v >> 8);
    };
    auto dword = [&](uint32_t v) {
        word(static_cast<uint16_t>(v & 0xFFFF));
        word(static_cast<uint16_t>(v >> 16));
    };
    // Each character widens to a 16-bit word and a zero word ends the string, so an empty string
    // still takes two bytes.
    auto text = [&](const char* s) {
        for (; *s; ++s) word(static_cast<unsigned char>(*s));
        word(0);
    };
    // Each control starts at a multiple of four bytes. The header is 18 bytes of numbers, two
    // empty strings of 2 bytes and a caption of 20, which makes 42, so two zero bytes bring it to
    // 44.
    auto align = [&] {
        while (expected.size() % 4) expected += '\0';
    };
    // Base units 8 and 16: cx*8/8 and cy*16/16 keep the table's numbers.
    dword(WS_POPUP | WS_CAPTION);
    dword(0);
    word(3);
    word(0);
    word(0);
    word(112);
    word(58);
    text("");
    text("");
    text("Brassleaf");
    align();
    dword(WS_CHILD | WS_VISIBLE | SS_LEFT);
    dword(0);
    word(5);
    word(7);
    word(101);
    word(26);
    word(2502);
    text("STATIC");
    text("You must create an account or open an existing account to use Brassleaf.");
    word(0);
    align();
    dword(WS_CHILD | WS_VISIBLE | BS_DEFPUSHBUTTON);
    dword(0);
    word(21);
    word(38);
    word(31);
    word(14);
    word(1);
    text("BUTTON");
    text("&OK");
    word(0);
    align();
    dword(WS_CHILD | WS_VISIBLE | BS_DEFPUSHBUTTON);
    dword(0);
    word(60);
    word(38);
    word(31);
    word(14);
    word(2);
    text("BUTTON");
    text("&Quit");
    word(0);
    EXPECT_EQ(std::basic_string<unsigned char>(block->data(), expected.size()), expected);
    // Nothing was added to expected after the last control's creation data, so any padding there
    // falls under this check too: the rest of the block must be zero.
    for (std::size_t i = expected.size(); i < TEMPLATE_BLOCK_SIZE; ++i) ASSERT_EQ((*block)[i], 0) << i;
}

TEST(DialogTemplates, EveryTemplateReadsBackAsItsTable) {
    BindDialogTables();
    for (int k = 0; k < DIALOG_COUNT; ++k) {
        TemplateBlock block = BuildDialogTemplate(k);
        ASSERT_TRUE(block) << k;
        const std::optional<DialogTemplate> read = ReadDialogTemplate(block->data(), block->size());
        ASSERT_TRUE(read) << k;
        const DialogHeader& h = dialogHeaders[static_cast<std::size_t>(k)];
        EXPECT_EQ(read->style, h.style) << k;
        EXPECT_EQ(read->ex_style, 0u);
        EXPECT_EQ(read->x, 0);
        EXPECT_EQ(read->y, 0);
        EXPECT_EQ(read->cx, h.cx);
        EXPECT_EQ(read->cy, h.cy);
        EXPECT_EQ(read->menu, "");
        EXPECT_EQ(read->cls, "");
        EXPECT_EQ(read->caption, h.caption) << k;
        std::size_t listed = 0;
        // The table has no stored length: an entry with a null class ends it. After the loop,
        // listed is the number of controls the table names.
        for (const DialogItem* item = DialogItems(k); item->cls != nullptr; ++item, ++listed) {
            // Stops the test before the index below can run past a template that came back with
            // too few controls.
            ASSERT_LT(listed, read->items.size()) << k;
            const DialogTemplateItem& got = read->items[listed];
            // The tables leave WS_CHILD out or in as they like; the built control must have it
            // either way.
            EXPECT_EQ(got.style, item->style | WS_CHILD) << k;
            EXPECT_EQ(got.ex_style, 0u);
            EXPECT_EQ(got.x, item->x);
            EXPECT_EQ(got.y, item->y);
            EXPECT_EQ(got.cx, item->cx);
            EXPECT_EQ(got.cy, item->cy);
            EXPECT_EQ(got.id, item->id);
            EXPECT_EQ(got.cls, item->cls);
            EXPECT_EQ(got.text, item->text);
            EXPECT_EQ(got.creation_data, 0);
        }
        // The loop notices only missing controls; this catches extra ones.
        EXPECT_EQ(read->items.size(), listed) << k;
        EXPECT_LT(read->length, TEMPLATE_BLOCK_SIZE / 4) << "template " << k << " has room to spare";
    }
}

// The first `length` bytes of a built template, in a buffer of exactly that size, so that a read
// past it is one past the allocation (the sanitizer build catches it even when the reader says
// nothing).
std::vector<unsigned char> Prefix(const TemplateBlock& block, std::size_t length) {
    // The length must not exceed the block's size, or the end iterator would lie outside the
    // block.
    return std::vector<unsigned char>(block->begin(), block->begin() + static_cast<std::ptrdiff_t>(length));
}

// The reader reports how many bytes the template really takes. A copy of exactly that length must
// still read whole, which shows the length is not too short, and each shorter copy must be
// refused, which shows it is not too long.
TEST(DialogTemplates, ATemplateCutShortAnywhereIsRefused) {
    BindDialogTables();
    for (int k = 0; k < DIALOG_COUNT; ++k) {
        TemplateBlock block = BuildDialogTemplate(k);
        ASSERT_TRUE(block) << k;
        const std::optional<DialogTemplate> whole = ReadDialogTemplate(block->data(), block->size());
        ASSERT_TRUE(whole) << k;
        const std::vector<unsigned char> exact = Prefix(block, whole->length);
        const std::optional<DialogTemplate> fitted = ReadDialogTemplate(exact.data(), exact.size());
        ASSERT_TRUE(fitted) << k;
        EXPECT_EQ(fitted->items.size(), whole->items.size()) << k;
        // Starts at zero, so an empty buffer is among the refused ones, and goes through odd
        // lengths that split a word.
        for (std::size_t length = 0; length < whole->length; ++length) {
            const std::vector<unsigned char> cut = Prefix(block, length);
            EXPECT_FALSE(ReadDialogTemplate(cut.data(), cut.size())) << "template " << k << " cut to " << length;
        }
    }
    EXPECT_FALSE(ReadDialogTemplate(nullptr, TEMPLATE_BLOCK_SIZE));
}

TEST(DialogTemplates, ADamagedTemplateIsRefusedWithoutReadingPastIt) {
    BindDialogTables();
    TemplateBlock block = BuildDialogTemplate(DLG_START_PROMPT);
    ASSERT_TRUE(block);
    const std::size_t length = ReadDialogTemplate(block->data(), block->size())->length;
    struct Damage {
        const char* what;
        std::size_t at;  // the byte changed, in the exact-size copy
        unsigned char value;
    };
    // The header's count is bytes 8 and 9; the last item ends with its text's zero word and a
    // zero word of creation data.
    const Damage damages[] = {
        {"one control more than there are", 8, 4},
        {"every control the count can name", 9, 0xFF},
        {"the last text's terminator gone", length - 4, 'x'},
    };
    for (const Damage& d : damages) {
        // Each case damages a fresh copy, so one change cannot hide the effect of the next.
        std::vector<unsigned char> bytes = Prefix(block, length);
        // Also stops a wrapped offset: were length below 4, length - 4 would become a huge
        // unsigned number.
        ASSERT_LT(d.at, bytes.size()) << d.what;
        bytes[d.at] = d.value;
        EXPECT_FALSE(ReadDialogTemplate(bytes.data(), bytes.size())) << d.what;
    }
    // In the zero-filled block a count of 0xFF.. overruns the 4096 bytes as well.
    (*block)[9] = 0xFF;
    EXPECT_FALSE(ReadDialogTemplate(block->data(), block->size()));
}

TEST(DialogTemplates, TheTablesOwnPeculiarities) {
    BindDialogTables();
    EXPECT_STREQ(dialogHeaders[DLG_INTRO].caption, "");
    // WS_CAPTION is two bits, one of them WS_BORDER. Masking with it and finding only WS_BORDER
    // means a border without a title bar.
    EXPECT_EQ(dialogHeaders[DLG_INTRO].style & WS_CAPTION, WS_BORDER);
    EXPECT_EQ(dialogHeaders[DLG_PRINTING].style, WS_POPUP | WS_VISIBLE | WS_CAPTION);
    const DialogItem* prompt = DialogItems(DLG_START_PROMPT);
    // The low four bits of a button's style hold its kind, a number and not separate flags, so
    // they are compared whole.
    EXPECT_EQ(prompt[1].style & 0xF, BS_DEFPUSHBUTTON);
    EXPECT_EQ(prompt[2].style & 0xF, BS_DEFPUSHBUTTON);
    const DialogItem* printing = DialogItems(DLG_PRINTING);
    EXPECT_EQ(printing[3].id, 2);
    EXPECT_EQ(printing[3].style & 0xF, BS_DEFPUSHBUTTON);
    EXPECT_STREQ(DialogItems(DLG_ACCOUNT_NAME)[4].text,
                 "Enter a name for this checking account.  Examples:  Jorb's Checking, State Bank.");
    for (int k = 0; k < DIALOG_COUNT; ++k)
        for (const DialogItem* item = DialogItems(k); item->cls; ++item) EXPECT_TRUE(item->style & WS_VISIBLE);
}

TEST(DialogTemplates, WriterStopsAtTheEndOfTheBlock) {
    std::array<unsigned char, TEMPLATE_BLOCK_SIZE> block{};
    DialogItem item{1, 2, 3, 4, 5, WS_VISIBLE, "STATIC", "x"};
    // Ten bytes are left, fewer than the 18 a control's fixed numbers take. The writer answers
    // with the block's size, and the count at byte 8 stays as it was.
    std::size_t at = TEMPLATE_BLOCK_SIZE - 10;
    EXPECT_EQ(WriteDialogItem(block.data(), at, item, 8, 16), TEMPLATE_BLOCK_SIZE);
    EXPECT_EQ(block[8], 0);  // a control that does not fit is not counted
}

}  // namespace
