// Every template as a window: a captioned dialog is at least as wide as its caption needs in the
// title font, and its controls stand at their template places, two pixels a unit.
#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QFontMetrics>
#include <optional>
#include <string>

#include "dialogs/dialog_templates.h"
#include "platform/dialog_template.h"
#include "tests/dialogs/dialog_fixture.h"

namespace {

using namespace platform;

// Ends on any command; the dialog's own procedure is not what is looked at here.
intptr_t PlainProc(HWND dialog, UINT message, WPARAM, LPARAM) {
    if (message == WM_COMMAND) EndDialog(dialog, 1);
    return message == WM_INITDIALOG ? 1 : 0;
}

// The caption in the desktop's title font, bold as title bars draw it, and beside it room for at
// least the window's icon and its close box, a line's height each.
int LeastWidthFor(const std::string& caption) {
    QFont font = QFontDatabase::systemFont(QFontDatabase::TitleFont);
    font.setBold(true);
    const QFontMetrics metrics(font);
    return metrics.horizontalAdvance(QString::fromLatin1(caption.c_str())) + 2 * metrics.height();
}

using DialogWindowTest = DialogTest;

TEST_F(DialogWindowTest, ACaptionIsNeverWiderThanItsDialogAndTheControlsKeepTheirPlaces) {
    int widened = 0;
    for (int k = 0; k <= DLG_START_PROMPT; ++k) {
        const TemplateBlock block = BuildDialogTemplate(k);
        ASSERT_TRUE(block) << k;
        const std::optional<DialogTemplate> read = ReadDialogTemplate(block->data(), block->size());
        ASSERT_TRUE(read) << k;
        const bool captioned = (read->style & WS_CAPTION) == WS_CAPTION;
        Answer([&](HWND d) {
            const Rect r = GetWindowRect(d);
            const int width = r.right - r.left;
            EXPECT_EQ(r.bottom - r.top, 2 * read->cy) << k;
            if (captioned) {
                EXPECT_GE(width, LeastWidthFor(read->caption)) << k << " \"" << read->caption << "\"";
                EXPECT_GE(width, 2 * read->cx) << k;
            } else {
                EXPECT_EQ(width, 2 * read->cx) << k;
            }
            if (width > 2 * read->cx) ++widened;
            // The client area starts inside the frame the platform reports (none offscreen for a
            // dialog without a caption): each control stands at its place from there.
            const Rect first = GetWindowRect(GetDlgItem(d, read->items[0].id));
            const POINT client{first.left - 2 * read->items[0].x, first.top - 2 * read->items[0].y};
            EXPECT_LE(client.x - r.left, 4) << k;
            if (!captioned) {
                EXPECT_EQ(client.x, r.left) << k;
            }
            for (const DialogTemplateItem& item : read->items) {
                const Rect c = GetWindowRect(GetDlgItem(d, item.id));
                EXPECT_EQ(c.left - client.x, 2 * item.x) << k << " control " << item.id;
                EXPECT_EQ(c.top - client.y, 2 * item.y) << k << " control " << item.id;
                EXPECT_EQ(c.right - c.left, 2 * item.cx) << k << " control " << item.id;
            }
            EndDialog(d, 1);
        });
        EXPECT_EQ(DialogBoxIndirectParam(block->data(), block->size(), mainWindow, PlainProc, 0), 1) << k;
    }
    // "Delete Account Verification" is wider than its 244 pixels in any common title font.
    EXPECT_GE(widened, 1);
}

}  // namespace
