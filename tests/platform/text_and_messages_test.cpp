// Windows-1252 text and the message sinks.
#include <gtest/gtest.h>

#include "platform/cp1252.h"
#include "platform/message.h"

namespace {

TEST(Cp1252, ConvertsEveryByteAndBack) {
    EXPECT_EQ(platform::Cp1252ToUtf8("Caf\xE9 \x80 \x93x\x94"), "Caf\u00e9 \u20ac \u201cx\u201d");
    // From 1 to 255, including the five bytes Windows-1252 leaves undefined, which must come back
    // too.
    for (int byte = 1; byte < 256; ++byte) {
        std::string one(1, static_cast<char>(byte));
        std::string utf8 = platform::Cp1252ToUtf8(one);
        // Decode the one code point again.
        char32_t cp = 0;
        auto u = [&](int i) { return static_cast<unsigned char>(utf8[i]); };
        // The length tells the form, and three bytes are the most needed, as no Windows-1252
        // character lies above U+FFFF. Byte 0x80 gives E2 82 AC: 2 << 12, 2 << 6 and 0x2C make
        // 0x20AC, the euro sign.
        if (utf8.size() == 1)
            cp = u(0);
        else if (utf8.size() == 2)
            cp = ((u(0) & 0x1F) << 6) | (u(1) & 0x3F);
        else
            cp = ((u(0) & 0x0F) << 12) | ((u(1) & 0x3F) << 6) | (u(2) & 0x3F);
        auto back = platform::CodePointToCp1252(cp);
        ASSERT_TRUE(back.has_value()) << byte;
        EXPECT_EQ(static_cast<unsigned char>(*back), byte);
    }
    // A Chinese character has no byte in Windows-1252, and the answer is then empty rather than a
    // substitute character.
    EXPECT_FALSE(platform::CodePointToCp1252(0x4E2D).has_value());
}

TEST(Messages, RecordingSinkKeepsBoxesAndAnswersInOrder) {
    // The sink takes effect by being constructed: the MessageBox calls below reach it without
    // being given it.
    platform::RecordingSink sink;
    sink.Answer(platform::IDYES);
    EXPECT_EQ(platform::MessageBox(nullptr, "Are you sure?", "Quit", platform::MB_YESNO | platform::MB_ICONQUESTION),
              platform::IDYES);
    // The one queued answer went to the first box. With none left, a Yes/No box is answered No and
    // an OK box OK.
    EXPECT_EQ(platform::MessageBox(nullptr, "Sure?", "Quit", platform::MB_YESNO), platform::IDNO);
    EXPECT_EQ(platform::MessageBox(nullptr, "Done", "Info", platform::MB_OK), platform::IDOK);
    platform::MessageBeep();
    // The beep is counted apart and adds no box.
    ASSERT_EQ(sink.boxes().size(), 3u);
    EXPECT_EQ(sink.boxes()[0].caption, "Quit");
    EXPECT_EQ(sink.boxes()[0].flags, platform::MB_YESNO | platform::MB_ICONQUESTION);
    EXPECT_EQ(sink.beeps(), 1);
}

TEST(Messages, StandardErrorSinkPrintsCaptionAndText) {
    testing::internal::CaptureStderr();
    int answer =
        platform::StandardErrorSink({nullptr, "Unable to open account for reading.", "File Error", platform::MB_OK});
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "File Error: Unable to open account for reading.\n");
    EXPECT_EQ(answer, platform::IDOK);

    // The program's Windows-1252 text is converted; a tool's UTF-8 text is printed as it is,
    // never encoded twice.
    testing::internal::CaptureStderr();
    platform::StandardErrorSink({nullptr, "Caf\xE9", "Note", platform::MB_OK});
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Note: Caf\xC3\xA9\n");
    testing::internal::CaptureStderr();
    EXPECT_EQ(platform::ToolMessage("1er f\xC3\xA9vr", "brassleaf-import"), platform::IDOK);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "brassleaf-import: 1er f\xC3\xA9vr\n");
}

}  // namespace
