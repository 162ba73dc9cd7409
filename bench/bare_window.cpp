// The least a Qt program can show: one plain window of the register's size, built with the same
// Qt and flags as Brassleaf, for bench/startup.sh to time against Brassleaf's own start. Like
// Brassleaf under BRASSLEAF_FIRST_PAINT=1, it prints the clock's reading at its first paint and
// ends there.
#include <QApplication>
#include <QPainter>
#include <QWidget>
#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace {

class BareWindow : public QWidget {
  protected:
    void paintEvent(QPaintEvent*) override {
        {
            QPainter painter(this);
            painter.fillRect(rect(), Qt::lightGray);
        }
        const auto now = std::chrono::system_clock::now().time_since_epoch();
        std::printf("first paint %.6f\n", std::chrono::duration<double>(now).count());
        std::fflush(stdout);
        std::_Exit(0);
    }
};

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    BareWindow window;
    window.setWindowTitle("Bare");
    window.resize(800, 600);
    window.show();
    return QApplication::exec();
}
