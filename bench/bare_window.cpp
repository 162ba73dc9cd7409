// The least a Qt program can show: one plain window of the register's size, built with the same
// Qt and flags as Brassleaf, for bench/startup.sh to time against Brassleaf's own start. Like
// Brassleaf under BRASSLEAF_FIRST_PAINT=1, it prints the clock's reading at its first paint and
// ends there. With --text it also writes one line in the application's font, so that the
// toolkit's font start (fontconfig's configuration, the font list, one face) is in its time: the
// floor of any window that shows a word.
#include <QApplication>
#include <QPainter>
#include <QWidget>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

class BareWindow : public QWidget {
  public:
    explicit BareWindow(bool text) : text_(text) {}

  protected:
    void paintEvent(QPaintEvent*) override {
        {
            QPainter painter(this);
            painter.fillRect(rect(), Qt::lightGray);
            if (text_) painter.drawText(20, 40, "Opening Balance");
        }
        const auto now = std::chrono::system_clock::now().time_since_epoch();
        std::printf("first paint %.6f\n", std::chrono::duration<double>(now).count());
        std::fflush(stdout);
        std::_Exit(0);
    }

  private:
    bool text_;
};

}  // namespace

int main(int argc, char** argv) {
    const bool text = argc > 1 && std::strcmp(argv[1], "--text") == 0;
    QApplication application(argc, argv);
    BareWindow window(text);
    window.setWindowTitle("Bare");
    window.resize(800, 600);
    window.show();
    return QApplication::exec();
}
