// The dialog templates, read back as the builder reads them.
#include "dialogs/dialog_templates.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace platform;

// Reads a built block back: the exact layout the platform's dialog code takes.
struct Reader {
    const unsigned char* p;
    std::size_t at = 0;
    uint16_t Word() {
        uint16_t v = static_cast<uint16_t>(p[at] | (p[at + 1] << 8));
        at += 2;
        return v;
    }
    uint32_t Dword() {
        uint32_t lo = Word();
        return lo | (static_cast<uint32_t>(Word()) << 16);
    }
    std::string String() {
        std::string s;
        for (uint16_t c; (c = Word()) != 0;) s += static_cast<char>(c);
        return s;
    }
};

TEST(DialogTemplates, StartPromptIsBuiltByteForByte) {
    BindDialogTables();
    TemplateBlock block = BuildDialogTemplate(DLG_START_PROMPT);
    ASSERT_TRUE(block);
    std::basic_string<unsigned char> expected;
    auto word = [&](uint16_t v) {
        expected += static_cast<unsigned char>(v & 0xFF);
        expected += static_cast<unsigned char>(v >> 8);
    };
    auto dword = [&](uint32_t v) {
        word(static_cast<uint16_t>(v & 0xFFFF));
        word(static_cast<uint16_t>(v >> 16));
    };
    auto text = [&](const char* s) {
        for (; *s; ++s) word(static_cast<unsigned char>(*s));
        word(0);
    };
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
    for (std::size_t i = expected.size(); i < TEMPLATE_BLOCK_SIZE; ++i) ASSERT_EQ((*block)[i], 0) << i;
}

TEST(DialogTemplates, EveryTemplateReadsBackAsItsTable) {
    BindDialogTables();
    for (int k = 0; k < DIALOG_COUNT; ++k) {
        TemplateBlock block = BuildDialogTemplate(k);
        ASSERT_TRUE(block) << k;
        Reader in{block->data()};
        const DialogHeader& h = dialogHeaders[static_cast<std::size_t>(k)];
        EXPECT_EQ(in.Dword(), h.style) << k;
        EXPECT_EQ(in.Dword(), 0u);
        const uint16_t count = in.Word();
        in.Word();
        in.Word();
        EXPECT_EQ(in.Word(), h.cx);
        EXPECT_EQ(in.Word(), h.cy);
        EXPECT_EQ(in.String(), "");
        EXPECT_EQ(in.String(), "");
        EXPECT_EQ(in.String(), h.caption) << k;
        int listed = 0;
        for (const DialogItem* item = DialogItems(k); item->cls != nullptr; ++item, ++listed) {
            in.at = (in.at + 3) & ~std::size_t{3};
            EXPECT_EQ(in.Dword(), item->style | WS_CHILD) << k;
            in.Dword();
            EXPECT_EQ(in.Word(), item->x);
            EXPECT_EQ(in.Word(), item->y);
            EXPECT_EQ(in.Word(), item->cx);
            EXPECT_EQ(in.Word(), item->cy);
            EXPECT_EQ(in.Word(), item->id);
            EXPECT_EQ(in.String(), item->cls);
            EXPECT_EQ(in.String(), item->text);
            EXPECT_EQ(in.Word(), 0);
        }
        EXPECT_EQ(count, listed) << k;
        EXPECT_LT(in.at, TEMPLATE_BLOCK_SIZE / 4) << "template " << k << " has room to spare";
    }
}

TEST(DialogTemplates, TheTablesOwnPeculiarities) {
    BindDialogTables();
    EXPECT_STREQ(dialogHeaders[DLG_INTRO].caption, "");
    EXPECT_EQ(dialogHeaders[DLG_INTRO].style & WS_CAPTION, WS_BORDER);
    EXPECT_EQ(dialogHeaders[DLG_PRINTING].style, WS_POPUP | WS_VISIBLE | WS_CAPTION);
    const DialogItem* prompt = DialogItems(DLG_START_PROMPT);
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
    std::size_t at = TEMPLATE_BLOCK_SIZE - 10;
    EXPECT_EQ(WriteDialogItem(block.data(), at, item, 8, 16), TEMPLATE_BLOCK_SIZE);
    EXPECT_EQ(block[8], 0);  // a control that does not fit is not counted
}

}  // namespace
